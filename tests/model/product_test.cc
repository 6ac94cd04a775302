/*
 * Tests Product on its own and inside a ProductList, with objects built by hand. A product keeps
 * its feature lines in commonItems and its units in uniqueItems; the first unit without an owner
 * is its own unit and supplies the product's action and counterpart id. The list indexes products
 * by that counterpart id, so changes to units must reach the list, and copies or moves must leave
 * each product tied to its own units. The RPO tests cover how equal codes are recognised and
 * counted.
 */
#include "model/product.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "model/product_list.h"

namespace zentrova {
namespace {

// A product's unit list knows its product, so that a change of the own
// unit's counterpart reaches the list that holds the product: the list finds
// the product by its new counterpart and no longer by the old one, also when
// the unit is added or removed while the product is stored.
TEST(Product, ItsOwnUnitsCounterpartKeepsTheListsIndexCurrent) {
  ProductList list;
  Product built;
  built.setCode("1234-567");
  built.setSerialNumber("1");
  built.addUniqueItem(1, 1).setCounterpartId(40);
  // The list stores a copy and returns a reference to it. From here on stored and built are
  // separate products, and changes meant for the list must go through stored.
  Product& stored = list.addProduct(built);
  EXPECT_EQ(list.findByCounterpartId(40), &stored);

  stored.primaryUniqueItem()->setCounterpartId(41);
  EXPECT_EQ(list.findByCounterpartId(40), nullptr);
  EXPECT_EQ(list.findByCounterpartId(41), &stored);

  // Removing the own unit must also drop its index entry; otherwise a search for 41 would still
  // give a product that no longer has this counterpart.
  stored.uniqueItems.removeBySequence(1);
  EXPECT_EQ(list.findByCounterpartId(41), nullptr);
  // The new unit enters the product with no counterpart and gets 42 afterwards, so the list has to
  // hear of a change to a unit added after the product was stored.
  stored.addUniqueItem(1, 2).setCounterpartId(42);
  EXPECT_EQ(list.findByCounterpartId(42), &stored);
  EXPECT_EQ(stored.counterpartId(), 42u);

  // The product outside the list is not touched by what happened inside it.
  EXPECT_EQ(built.counterpartId(), 40u);
}

// A product moved into a list takes its lines and units along (the units
// keep their addresses) and tells the list of its own unit's counterpart,
// as a copied one does.
TEST(Product, MovedIntoAListKeepsItsUnitsAndTheListsIndexCurrent) {
  ProductList list;
  Product built;
  built.setCode("1234-567");
  built.setSerialNumber("1");
  built.setSiuId("77");
  built.description = "Server";
  built.findOrAddFeature("F2", 2).quantity = 3;
  // The references own and piece are taken before the move and used after it, which works because
  // the units are not relocated when the product is.
  UniqueItem& own = built.addUniqueItem(1, 1);
  own.setCounterpartId(40);
  UniqueItem& piece = built.addUniqueItem(2, 1);
  piece.setOwner({1, 1});
  Product& stored = list.addProduct(std::move(built));
  EXPECT_EQ(list.findByCounterpartId(40), &stored);
  EXPECT_EQ(list.findByTypeModelSerial("1234-567", "1"), &stored);
  EXPECT_EQ(list.findBySiuId("77"), &stored);
  EXPECT_EQ(stored.description, "Server");
  EXPECT_EQ(stored.primaryUniqueItem(), &own);
  EXPECT_EQ(stored.uniqueItems.findById({2, 1}), &piece);
  ASSERT_NE(stored.findFeature("F2"), nullptr);
  EXPECT_EQ(stored.findFeature("F2")->quantity, 3);
  // The move empties the source, so no unit or line is held by two products.
  EXPECT_TRUE(built.uniqueItems.empty());
  EXPECT_TRUE(built.commonItems.empty());

  // Set through the reference from before the move: the unit must now report to the stored
  // product, not to built.
  own.setCounterpartId(41);
  EXPECT_EQ(list.findByCounterpartId(40), nullptr);
  EXPECT_EQ(list.findByCounterpartId(41), &stored);
  // Unit 2 of sequence 2 joins the moved unit 1, so the highest unit number for that sequence is
  // 2.
  stored.addUniqueItem(2, 2).setOwner({1, 1});
  EXPECT_EQ(stored.uniqueItems.highestUnitNumber(2), 2u);
  // The emptied product is still whole and its own.
  built.addUniqueItem(9, 1).setCounterpartId(50);
  EXPECT_EQ(built.counterpartId(), 50u);
  EXPECT_EQ(list.findByCounterpartId(50), nullptr);
}

// The id is padded on the left to 20 characters, 15 blanks before the five digits. The key is made
// of the padded id, state, category and product name, and follows each setter.
TEST(Product, SetSiuIdStoresTheKeyForm) {
  Product product;
  product.setSiuId("12345");
  EXPECT_EQ(product.siuId(), std::string(15, ' ') + "12345");
  EXPECT_EQ(product.key().siuId, product.siuId());
  product.setSiuState(2);
  product.setCategory(4);
  product.setProductName("Name");
  EXPECT_EQ(product.key(), (ProductKey{std::string(15, ' ') + "12345", 2, 4, "Name"}));
}

TEST(Product, PrimaryUnitIsTheFirstWithoutOwnerAndGivesActionAndCounterpart) {
  Product product;
  product.setSequenceNumber(5);
  // The feature unit is added first but has an owner, so it is passed over; position alone does
  // not make a unit the primary one.
  UniqueItem& feature = product.addUniqueItem(7, 1);
  feature.setOwner({5, 1});
  UniqueItem& own = product.addUniqueItem(5, 1);
  own.setUpgradeAction("M");
  own.setCounterpartId(88);
  EXPECT_EQ(product.primaryUniqueItem(), &own);
  EXPECT_EQ(product.action(), "M");
  EXPECT_EQ(product.counterpartId(), 88u);
  EXPECT_EQ(own.owner(), UniqueItemId());
  EXPECT_EQ(own.nettable, 0);
  EXPECT_EQ(own.upgradeAction(), "M");
}

TEST(Product, FindOrAddFeatureKeepsTheFirstSequence) {
  Product product;
  // Starts as true so that the first call has to write false for the check to hold.
  bool existed = true;
  Item& first = product.findOrAddFeature("AB12", 7, &existed);
  EXPECT_FALSE(existed);
  EXPECT_EQ(first.sequenceNumber(), 7u);
  // The code alone decides: the existing line is returned and the 9 is dropped, so a search by
  // sequence finds 7 but not 9.
  Item& again = product.findOrAddFeature("AB12", 9, &existed);
  EXPECT_TRUE(existed);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(first.sequenceNumber(), 7u);
  EXPECT_EQ(product.commonItems.size(), 1u);
  EXPECT_EQ(product.findFeature("AB12"), &first);
  EXPECT_EQ(product.findFeature("XX"), nullptr);
  EXPECT_EQ(product.findFeatureBySequence(7), &first);
  EXPECT_EQ(product.findFeatureBySequence(9), nullptr);
}

// The width goes from 4 to 8 for an eight-character code and stays at 8 for a three-character one.
// Storing 300 in one byte without a limit would give 44.
TEST(Product, PartNumberWidthOnlyWidens) {
  Product product;
  product.partNumberWidth = 4;
  Item line;
  line.setCode("12345678");
  product.widenPartNumberWidth(line);
  EXPECT_EQ(product.partNumberWidth, 8);
  line.setCode("123");
  product.widenPartNumberWidth(line);
  EXPECT_EQ(product.partNumberWidth, 8);
  line.setCode(std::string(300, 'x'));  // the width is one byte: it stops at 255
  product.widenPartNumberWidth(line);
  EXPECT_EQ(product.partNumberWidth, 255);
}

// Returns 0 when the code was appended and 1 when an equal one was counted up. Code and action
// together make codes equal, so A1 to add and A1 to remove stay two entries.
TEST(Product, AddRpoCodeCountsEqualCodesUp) {
  Product product;
  EXPECT_EQ(product.addRPOCode(RPOCode("A1", kRpoAdd)), 0);
  EXPECT_EQ(product.addRPOCode(RPOCode("A1", kRpoAdd)), 1);
  EXPECT_EQ(product.addRPOCode(RPOCode("A1", kRpoRemove)), 0);
  RPOCode counted("B2", kRpoAdd);
  counted.quantity = 5;
  EXPECT_EQ(product.addRPOCode(counted), 0);
  EXPECT_EQ(product.addRPOCode(counted), 1);  // grows by 1, not by 5
  ASSERT_EQ(product.rpoCodes.size(), 3u);
  EXPECT_EQ(product.rpoCodes[0].code, "A1");
  EXPECT_EQ(product.rpoCodes[0].quantity, 2);
  EXPECT_EQ(product.rpoCodes[1].action, kRpoRemove);
  EXPECT_EQ(product.rpoCodes[1].quantity, 1);
  // Started at 5 and raised by one for the repeat, whatever quantity the repeat carries.
  EXPECT_EQ(product.rpoCodes[2].quantity, 6);
}

// A code ends with a line break. In "A1\nB2" the B2 has none and is ignored, while a lone line
// break yields one code with an empty text. Repeated lines are counted as in addRPOCode.
TEST(Product, AddRpoCodesTakesEveryTerminatedLine) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, int>> codes;
  } cases[] = {
      {"A1\nB2\n", {{"A1", 1}, {"B2", 1}}},
      {"A1\nB2", {{"A1", 1}}},
      {"", {}},
      {"\n", {{"", 1}}},
      {"A1\nA1\n", {{"A1", 2}}},
  };
  for (const auto& c : cases) {
    Product product;
    product.addRPOCodes(c.text, kRpoRemove);
    std::vector<std::pair<std::string, int>> codes;
    for (const RPOCode& code : product.rpoCodes) {
      EXPECT_EQ(code.action, kRpoRemove);
      codes.emplace_back(code.code, code.quantity);
    }
    EXPECT_EQ(codes, c.codes) << c.text;
    EXPECT_EQ(product.hasRPOCodes(), !c.codes.empty()) << c.text;
  }
}

TEST(RPOCode, ActionDigitAndEquality) {
  EXPECT_EQ(RPOCode("A", 1).actionDigit(), "1");
  EXPECT_EQ(RPOCode("A", 2).actionDigit(), "2");
  // An action other than 1 or 2, here 7, also gives "1".
  EXPECT_EQ(RPOCode("A", 7).actionDigit(), "1");
  RPOCode counted("A", 1);
  counted.quantity = 3;
  // The quantity is not part of the key, but the action and the case of the code are.
  EXPECT_TRUE(RPOCode::isSameKey(counted, RPOCode("A", 1)));
  EXPECT_FALSE(RPOCode::isSameKey(RPOCode("A", 1), RPOCode("A", 2)));
  EXPECT_FALSE(RPOCode::isSameKey(RPOCode("A", 1), RPOCode("a", 1)));
  RPOItem item;
  EXPECT_EQ(item.quantity, 1);
  EXPECT_EQ(item.counterpartId, 0u);
  RPOItem other("X", 2);
  other.setTypeModel("1234-567");
  other.setSerialNumber(" 12345");
  // Items compare by counterpart id, here 0 for both, although their codes differ and other alone
  // was given a type-model and serial.
  EXPECT_TRUE(RPOItem::isSameKey(item, other));  // equal counterpart ids
  EXPECT_EQ(other.typeModel, "1234-567");
}

TEST(Product, CopyIsDeepAndIndependent) {
  auto source = std::make_unique<Product>();
  source->setSequenceNumber(1);
  source->setCode("1234-567");
  source->addRPOCode(RPOCode("R1", kRpoAdd));
  source->findOrAddFeature("F2", 2);
  source->findOrAddFeature("F3", 3);
  source->addUniqueItem(1, 1).setCounterpartId(40);
  UniqueItem& placed = source->addUniqueItem(2, 1);
  placed.setOwner({1, 1});
  // Both parts are given a value before they are reached through the arrow.
  placed.placement = Placement();
  placed.placement->setText(Placement::kPlacedInLabel, "001001");
  placed.connections = ConnectionList();
  placed.connections->connections.emplace_back("q", 9);

  {
    // The copy is altered in every part and destroyed at the end of the block, before the source
    // is checked. Anything the two shared would show up below as changed or gone.
    Product copy = *source;
    EXPECT_EQ(copy.counterpartId(), 40u);
    EXPECT_NE(copy.findFeature("F2"), source->findFeature("F2"));
    EXPECT_EQ(copy.findFeature("F2")->sequenceNumber(), 2u);
    UniqueItem* copiedUnit = copy.uniqueItems.findById({2, 1});
    ASSERT_NE(copiedUnit, nullptr);
    EXPECT_NE(copiedUnit, &placed);
    copiedUnit->placement->setText(Placement::kPlacedInLabel, "changed");
    copiedUnit->connections->connections.clear();
    // Renames the line in the copy; the source must still find F3.
    copy.findFeature("F3")->setCode("G3");
    copy.addRPOCode(RPOCode("R2", kRpoAdd));
    copy.primaryUniqueItem()->setCounterpartId(41);
  }
  EXPECT_EQ(source->rpoCodes.size(), 1u);
  EXPECT_EQ(source->rpoCodes[0].code, "R1");
  EXPECT_NE(source->findFeature("F3"), nullptr);
  EXPECT_EQ(placed.placement->placedInLabel(), "001001");
  EXPECT_EQ(placed.connections->connections.size(), 1u);
  EXPECT_EQ(source->counterpartId(), 40u);

  Product assigned;
  assigned = *source;
  // The source is destroyed before the assigned product is checked, so that product has to own its
  // codes and units itself.
  source.reset();
  EXPECT_EQ(assigned.rpoCodes.size(), 1u);
  EXPECT_EQ(assigned.uniqueItems.size(), 2u);
  EXPECT_EQ(assigned.primaryUniqueItem()->counterpartId(), 40u);
}

}  // namespace
}  // namespace zentrova
