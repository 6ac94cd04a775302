/*
 * Checks the order of groups and of the products inside them, and which product leads a group. The
 * two comparisons treat sort values less than 1 apart as equal; members then go by their codes,
 * while groups keep their input order. As such a rule is not transitive, stableSort is also tested
 * with a comparison that runs in a circle. Members hold pointers, so the products must outlive the
 * groups.
 */
#include "report/report_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/product.h"
#include "report/report_writer_fixture.h"
#include "report/stable_sort.h"

namespace zentrova {
namespace {

using testing::makeProduct;

// The MTM codes of the members, in order.
std::vector<std::string> codes(const std::vector<GroupMember>& members) {
  std::vector<std::string> result;
  for (const GroupMember& member : members)
    result.push_back(member.product->code());
  return result;
}

TEST(CompareGroupMembers, ZeroSortsLastAndTiesGoByTypeModelBytes) {
  Product a = makeProduct("S", "AAAA", "001");
  Product b = makeProduct("S", "BBBB", "001");
  Product prefix = makeProduct("S", "AAAA", "00");
  // The literal is split because a hex escape takes in all hex digits that follow, and "A" is one.
  // Byte 0xE1 is negative where char is signed, so a signed comparison would put this code first.
  Product high = makeProduct("S",
                             "\xe1"
                             "AAA",
                             "001");
  struct Case {
    GroupMember x, y;
    int sign;
  } cases[] = {
      {{1.0f, &a}, {2.0f, &b}, -1},
      {{2.0f, &a}, {1.0f, &b}, 1},
      {{0.0f, &a}, {1.0f, &b}, 1},  // 0.0 after a positive value
      {{1.0f, &a}, {0.0f, &b}, -1},
      {{1.2f, &b}, {1.7f, &a}, 1},  // less than 1 apart: codes decide
      {{1.7f, &a}, {1.2f, &b}, -1},
      {{0.0f, &a}, {0.0f, &b}, -1},
      {{3.0f, &prefix}, {3.0f, &a}, -1},  // a code that begins the other first
      {{3.0f, &high}, {3.0f, &b}, 1},     // bytes compare unsigned
      {{3.0f, &a}, {3.0f, &a}, 0},
  };
  for (const Case& c : cases) {
    int result = compareGroupMembers(c.x, c.y);
    // Reduced to its sign, so the table need not state how large a result is.
    int sign = result < 0 ? -1 : result > 0 ? 1 : 0;
    EXPECT_EQ(sign, c.sign) << c.x.sortValue << " " << c.x.product->code() << " vs "
                            << c.y.sortValue << " " << c.y.product->code();
  }
}

// The difference is cut to a whole number: 3.5 - 1.0 = 2.5 gives 2, and 1.2 - 1.9 = -0.7 gives 0.
// Equality is therefore not transitive: 1.0 equals 1.9 and 1.9 equals 2.8, yet 1.0 sorts before
// 2.8.
TEST(CompareGroups, SortValuesLessThanOneApartCompareEqual) {
  EXPECT_EQ(compareGroups(ReportGroup("a", 1.2f), ReportGroup("b", 1.9f)), 0);
  EXPECT_EQ(compareGroups(ReportGroup("a", 3.5f), ReportGroup("b", 1.0f)), 2);
  EXPECT_EQ(compareGroups(ReportGroup("a", 1.0f), ReportGroup("b", 3.5f)), -2);
  // Differences beyond the int range are clamped, not undefined.
  EXPECT_GT(compareGroups(ReportGroup("a", 3e38f), ReportGroup("b", -3e38f)), 0);
  // The difference of 6e38 is beyond even the largest float, about 3.4e38.
  EXPECT_LT(compareGroups(ReportGroup("a", -3e38f), ReportGroup("b", 3e38f)), 0);
}

TEST(SortGroups, OrdersGroupsAndTheMembersOfEachSide) {
  Product p2 = makeProduct("S", "2222", "002");
  Product p0 = makeProduct("S", "0000", "000");
  Product p1 = makeProduct("S", "1111", "001");
  Product q1 = makeProduct("S", "QQQQ", "001");
  Product q2 = makeProduct("S", "PPPP", "001");
  std::vector<ReportGroup> groups(3);
  groups[0] = ReportGroup("late", 5.0f);
  // 1.0 and 2.0 end in rising order with 0.0 behind them, although it is the smallest.
  groups[0].installedMembers = {{2.0f, &p2}, {0.0f, &p0}, {1.0f, &p1}};
  // 1.2 and 1.7 are less than 1 apart, so the codes decide and "PPPP" goes first.
  groups[0].proposedMembers = {{1.2f, &q1}, {1.7f, &q2}};
  groups[1] = ReportGroup("early", 1.0f);
  groups[2] = ReportGroup("tie", 5.5f);  // compares equal to "late": keeps its place after it
  sortGroups(groups);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].siuId, "early");
  EXPECT_EQ(groups[1].siuId, "late");
  EXPECT_EQ(groups[2].siuId, "tie");
  EXPECT_EQ(codes(groups[1].installedMembers),
            (std::vector<std::string>{"1111-001", "2222-002", "0000-000"}));
  EXPECT_EQ(codes(groups[1].proposedMembers), (std::vector<std::string>{"PPPP-001", "QQQQ-001"}));
}

TEST(StableSort, KeepsTheInputOrderOfEqualElementsAndSurvivesCyclicComparisons) {
  std::vector<std::pair<int, int>> items;
  // 37 leaves 2 when divided by 5, so the keys run 0, 2, 4, 1, 3 and repeat, 40 items to a key.
  // The second number is the input position, which must rise within a key.
  for (int i = 0; i < 200; ++i)
    items.emplace_back((i * 37) % 5, i);
  stableSort(items, [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < items.size(); ++i) {
    ASSERT_LE(items[i - 1].first, items[i].first);
    if (items[i - 1].first == items[i].first) {
      ASSERT_LT(items[i - 1].second, items[i].second);
    }
  }
  // A comparison that is not an order (rock, paper, scissors) still gives a
  // permutation of the input.
  std::vector<int> cyclic;
  for (int i = 0; i < 100; ++i)
    cyclic.push_back(i % 3);
  // 0 goes before 1, 1 before 2 and 2 before 0. std::sort and std::stable_sort have undefined
  // behavior with such a comparison, so stableSort cannot simply be replaced by one of them.
  stableSort(cyclic, [](int a, int b) { return (a + 1) % 3 == b; });
  // The last value, i = 99, is a 0, which makes 34 of them against 33 of the others.
  EXPECT_EQ(std::count(cyclic.begin(), cyclic.end(), 0), 34);
  EXPECT_EQ(std::count(cyclic.begin(), cyclic.end(), 1), 33);
  EXPECT_EQ(std::count(cyclic.begin(), cyclic.end(), 2), 33);
}

TEST(LeadProduct, IsTheFirstInstalledElseTheFirstProposedMember) {
  Product a = makeProduct("S", "AAAA", "001");
  Product b = makeProduct("S", "BBBB", "001");
  ReportGroup group("S", 0.0f);
  // A group without members has no lead, so callers must be ready for null.
  EXPECT_EQ(leadProduct(group), nullptr);
  group.proposedMembers = {{0.0f, &b}};
  EXPECT_EQ(leadProduct(group), &b);
  // An installed member takes the lead even though a proposed one is already there.
  group.installedMembers = {{0.0f, &a}};
  EXPECT_EQ(leadProduct(group), &a);
}

}  // namespace
}  // namespace zentrova
