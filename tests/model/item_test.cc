/*
 * Exercises single items and the list that stores them: the text form of a sequence number, the
 * flag taken from a price status, the copying of fields, and lookups by code and by sequence
 * number. The list tests keep the references that add returns, change the items through them and
 * then query the list, so they test the lookup index as well as the stored data. Found items are
 * compared by address, which works because a stored item stays where it is while the list grows or
 * is sorted.
 */
#include "model/item.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/item_list.h"

namespace zentrova {
namespace {

TEST(Item, DefaultsAndSequenceText) {
  Item item;
  EXPECT_EQ(item.priceFlag, ' ');
  EXPECT_EQ(item.pricingFlag, ' ');
  EXPECT_EQ(item.code(), "");
  EXPECT_EQ(item.sequenceCode(), "000");
  struct Case {
    uint32_t sequence;
    // The text is the number in base 36 with digits 0 to 9 then a to z, padded to three places. So
    // 35 is the last single digit z, 36 carries to 010, 1295 = 35 * 36 + 35 gives 0zz, and 46655 =
    // 36 * 36 * 36 - 1 is the largest number three places can hold.
    const char* text;
  } cases[] = {{1, "001"}, {35, "00z"}, {36, "010"}, {1295, "0zz"}, {46655, "zzz"}};
  for (const auto& c : cases) {
    item.setSequenceNumber(c.sequence);
    EXPECT_EQ(item.sequenceCode(), c.text) << c.sequence;
  }
}

TEST(Item, PriceFlagMatchesWholeStatusCaseSensitively) {
  struct Case {
    const char* status;
    char flag;
    // False for a status that is not recognised, which still sets the flag to blank. One blank and
    // the empty text are both recognised, but two blanks are not.
    bool known;
  } cases[] = {
      {"N/C", 'N', true}, {"ALT", 'A', true}, {"PRICED", 'Y', true},   {"U", 'U', true},
      {" ", ' ', true},   {"", ' ', true},    {"n/c", ' ', false},     {" PRICED", ' ', false},
      {"u", ' ', false},  {"  ", ' ', false}, {"PRICEDX", ' ', false},
  };
  for (const auto& c : cases) {
    Item item;
    // A start value that no case expects shows that the flag is overwritten even when the status
    // is unknown.
    item.priceFlag = 'Q';
    EXPECT_EQ(item.setPriceFlag(c.status), c.known) << "'" << c.status << "'";
    EXPECT_EQ(item.priceFlag, c.flag) << "'" << c.status << "'";
  }
}

TEST(Item, CopyItemFieldsKeepsCountsAndLineData) {
  Item from;
  from.description = "Disk";
  from.identificationRequired = 1;
  from.kind = kItemFrame;
  from.setSequenceNumber(9);
  from.setCode("3390");
  from.plantName = "P1";
  from.specialPricing = "SP";
  from.comments = "c\n";
  from.indexEntry = 44;
  from.partNumberFlag = 1;
  from.priceFlag = 'Y';
  from.quantity = 5;
  from.orderableQuantity = 5;
  from.unitCounter = 5;
  from.pricingFlag = ' ';
  from.usageRateType = "FROM";

  // The target starts with its own values in the fields that must survive the copy. Each differs
  // from the source, so a field copied by mistake shows up below.
  Item to;
  to.quantity = 2;
  to.orderableQuantity = 2;
  to.unitCounter = 7;
  to.pricingFlag = 'N';
  to.usageRateType = "X";
  to.additionalData = {"kept"};
  to.copyItemFields(from);

  EXPECT_EQ(to.description, "Disk");
  EXPECT_EQ(to.identificationRequired, 1);
  EXPECT_EQ(to.kind, kItemFrame);
  EXPECT_EQ(to.sequenceNumber(), 9u);
  EXPECT_EQ(to.code(), "3390");
  EXPECT_EQ(to.plantName, "P1");
  EXPECT_EQ(to.specialPricing, "SP");
  EXPECT_EQ(to.comments, "c\n");
  EXPECT_EQ(to.indexEntry, 44u);
  EXPECT_EQ(to.partNumberFlag, 1);
  EXPECT_EQ(to.priceFlag, 'Y');
  EXPECT_EQ(to.quantity, 2);
  EXPECT_EQ(to.orderableQuantity, 2);
  EXPECT_EQ(to.unitCounter, 7);
  EXPECT_EQ(to.pricingFlag, 'N');
  EXPECT_EQ(to.usageRateType, "X");
  EXPECT_EQ(to.additionalData, std::vector<std::string>{"kept"});
}

TEST(Item, EqualElementsHaveEqualCodesOnly) {
  Item a;
  a.setCode("AB12");
  a.setSequenceNumber(1);
  Item b;
  b.setCode("AB12");
  // Different sequence numbers do not matter to isSameKey, while the case of the code does.
  b.setSequenceNumber(2);
  Item c;
  c.setCode("ab12");
  EXPECT_TRUE(Item::isSameKey(a, b));
  EXPECT_FALSE(Item::isSameKey(a, c));
}

Item line(std::string_view code, uint32_t sequence, int32_t quantity = 1) {
  Item item;
  item.setCode(code);
  item.setSequenceNumber(sequence);
  item.quantity = quantity;
  return item;
}

TEST(ItemList, FindsByCodeAndFirstBySequence) {
  ItemList list;
  EXPECT_EQ(findItemBySequence(list, 1), nullptr);
  EXPECT_EQ(findItemByCode(list, "A"), nullptr);
  Item& a = list.add(line("A", 2));
  Item& b = list.add(line("B", 3));
  // B and C share sequence number 3, so the lookup has to choose between them.
  Item& c = list.add(line("C", 3));
  EXPECT_EQ(findItemByCode(list, "B"), &b);
  EXPECT_EQ(findItemByCode(list, "b"), nullptr);
  EXPECT_EQ(findItemBySequence(list, 3), &b);  // the first in list order
  EXPECT_EQ(findItemBySequence(list, 2), &a);
  EXPECT_TRUE(list.remove(&b));
  // With b gone the next item of the same number is found, so the index must keep every item of a
  // number and not just the first.
  EXPECT_EQ(findItemBySequence(list, 3), &c);
  EXPECT_EQ(list.size(), 2u);
  // An item of no list, or of another, is not removed.
  Item loose = line("A", 2);
  ItemList other;
  // This item has the same code and number as c, yet the first list refuses it: removal goes by
  // the identity of the item, not by its contents.
  Item& elsewhere = other.add(line("C", 3));
  EXPECT_FALSE(list.remove(&loose));
  EXPECT_FALSE(list.remove(&elsewhere));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(other.size(), 1u);
}

TEST(ItemList, IndexFollowsCodeAndSequenceChangesOfStoredItems) {
  ItemList list;
  Item& a = list.add(line("A", 2));
  Item& b = list.add(line("B", 3));
  // The change is made on the item and not through the list, so a stored item has to pass its key
  // changes on to the index.
  a.setCode("Z");
  EXPECT_EQ(list.findByCode("A"), nullptr);
  EXPECT_EQ(list.findByCode("Z"), &a);
  b.setSequenceNumber(2);
  EXPECT_EQ(list.findBySequence(3), nullptr);
  EXPECT_EQ(list.findBySequence(2), &a);  // a is still first in list order
  b.copyItemFields(line("Q", 8));
  EXPECT_EQ(list.findByCode("B"), nullptr);
  EXPECT_EQ(list.findByCode("Q"), &b);
  EXPECT_EQ(list.findBySequence(8), &b);
  // Assigning a whole item replaces the contents but not the membership: the same address is found
  // under the new code and number.
  a = line("R", 9);
  EXPECT_EQ(list.findByCode("Z"), nullptr);
  EXPECT_EQ(list.findByCode("R"), &a);
  EXPECT_EQ(list.findBySequence(9), &a);
}

TEST(ItemList, ItemsKeepTheirAddressesWhileTheListGrowsAndSorts) {
  ItemList list;
  Item& first = list.add(line("F0", 500));
  // The numbers run down from 999 to 1, so the sort has to reverse these items. F500 gets 1000 -
  // 500 = 500, the same number as F0.
  for (uint32_t i = 1; i < 1000; ++i)
    list.add(line("F" + std::to_string(i), 1000 - i));
  EXPECT_EQ(first.code(), "F0");
  EXPECT_EQ(list.findByCode("F0"), &first);
  list.sort([](const Item& a, const Item& b) { return a.sequenceNumber() < b.sequenceNumber(); });
  EXPECT_EQ(list.front().sequenceNumber(), 1u);
  EXPECT_EQ(list.findByCode("F0"), &first);
  EXPECT_EQ(list.findBySequence(500), &first);  // F0 and F500 share 500; F0 sorted first
  ItemList copy = list;
  // A copied list holds its own items, so its F0 has another address but equal contents.
  EXPECT_NE(copy.findByCode("F0"), &first);
  EXPECT_EQ(copy.findByCode("F0")->sequenceNumber(), 500u);
  ItemList moved = std::move(copy);
  Item* movedF1 = moved.findByCode("F1");
  ASSERT_NE(movedF1, nullptr);
  movedF1->setCode("G1");  // the moved list keeps following its items
  EXPECT_EQ(moved.findByCode("G1"), movedF1);
}

TEST(ItemList, PrintListsSequenceCodeAndQuantity) {
  ItemList list;
  list.add(line("3390", 2, 4));
  // 37 = 1 * 36 + 1, which prints as 011.
  list.add(line("A1", 37, 1));
  std::ostringstream out;
  printCommonItems(list, out);
  EXPECT_EQ(out.str(),
            "CommonItems:\n"
            "\tSeq: 002\tFC: 3390\tQty: 4\n"
            "\tSeq: 011\tFC: A1\tQty: 1\n");
}

}  // namespace
}  // namespace zentrova
