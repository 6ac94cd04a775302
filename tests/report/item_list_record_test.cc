/*
 * Checks records that hold a head followed by a list of 13-character items: a code of 7, a
 * right-justified quantity of 5 and a one-character flag. The layout passed to the constructor
 * decides the record number and the head length, 17 for "19" and 10 for "50", and item positions
 * are worked out from that head. Tests fill a record with addItem or wrap an existing line, then
 * compare the whole text or read items back by a zero-based index. Characters after the last whole
 * item do not count as an item.
 */
#include "report/item_list_record.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova {
namespace {

// A "19" head: type 1234, model 567, counterpart blanks, action "C".
const std::string kHardwareHead = "191234567       C";
// A "50" head: type 5765, model A01, action "1".
const std::string kSoftwareHead = "505765A011";

// Both layouts are given the same three items, so the expected lines differ in the head alone.
// "AB12", 3 and '1' become "AB12   ", "    3" and "1".
TEST(ItemListRecord, ItemsFollowTheHeadAsThirteenCharacters) {
  struct Case {
    ItemListLayout layout;
    std::string head;
    std::string line;
  } cases[] = {
      {ItemListLayout::kHardware, kHardwareHead,
       kHardwareHead + "AB12       31" + "CD34567   122" + "X          0 "},
      {ItemListLayout::kSoftware, kSoftwareHead,
       kSoftwareHead + "AB12       31" + "CD34567   122" + "X          0 "},
  };
  for (const auto& c : cases) {
    ItemListRecord record(c.layout, ReportRecord(c.head));
    record.addItem("AB12", 3, '1');
    record.addItem("CD34567XYZ", 12, '2');  // the code is cut to 7
    record.addItem("X", 0, ' ');
    EXPECT_EQ(record.text(), c.line);
    EXPECT_EQ(record.itemCount(), 3u);
  }
}

// The count is the length after the head divided by 13, rounded down: 42 - 17 = 25 gives one item,
// 43 - 17 = 26 gives two. A line shorter than its head must give 0; an unchecked unsigned
// subtraction would wrap to a huge count.
TEST(ItemListRecord, ItemCountIgnoresAPartialItem) {
  struct Case {
    std::size_t length;
    std::size_t items;
  } cases[] = {{2, 0}, {17, 0}, {29, 0}, {30, 1}, {42, 1}, {43, 2}};
  for (const auto& c : cases) {
    ReportRecord line("19" + std::string(c.length - 2, ' '));
    EXPECT_EQ(ItemListRecord(ItemListLayout::kHardware, line).itemCount(), c.items) << c.length;
  }
  ReportRecord software("50" + std::string(21, ' '));  // 23 characters: one item
  EXPECT_EQ(ItemListRecord(ItemListLayout::kSoftware, software).itemCount(), 1u);
}

TEST(ItemListRecord, ConstructionCopiesOnlyTheSameRecordNumber) {
  ReportRecord hardware(kHardwareHead + "AB12       31");
  ItemListRecord copy(ItemListLayout::kHardware, hardware);
  EXPECT_EQ(copy.text(), hardware.text());

  // Another record number gives blanks as long as its items, counted with
  // this layout's head.
  ItemListRecord fromOther(ItemListLayout::kSoftware, hardware);
  // The hardware line has 30 characters. Less the software head of 10 that leaves 20, which is one
  // whole item, so the result is 10 + 13 = 23 long.
  EXPECT_EQ(fromOther.text(), "50" + std::string(8 + 13, ' '));
  EXPECT_EQ(fromOther.itemCount(), 1u);
  // With nothing after the head the result is a bare head at its full 17 characters, longer than
  // the line it came from.
  ItemListRecord fromShort(ItemListLayout::kHardware, ReportRecord("95"));
  EXPECT_EQ(fromShort.text(), "19" + std::string(15, ' '));

  ItemListRecord empty(ItemListLayout::kSoftware);
  EXPECT_EQ(empty.text(), "50" + std::string(8, ' '));
  EXPECT_EQ(empty.headLength(), 10u);
  EXPECT_EQ(ItemListRecord(ItemListLayout::kHardware).headLength(), 17u);
}

TEST(ItemListRecord, ItemAtReadsTrimmedCodeQuantityAndFlag) {
  // The second item has a blank before its code and a blank flag, and the carriage return behind
  // it is a partial third item. The code comes back trimmed, while the blank flag is returned as
  // it is.
  ItemListRecord record(ItemListLayout::kHardware,
                        ReportRecord(kHardwareHead + "AB12       31" + " CD3      72 \r"));
  ASSERT_EQ(record.itemCount(), 2u);
  std::string code;
  uint32_t quantity = 0;
  char flag = 0;
  EXPECT_EQ(record.itemAt(0, code, quantity, flag), 1);
  EXPECT_EQ(code, "AB12");
  EXPECT_EQ(quantity, 3u);
  EXPECT_EQ(flag, '1');
  EXPECT_EQ(record.itemAt(1, code, quantity, flag), 1);
  EXPECT_EQ(code, "CD3");
  EXPECT_EQ(quantity, 72u);
  EXPECT_EQ(flag, ' ');

  // The outputs get recognisable values first, to show that a failed itemAt leaves all three
  // untouched. Callers must therefore check the result before they use them.
  code = "kept";
  quantity = 99;
  flag = 'k';
  EXPECT_EQ(record.itemAt(2, code, quantity, flag), 0);
  EXPECT_EQ(code, "kept");
  EXPECT_EQ(quantity, 99u);
  EXPECT_EQ(flag, 'k');

  EXPECT_EQ(record.itemCode(0), "AB12");
  EXPECT_EQ(record.itemQuantity(1), 72u);
  EXPECT_EQ(record.itemFlag(0), '1');
  EXPECT_FALSE(record.itemCode(2));
  EXPECT_FALSE(record.itemQuantity(2));
  EXPECT_FALSE(record.itemFlag(5));
}

// A quantity is limited to 0 through 99999 before it is written, because a sixth digit or a minus
// sign would break the 13-character item and shift those after it.
TEST(ItemListRecord, QuantitiesBeyondFiveDigitsAreClamped) {
  struct Case {
    int64_t quantity;
    const char* field;
    uint32_t readBack;
  } cases[] = {{0, "    0", 0},
               {99999, "99999", 99999},
               {100000, "99999", 99999},
               {-3, "    0", 0},
               {7, "    7", 7}};
  for (const auto& c : cases) {
    ItemListRecord record(ItemListLayout::kSoftware);
    record.addItem("F1", c.quantity, '1');
    // The quantity starts at column 18: 10 for the head, 7 for the code, then the next column.
    EXPECT_EQ(record.field(18, 5), c.field) << c.quantity;
    EXPECT_EQ(record.itemQuantity(0), c.readBack);
  }
}

TEST(ItemListRecord, AddItemLandsAfterTheLastWholeItem) {
  // A line read with a trailing carriage return, and a line shorter than its
  // head: the new item is still read back as the last item.
  ItemListRecord withPartial(ItemListLayout::kHardware,
                             ReportRecord(kHardwareHead + "AB12       31\r"));
  // The carriage return is replaced, not kept in front of the new item; otherwise the item would
  // start one column late and be misread.
  withPartial.addItem("NEW", 2, '1');
  EXPECT_EQ(withPartial.text(), kHardwareHead + "AB12       31" + "NEW        21");
  EXPECT_EQ(withPartial.itemCode(1), "NEW");

  ItemListRecord shortLine(ItemListLayout::kSoftware, ReportRecord("505765"));
  // The head is first filled with blanks from 6 to 10 characters, so the item starts where the
  // layout expects it.
  shortLine.addItem("NEW", 2, '1');
  EXPECT_EQ(shortLine.text(), "505765    NEW        21");
  EXPECT_EQ(shortLine.itemCount(), 1u);
}

// The argument is both the number of items to keep and the index of the first one to drop. With
// three items, 2 cuts and returns 1, but 3 finds no item at index 3, so it returns 0 and leaves
// the line alone.
TEST(ItemListRecord, KeepFirstItemsCutsOnlyWhenItemNExists) {
  const std::string line = kHardwareHead + "AB12       31" + "CD34       22" + "EF56       11";
  struct Case {
    std::size_t n;
    int result;
    std::string text;
  } cases[] = {
      {0, 1, kHardwareHead},
      {2, 1, kHardwareHead + "AB12       31" + "CD34       22"},
      {3, 0, line},
      {7, 0, line},
  };
  for (const auto& c : cases) {
    ItemListRecord record(ItemListLayout::kHardware, ReportRecord(line));
    EXPECT_EQ(record.keepFirstItems(c.n), c.result) << c.n;
    EXPECT_EQ(record.text(), c.text) << c.n;
  }
  ItemListRecord one(ItemListLayout::kHardware, ReportRecord(kHardwareHead + "AB12       31"));
  EXPECT_EQ(one.keepFirstItems(1), 0);
  EXPECT_EQ(one.itemCount(), 1u);
}

// findItem needs code and flag to match in the same item, while hasCode looks at the code alone.
// Case matters, and the beginning of a code is not a match.
TEST(ItemListRecord, FindItemAndHasCodeCompareTrimmedCodesExactly) {
  ItemListRecord record(ItemListLayout::kHardware,
                        ReportRecord(kHardwareHead + "AB12       31" + "CD34       22"));
  EXPECT_EQ(record.findItem("AB12", '1'), 1);
  EXPECT_EQ(record.findItem("AB12", '2'), 0);
  EXPECT_EQ(record.findItem("CD34", '2'), 1);
  EXPECT_EQ(record.hasCode("AB12"), 1);
  EXPECT_EQ(record.hasCode("ab12"), 0);
  EXPECT_EQ(record.hasCode("AB1"), 0);
  EXPECT_EQ(record.hasCode(""), 0);
  EXPECT_EQ(ItemListRecord(ItemListLayout::kHardware).hasCode(""), 0);
}

TEST(ItemListRecord, HeadFields) {
  // The columns split as "19", "12 4", "AB ", "9999888" and "7", with one more character behind
  // the head. A blank inside a field is kept, a trailing one is trimmed, and the action is column
  // 17, not the last character.
  ItemListRecord hardware(ItemListLayout::kHardware, ReportRecord("1912 4AB 99998887C"));
  EXPECT_EQ(hardware.machineType(), "12 4");
  EXPECT_EQ(hardware.model(), "AB");
  EXPECT_EQ(hardware.actionCharacter(), '7');
  hardware.setActionCharacter('4');
  EXPECT_EQ(hardware.field(17, 1), "4");

  ItemListRecord software(ItemListLayout::kSoftware, ReportRecord(kSoftwareHead));
  EXPECT_EQ(software.machineType(), "5765");
  EXPECT_EQ(software.model(), "A01");
  EXPECT_EQ(software.actionCharacter(), '1');

  ItemListRecord shortLine(ItemListLayout::kSoftware, ReportRecord("5057"));
  // Column 10 does not exist in this line, so the action reads as a zero character. The machine
  // type still returns the two characters that are there.
  EXPECT_EQ(shortLine.actionCharacter(), '\0');
  EXPECT_EQ(shortLine.machineType(), "57");
  EXPECT_EQ(shortLine.model(), "");
}

}  // namespace
}  // namespace zentrova
