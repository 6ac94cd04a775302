/*
 * Pins down how order entries are gathered, coded, sorted and printed. The helper entry() builds
 * complete entries, which the tests pass to addOrderer for merging, to orderersBefore for ordering
 * and to printOrderers for text. The ordering test calls the comparison directly and the printing
 * test hands over a ready list, so neither depends on merging.
 */
#include "report/orderer_entry.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zentrova {
namespace {

OrdererEntry entry(uint32_t sequence, const char* name, const char* action, uint32_t match,
                   int32_t quantity = 1) {
  OrdererEntry made;
  made.sequenceNumber = sequence;
  made.marketingName = name;
  made.quantity = quantity;
  made.action = action;
  made.description = std::string("Feature ") + name;
  made.match = match;
  made.type = 'Y';
  return made;
}

TEST(OrdererEntry, NewEntryIsEmpty) {
  OrdererEntry fresh;
  EXPECT_EQ(fresh.sequenceNumber, 0u);
  EXPECT_EQ(fresh.quantity, 0);
  EXPECT_EQ(fresh.match, 0u);
  EXPECT_EQ(fresh.type, ' ');
  EXPECT_TRUE(fresh.marketingName.empty() && fresh.action.empty() && fresh.description.empty());
  EXPECT_EQ(fresh.sequenceCode(), "000");
  // Sequence codes are three digits in base 36: 37 is 1 * 36 + 1, hence "011", and the 40 printed
  // further down becomes "014".
  EXPECT_EQ(entry(37, "X", "D", 0).sequenceCode(), "011");
}

TEST(OrdererEntry, EqualEntriesGatherTheirQuantities) {
  std::vector<OrdererEntry> list;
  EXPECT_EQ(addOrderer(list, entry(2, "AB12", "D", 0)), 0);
  EXPECT_EQ(addOrderer(list, entry(2, "AB12", "D", 0, 2)), 1);
  // Sequence number, action and match value make an entry; the name does
  // not.
  EXPECT_EQ(addOrderer(list, entry(2, "OTHER", "D", 0)), 1);
  EXPECT_EQ(addOrderer(list, entry(3, "AB12", "D", 0)), 0);
  EXPECT_EQ(addOrderer(list, entry(2, "AB12", "A", 0)), 0);
  EXPECT_EQ(addOrderer(list, entry(2, "AB12", "D", 1)), 0);
  ASSERT_EQ(list.size(), 4u);
  // The return values above tell a merge (1) from a new entry (0). Entry 0 started with 1 and took
  // in 2 and 1, giving 4, and it keeps the name it was first added with.
  EXPECT_EQ(list[0].quantity, 4);
  EXPECT_EQ(list[0].marketingName, "AB12");
  for (std::size_t i = 1; i < list.size(); ++i)
    EXPECT_EQ(list[i].quantity, 1);
}

TEST(OrdererEntry, ActionDigits) {
  // Case matters, so "a" falls to '0' like the empty text; CN and F share '4'.
  const std::pair<const char*, char> cases[] = {
      {"A", '1'},  {"D", '2'},  {"CO", '3'}, {"CN", '4'}, {"F", '4'}, {"M", '5'},
      {"ET", '6'}, {"EF", '7'}, {"N", '0'},  {"U", '0'},  {"", '0'},  {"a", '0'},
  };
  for (const auto& [action, digit] : cases)
    EXPECT_EQ(orderActionDigit(action), digit) << '"' << action << '"';
}

TEST(OrdererEntry, OrderByMatchThenActionThenDescendingName) {
  // The comparison is strict: equal keys give 0, also when just the sequence numbers differ.
  // Actions compare as text, so EF precedes ET although its digit is 7 and that of ET is 6.
  struct Case {
    OrdererEntry a, b;
    int before;
  } cases[] = {
      {entry(1, "A", "D", 1), entry(1, "A", "A", 2), 1},
      {entry(1, "A", "A", 2), entry(1, "A", "D", 1), 0},
      {entry(1, "A", "A", 1u << 31), entry(1, "A", "A", 1), 0},  // unsigned
      {entry(1, "Z", "EF", 1), entry(1, "A", "ET", 1), 1},
      {entry(1, "A", "ET", 1), entry(1, "Z", "EF", 1), 0},
      {entry(1, "Z", "D", 0), entry(1, "A", "D", 0), 1},
      {entry(1, "A", "D", 0), entry(1, "Z", "D", 0), 0},
      {entry(1, "A", "D", 0), entry(2, "A", "D", 0), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(orderersBefore(c.a, c.b), c.before)
        << c.a.marketingName << c.a.action << c.a.match << " / " << c.b.marketingName << c.b.action
        << c.b.match;
}

TEST(OrdererEntry, PrintedListNamesEveryField) {
  std::ostringstream out;
  printOrderers({entry(2, "AB12", "D", 0, 3), entry(40, "CD34", "EF", 7)}, out);
  EXPECT_EQ(out.str(),
            "\nOrderers:\n"
            "Seq# 002\tMktg Name: AB12\tQty: 3\tAction: D\tMatch: 0\tDescription: Feature AB12\n"
            "Seq# 014\tMktg Name: CD34\tQty: 1\tAction: EF\tMatch: 7\tDescription: Feature CD34\n");
}

}  // namespace
}  // namespace zentrova
