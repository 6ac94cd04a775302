/*
 * Checks the fixed columns of a "96" line: the record number in columns 1-2, a code in 3-9 and a
 * description from column 51, counted from 1. The tests start from a blank record or from an
 * existing ReportRecord, change it through the setters and compare the whole text, so a shifted
 * column or a wrong length shows up. The getters are expected to return trimmed values.
 */
#include "report/description_record.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova {
namespace {

// The length is 9 columns for number and code, 41 blanks and 60 for the description; "Memory card"
// takes 11 of those, which leaves 49 blanks.
TEST(DescriptionRecord, NewRecordIs110BlanksWithItsNumber) {
  DescriptionRecord record;
  EXPECT_EQ(record.text(), "96" + std::string(108, ' '));
  record.setCode("AB12");
  record.setDescription("Memory card");
  EXPECT_EQ(record.text(),
            "96AB12   " + std::string(41, ' ') + "Memory card" + std::string(49, ' '));
  EXPECT_EQ(record.code(), "AB12");
  EXPECT_EQ(record.description(), "Memory card");
}

TEST(DescriptionRecord, ConstructionCopiesOnly96Records) {
  ReportRecord line("96CD34   " + std::string(41, '.') + "Disk");
  EXPECT_EQ(DescriptionRecord(line).text(), line.text());
  EXPECT_EQ(DescriptionRecord(ReportRecord("95CD34")).text(), "96" + std::string(108, ' '));
  // A line too short to hold a record number counts as a foreign one and gives a full blank
  // record.
  EXPECT_EQ(DescriptionRecord(ReportRecord("9")).length(), 110u);
}

// A description ends at column 110 at the latest, so "tail" after 60 d's is not read.
TEST(DescriptionRecord, DescriptionReadsOnlyTheColumnsTheRecordHas) {
  struct Case {
    std::string line;
    const char* code;
    std::string description;
  } cases[] = {
      {"96AB12   " + std::string(41, ' ') + "  Short text  \r\n", "AB12", "Short text"},
      {"96AB12   " + std::string(41, ' ') + "0123456789", "AB12", "0123456789"},
      {"96AB12   " + std::string(41, ' ') + std::string(60, 'd') + "tail", "AB12",
       std::string(60, 'd')},
      {"96 X", "X", ""},
      {"96", "", ""},
  };
  for (const auto& c : cases) {
    DescriptionRecord record{ReportRecord(c.line)};
    EXPECT_EQ(record.code(), c.code) << c.line;
    EXPECT_EQ(record.description(), c.description) << c.line;
  }
}

TEST(DescriptionRecord, SetDescriptionPadsToTheRecordOrGrowsItByOneBlank) {
  const std::string head = "96AB12   " + std::string(41, '.');
  struct Case {
    std::string line;
    std::string text;
    std::string result;
  } cases[] = {
      // New record: 60 columns of description.
      {"", std::string(70, 'x'), "96" + std::string(48, ' ') + std::string(70, 'x') + " "},
      {"", std::string(60, 'x'), "96" + std::string(48, ' ') + std::string(60, 'x')},
      // A 60-character line has room for 10.
      {head + "0123456789", "abc", head + "abc       "},
      {head + "0123456789", "abcdefghij", head + "abcdefghij"},
      {head + "0123456789", "abcdefghijk", head + "abcdefghijk "},
      // A line that ends before column 51.
      {"96AB12", "abc", "96AB12" + std::string(44, ' ') + "abc "},
      {"96AB12", "", "96AB12"},
  };
  for (const auto& c : cases) {
    DescriptionRecord record =
        c.line.empty() ? DescriptionRecord() : DescriptionRecord(ReportRecord(c.line));
    record.setDescription(c.text);
    EXPECT_EQ(record.text(), c.result) << c.line << " <- " << c.text;
  }
  // 50 columns before the description, 70 characters and the one extra blank make 121.
  DescriptionRecord grown;
  grown.setDescription(std::string(70, 'x'));
  EXPECT_EQ(grown.length(), 121u);
}

}  // namespace
}  // namespace zentrova
