/*
 * Tests the list that keeps products sorted by key and finds them by SIU id, serial number,
 * type-model with serial, MTM sequence and counterpart id. Products are changed through the
 * references that addProduct returns, and after each change both the walk order and the lookups
 * have to follow. Where several products match, a lookup gives the first in walk order. The random
 * test checks this against a plain walk of the list, and the last test runs a large read and match
 * within a time limit.
 */
#include "model/product_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "common/text.h"

namespace zentrova {
namespace {

// Sets all four parts of the sort key, so the product goes to its place as soon as it is added.
Product product(std::string_view siu, uint8_t state, uint8_t category, std::string_view name,
                std::string_view code = "1234-567", std::string_view serial = "") {
  Product p;
  p.setSiuId(siu);
  p.setSiuState(state);
  p.setCategory(category);
  p.setProductName(name);
  p.setCode(code);
  p.setSerialNumber(serial);
  return p;
}

std::vector<std::string> names(const ProductList& list) {
  std::vector<std::string> out;
  for (const Product& p : list)
    out.push_back(p.productName());
  return out;
}

TEST(ProductList, KeepsKeyOrderEqualKeysInAddingOrderAndStableReferences) {
  ProductList list;
  Product& k2 = list.addProduct(product("200", 2, 1, "K"));
  Product& k1 = list.addProduct(product("100", 2, 1, "K"));
  // This has the same key as k2, so only the order of adding decides which comes first.
  Product& k2again = list.addProduct(product("200", 2, 1, "K"));
  k2.model = "first";
  k2again.model = "second";
  std::vector<const Product*> walk;
  for (const Product& p : list)
    walk.push_back(&p);
  EXPECT_EQ(walk, (std::vector<const Product*>{&k1, &k2, &k2again}));
  // 500 more products test that the earlier references stay valid while the list grows. The one
  // for i = 200 has the same key as k2 and k2again, and 3 + 500 gives the size of 503 below.
  for (int i = 0; i < 500; ++i)
    list.addProduct(product(std::to_string(i), 2, 1, "K"));
  EXPECT_EQ(k2.model, "first");
  EXPECT_EQ(k2again.model, "second");
  EXPECT_EQ(list.findBySiuId("200"), &k2);
  // The loop added a third product of SIU id 200, after the first two.
  std::vector<Product*> group = list.productsOfSiuId(k2.siuId());
  ASSERT_EQ(group.size(), 3u);
  EXPECT_EQ(group[0], &k2);
  EXPECT_EQ(group[1], &k2again);
  EXPECT_TRUE(list.productsOfSiuId("200").empty());  // only the stored form matches
  EXPECT_EQ(list.size(), 503u);
}

TEST(ProductList, StoresACopy) {
  ProductList list;
  Product source = product("1", 2, 1, "N");
  Product& stored = list.addProduct(source);
  // Changes to the source after adding must not reach the stored product.
  source.setSiuId("9");
  source.model = "changed";
  EXPECT_NE(&stored, &source);
  EXPECT_EQ(stored.siuId(), normalizeSiuId("1"));
  EXPECT_EQ(stored.model, "");
}

TEST(ProductList, FindByTypeModelSerialStripsLeadingZerosAndBlanks) {
  ProductList list;
  Product& blankSerial = list.addProduct(product("1", 2, 1, "A", "1234-567", " 12345"));
  Product& empty = list.addProduct(product("2", 2, 1, "B", "1234-567", ""));
  Product& other = list.addProduct(product("3", 2, 1, "C", "9999-000", "12345"));
  Product& zero = list.addProduct(product("4", 2, 1, "D", "5555-111", "0"));
  // Zeros and blanks are stripped from the front of both serials, in any mixture, so 00012345
  // matches the stored serial with a leading blank. The serials 0, 000 and the empty text all
  // reduce to nothing and match each other. A blank at the end stays and prevents a match, and the
  // type-model has to match in full.
  struct Case {
    const char* typeModel;
    const char* serial;
    Product* found;
  } cases[] = {
      {"1234-567", "00012345", &blankSerial},
      {"1234-567", "000", &empty},
      {"1234-567", "", &empty},
      {"1234-567", "12345 ", nullptr},
      {"9999-000", "0012345", &other},
      {"9999-000", " 0 12345", &other},
      {"1234-56", "12345", nullptr},
      {"5555-111", "000", &zero},
      {"5555-111", " ", &zero},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.findByTypeModelSerial(c.typeModel, c.serial), c.found)
        << c.typeModel << " '" << c.serial << "'";
}

TEST(ProductList, FindBySiuIdNormalisesTheKey) {
  ProductList list;
  Product& p = list.addProduct(product("12345", 2, 1, "A"));
  EXPECT_EQ(list.findBySiuId("12345"), &p);
  EXPECT_EQ(list.findBySiuId("  12345 "), &p);
  EXPECT_EQ(list.findBySiuId(p.siuId()), &p);  // a stored SIU id finds its product
  EXPECT_EQ(list.findBySiuId("   "), nullptr);
  EXPECT_EQ(list.findBySiuId(""), nullptr);
  EXPECT_EQ(list.findBySiuId("1234"), nullptr);
  Product& blank = list.addProduct(product("", 2, 1, "B"));
  EXPECT_EQ(blank.siuId(), std::string(20, ' '));
  EXPECT_EQ(list.findBySiuId(""), nullptr);  // even though a product has a blank id
}

TEST(ProductList, FindBySerialNumberIsExact) {
  ProductList list;
  Product& blank = list.addProduct(product("1", 2, 1, "A", "1234-567", " 12345"));
  // Unlike the search by type-model and serial, nothing is stripped here, so the leading blank
  // counts.
  EXPECT_EQ(list.findBySerialNumber("12345"), nullptr);
  EXPECT_EQ(list.findBySerialNumber(" 12345"), &blank);
}

TEST(ProductList, FindByMtmSequenceStripsTheQueryOnly) {
  ProductList list;
  Product p = product("1", 2, 1, "A");
  p.setMtmSequenceNumber("12");
  Product& stored = list.addProduct(p);
  EXPECT_EQ(list.findByMtmSequence(" 12 "), &stored);
  // Blanks around the query are dropped but leading zeros are not, so 012 does not find 12.
  EXPECT_EQ(list.findByMtmSequence("012"), nullptr);
  EXPECT_EQ(list.findByMtmSequence("  "), nullptr);
  stored.setMtmSequenceNumber("13");
  EXPECT_EQ(list.findByMtmSequence("12"), nullptr);
  EXPECT_EQ(list.findByMtmSequence("13"), &stored);
}

TEST(ProductList, FindByCounterpartIdUsesThePrimaryUnitOnly) {
  ProductList list;
  Product& zero = list.addProduct(product("1", 2, 1, "A"));
  // 0 stands for no counterpart, so looking for 0 must not find this product.
  zero.addUniqueItem(1, 1);  // counterpart 0
  Product& withFeature = list.addProduct(product("2", 2, 1, "B"));
  withFeature.addUniqueItem(2, 1).setCounterpartId(10);
  UniqueItem& feature = withFeature.addUniqueItem(3, 1);
  // An owner makes this a feature unit. Its 77 must be ignored although its product comes before
  // the wanted one in the list.
  feature.setOwner({2, 1});
  feature.setCounterpartId(77);
  Product& wanted = list.addProduct(product("3", 2, 1, "C"));
  wanted.addUniqueItem(4, 1).setCounterpartId(77);

  EXPECT_EQ(list.findByCounterpartId(0), nullptr);
  EXPECT_EQ(list.findByCounterpartId(77), &wanted);
  EXPECT_EQ(list.findByCounterpartId(10), &withFeature);
  // The index follows the primary unit: its counterpart, its owner, its removal.
  wanted.primaryUniqueItem()->setCounterpartId(78);
  EXPECT_EQ(list.findByCounterpartId(77), nullptr);
  EXPECT_EQ(list.findByCounterpartId(78), &wanted);
  withFeature.primaryUniqueItem()->setOwner({9, 9});  // now the feature unit is primary? no:
  // it has an owner, so the product has no primary unit left.
  EXPECT_EQ(withFeature.primaryUniqueItem(), nullptr);
  EXPECT_EQ(list.findByCounterpartId(10), nullptr);
  // Without an owner the unit becomes the primary unit, so the product can now be found by the 77
  // that was ignored before.
  feature.setOwner({});
  EXPECT_EQ(list.findByCounterpartId(77), &withFeature);
  withFeature.uniqueItems.remove(&feature);
  EXPECT_EQ(list.findByCounterpartId(77), nullptr);
  // Clearing all the units has to take the product out of the index, just as removing a single
  // unit does.
  wanted.uniqueItems.clear();
  EXPECT_EQ(list.findByCounterpartId(78), nullptr);
}

TEST(ProductList, AChangedKeyMovesTheProductAfterTheProductsOfItsNewKey) {
  ProductList list;
  Product& a = list.addProduct(product("100", 2, 1, "x"));
  Product& b = list.addProduct(product("200", 2, 1, "x"));
  Product& c = list.addProduct(product("300", 2, 1, "x"));
  Product& e = list.addProduct(product("200", 2, 1, "x"));
  // Collects addresses rather than names because the products here share one name.
  auto walk = [&list] {
    std::vector<const Product*> out;
    for (const Product& p : list)
      out.push_back(&p);
    return out;
  };
  EXPECT_EQ(walk(), (std::vector<const Product*>{&a, &b, &e, &c}));

  a.setSiuId("200");  // the installed product takes its counterpart's SIU id
  // a now has the same key as b and e and goes behind both, although it was added before them.
  EXPECT_EQ(walk(), (std::vector<const Product*>{&b, &e, &a, &c}));
  EXPECT_EQ(list.findBySiuId("100"), nullptr);
  EXPECT_EQ(list.findBySiuId("200"), &b);
  // 050 sorts before 200 by its first digit, so c moves from the end to the front.
  c.setSiuId("050");
  EXPECT_EQ(walk(), (std::vector<const Product*>{&c, &b, &e, &a}));
  e.setSiuState(1);
  // State 1 comes before state 2 within one SIU id, so e passes b, and the lookup by SIU id now
  // gives e.
  EXPECT_EQ(walk(), (std::vector<const Product*>{&c, &e, &b, &a}));
  EXPECT_EQ(list.findBySiuId("200"), &e);
  b.setCategory(4);
  // Category 4 puts b behind a, which still has category 1.
  EXPECT_EQ(walk(), (std::vector<const Product*>{&c, &e, &a, &b}));
  a.setProductName("z");  // the category still decides before the name
  EXPECT_EQ(walk(), (std::vector<const Product*>{&c, &e, &a, &b}));
  b.setCategory(1);
  // With equal categories the name decides, so b with x comes before a with z.
  EXPECT_EQ(walk(), (std::vector<const Product*>{&c, &e, &b, &a}));
  // An unchanged key keeps the place among equal keys.
  b.setSiuId(" 200 ");
  EXPECT_EQ(walk(), (std::vector<const Product*>{&c, &e, &b, &a}));
}

TEST(ProductList, IndexesFollowSerialCodeAssignmentAndRemoval) {
  ProductList list;
  Product& p = list.addProduct(product("1", 2, 1, "A", "1234-567", "0012"));
  Product& q = list.addProduct(product("2", 2, 1, "B", "1234-567", "77"));
  // The serial number is used by two lookups, and both have to drop the old value and take the new
  // one.
  p.setSerialNumber("0013");
  EXPECT_EQ(list.findBySerialNumber("0012"), nullptr);
  EXPECT_EQ(list.findBySerialNumber("0013"), &p);
  EXPECT_EQ(list.findByTypeModelSerial("1234-567", "12"), nullptr);
  EXPECT_EQ(list.findByTypeModelSerial("1234-567", "13"), &p);
  p.setCode("9999-999");
  EXPECT_EQ(list.findByTypeModelSerial("1234-567", "13"), nullptr);
  EXPECT_EQ(list.findByTypeModelSerial("9999-999", "13"), &p);

  // Assigning a product onto a stored one re-indexes and re-places it.
  Product replacement = product("0", 2, 1, "R", "5555-111", "5");
  // The replacement brings its own unit, so the assignment has to update the counterpart lookup
  // too.
  replacement.addUniqueItem(1, 1).setCounterpartId(31);
  p = replacement;
  EXPECT_EQ(&list.front(), &p);
  EXPECT_EQ(list.findBySiuId("1"), nullptr);
  EXPECT_EQ(list.findBySiuId("0"), &p);
  EXPECT_EQ(list.findBySerialNumber("0013"), nullptr);
  EXPECT_EQ(list.findByTypeModelSerial("5555-111", "005"), &p);
  EXPECT_EQ(list.findByCounterpartId(31), &p);
  // The unit that came with the assignment has to report its changes to this list, although it was
  // made in a product outside it.
  p.primaryUniqueItem()->setCounterpartId(32);
  EXPECT_EQ(list.findByCounterpartId(32), &p);

  EXPECT_TRUE(list.removeProduct(&p));
  EXPECT_FALSE(list.removeProduct(&p));
  EXPECT_EQ(list.findBySiuId("0"), nullptr);
  EXPECT_EQ(list.findByCounterpartId(32), nullptr);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(&list.front(), &q);
  // This product was never in the list, so there is nothing to remove.
  Product stranger;
  EXPECT_FALSE(list.removeProduct(&stranger));
}

TEST(ProductList, CopyIsIndependentAndKeepsTheOrder) {
  ProductList list;
  list.addProduct(product("2", 2, 1, "first"));
  list.addProduct(product("1", 2, 1, "x"));
  list.addProduct(product("2", 2, 1, "first"));
  // The label table belongs to the list and has to be copied along with the products.
  list.addLabel(5, "001001");
  ProductList copy = list;
  EXPECT_EQ(names(copy), names(list));
  ASSERT_NE(copy.findBySiuId("1"), nullptr);
  EXPECT_NE(copy.findBySiuId("1"), list.findBySiuId("1"));
  // SIU id 3 sorts after 2, so x moves to the end, but only in the copy.
  copy.findBySiuId("1")->setSiuId("3");
  EXPECT_EQ(names(copy), (std::vector<std::string>{"first", "first", "x"}));
  EXPECT_EQ(names(list), (std::vector<std::string>{"x", "first", "first"}));
  EXPECT_NE(copy.labels().find(5), nullptr);
}

TEST(ProductList, HasRackedContaineeLooksAtTheProductsOfThatSiuId) {
  ProductList list;
  Product rack = product("10", 2, 1, "R");
  // The feature is set up before the product is added because the list stores a copy.
  rack.findOrAddFeature("C1", 2).kind = kItemRackedContainee;
  Product& stored = list.addProduct(rack);
  list.addProduct(product("11", 2, 1, "S"));
  EXPECT_EQ(list.hasRackedContainee(stored.siuId()), 1);
  EXPECT_EQ(list.hasRackedContainee("10"), 0);  // the stored text exactly
  EXPECT_EQ(list.hasRackedContainee(normalizeSiuId("11")), 0);
}

TEST(ProductList, ResolveLabelsUsesTheListsLabelTable) {
  ProductList list;
  Product& p = list.addProduct(product("1", 2, 1, "A"));
  UniqueItem& unit = p.addUniqueItem(1, 1);
  unit.placement = Placement();
  unit.placement->placedIn = 500;
  unit.connections = ConnectionList();
  // Only the first of these two targets gets an entry in the label table below, so the second
  // shows what happens to an unknown one.
  unit.connections->connections = {{"a", 600}, {"b", 601}};
  list.resolveLabels();  // empty table: nothing changes
  // An unresolved placement reads as one blank, whereas an unresolved connection keeps its empty
  // label.
  EXPECT_EQ(unit.placement->placedInLabel(), " ");
  list.addLabel(500, "001001");
  list.addLabel(600, "002001");
  list.resolveLabels();
  EXPECT_EQ(unit.placement->placedInLabel(), "001001");
  EXPECT_EQ(unit.connections->connections[0].label, "002001");
  EXPECT_EQ(unit.connections->connections[1].label, "");
}

// Random adds, key changes, serial and counterpart changes and removals; after
// each step every lookup must give what a walk of the list gives, and the walk
// must be in key order.
TEST(ProductList, LookupsAgreeWithAWalkAfterRandomChanges) {
  // The fixed seed gives the same steps on every run, so a failure can be repeated from its step
  // number.
  std::mt19937 random(12345);
  // Gives a number from 0 to n - 1.
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  ProductList list;
  // Pointers can be kept across steps because products stay at their addresses when they move
  // within the order.
  std::vector<Product*> held;
  // Stripped of leading zeros and blanks, these eight fall into three groups: empty, 1 and 2.
  // Products thus often agree in the type-model search while their exact serials differ.
  const std::vector<std::string> serials = {"", "0", " 1", "01", "1", "2", "002", " "};
  for (int step = 0; step < 3000; ++step) {
    // An empty list forces an add. Otherwise two of the seven choices add and one removes, so the
    // list tends to grow.
    const int what = held.empty() ? 0 : pick(7);
    if (what == 0 || what == 1) {
      // The small ranges are needed to produce many equal keys, where picking the first match
      // matters.
      Product& p = list.addProduct(product(std::to_string(pick(20)), 1 + pick(3), 1 + pick(2),
                                           std::string(1, 'a' + pick(3)),
                                           "T" + std::to_string(pick(3)), serials[pick(8)]));
      p.setMtmSequenceNumber(std::to_string(pick(10)));
      // The counterpart may be 0, which stands for none, so some products have a primary unit but
      // cannot be found by counterpart.
      p.addUniqueItem(1, 1).setCounterpartId(pick(15));
      held.push_back(&p);
      continue;
    }
    Product& p = *held[pick(static_cast<int>(held.size()))];
    switch (what) {
      case 2:
        p.setSiuId(std::to_string(pick(20)));
        break;
      case 3:
        p.setSerialNumber(serials[pick(8)]);
        p.setCode("T" + std::to_string(pick(3)));
        break;
      case 4:
        // An earlier step of case 5 may have removed the primary unit; then a new one is added.
        if (UniqueItem* unit = p.primaryUniqueItem())
          unit->setCounterpartId(pick(15));
        else
          p.addUniqueItem(1, 1).setCounterpartId(pick(15));
        break;
      case 5:
        if (UniqueItem* unit = p.primaryUniqueItem())
          p.uniqueItems.remove(unit);
        // The MTM sequence changes here even when there was no unit left to remove.
        p.setMtmSequenceNumber(std::to_string(pick(10)));
        break;
      case 6:
        list.removeProduct(&p);
        held.erase(std::find(held.begin(), held.end(), &p));
        break;
    }
    // The comparison walks the list once for every lookup, so it runs only at steps divisible by
    // 50. Steps that add a product have already moved on to the next step before this point.
    if (step % 50 != 0)
      continue;
    const Product* previous = nullptr;
    for (const Product& p : list) {
      if (previous != nullptr) {
        // Equal neighbours are allowed; only a product that sorts before its predecessor is an
        // error.
        ASSERT_FALSE(ProductKey::isLess(p.key(), previous->key())) << "step " << step;
      }
      previous = &p;
    }
    // The reference answer: the first product in walk order that satisfies the condition, or null,
    // which is the same choice the lookups have to make.
    auto firstWhere = [&list](auto predicate) -> const Product* {
      for (const Product& p : list) {
        if (predicate(p))
          return &p;
      }
      return nullptr;
    };
    for (int i = 0; i < 20; ++i) {
      const std::string siu = std::to_string(i);
      ASSERT_EQ(list.findBySiuId(siu),
                firstWhere([&](const Product& p) { return p.siuId() == normalizeSiuId(siu); }))
          << "step " << step;
    }
    // Each serial is checked twice, as exact text and stripped together with the type-model.
    for (const std::string& serial : serials) {
      ASSERT_EQ(list.findBySerialNumber(serial),
                firstWhere([&](const Product& p) { return p.serialNumber() == serial; }));
      for (int t = 0; t < 3; ++t) {
        const std::string code = "T" + std::to_string(t);
        ASSERT_EQ(list.findByTypeModelSerial(code, serial), firstWhere([&](const Product& p) {
                    return p.code() == code &&
                           stripLeading(p.serialNumber(), "0 ") == stripLeading(serial, "0 ");
                  }));
      }
    }
    // Starts at 1 because a search for 0 finds nothing by rule, while the walk would give a
    // product whose counterpart is 0.
    for (uint32_t c = 1; c < 15; ++c) {
      ASSERT_EQ(list.findByCounterpartId(c),
                firstWhere([&](const Product& p) { return p.counterpartId() == c; }));
    }
    for (int m = 0; m < 10; ++m) {
      const std::string text = std::to_string(m);
      ASSERT_EQ(list.findByMtmSequence(text),
                firstWhere([&](const Product& p) { return p.mtmSequenceNumber() == text; }));
    }
  }
}

// 10,000 products with 100,000 units, read and matched as the reader does:
// every product and unit is added to the stored product, then every proposed
// product finds its installed counterpart, the installed product takes the
// proposed SIU id, and every proposed unit finds its installed unit.
TEST(ProductList, TenThousandProductsAreReadAndMatchedQuickly) {
  const auto start = std::chrono::steady_clock::now();
  constexpr uint32_t kProducts = 10000;
  constexpr uint32_t kUnits = 10;
  ProductList installed;
  ProductList proposed;
  // One counter serves products and features, so the numbers do not repeat: product i gets 2 * i +
  // 1 and its feature 2 * i + 2.
  uint32_t sequence = 1;
  for (uint32_t i = 0; i < kProducts; ++i) {
    // Taking i modulo 997 lets about ten products share each SIU id, and the category alternates
    // between 1 and 2, so many products are inserted in the middle of the order.
    Product& p =
        installed.addProduct(product(std::to_string(i % 997), 2, 1 + i % 2, "P" + std::to_string(i),
                                     "1234-567", std::to_string(100000 + i)));
    p.setSequenceNumber(sequence++);
    // Steps of 100 leave room for the ten units of a product. Product 3, for example, uses 1000300
    // for its primary unit and 1000301 to 1000309 for the others.
    p.addUniqueItem(p.sequenceNumber(), 1).setCounterpartId(1000000 + i * 100);
    Item& feature = p.findOrAddFeature("F1", sequence++);
    for (uint32_t u = 1; u < kUnits; ++u) {
      UniqueItem& unit = p.addUniqueItem(feature.sequenceNumber(), u);
      // The owner keeps these units from counting as primary, so the product is still found by the
      // counterpart of its first unit only.
      unit.setOwner(p.primaryUniqueItem()->id());
      unit.setCounterpartId(1000000 + i * 100 + u);
    }
  }
  for (uint32_t i = 0; i < kProducts; ++i) {
    // Every proposed product has its own SIU id, unlike the installed ones.
    Product& p = proposed.addProduct(
        product("N" + std::to_string(i), 2, 1, "P" + std::to_string(i), "1234-567"));
    const uint32_t counterpart = 1000000 + i * 100;
    Product* base = installed.findByCounterpartId(counterpart);
    ASSERT_NE(base, nullptr);
    // Units without a decided action would be marked as deleted at the end, so every matched unit
    // gets one, here and in the loop below.
    base->primaryUniqueItem()->setUpgradeAction("N");
    // This moves the installed product to a new place in its list while the matching goes on. The
    // searches after the loop over the units have to find it there.
    base->setSiuId(p.siuId());
    p.addUniqueItem(base->sequenceNumber(), 1).setCounterpartId(counterpart);
    for (uint32_t u = 1; u < kUnits; ++u) {
      UniqueItem* match = base->uniqueItems.findByCounterpart(counterpart + u, "");
      ASSERT_NE(match, nullptr);
      match->setUpgradeAction("N");
      // The new unit takes the sequence and unit number of its match, so both lists name it alike.
      // Its owner is then the primary unit that was added with the base product's number.
      UniqueItem& unit = p.addUniqueItem(match->id().sequence, match->id().unit);
      unit.setOwner({base->sequenceNumber(), 1});
      unit.setCounterpartId(counterpart + u);
    }
    ASSERT_EQ(installed.findBySerialNumber(std::to_string(100000 + i)), base);
    // The extra zero in front is stripped before comparing, so it must not prevent the match.
    ASSERT_EQ(installed.findByTypeModelSerial("1234-567", "0" + std::to_string(100000 + i)), base);
  }
  for (Product& p : installed)
    EXPECT_EQ(p.uniqueItems.markUndecidedDeleted(), 0);
  // Both lists walk in the same group order now.
  auto in = installed.begin();
  // Each installed product took the SIU id of one proposed product, and those ids are all
  // different, so walking both lists side by side has to give the same ids.
  for (const Product& p : proposed) {
    ASSERT_EQ(in->siuId(), p.siuId());
    ++in;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Linear-time indexes do this well within a few seconds, even with
  // sanitizers; a walk per lookup would take minutes.
  EXPECT_LT(seconds, 30.0);
}

}  // namespace
}  // namespace zentrova
