/*
 * Checks the key that products are sorted by: SIU id first, then state, category and name. The id
 * is padded on the left to a fixed width, so a plain text comparison puts numeric ids in numeric
 * order. The last test pins down how texts turn into the state and category numbers that the
 * comparison uses.
 */
#include "model/product_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zentrova {
namespace {

// Normalises the id as stored keys have it. The cases that build a ProductKey directly skip this
// to compare the raw text.
ProductKey key(std::string_view siu, uint8_t state, uint8_t category, std::string_view name = "") {
  return ProductKey{normalizeSiuId(siu), state, category, std::string(name)};
}

TEST(ProductKey, OrdersBySiuIdStateCategoryAndName) {
  // Padding makes 2 sort before 10: the ids are 19 blanks and 2 against 18 blanks and 10, and a
  // blank is less than the digit 1.
  struct Case {
    const char* what;
    ProductKey less;
    ProductKey greater;
  } cases[] = {
      {"CPUSIU before SIU of the same unit", key("12345", 1, 4), key("12345", 2, 1)},
      {"other before services", key("12345", 2, 1), key("12345", 2, 4)},
      {"software before services", key("12345", 2, 2), key("12345", 2, 4)},
      {"name last", key("12345", 2, 2, "A"), key("12345", 2, 2, "B")},
      {"right-justified ids sort like numbers", key("2", 3, 4), key("10", 1, 1)},
      {"SIU id first", key("A", 3, 4, "Z"), key("B", 1, 1, "A")},
      {"a proper prefix first", ProductKey{"AB", 1, 1, ""}, ProductKey{"ABC", 1, 1, ""}},
      {"bytes compare unsigned", ProductKey{"z", 1, 1, ""}, ProductKey{"\xe9", 1, 1, ""}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ProductKey::isLess(c.less, c.greater)) << c.what;
    EXPECT_FALSE(ProductKey::isLess(c.greater, c.less)) << c.what;
  }
  const ProductKey same = key("7", 2, 2, "N");
  // Neither of two equal keys may be less than the other, as the standard sort functions require
  // of their comparison.
  EXPECT_FALSE(ProductKey::isLess(same, key("7", 2, 2, "N")));
  EXPECT_EQ(same, key(" 7 ", 2, 2, "N"));
}

TEST(ProductKey, SortingGroupsOneInstallationUnit) {
  std::vector<ProductKey> keys = {key("200", 2, 4), key("100", 2, 2), key("200", 1, 1),
                                  key("100", 2, 1), key("200", 2, 1)};
  std::stable_sort(keys.begin(), keys.end(), ProductKey::isLess);
  std::vector<ProductKey> expected = {key("100", 2, 1), key("100", 2, 2), key("200", 1, 1),
                                      key("200", 2, 1), key("200", 2, 4)};
  EXPECT_EQ(keys, expected);
}

TEST(ProductKey, SiuIdIsStrippedAndRightJustifiedToTwenty) {
  // Five characters need 15 blanks in front to reach the width of 20.
  EXPECT_EQ(normalizeSiuId("12345"), std::string(15, ' ') + "12345");
  EXPECT_EQ(normalizeSiuId("  12345  "), std::string(15, ' ') + "12345");
  EXPECT_EQ(normalizeSiuId(""), std::string(20, ' '));
  // Normalising twice changes nothing, so an id that is already in stored form can be normalised
  // again.
  EXPECT_EQ(normalizeSiuId(normalizeSiuId("AB")), normalizeSiuId("AB"));
  // Longer ids stay whole, so two of them never fall together.
  EXPECT_EQ(normalizeSiuId("123456789012345678901"), "123456789012345678901");
}

TEST(ProductKey, StateAndCategoryTexts) {
  EXPECT_EQ(siuStateFromText("CPUSIU"), kSiuStateCpuSiu);
  EXPECT_EQ(siuStateFromText("SIU"), kSiuStateSiu);
  // The match is exact and case-sensitive, and any other text falls back to the value for other.
  EXPECT_EQ(siuStateFromText("siu"), kSiuStateOther);
  EXPECT_EQ(siuStateFromText(""), kSiuStateOther);
  EXPECT_EQ(categoryFromText("Software"), kCategorySoftware);
  EXPECT_EQ(categoryFromText("Services"), kCategoryServices);
  EXPECT_EQ(categoryFromText("Hardware"), kCategoryOther);
  EXPECT_EQ(categoryFromText("software"), kCategoryOther);
}

}  // namespace
}  // namespace zentrova
