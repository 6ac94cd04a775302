#!/bin/sh
# Checks that no object of the library asks for code to run at load time
# (constructors of globals land in .init_array or .ctors sections).
set -eu
archive=$1
found=$(readelf -SW "$archive" | awk '
  /^File: / { member = $2 }
  /\.init_array|\.ctors/ { print member }' | sort -u)
if [ -n "$found" ]; then
  echo "objects with code that runs at load time:"; echo "$found"
  exit 1
fi
