/*
 * Checks two producers of the same "05" line: the TextRecord object and writeTextLine, which
 * appends to a list. Both put a first-line digit and a kind after nine blanks, then three columns
 * and a text padded to 60. They part on long text: the record lets it run on, while writeTextLine
 * cuts it so that its lines keep one size.
 */
#include "report/text_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

const std::string kNineBlanks(9, ' ');
const std::string kThreeBlanks(3, ' ');

TEST(TextRecord, LayoutColumns) {
  struct Case {
    bool firstLine;
    char kind;
    std::string text;
    std::string record;
  } cases[] = {
      {true, '0', "", "05" + kNineBlanks + "10" + kThreeBlanks + std::string(60, ' ')},
      {false, 'U', "Locked",
       "05" + kNineBlanks + "0U" + kThreeBlanks + "Locked" + std::string(54, ' ')},
      {true, 'U', std::string(60, 'x'),
       "05" + kNineBlanks + "1U" + kThreeBlanks + std::string(60, 'x')},
      // A longer text is not cut: it is followed by one blank.
      {false, 'U', std::string(61, 'x'),
       "05" + kNineBlanks + "0U" + kThreeBlanks + std::string(61, 'x') + " "},
      {true, '0', "Opportunity Number: " + std::string(50, '7'),
       "05" + kNineBlanks + "10" + kThreeBlanks + "Opportunity Number: " + std::string(50, '7') +
           " "},
  };
  for (const auto& c : cases) {
    TextRecord record(c.firstLine, c.kind, c.text);
    EXPECT_EQ(record.text(), c.record) << c.text;
  }
  // The head takes 2 + 9 + 1 + 1 + 3 = 16 columns. An empty text is padded to 60, giving 76; 61
  // characters and the one blank after them give 78.
  EXPECT_EQ(TextRecord(true, '0', "").length(), 76u);
  EXPECT_EQ(TextRecord(false, 'U', std::string(61, 'x')).length(), 78u);
}

TEST(WriteTextLine, AppendsA76CharacterLineAndALineFeed) {
  struct Case {
    std::string text;
    // Fills the three columns that a TextRecord leaves blank: "7" is padded on the right and
    // "abcd" is cut to "abc".
    const char* number;
    char kind;
    std::string line;
  } cases[] = {
      {std::string(70, 'A'), "00z", '0', "05" + kNineBlanks + "1000z" + std::string(60, 'A')},
      {"Note", "000", 'P', "05" + kNineBlanks + "1P000Note" + std::string(56, ' ')},
      {"", "7", '0', "05" + kNineBlanks + "107  " + std::string(60, ' ')},
      {"x", "abcd", '0', "05" + kNineBlanks + "10abcx" + std::string(59, ' ')},
  };
  std::vector<std::string> lines{"earlier\n"};
  for (const auto& c : cases)
    writeTextLine(c.text, c.number, c.kind, lines);
  // Must stop the test on a mismatch, because the loop below indexes one line per case after the
  // earlier one.
  ASSERT_EQ(lines.size(), 1 + std::size(cases));
  EXPECT_EQ(lines[0], "earlier\n");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[i + 1], cases[i].line + "\n") << i;
    EXPECT_EQ(lines[i + 1].size(), 77u);
  }
}

}  // namespace
}  // namespace zentrova
