// Fuzzes the reader of the date-override file with the input as the file's
// bytes: the table must hold one line per line of the file that has a first
// word not beginning with ";" (a byte order mark before the first line and a
// carriage return ending a line are not part of a word), keyed by that
// word, in file order; a look-up of a key gives the dates of its first line;
// no date is negative.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "geoval/date_override_table.h"
#include "host/trace_file.h"

namespace {

using fuzzcheck::printable;

// The first word of every line that gives a table line, as the file format
// says.
std::vector<std::string> expectedKeys(std::string_view bytes) {
  std::vector<std::string> keys;
  bool first = true;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (first && line.substr(0, 3) == "\xEF\xBB\xBF")
      line.remove_prefix(3);
    first = false;
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == ';')
      continue;
    std::size_t stop = line.find_first_of(" \t", start);
    keys.emplace_back(line.substr(start, stop == std::string_view::npos ? stop : stop - start));
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zentrova::traceSetDisabled(1);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zentrova::DateOverrideTable table;
  const bool any = table.loadBytes("ztvval.tst", bytes);
  const std::vector<std::string> keys = expectedKeys(bytes);
  const std::vector<zentrova::DateOverride>& lines = table.lines();
  FUZZ_CHECK(any == !lines.empty(), printable(bytes));
  FUZZ_CHECK(lines.size() == keys.size(), std::to_string(lines.size()) + " lines, expected " +
                                              std::to_string(keys.size()) + ": " +
                                              printable(bytes));
  std::map<std::string, std::size_t> firstOfKey;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const zentrova::DateOverride& line = lines[i];
    FUZZ_CHECK(line.key == keys[i], "key " + printable(line.key) + ", expected " +
                                        printable(keys[i]) + ": " + printable(bytes));
    FUZZ_CHECK(line.announce >= 0 && line.available >= 0 && line.withdrawn >= 0 && line.fourth >= 0,
               "a negative date in the line of " + printable(line.key));
    int32_t announce = -1, available = -1, withdrawn = -1, fourth = -1;
    FUZZ_CHECK(table.find(line.key, announce, available, withdrawn, &fourth),
               "no line found for " + printable(line.key));
    const zentrova::DateOverride& found = lines[firstOfKey.emplace(line.key, i).first->second];
    FUZZ_CHECK(announce == found.announce && available == found.available &&
                   withdrawn == found.withdrawn && fourth == found.fourth,
               "the dates found for " + printable(line.key) + " are not those of its first line");
  }
  return 0;
}
