/*
 * Checks the wildcard keys used to search net price table records and the pricing texts that admit
 * a unit to a search. A code is turned into forms that keep fewer and fewer leading characters,
 * and the installed and proposed forms are combined into ordered key pairs. The position of a pair
 * matters as much as its text, because the searches run in that order, exact codes first.
 */
#include "npt/exchange_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/product.h"
#include "npt/special_pricing.h"

namespace zentrova {
namespace {

TEST(ExchangeKeys, MachineCodeIsTypeAndModelWithoutSeparator) {
  Product product;
  product.setType("1234");
  product.setModel("ABC");
  product.setCode("1234-ABC");
  EXPECT_EQ(machineCode(product), "1234ABC");
}

TEST(ExchangeKeys, NineMachinePairsChangeTheInstalledKeyFastest) {
  const std::array<KeyPair, 9> pairs = machineKeyPairs("1234ABC", "5678XYZ");
  const std::vector<KeyPair> expected = {
      {"1234ABC", "5678XYZ"}, {"1234A**", "5678XYZ"}, {"1234***", "5678XYZ"},
      {"1234ABC", "5678X**"}, {"1234A**", "5678X**"}, {"1234***", "5678X**"},
      {"1234ABC", "5678***"}, {"1234A**", "5678***"}, {"1234***", "5678***"},
  };
  EXPECT_EQ(std::vector<KeyPair>(pairs.begin(), pairs.end()), expected);
  // An upgrade stored as 1234A** -> 5678*** is met by the eighth search only.
  EXPECT_EQ(std::count(pairs.begin(), pairs.end(), KeyPair("1234A**", "5678***")), 1);
  // With three forms a side the index is 3 * proposed form + installed form: 3 * 2 + 1 = 7.
  EXPECT_EQ(pairs[7], KeyPair("1234A**", "5678***"));
}

// A short code is filled up with blanks before the stars go on. A code longer than four characters
// stays whole in the first form and is cut in the others.
TEST(ExchangeKeys, FeatureFormsKeepTheFirstCharactersPaddedWithBlanks) {
  struct Case {
    const char* code;
    std::array<std::string, 5> forms;
  } cases[] = {
      {"AB12", {"AB12", "AB1*", "AB**", "A***", "****"}},
      {"A", {"A", "A  *", "A **", "A***", "****"}},
      {"", {"", "   *", "  **", " ***", "****"}},
      {"ABCDEF", {"ABCDEF", "ABC*", "AB**", "A***", "****"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(featureKeyForms(c.code), c.forms) << c.code;
}

TEST(ExchangeKeys, TwentyFiveFeaturePairsChangeTheInstalledKeyFastest) {
  const std::array<KeyPair, 25> pairs = featureKeyPairs("AB12", "CD99");
  EXPECT_EQ(pairs[0], KeyPair("AB12", "CD99"));
  EXPECT_EQ(pairs[1], KeyPair("AB1*", "CD99"));
  EXPECT_EQ(pairs[4], KeyPair("****", "CD99"));
  EXPECT_EQ(pairs[5], KeyPair("AB12", "CD9*"));
  // Five forms a side: 5 * 2 + 1 = 11.
  EXPECT_EQ(pairs[11], KeyPair("AB1*", "CD**"));
  EXPECT_EQ(pairs[24], KeyPair("****", "****"));
  // Short machine codes are padded too.
  EXPECT_EQ(machineKeyPairs("12", "34")[4], KeyPair("12   **", "34   **"));
}

TEST(SpecialPricing, WholeCaseSensitiveTextsChooseTheResolutions) {
  struct Case {
    const char* text;
    bool search;
    bool exchange;
    bool conversion;
  } cases[] = {
      {"ALL", true, true, true},     {"EXCHANGE", true, true, false},
      {"EX", true, true, false},     {"CONVERSION", true, false, true},
      {"CO", true, false, true},     {"ALL ", false, false, false},
      {"all", false, false, false},  {"", false, false, false},
      {"EXCH", false, false, false}, {" CO", false, false, false},
  };
  // In these rows a text starts a search exactly when it admits the unit to exchanges, conversions
  // or both.
  for (const Case& c : cases) {
    EXPECT_EQ(startsNetPriceSearch(c.text), c.search) << '"' << c.text << '"';
    EXPECT_EQ(takesPartInExchanges(c.text), c.exchange) << '"' << c.text << '"';
    EXPECT_EQ(takesPartInConversions(c.text), c.conversion) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace zentrova
