#!/bin/sh
# Checks that the shared library exports the nine entry points and nothing else.
set -eu
lib=$1
got=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TW]$/ {print $3}' | sort)
want=$(printf '%s\n' ZENTROVATEST zentrovaDelete zentrovaGenerate zentrovaGetLong \
  zentrovaGetString zentrovaNew zentrovaPB zentrovaSetLong zentrovaSetString | sort)
if [ "$got" != "$want" ]; then
  echo "exported functions differ:"; echo "got:"; echo "$got"; echo "want:"; echo "$want"
  exit 1
fi
other=$(nm -D --defined-only "$lib" | awk '$2 !~ /^[TWA]$/ {print $3}')
if [ -n "$other" ]; then echo "unexpected exported symbols: $other"; exit 1; fi
