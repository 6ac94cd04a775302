/*
 * Checks the reading of a date-override file into a table of keys with up to four dates, and the
 * lookup in it. A test writes a small file into a fresh folder, loads it, and compares the whole
 * table as text or asks find() for one key. The trace file is compared as well, because refused
 * numbers and unreadable files are reported there while ignored words are not. A table remembers
 * the name it loaded last, so the order of load() calls on one object matters.
 */
#include "geoval/date_override_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "geoval/trace_masking.h"
#include "host/trace_file.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::readFile;
using testing::writeFile;

// Each line of the table as "key A V W M".
std::vector<std::string> rendered(const DateOverrideTable& table) {
  // The file order is kept and repeated keys stay separate, so a comparison also notices a lost,
  // merged or moved line.
  std::vector<std::string> result;
  for (const DateOverride& line : table.lines())
    result.push_back(line.key + " " + std::to_string(line.announce) + " " +
                     std::to_string(line.available) + " " + std::to_string(line.withdrawn) + " " +
                     std::to_string(line.fourth));
  return result;
}

class DateOverrideTableTest : public ::testing::Test {
 protected:
  DateOverrideTableTest() { traceResetForTesting(); }
  ~DateOverrideTableTest() override { traceResetForTesting(); }

  // The trace so far with line numbers masked.
  static std::string trace() { return testing::maskTrace(readFile("allog.log"), "geoval2"); }

  testing::TempDir dir_;
};

TEST_F(DateOverrideTableTest, ReadsEveryLineWithEitherLineEnd) {
  // Twelve lines give nine entries, as the comment line and the two blank ones drop out. In the
  // 4444-DDD line the lower-case word and "other" are ignored, "A20000102x" is read up to the x,
  // and the later W20210101 replaces W20200101. Text after a semicolon does not count, so 2222-BBB
  // gets no announcement date.
  const std::vector<std::string> lines = {
      "; comment line",
      "",
      "1111-AAA A20000101 V20000301 W20301231",
      "2222-BBB V20000301 ; A19990101",
      "3333-CCC",
      "4444-DDD a20000101 A20000102x other W20200101 W20210101 M20250101",
      "1111-AAA A19000101",
      "   ",
      "F123 V20990101",
      "1111-AAA->2222-BBB W20200101",
      "   5555-EEE\tA20010101\t\tV20010201  ;comment",
      "6666-FFF W20301231",
  };
  const std::vector<std::string> expected = {
      "1111-AAA 20000101 20000301 20301231 0",
      "2222-BBB 0 20000301 0 0",
      "3333-CCC 0 0 0 0",
      "4444-DDD 20000102 0 20210101 20250101",
      "1111-AAA 19000101 0 0 0",
      "F123 0 20990101 0 0",
      "1111-AAA->2222-BBB 0 0 20200101 0",
      "5555-EEE 20010101 20010201 0 0",
      "6666-FFF 0 0 20301231 0",
  };
  // With CRLF the carriage return must not become part of a word: 3333-CCC has no dates after it,
  // so a leftover one would change the key.
  for (const char* end : {"\n", "\r\n"}) {
    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i)
      content += lines[i] + (i + 1 < lines.size() ? end : "");  // the last line has no end
    writeFile("ztvval.tst", content);
    // A new table for each pass, since a second load of the same name on one object would not read
    // the rewritten file.
    DateOverrideTable table;
    EXPECT_TRUE(table.load("ztvval.tst"));
    EXPECT_EQ(rendered(table), expected) << (end[0] == '\r' ? "CRLF" : "LF");
    EXPECT_EQ(table.fileName(), "ztvval.tst");
  }
  EXPECT_EQ(trace(), "");
}

TEST_F(DateOverrideTableTest, FindAnswersWithTheFirstLineOfAnExactKey) {
  writeFile("ztvval.tst",
            "1111-AAA A20000101 V20000301 W20301231 M20400101\n"
            "1111-AAA A19000101\n"
            "1111-AAA->2222-BBB W20200101\n");
  DateOverrideTable table;
  ASSERT_TRUE(table.load("ztvval.tst"));
  // The file gives no -1, so a value that is still -1 was not written by find().
  int32_t a = -1, v = -1, w = -1, m = -1;
  EXPECT_TRUE(table.find("1111-AAA", a, v, w, &m));
  EXPECT_EQ(std::vector<int32_t>({a, v, w, m}),
            std::vector<int32_t>({20000101, 20000301, 20301231, 20400101}));
  // Dates missing from the line come back as 0, not as the values of the call before. Without the
  // fourth pointer, m keeps 20400101.
  EXPECT_TRUE(table.find("1111-AAA->2222-BBB", a, v, w));
  EXPECT_EQ(std::vector<int32_t>({a, v, w, m}), std::vector<int32_t>({0, 0, 20200101, 20400101}));

  // A miss must leave the outputs alone. The keys differ from a stored one by case, a missing last
  // letter, a trailing blank, the direction of the path or an added feature; the last is empty.
  a = v = w = m = -1;
  for (const char* key :
       {"1111-aaa", "1111-AA", "1111-AAA ", "2222-BBB->1111-AAA", "1111-AAA-F123", ""}) {
    EXPECT_FALSE(table.find(key, a, v, w, &m)) << key;
    EXPECT_EQ(std::vector<int32_t>({a, v, w, m}), std::vector<int32_t>({-1, -1, -1, -1})) << key;
  }
}

// A date word's digits are read as a number as far as they go, calendar date
// or not; only a number too large for 32 bits is refused, with a trace line.
TEST_F(DateOverrideTableTest, DateWordsAreReadAsNumbersUpToTheirFirstNonDigit) {
  // A2000x gives 2000, and V20251340 is kept although there is no month 13. The M without digits
  // gives 0 and no trace line. W020301231 loses its leading zero, and M2147483648 is one more than
  // a signed 32-bit number holds, while 2147483647 still fits.
  writeFile("ztvval.tst",
            "7777-GGG A2000x V20251340 W99999999999999999999 M\n"
            "8888-HHH A20000101 V20000230 W020301231 M2147483648\n"
            "9999-III A0 V2147483647 W1\n");
  DateOverrideTable table;
  ASSERT_TRUE(table.load("ztvval.tst"));
  EXPECT_EQ(rendered(table), (std::vector<std::string>{"7777-GGG 2000 20251340 0 0",
                                                       "8888-HHH 20000101 20000230 20301231 0",
                                                       "9999-III 0 2147483647 1 0"}));
  EXPECT_EQ(trace(),
            "[geoval2(#)]: Date-override file 'ztvval.tst' line 1: 'W99999999999999999999' is "
            "too large a number and gives no date.\n"
            "[geoval2(#)]: Date-override file 'ztvval.tst' line 2: 'M2147483648' is too large a "
            "number and gives no date.\n");
}

TEST_F(DateOverrideTableTest, OddBytesAndLongLinesDoNotStopTheReading) {
  std::string longLine = "9999-LONG W20301231 " + std::string(100000, 'x');
  // The leading bytes are a UTF-8 byte order mark, which must not end up in the first key. They
  // form a literal of their own because a hex escape would swallow the digits of 1111. The
  // explicit length of 18 keeps the text after the NUL, where a plain C string would end.
  writeFile("ztvval.tst",
            "\xEF\xBB\xBF"
            "1111-AAA A20000101\n" +
                std::string("NUL\0KEY A20010101\n", 18) + longLine + "\n" +
                "\xE9t\xE9 V20020101\n" + "2222-BBB W20030101\n");
  DateOverrideTable table;
  ASSERT_TRUE(table.load("ztvval.tst"));
  EXPECT_EQ(rendered(table), (std::vector<std::string>{
                                 "1111-AAA 20000101 0 0 0",
                                 std::string("NUL\0KEY 20010101 0 0 0", 22),
                                 "9999-LONG 0 0 20301231 0",
                                 "\xE9t\xE9 0 20020101 0 0",
                                 "2222-BBB 0 0 20030101 0",
                             }));
}

TEST_F(DateOverrideTableTest, MissingEmptyOrUnreadableFilesGiveAnEmptyTable) {
  DateOverrideTable table;
  // A missing file is an ordinary case and leaves no trace, unlike the folder below, which exists
  // but cannot be read.
  EXPECT_FALSE(table.load("ztvval.tst"));
  EXPECT_TRUE(table.lines().empty());
  EXPECT_EQ(trace(), "");

  writeFile("empty.tst", "");
  EXPECT_FALSE(table.load("empty.tst"));
  // load() also answers false for a file that was read but holds no entries, so its result tells
  // whether the table has lines.
  writeFile("comments.tst", "; only\n\n   \n;a comment\r\n");
  EXPECT_FALSE(table.load("comments.tst"));
  EXPECT_TRUE(table.lines().empty());

  std::filesystem::create_directory("folder.tst");
  EXPECT_FALSE(table.load("folder.tst"));
  EXPECT_TRUE(table.lines().empty());
  EXPECT_EQ(trace(), "[geoval2(#)]: Date-override file 'folder.tst' cannot be read.\n");
}

TEST_F(DateOverrideTableTest, ASecondLoadOfTheSameNameReadsNothing) {
  writeFile("a.tst", "1111-AAA A20000101\n");
  writeFile("b.tst", "2222-BBB A20000101\n");
  DateOverrideTable table;
  ASSERT_TRUE(table.load("a.tst"));
  // The new content stays unseen: the name alone decides whether load() reads, and the repeated
  // call answers true from the lines already held.
  writeFile("a.tst", "3333-CCC A20000101\n");
  EXPECT_TRUE(table.load("a.tst"));
  EXPECT_EQ(rendered(table), (std::vector<std::string>{"1111-AAA 20000101 0 0 0"}));

  EXPECT_TRUE(table.load("b.tst"));
  EXPECT_EQ(rendered(table), (std::vector<std::string>{"2222-BBB 20000101 0 0 0"}));
  // A failed load empties the table and replaces the remembered name, so a.tst is read again below
  // and now shows 3333-CCC.
  EXPECT_FALSE(table.load("missing.tst"));
  EXPECT_TRUE(table.lines().empty());
  EXPECT_TRUE(table.load("a.tst"));
  EXPECT_EQ(rendered(table), (std::vector<std::string>{"3333-CCC 20000101 0 0 0"}));
}

}  // namespace
}  // namespace zentrova
