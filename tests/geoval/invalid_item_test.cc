/*
 * Checks the records that describe an item failing its date validation, and the lists that hold
 * and sort them. The tests build records directly, without a validator, and look at what is
 * derived from them: summary flag, product keys and split failing date. The list tests add records
 * out of order, sort, and read the descriptions back as labels.
 */
#include "geoval/invalid_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geoval/date_rules.h"

namespace zentrova {
namespace {

InvalidItem item(const std::string& type, const std::string& model, const std::string& feature,
                 const std::string& description = "") {
  return InvalidItem(type, model, feature, description, "20250101", kItemNotAnnounced,
                     kKindHardware);
}

std::vector<std::string> descriptions(const InvalidItemList& list) {
  std::vector<std::string> result;
  for (const InvalidItem& record : list.items())
    result.push_back(record.description);
  return result;
}

TEST(InvalidItemTest, RecordWithoutValuesIsUnavailableHardware) {
  InvalidItem empty;
  EXPECT_EQ(empty.status, kItemUnavailable);
  EXPECT_EQ(empty.productKind, kKindHardware);
  EXPECT_FALSE(empty.summary);
  // The joined string is empty only if each of the four fields is, so one comparison covers them.
  EXPECT_EQ(empty.machineType + empty.model + empty.featureCode + empty.description, "");
}

TEST(InvalidItemTest, SummaryFlagMarksWithdrawnHardwareAndSoftwareOnly) {
  struct Case {
    uint8_t status, kind;
    bool summary;
  };
  // The flag needs both the status kItemWithdrawn and a kind of hardware or software. A withdrawn
  // service and the status kItemWithdrawnCopy leave it false.
  for (const Case& c : std::vector<Case>{{kItemWithdrawn, kKindHardware, true},
                                         {kItemWithdrawn, kKindSoftware, true},
                                         {kItemWithdrawn, kKindServices, false},
                                         {kItemNotYetAvailable, kKindHardware, false},
                                         {kItemNotAnnounced, kKindSoftware, false},
                                         {kItemWithdrawnCopy, kKindHardware, false}}) {
    InvalidItem record("T", "M", "", "", "20250101", c.status, c.kind);
    record.markSummary();
    EXPECT_EQ(record.summary, c.summary) << int(c.status) << " " << int(c.kind);
  }
}

TEST(InvalidItemTest, KeysAndFailingDateParts) {
  EXPECT_EQ(item("2064", "1C1", "").productKey(), "2064-1C1");
  // Without a model the key is the type and a blank, with no dash; the feature F1 does not enter
  // it.
  EXPECT_EQ(item("2064", "", "F1").productKey(), "2064 ");
  InvalidUpgradeItem path("1111", "AAA", "", "", "0", kItemNotAnnounced, kKindHardware, "2222",
                          "BBB");
  EXPECT_EQ(path.productKey(), "1111-AAA");
  EXPECT_EQ(path.toKey(), "2222-BBB");

  struct Case {
    const char* failingDate;
    bool valid;
    int32_t year, month, day;
  };
  // A date must be eight digits to be split, but the calendar is not consulted: 20250230 gives
  // 2025, 2 and 30.
  for (const Case& c : std::vector<Case>{{"20241231", true, 2024, 12, 31},
                                         {"20250230", true, 2025, 2, 30},
                                         {"0", false, 0, 0, 0},
                                         {"202412311", false, 0, 0, 0},
                                         {"2024123x", false, 0, 0, 0}}) {
    InvalidItem record("T", "M", "", "", c.failingDate, kItemWithdrawn, kKindHardware);
    // Starting at -1 shows that a refused date still sets the three parts to 0.
    int32_t year = -1, month = -1, day = -1;
    EXPECT_EQ(record.failedDateParts(year, month, day), c.valid) << c.failingDate;
    EXPECT_EQ(std::vector<int32_t>({year, month, day}),
              std::vector<int32_t>({c.year, c.month, c.day}))
        << c.failingDate;
  }
}

TEST(InvalidItemTest, SortIsByteWisePrefixFirstAndKeepsEqualKeysInOrder) {
  InvalidItemList list;
  list.add(item("\xE9", "", "", "e-acute"));
  list.add(item("a", "", "", "a"));
  list.add(item("AB", "", "", "AB"));
  list.add(item("ABC", "", "", "ABC"));
  list.add(item("AB", "M", "F2", "AB-M-F2"));
  list.add(item("AB", "M", "F1", "AB-M-F1 first"));
  list.add(item("Z", "", "", "Z"));
  list.add(item("AB", "M", "F1", "AB-M-F1 second"));
  EXPECT_FALSE(list.isOrdered(true));
  list.sort();
  // The type decides first, so the AB records with a model still precede ABC. Bytes compare as
  // unsigned, which puts \xE9 after a, and upper case Z comes before a. The two F1 records stay in
  // the order they were added.
  EXPECT_EQ(descriptions(list), (std::vector<std::string>{"AB", "AB-M-F1 first", "AB-M-F1 second",
                                                          "AB-M-F2", "ABC", "Z", "a", "e-acute"}));
  // Equal neighbours are not strictly ordered.
  EXPECT_FALSE(list.isOrdered(true));

  InvalidItemList strict;
  EXPECT_TRUE(strict.isOrdered(true));
  strict.add(item("B", "", ""));
  EXPECT_TRUE(strict.isOrdered(false));
  strict.add(item("A", "", ""));
  // B followed by A passes with false but not with true: only true asks for ascending order.
  EXPECT_TRUE(strict.isOrdered(false));
  EXPECT_FALSE(strict.isOrdered(true));
}

TEST(InvalidItemTest, UpgradeRecordsSortByFromThenToThenFeature) {
  // The models stay X and Y, so only the two types and the feature vary; the label shows them as
  // from>to:feature.
  auto record = [](const char* from, const char* to, const char* feature) {
    return InvalidUpgradeItem(from, "X", feature, std::string(from) + ">" + to + ":" + feature, "0",
                              kItemNotAnnounced, kKindHardware, to, "Y");
  };
  InvalidUpgradeItemList list;
  list.add(record("2", "1", ""));
  list.add(record("1", "2", "F"));
  list.add(record("", "3", ""));
  list.add(record("1", "2", ""));
  list.add(record("1", "1", "Z"));
  list.sort();
  std::vector<std::string> order;
  for (const InvalidUpgradeItem& path : list.items())
    order.push_back(path.description);
  // 1>1:Z comes before 1>2: although its feature is greater, because the target is compared before
  // the feature. An empty source sorts first.
  EXPECT_EQ(order, (std::vector<std::string>{">3:", "1>1:Z", "1>2:", "1>2:F", "2>1:"}));
  EXPECT_TRUE(list.isOrdered(true));
  list.markSummaries();
  EXPECT_FALSE(list.items()[0].summary);
}

}  // namespace
}  // namespace zentrova
