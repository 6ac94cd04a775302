/*
 * Cuts, pads, parses and formats short texts without keeping any state. The integer and digit
 * readers compare against the characters 0-9 or use from_chars, so no locale affects them, and
 * each answers an unusable text in its own way: with nothing, with 0 or with a clamped number. The
 * sequence text is built in two steps, base 36 first and then justification to three characters.
 */
#include "common/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>

namespace zentrova {

std::string leftJustify(std::string_view text, std::size_t width, char pad) {
  std::string out(text.substr(0, width));
  out.resize(width, pad);
  return out;
}

std::string rightJustify(std::string_view text, std::size_t width, char pad) {
  // The subtraction below is unsigned, so a text longer than the width has to leave here or the
  // pad count would wrap to a huge number.
  if (text.size() >= width)
    return std::string(text.substr(0, width));
  return std::string(width - text.size(), pad) + std::string(text);
}

// Only the blank character counts; tabs and line ends stay. For "  ab " begin is 2 and end is 3,
// which gives the two characters "ab".
std::string strip(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos)
    return std::string();
  std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

std::string stripLeading(std::string_view text, std::string_view chars) {
  std::size_t begin = text.find_first_not_of(chars);
  if (begin == std::string_view::npos)
    return std::string();
  return std::string(text.substr(begin));
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::optional<int64_t> parseInteger(std::string_view text) {
  std::string s = strip(text);
  std::string_view v(s);
  // from_chars accepts a leading "-" but no "+", so the plus sign is taken off by hand.
  if (!v.empty() && v.front() == '+') {
    v.remove_prefix(1);
    // A second sign after the "+" is not a number ("+-5").
    if (!v.empty() && v.front() == '-')
      return std::nullopt;
  }
  if (v.empty())
    return std::nullopt;
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // The pointer test refuses texts with a rest, such as "12x", where from_chars stops successfully
  // after the 2.
  if (ec != std::errc() || ptr != v.data() + v.size())
    return std::nullopt;
  return value;
}

std::string base36(uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  if (value == 0)
    return "0";
  std::string out;
  while (value > 0) {
    // Remainders come lowest digit first, hence the insertion at the front: 37 gives "1" with 1
    // left over, then "11".
    out.insert(out.begin(), kDigits[value % 36]);
    value /= 36;
  }
  return out;
}

std::string sequenceText(uint32_t value) {
  // Numbers above "zzz" keep every digit, so two numbers never share a text.
  std::string digits = base36(value);
  if (digits.size() >= 3)
    return digits;
  return rightJustify(digits, 3, '0');
}

std::string instanceText(uint32_t instance) {
  return std::to_string(instance);
}

std::string floatText(double value) {
  if (!std::isfinite(value))
    return "0";
  char buffer[64];
  // Whole numbers from 1e15 up take the other branch and appear with an exponent ("1e+15"). The
  // test against 0.0 turns negative zero into "0" instead of "-0".
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value == 0.0 ? 0.0 : value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
  }
  return buffer;
}

std::string truncatedText(double value) {
  if (!std::isfinite(value))
    return "0";
  double whole = std::trunc(value);
  // Catches values such as -0.5, whose truncation is negative zero and would print as "-0".
  if (whole == 0.0)
    return "0";
  // The largest double has 309 digits before the point, so sign and terminator fit as well.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return buffer;
}

std::optional<int32_t> leadingDigits(std::string_view text) {
  int64_t value = 0;
  for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Testing after each digit keeps the 64-bit value from overflowing, however long the run of
    // digits is.
    if (value > std::numeric_limits<int32_t>::max())
      return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

int32_t leadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t value = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    // Once the value has passed 2147483648 further digits are skipped but still consumed; it is
    // then already beyond the range and gets clamped below. The extra 1 belongs to the negative
    // limit, -2147483648.
    if (value <= int64_t{std::numeric_limits<int32_t>::max()} + 1) {
      value = value * 10 + (text[i] - '0');
    }
  }
  if (!digits)
    return 0;
  if (negative)
    value = -value;
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool isDecimalDigits(std::string_view text) {
  if (text.empty())
    return false;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  return true;
}

bool readTextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line))
    return false;
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

}  // namespace zentrova
