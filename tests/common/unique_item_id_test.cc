/*
 * Checks the two-part unit id: its printed form, its order, its equality and its use as a key in a
 * hash set.
 */
#include "common/unique_item_id.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace zentrova {
namespace {

// Each half is padded to three base-36 digits, so {37, 12} joins "011" and "00c". A sequence of
// 46656 needs four digits and makes the text seven characters long.
TEST(UniqueItemId, TextIsTwoSequenceTexts) {
  struct Case {
    UniqueItemId id;
    const char* text;
  } cases[] = {
      {{0, 0}, "000000"},   {{1, 1}, "001001"},      {{36, 1}, "010001"},
      {{37, 12}, "01100c"}, {{46655, 35}, "zzz00z"}, {{46656, 1}, "1000001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.id.text(), c.text) << c.id.sequence << "," << c.id.unit;
}

TEST(UniqueItemId, OrdersBySequenceThenUnit) {
  EXPECT_TRUE(UniqueItemId::isLess({1, 5}, {2, 1}));
  EXPECT_FALSE(UniqueItemId::isLess({2, 1}, {2, 1}));
  EXPECT_TRUE(UniqueItemId::isLess({2, 1}, {2, 2}));
  EXPECT_TRUE(UniqueItemId::isGreater({2, 2}, {2, 1}));
  // The sequence decides first, so the larger unit number 9 does not count here.
  EXPECT_FALSE(UniqueItemId::isGreater({1, 9}, {2, 1}));
  // Unit numbers compare unsigned.
  EXPECT_TRUE(UniqueItemId::isLess({3, 1}, {3, 0x80000000u}));
}

TEST(UniqueItemId, EqualOnlyWhenBothHalvesAre) {
  EXPECT_TRUE(UniqueItemId::isEqual({4, 2}, {4, 2}));
  EXPECT_FALSE(UniqueItemId::isEqual({4, 2}, {4, 3}));
  EXPECT_FALSE(UniqueItemId::isEqual({4, 2}, {2, 4}));
  // An id built without arguments counts as none until it is assigned.
  EXPECT_TRUE(UniqueItemId().isNone());
  UniqueItemId id;
  id.assign(7, 3);
  EXPECT_EQ(id, UniqueItemId(7, 3));
  // The hash tells the halves apart.
  std::unordered_set<UniqueItemId, UniqueItemIdHash> ids{{1, 2}, {2, 1}};
  EXPECT_EQ(ids.size(), 2u);
}

}  // namespace
}  // namespace zentrova
