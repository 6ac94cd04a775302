// Builders and views of report record lines for the report tests: blank
// fields, lines from their fields in column order and the record numbers of
// written lines.
#ifndef SUPPORT_RECORD_LINES_H_
#define SUPPORT_RECORD_LINES_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::testing {

using Lines = std::vector<std::string>;

inline std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

// A record from its fields, in column order, without a line end.
inline std::string fields(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts)
    text += part;
  return text;
}

// A record line from its fields, in column order, with its "\n".
inline std::string line(std::initializer_list<std::string_view> parts) {
  return fields(parts) + "\n";
}

// The first two characters of each line.
inline std::vector<std::string> recordNumbers(const Lines& lines) {
  std::vector<std::string> numbers;
  for (const std::string& text : lines)
    numbers.push_back(text.substr(0, 2));
  return numbers;
}

}  // namespace zentrova::testing

#endif  // SUPPORT_RECORD_LINES_H_
