/*
 * Exercises a text record whose columns are counted from 1, together with the free functions that
 * format numbers, parse them and trim fields. Reading past the end gives what is there or nothing,
 * while the column setters fill a gap with blanks. Lines come from a stream through readLine(),
 * whose result reports the delimiter and not whether text was read.
 */
#include "report/report_record.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zentrova {
namespace {

// A fill count of 0 still gives one character, whereas a null pointer gives an empty record with
// or without a length. A length is an upper limit: 10 for "ab" stops after two characters.
TEST(ReportRecord, ConstructionFromFillTextAndPrefix) {
  EXPECT_EQ(ReportRecord('x', 3).text(), "xxx");
  EXPECT_EQ(ReportRecord('x', 0).text(), "x");
  EXPECT_EQ(ReportRecord("abcdef").text(), "abcdef");
  EXPECT_EQ(ReportRecord("abcdef", 2).text(), "ab");
  EXPECT_EQ(ReportRecord("ab", 10).text(), "ab");
  EXPECT_TRUE(ReportRecord().empty());
  EXPECT_TRUE(ReportRecord(static_cast<const char*>(nullptr)).empty());
  EXPECT_TRUE(ReportRecord(static_cast<const char*>(nullptr), 4).empty());
  EXPECT_EQ(ReportRecord(std::string("abc")).text(), "abc");

  ReportRecord record("05");
  record.append("ab", 1);
  record.append(ReportRecord("cd"));
  record.append(nullptr, 4);
  EXPECT_EQ(record.text(), "05acd");
  EXPECT_EQ(record.length(), 5u);
}

// Both of the first two characters must be digits, so " 5" gives -1 where parseNumber() would skip
// the blank.
TEST(ReportRecord, RecordNumberNeedsTwoDigits) {
  struct Case {
    const char* text;
    int number;
  } cases[] = {{"", -1},   {"9", -1},   {"A1", -1}, {"1A", -1},
               {"96", 96}, {"96x", 96}, {"00", 0},  {" 5", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(ReportRecord(c.text).recordNumber(), c.number) << '"' << c.text << '"';
}

TEST(ReportRecord, SetRecordNumberWritesTwoDigitsModulo100) {
  ReportRecord record("xxxx");
  record.setRecordNumber(7);
  EXPECT_EQ(record.text(), "07xx");
  record.setRecordNumber(196);
  EXPECT_EQ(record.text(), "96xx");

  // A record without room for two digits stays as it is; this setter does not grow the text as
  // setLeft() and setNumber() do.
  ReportRecord shortRecord("x");
  shortRecord.setRecordNumber(19);
  EXPECT_EQ(shortRecord.text(), "x");
}

TEST(ReportRecord, GettersReadOnlyTheCharactersTheRecordHas) {
  ReportRecord record("abcdef");
  EXPECT_EQ(record.field(2, 3), "bcd");
  EXPECT_EQ(record.field(5, 10), "ef");
  EXPECT_EQ(record.field(7, 2), "");
  EXPECT_EQ(record.field(0, 2), "");
  EXPECT_EQ(record.characterAt(6), 'f');
  EXPECT_EQ(record.characterAt(7), '\0');
  EXPECT_EQ(ReportRecord("96  AB12 \r\n").trimmedField(3, 20), "AB12");
}

TEST(ReportRecord, SettersGrowTheRecordWithBlanks) {
  ReportRecord record("19");
  record.setLeft(3, 4, "12");
  EXPECT_EQ(record.text(), "1912  ");
  // The text ends at column 6, so columns 7 and 8 become blanks and the pad '0' fills just the
  // field in columns 9 to 13.
  record.setRight(9, 5, "7", '0');
  EXPECT_EQ(record.text(), "1912    00007");
  record.setCharacter(15, 'C');
  EXPECT_EQ(record.text(), "1912    00007 C");
  record.setLeft(3, 4, "ABCDEFG");  // cut to the width, neighbours untouched
  EXPECT_EQ(record.text(), "19ABCD  00007 C");
  record.setRight(3, 3, "WXYZ");  // a longer text keeps its first characters
  EXPECT_EQ(record.text(), "19WXYD  00007 C");
  record.truncate(4);
  EXPECT_EQ(record.text(), "19WX");
}

// A value too large for its field becomes the base's highest digit in each place: 10000 in 4
// columns gives "9999", and 1296 (36 * 36) in 2 columns of base 36 gives "zz". Base 99 is treated
// as base 10, so 42 gives " 42".
TEST(ReportRecord, NumberFieldsClampValuesBeyondTheirWidth) {
  struct Case {
    uint64_t value;
    std::size_t width;
    char pad;
    int base;
    const char* field;
  } cases[] = {
      {7, 4, '0', 10, "0007"},     {12, 5, ' ', 10, "   12"},     {9999, 4, '0', 10, "9999"},
      {10000, 4, '0', 10, "9999"}, {123456, 5, ' ', 10, "99999"}, {0, 3, '0', 10, "000"},
      {35, 2, '0', 36, "0z"},      {1296, 2, ' ', 36, "zz"},      {5, 3, ' ', 2, "101"},
      {8, 3, ' ', 2, "111"},       {42, 3, ' ', 99, " 42"},       {1, 0, ' ', 10, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberField(c.value, c.width, c.pad, c.base), c.field)
        << c.value << " width " << c.width << " base " << c.base;
    ReportRecord record("ab");
    record.setNumber(3, c.width, c.value, c.pad, c.base);
    EXPECT_EQ(record.text(), std::string("ab") + c.field);
  }
}

TEST(ReportRecord, ReadLineHandsBackALastLineWithoutDelimiterWithZero) {
  std::istringstream in("a\n\nlast");
  ReportRecord record("old");
  EXPECT_EQ(record.readLine(in, '\n'), 1);
  EXPECT_EQ(record.text(), "a");
  EXPECT_EQ(record.readLine(in, '\n'), 1);
  EXPECT_EQ(record.text(), "");
  // The 0 marks a missing delimiter, not missing text. A loop that stops on 0 before looking at
  // the text would lose "last".
  EXPECT_EQ(record.readLine(in, '\n'), 0);
  EXPECT_EQ(record.text(), "last");
  EXPECT_EQ(record.readLine(in, '\n'), 0);
}

TEST(ReportRecord, ReadLineHasNoLengthLimitAndKeepsCarriageReturns) {
  std::string longLine(100000, 'q');
  std::istringstream in(longLine + "\r\nx\n");
  ReportRecord record;
  EXPECT_EQ(record.readLine(in, '\n'), 1);
  EXPECT_EQ(record.text(), longLine + "\r");
  EXPECT_EQ(record.readLine(in, '\n'), 1);
  EXPECT_EQ(record.text(), "x");
}

// Leading blanks are skipped, then reading stops at the first character that is no digit of the
// base: "7 8" gives 7 and "  -1 " gives 0. Bases 1 and 37 give 0, unlike numberField(), which
// falls back to base 10 for 99.
TEST(ParseNumber, ReadsLettersAndDigitsUpToTheBase) {
  struct Case {
    const char* chars;
    std::size_t count;
    int base;
    uint32_t value;
  } cases[] = {
      {"   12", 5, 10, 12},
      {"  -1 ", 5, 10, 0},
      {"1A", 2, 10, 1},
      {"A1", 2, 10, 0},
      {"zz", 2, 36, 1295},
      {"ZZ", 2, 36, 1295},
      {"ff", 2, 16, 255},
      {"12345", 3, 10, 123},
      {"   12", 3, 10, 0},  // the blanks use up the count
      {"   12", 4, 10, 1},
      {"12", 5, 10, 12},  // a count beyond the characters stops at their end
      {"12", 0, 10, 0},
      {"12", 2, 1, 0},
      {"12", 2, 37, 0},
      {"", 5, 10, 0},
      {"     ", 5, 10, 0},
      {"7 8", 3, 10, 7},
      {"99999999999", 11, 10, 4294967295u},  // beyond 32 bits
      {"4294967295", 10, 10, 4294967295u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseNumber(c.chars, c.count, c.base), c.value)
        << '"' << c.chars << "\" count " << c.count << " base " << c.base;
}

// The two ends differ: a line feed goes at the end but stays in front. Tabs stay at both ends.
TEST(TrimField, RemovesLeadingBlanksAndTrailingBlanksAndLineEnds) {
  EXPECT_EQ(trimField("  AB C \r\n"), "AB C");
  EXPECT_EQ(trimField(" \r\n "), "");
  EXPECT_EQ(trimField(""), "");
  EXPECT_EQ(trimField("\tX\t"), "\tX\t");
  EXPECT_EQ(trimField("\nX"), "\nX");
}

}  // namespace
}  // namespace zentrova
