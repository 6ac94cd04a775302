/*
 * Checks how wrapText splits a text into lines of a given width, first against exact results and
 * then as a bound over a long mixed text. The list passed in is an output: its old lines are
 * replaced, its title stays, and the returned count equals the new number of lines. The exact
 * lookup of listContainsText is checked at the end.
 */
#include "report/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

using Lines = std::vector<std::string>;

// A blank or line end used as a break is dropped. A word with no usable blank gives up its last
// column to a hyphen, so 65 letters at width 60 become 59 and "-", then 6. A leading blank is no
// break and stays in the line. Below width 2 a hyphen would leave no room for a letter, and the
// result is no lines.
TEST(WrapText, CutsAtBlanksLineEndsOrWithAHyphen) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t width;
    Lines lines;
  } cases[] = {
      {"no blank", std::string(65, 'a'), 60, {std::string(59, 'a') + "-", std::string(6, 'a')}},
      {"blank after a full line", std::string(60, 'a') + " bbb", 60, {std::string(60, 'a'), "bbb"}},
      {"exactly one line", std::string(60, 'a'), 60, {std::string(60, 'a')}},
      {"breaks at the last blank", "aaa bbb ccc", 8, {"aaa bbb", "ccc"}},
      {"blank right at the start", " " + std::string(10, 'b'), 5, {" bbb-", "bbbb-", "bbb"}},
      {"line feed", "abc\n", 60, {"abc", ""}},
      {"empty", "", 60, {""}},
      {"carriage returns", "x\r\ny\rz", 60, {"x", "y", "z"}},
      {"empty lines kept", "a\n\nb", 60, {"a", "", "b"}},
      {"line feed beyond reach", "aaaa bbbb\ncc", 6, {"aaaa", "bbbb", "cc"}},
      {"width 2", "abcd", 2, {"a-", "b-", "cd"}},
      {"width 1", "abc", 1, {}},
      {"width 0", "abc", 0, {}},
  };
  for (const auto& c : cases) {
    NamedTextList list;
    list.addLine("old");
    list.title = "kept";
    EXPECT_EQ(wrapText(list, c.text, c.width, ' '), static_cast<int>(c.lines.size())) << c.name;
    EXPECT_EQ(list.lines, c.lines) << c.name;
    EXPECT_EQ(list.title, "kept");
  }
}

TEST(WrapText, EveryLineFitsTheWidth) {
  std::string text;
  // Words run from 0 to 12 letters, so the narrow widths force hyphens, and the zero-length words
  // put separators side by side.
  for (int i = 0; i < 400; ++i)
    text += std::string(static_cast<std::size_t>(i % 13), 'w') + (i % 7 == 0 ? "\n" : " ");
  for (std::size_t width : {2u, 3u, 10u, 60u}) {
    NamedTextList list;
    wrapText(list, text, width, ' ');
    for (const std::string& line : list.lines)
      EXPECT_LE(line.size(), width) << line;
  }
}

TEST(ListContainsText, ComparesWholeTextsExactly) {
  std::vector<std::string> list{"AB12", "cd34", ""};
  EXPECT_EQ(listContainsText(list, "AB12"), 1);
  EXPECT_EQ(listContainsText(list, ""), 1);
  EXPECT_EQ(listContainsText(list, "ab12"), 0);
  EXPECT_EQ(listContainsText(list, "AB1"), 0);
  EXPECT_EQ(listContainsText({}, "x"), 0);
}

}  // namespace
}  // namespace zentrova
