/*
 * Checks how lists of texts are stored by side and key and written out as "06" lines. A table
 * keeps the first entry for a side and key; writeModelDataFor looks an entry up and passes its
 * texts on to be joined with carets and cut into pieces. Each piece becomes a line with a
 * 12-character head that carries the line's own length, and the functions return the number of
 * lines they add. Lines already in the output vector must stay in front.
 */
#include "report/model_data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

using Lines = std::vector<std::string>;

// SIU ids are stored right-justified to 20.
const std::string kKeyA = std::string(16, ' ') + "SIU1";
const std::string kKeyB = std::string(16, ' ') + "SIU2";

// The four digits after "06" count head and text but not the newline: "a^b" gives 12 + 3 = 0015.
// No texts give no line, while a single empty text still gives a line with the bare head. A caret
// inside a text is written unchanged, so "a^b" gives the same line as "a" and "b".
TEST(WriteModelDataRecords, JoinsTextsWithCaretsIntoStampedLines) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    Lines lines;
  } cases[] = {
      {"no texts", {}, {}},
      {"one empty text", {""}, {"060012001MDD\n"}},
      {"two texts", {"a", "b"}, {"060015001MDDa^b\n"}},
      {"empty texts between", {"x", "", "y"}, {"060016001MDDx^^y\n"}},
      {"caret inside a text", {"a^b"}, {"060015001MDDa^b\n"}},
  };
  for (const auto& c : cases) {
    Lines lines{"before\n"};
    EXPECT_EQ(writeModelDataRecords(c.texts, lines), static_cast<int>(c.lines.size())) << c.name;
    Lines expected{"before\n"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(lines, expected) << c.name;
  }
}

// The lengths sit on both sides of the piece limit. A joined text of exactly P or 2 * P must not
// produce an extra empty line, and one more character must start a new one.
TEST(WriteModelDataRecords, LongTextsArePiecedSoNoLineExceeds9999) {
  constexpr std::size_t P = kModelDataPieceLength;
  struct Case {
    std::size_t joinedLength;
    std::vector<std::size_t> pieces;
  } cases[] = {
      {P, {P}},
      {P + 1, {P, 1}},
      {2 * P, {P, P}},
      {2 * P + 1, {P, P, 1}},
  };
  for (const auto& c : cases) {
    // Two texts joined by one caret, with a recognisable pattern.
    std::string first(c.joinedLength / 2, 'a');
    // One character is taken off for the caret, so that the joined text has exactly the length of
    // the case.
    std::string second(c.joinedLength - first.size() - 1, 'b');
    // A digit every 97 characters makes lost, repeated or swapped pieces visible when the lines
    // are put together again.
    for (std::size_t i = 0; i < second.size(); i += 97)
      second[i] = static_cast<char>('0' + i % 10);
    Lines lines;
    // This has to stop the test on a mismatch, because the loop below indexes the expected pieces
    // by line number.
    ASSERT_EQ(writeModelDataRecords(std::vector<std::string>{first, second}, lines),
              static_cast<int>(c.pieces.size()))
        << c.joinedLength;
    std::string rejoined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      std::size_t length = kModelDataHeadLength + c.pieces[i];
      ASSERT_EQ(line.size(), length + 1) << c.joinedLength << " line " << i;
      EXPECT_EQ(line.back(), '\n');
      // Four digits and the terminating zero.
      char stamp[5];
      std::snprintf(stamp, sizeof stamp, "%04zu", length);
      EXPECT_EQ(line.substr(0, 12), std::string("06") + stamp + "001MDD");
      rejoined += line.substr(12, c.pieces[i]);
    }
    EXPECT_EQ(rejoined, first + "^" + second);
  }
}

// The same key may stand once on each side, so three adds succeed here although there are two
// keys.
TEST(ModelDataTable, HoldsOneEntryPerSideAndKey) {
  ModelDataTable table;
  EXPECT_TRUE(table.empty());
  EXPECT_TRUE(table.add(ModelDataEntry(kModelDataInstalled, kKeyA, {"inst"})));
  EXPECT_TRUE(table.add(ModelDataEntry(kModelDataProposed, kKeyA, {"prop"})));
  EXPECT_TRUE(table.add(ModelDataEntry(kModelDataProposed, kKeyB, {"other"})));
  // A second entry for the same side and key is refused; the first stays.
  EXPECT_FALSE(table.add(ModelDataEntry(kModelDataInstalled, kKeyA, {"later"})));
  EXPECT_EQ(table.size(), 3u);

  struct Case {
    uint8_t side;
    std::string key;
    const char* text;  // null: no entry
  } cases[] = {
      {kModelDataInstalled, kKeyA, "inst"},        {kModelDataProposed, kKeyA, "prop"},
      {kModelDataProposed, kKeyB, "other"},        {kModelDataInstalled, kKeyB, nullptr},
      {kModelDataInstalled, "SIU1", nullptr},  // keys compare as stored
      {kModelDataInstalled, kKeyA + " ", nullptr}, {0, kKeyA, nullptr},
  };
  for (const auto& c : cases) {
    const ModelDataEntry* entry = table.find(c.side, c.key);
    // The side is converted to int for the message because a uint8_t would be printed as a
    // character.
    EXPECT_EQ(table.contains(c.side, c.key), c.text != nullptr) << int(c.side) << c.key;
    if (c.text == nullptr) {
      EXPECT_EQ(entry, nullptr);
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->texts, std::vector<std::string>{c.text});
    }
  }
  table.clear();
  EXPECT_TRUE(table.empty());
  EXPECT_FALSE(table.contains(kModelDataInstalled, kKeyA));
}

// The texts take no part in the comparison: entries with "x" and "y" are equal as long as side and
// key agree.
TEST(ModelDataEntry, EqualWhenSideAndKeyAreEqual) {
  EXPECT_EQ(ModelDataEntry(1, kKeyA, {"x"}), ModelDataEntry(1, kKeyA, {"y"}));
  EXPECT_NE(ModelDataEntry(1, kKeyA), ModelDataEntry(2, kKeyA));
  EXPECT_NE(ModelDataEntry(1, kKeyA), ModelDataEntry(1, kKeyB));
}

TEST(WriteModelDataFor, WritesOnlyTheSideThatHasAnEntry) {
  ModelDataTable table;
  table.add(ModelDataEntry(kModelDataInstalled, kKeyA, {"rack=1", "loc=B"}));
  table.add(ModelDataEntry(kModelDataProposed, kKeyB, {}));

  Lines lines;
  EXPECT_EQ(writeModelDataFor(table, kModelDataProposed, kKeyA, lines), 0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(writeModelDataFor(table, kModelDataInstalled, kKeyA, lines), 1);
  // The two texts and their caret take 12 characters, which with the head of 12 gives 0024.
  EXPECT_EQ(lines, Lines{"060024001MDDrack=1^loc=B\n"});
  // An entry without texts writes nothing.
  EXPECT_EQ(writeModelDataFor(table, kModelDataProposed, kKeyB, lines), 0);
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace zentrova
