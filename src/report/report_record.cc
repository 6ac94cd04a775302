/*
 * Keeps one report line in a string and translates columns counted from 1 into positions in it.
 * The field setters end in setText() or setCharacter(), which grow the record through reach()
 * before they write; the field getters go through fieldView(), which never grows it. numberField()
 * and parseNumber() are the two directions for number fields, and both clamp a value that is too
 * large instead of wrapping it.
 */
#include "report/report_record.h"

#include <limits>

#include "common/text.h"

namespace zentrova {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a letter or digit in bases up to 36, or 36 for any other
// character.
int characterValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z')
    return c - 'A' + 10;
  return 36;
}

}  // namespace

ReportRecord::ReportRecord(char fill, std::size_t count) : chars_(count == 0 ? 1 : count, fill) {}

ReportRecord::ReportRecord(std::string_view text) : chars_(text) {}

// Null is replaced first, because building a string_view from a null pointer is undefined.
ReportRecord::ReportRecord(const char* text)
    : ReportRecord(text != nullptr ? std::string_view(text) : std::string_view()) {}

ReportRecord::ReportRecord(std::string_view text, std::size_t count)
    : chars_(text.substr(0, count)) {}

ReportRecord::ReportRecord(const char* text, std::size_t count) {
  if (text == nullptr)
    return;
  // Reads no further than the terminating zero or `count` characters.
  std::size_t n = 0;
  while (n < count && text[n] != '\0')
    ++n;
  chars_.assign(text, n);
}

void ReportRecord::append(const char* chars, std::size_t count) {
  if (chars != nullptr)
    chars_.append(chars, count);
}

void ReportRecord::append(std::string_view chars) {
  chars_.append(chars);
}

void ReportRecord::append(const ReportRecord& record) {
  chars_.append(record.chars_);
}

int ReportRecord::recordNumber() const {
  if (chars_.size() < 2 || !isDigit(chars_[0]) || !isDigit(chars_[1]))
    return -1;
  return (chars_[0] - '0') * 10 + (chars_[1] - '0');
}

void ReportRecord::setRecordNumber(int n) {
  if (chars_.size() < 2)
    return;
  // The remainder of a negative number is negative in C++, so -3 becomes 97; 105 becomes "05".
  int value = n % 100;
  if (value < 0)
    value += 100;
  chars_[0] = static_cast<char>('0' + value / 10);
  chars_[1] = static_cast<char>('0' + value % 10);
}

int ReportRecord::readLine(std::istream& in, char delimiter) {
  // A last line that ends with the delimiter still returns 1; the call after it returns 0 and
  // leaves the record empty.
  std::getline(in, chars_, delimiter);
  return in.good() ? 1 : 0;
}

char ReportRecord::characterAt(std::size_t column) const {
  if (column == 0 || column > chars_.size())
    return '\0';
  return chars_[column - 1];
}

std::string ReportRecord::field(std::size_t column, std::size_t width) const {
  return std::string(fieldView(column, width));
}

std::string ReportRecord::trimmedField(std::size_t column, std::size_t width) const {
  return std::string(trimmedFieldView(column, width));
}

std::string_view ReportRecord::fieldView(std::size_t column, std::size_t width) const {
  // substr() throws for a start beyond the end, and column 0 would wrap to a huge position. A
  // width past the end is merely cut: column 9, width 5 of a ten-character record gives two
  // characters.
  if (column == 0 || column > chars_.size())
    return std::string_view();
  return std::string_view(chars_).substr(column - 1, width);
}

std::string_view ReportRecord::trimmedFieldView(std::size_t column, std::size_t width) const {
  return trimFieldView(fieldView(column, width));
}

void ReportRecord::reach(std::size_t lastColumn) {
  if (chars_.size() < lastColumn)
    chars_.resize(lastColumn, ' ');
}

void ReportRecord::setText(std::size_t column, std::string_view text) {
  if (column == 0 || text.empty())
    return;
  // Text of three characters at column 12 of a five-character record grows it to 14, with blanks
  // in columns 6 to 11. The replacement has the same length as what it covers, so later columns
  // stay in place.
  reach(column - 1 + text.size());
  chars_.replace(column - 1, text.size(), text);
}

void ReportRecord::setCharacter(std::size_t column, char c) {
  if (column == 0)
    return;
  reach(column);
  chars_[column - 1] = c;
}

void ReportRecord::setLeft(std::size_t column, std::size_t width, std::string_view text, char pad) {
  setText(column, leftJustify(text, width, pad));
}

void ReportRecord::setRight(std::size_t column, std::size_t width, std::string_view text,
                            char pad) {
  setText(column, rightJustify(text, width, pad));
}

void ReportRecord::setNumber(std::size_t column, std::size_t width, uint64_t value, char pad,
                             int base) {
  setText(column, numberField(value, width, pad, base));
}

void ReportRecord::truncate(std::size_t count) {
  if (count < chars_.size())
    chars_.resize(count);
}

std::string numberField(uint64_t value, std::size_t width, char pad, int base) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  if (base < 2 || base > 36)
    base = 10;
  std::string digits;
  // The digits are found from the last to the first; the loop body runs at least once so that 0
  // gives "0".
  do {
    digits.insert(digits.begin(), kDigits[value % static_cast<uint64_t>(base)]);
    value /= static_cast<uint64_t>(base);
  } while (value != 0);
  // 100000 in five decimal columns becomes "99999", and 46656 in three columns of base 36 becomes
  // "zzz".
  if (digits.size() > width)
    return std::string(width, kDigits[base - 1]);
  return rightJustify(digits, width, pad);
}

uint32_t parseNumber(std::string_view chars, std::size_t count, int base) {
  if (chars.empty() || count == 0 || base < 2 || base > 36)
    return 0;
  std::size_t limit = count < chars.size() ? count : chars.size();
  std::size_t i = 0;
  // Skipped blanks use up the count: two blanks and "12" read with a count of 3 give 1.
  while (i < limit && chars[i] == ' ')
    ++i;
  if (i >= limit || characterValue(chars[i]) == 36)
    return 0;
  constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
  uint64_t value = 0;
  for (; i < limit; ++i) {
    int digit = characterValue(chars[i]);
    if (digit >= base)
      break;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checked after each digit, so the 64-bit value cannot overflow however long the field is.
    if (value > kMax)
      return static_cast<uint32_t>(kMax);
  }
  return static_cast<uint32_t>(value);
}

std::string trimField(std::string_view text) {
  return std::string(trimFieldView(text));
}

std::string_view trimFieldView(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos)
    return std::string_view();
  // Text of only blanks and line ends gets past the first test when it holds a line end, and is
  // found empty here. A line feed before other characters is kept, since only blanks are removed
  // in front.
  std::size_t end = text.find_last_not_of(" \n\r");
  if (end == std::string_view::npos || end < begin)
    return std::string_view();
  return text.substr(begin, end - begin + 1);
}

}  // namespace zentrova
