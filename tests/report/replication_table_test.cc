/*
 * Pins down how replication entries are kept by key and how an entry becomes a REP record of the
 * report. The quantity stays as the text it was given and is read as a number when a count is
 * asked for; a record is written when that count is above one. Keys are stored with their leading
 * blanks, which count in lookups but are left out of the record.
 */
#include "report/replication_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

using Lines = std::vector<std::string>;

const std::string kKey = std::string(16, ' ') + "ABCD";

// The four digits after "06" count the record without its newline. The fixed start up to "002"
// takes 20 characters, and each part then stands behind its own three-digit length: key "ABCD" and
// quantity "3" give 20 + 3 + 4 + 3 + 1 = 31, hence "0031".
TEST(WriteRepGroupRecord, WritesReplicatedGroupsOnly) {
  struct Case {
    std::string key;
    std::string quantity;
    Lines lines;
  } cases[] = {
      {kKey, "1", {}},
      {kKey, "0", {}},
      {kKey, "", {}},
      {kKey, "abc", {}},
      {kKey, "-4", {}},
      {kKey, "3", {"060031001REPGROUP002004ABCD0013\n"}},
      {"  ABCD", "3", {"060031001REPGROUP002004ABCD0013\n"}},
      {kKey, "12", {"060032001REPGROUP002004ABCD00212\n"}},
      // The quantity text is written as it stands.
      {kKey, "2.5", {"060033001REPGROUP002004ABCD0032.5\n"}},
      {"", "2", {"060027001REPGROUP0020000012\n"}},
  };
  for (const auto& c : cases) {
    Lines lines;
    ReplicationEntry entry(c.key, 'G', c.quantity);
    EXPECT_EQ(writeRepGroupRecord(entry, lines), c.lines.empty() ? 0 : 1) << c.quantity;
    EXPECT_EQ(lines, c.lines) << c.quantity;
  }
}

TEST(WriteRepGroupRecord, CutsPartsBeyondTheirThreeDigitLength) {
  // A three-digit length ends at 999, so the key of 1200 characters is cut to 999 and the record
  // length becomes 23 + 999 + 3 + 1 = 1026. The quantity part starts at offset 1022.
  ReplicationEntry entry(std::string(1200, 'k'), ' ', "2");
  Lines lines;
  ASSERT_EQ(writeRepGroupRecord(entry, lines), 1);
  const std::string& line = lines[0];
  EXPECT_EQ(line.substr(0, 23), "061026001REPGROUP002999");
  EXPECT_EQ(line.substr(23, 999), std::string(999, 'k'));
  EXPECT_EQ(line.substr(1022), "0012\n");
}

TEST(ReplicationEntry, NewEntryHasBlankFlagAndQuantityOne) {
  ReplicationEntry entry(kKey);
  EXPECT_EQ(entry.productKey, kKey);
  EXPECT_EQ(entry.flag, ' ');
  EXPECT_EQ(entry.quantity, "1");
  EXPECT_EQ(entry.repeatCount(), 1);
  // Equality looks at the key alone: flag and quantity differ here.
  EXPECT_EQ(ReplicationEntry(kKey), ReplicationEntry(kKey, 'G', "4"));
  EXPECT_NE(ReplicationEntry(kKey), ReplicationEntry("ABCD"));
}

TEST(ReplicationTable, LooksUpFlagAndRepeatCountPerKey) {
  ReplicationTable table;
  EXPECT_TRUE(table.add(ReplicationEntry(kKey, 'G', "1")));
  EXPECT_FALSE(table.add(ReplicationEntry(kKey, ' ', "9")));  // the first entry stays
  // Setting the quantity of a key already present keeps its flag 'G'.
  table.setQuantity(kKey, "3");
  table.setQuantity("                EFGH", "2.5");  // adds (key, " ", quantity)
  EXPECT_TRUE(table.add(ReplicationEntry("                IJKL")));
  EXPECT_EQ(table.size(), 3u);

  // A key without an entry reads as a blank flag and a count of 1, so callers need no check of
  // their own.
  struct Case {
    std::string key;
    bool found;
    char flag;
    int repeat;
  } cases[] = {
      {kKey, true, 'G', 3},
      {"                EFGH", true, ' ', 2},
      {"                IJKL", true, ' ', 1},
      {"ABCD", false, ' ', 1},  // keys compare as stored
      {"", false, ' ', 1},
  };
  for (const auto& c : cases) {
    const ReplicationTable& constTable = table;
    EXPECT_EQ(constTable.find(c.key) != nullptr, c.found) << c.key;
    EXPECT_EQ(table.groupFlag(c.key), c.flag) << c.key;
    EXPECT_EQ(table.repeatCount(c.key), c.repeat) << c.key;
  }
  ReplicationEntry* entry = table.find(kKey);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->quantity, "3");
  entry->flag = ' ';
  EXPECT_EQ(table.groupFlag(kKey), ' ');
  table.clear();
  EXPECT_TRUE(table.empty());
}

TEST(ReplicationEntry, RepeatCountReadsTheLeadingNumber) {
  struct Case {
    const char* quantity;
    int count;
  } cases[] = {{"1", 1}, {"3", 3}, {"2.5", 2}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-2", 0}};
  // Text after the number is ignored and a fraction is dropped; a missing or negative number gives
  // 0.
  for (const auto& c : cases)
    EXPECT_EQ(ReplicationEntry(kKey, ' ', c.quantity).repeatCount(), c.count) << c.quantity;
}

}  // namespace
}  // namespace zentrova
