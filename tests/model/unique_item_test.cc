/*
 * Checks single units and the parts they carry: instance type, placement, connections and the map
 * from instances to units. Everything is built by hand, without a list or a reader, so each rule
 * is seen on its own. The comparison and copy tests start from one value, change a single property
 * and check whether equality notices it. Whether two units are the same rests on the equality of
 * their placements, which the placement tests examine separately.
 */
#include "model/unique_item.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "model/connection.h"
#include "model/instance_map.h"
#include "model/product.h"

namespace zentrova {
namespace {

TEST(UniqueItem, InstanceTypeDecidesOrderableAndCode) {
  struct Case {
    const char* type;
    int orderable;
    const char* code;
  } cases[] = {
      {"I", 1, "I"}, {"i", 1, "I"},  {"S", 0, "S"},   {"s", 0, "S"},
      {"", 0, "I"},  {"IS", 1, "S"}, {"xSx", 0, "S"}, {"X", 0, "I"},
  };
  for (const auto& c : cases) {
    UniqueItem unit;
    unit.setInstanceType(c.type);
    EXPECT_EQ(unit.isOrderable(), c.orderable) << c.type;
    EXPECT_EQ(unit.instanceTypeCode(), c.code) << c.type;
  }
}

// Passing std::nullopt builds a unit without placement, which is not the same as one with a blank
// placement.
UniqueItem unitWith(UniqueItemId id, UniqueItemId owner, OwnedOptional<Placement> placement) {
  UniqueItem unit(id);
  unit.setOwner(owner);
  unit.placement = std::move(placement);
  return unit;
}

TEST(UniqueItem, SameUnitNeedsSequenceOwnerAndEqualPlacements) {
  Placement rack;
  rack.setText(Placement::kYPosition, "10");
  rack.placedIn = 500;
  Placement relabelled = rack;
  relabelled.setText(Placement::kPlacedInLabel, "001001");
  Placement moved = rack;
  moved.setText(Placement::kYPosition, "12");
  Placement otherRack = rack;
  otherRack.placedIn = 501;

  // Each case below differs from this unit in one respect, so a wrong result points to the
  // property that was or was not compared.
  const UniqueItem base = unitWith({2, 1}, {1, 1}, rack);
  struct Case {
    const char* what;
    UniqueItem other;
    bool same;
  } cases[] = {
      {"other unit number, equal placement", unitWith({2, 3}, {1, 1}, rack), true},
      {"placement differs only in its label", unitWith({2, 1}, {1, 1}, relabelled), true},
      {"other owner", unitWith({2, 1}, {1, 2}, rack), false},
      {"other sequence", unitWith({3, 1}, {1, 1}, rack), false},
      {"other axis text", unitWith({2, 1}, {1, 1}, moved), false},
      {"other container", unitWith({2, 1}, {1, 1}, otherRack), false},
      {"no placement", unitWith({2, 1}, {1, 1}, std::nullopt), false},
  };
  for (const auto& c : cases) {
    // Both argument orders are checked, since the comparison has to be symmetric.
    EXPECT_EQ(UniqueItem::isSameUnit(base, c.other), c.same) << c.what;
    EXPECT_EQ(UniqueItem::isSameUnit(c.other, base), c.same) << c.what;
  }
  EXPECT_TRUE(UniqueItem::isSameUnit(base, base));
  const UniqueItem unplaced = unitWith({2, 1}, {1, 1}, std::nullopt);
  // Without a placement there is nothing to compare, so a unit is not even the same as itself.
  EXPECT_FALSE(UniqueItem::isSameUnit(unplaced, unplaced));
}

TEST(UniqueItem, ItemAndOwnerItemResolveThroughTheProduct) {
  Product product;
  product.setCode("1234-567");
  product.setSequenceNumber(1);
  // The second argument is the feature's sequence number; units refer to their item by that number
  // alone.
  product.findOrAddFeature("F2", 2);

  UniqueItem feature({2, 1});
  feature.setOwner({1, 1});
  EXPECT_EQ(feature.item(product), product.findFeature("F2"));
  EXPECT_EQ(feature.ownerItem(product), &product);
  EXPECT_EQ(feature.itemCode(product), "F2");

  UniqueItem own({1, 1});
  EXPECT_EQ(own.item(product), &product);
  // Owner sequence 0 means no owner and resolves to the product, just like the product's own
  // sequence 1.
  EXPECT_EQ(own.ownerItem(product), &product);  // owner sequence 0
  EXPECT_EQ(own.itemCode(product), "1234-567");

  UniqueItem nested({3, 1});
  nested.setOwner({2, 1});
  // No item has sequence 3, so the item is null and its code is empty rather than an error. The
  // owner is resolved on its own and still leads to F2.
  EXPECT_EQ(nested.item(product), nullptr);
  EXPECT_EQ(nested.itemCode(product), "");
  EXPECT_EQ(nested.ownerItem(product), product.findFeature("F2"));
}

TEST(UniqueItem, CopyOwnsItsOwnPlacementAndConnections) {
  UniqueItem unit({1, 1});
  unit.placement = Placement();
  unit.placement->setText(Placement::kXPosition, "1");
  unit.connections = ConnectionList();
  unit.connections->connections.emplace_back("a", 30);
  // The copy must duplicate the optional parts. If they were shared, the writes to the copy would
  // show up in the original.
  UniqueItem copy = unit;
  copy.placement->setText(Placement::kXPosition, "2");
  copy.connections->connections[0].label = "X";
  EXPECT_EQ(unit.placement->xPosition(), "1");
  EXPECT_EQ(unit.connections->connections[0].label, "");
  EXPECT_FALSE(UniqueItem::isSameUnit(unit, copy));
}

TEST(Placement, NewPlacementIsBlankAndEqualityIgnoresTheLabel) {
  Placement placement;
  // A new placement holds a single blank in its texts, not an empty string, and 0 as its
  // container.
  EXPECT_EQ(placement.xPosition(), " ");
  EXPECT_EQ(placement.tUnitName(), " ");
  EXPECT_EQ(placement.placedInLabel(), " ");
  EXPECT_EQ(placement.placedIn, 0u);
  Placement other;
  other.setText(Placement::kPlacedInLabel, "001001");
  EXPECT_TRUE(Placement::isEqual(placement, other));
  other.setText(Placement::kTUnits, "2");
  EXPECT_FALSE(Placement::isEqual(placement, other));
}

// The texts share one buffer: setting any of them, in any order, to empty,
// short or long texts (and back) leaves the others as they were.
TEST(Placement, EachTextKeepsItsOwnValueWhateverTheOthersBecome) {
  Placement placement;
  std::vector<std::string> expected(Placement::kTextCount, " ");
  // Growing to 300 characters and shrinking to nothing moves the texts that follow in the buffer,
  // which is where a wrong offset or length would show.
  const std::string values[] = {"", "7", std::string(300, 'w'), "EIA", "", "12.5"};
  int step = 0;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < Placement::kTextCount; ++i) {
      // The factor 5 reaches each text once per round only while kTextCount is not a multiple of
      // 5. Keep that in mind when adding a text.
      const int which = (i * 5 + round) % Placement::kTextCount;  // all texts, in a shuffled order
      const std::string& value = values[step++ % std::size(values)];
      placement.setText(static_cast<Placement::Text>(which), value);
      expected[which] = value;
      for (int k = 0; k < Placement::kTextCount; ++k)
        ASSERT_EQ(placement.text(static_cast<Placement::Text>(k)), expected[k])
            << "text " << k << " after setting " << which;
    }
  }
  const Placement copy = placement;
  EXPECT_TRUE(Placement::isEqual(copy, placement));
  EXPECT_EQ(copy.tUnitName(), expected[Placement::kTUnitName]);
  // Equal texts split differently are not equal placements.
  Placement a;
  Placement b;
  // Joined together, both placements read "ab", so comparing the shared buffer alone would call
  // them equal. The boundaries between the texts have to be compared too.
  a.setText(Placement::kXPosition, "ab");
  a.setText(Placement::kXUnits, "");
  b.setText(Placement::kXPosition, "a");
  b.setText(Placement::kXUnits, "b");
  EXPECT_FALSE(Placement::isEqual(a, b));
}

TEST(ConnectionList, SortsByConnectedInstanceKeepingEqualOnesInOrder) {
  ConnectionList list;
  EXPECT_EQ(list.connectType, "L");
  EXPECT_EQ(list.defaultInstance, 0u);
  // Instances 30, 20, 30 and 10 sort to d, b, a, c. The two with 30 must keep their order, so the
  // sort has to be stable.
  list.connections = {{"a", 30}, {"b", 20}, {"c", 30}, {"d", 10}};
  list.sortByInstance();
  std::string order;
  for (const Connection& connection : list.connections)
    order += connection.qualifier;
  EXPECT_EQ(order, "dbac");
  // The result is 1 when the first connection belongs after the second and 0 otherwise, equal
  // instances included; it is not a three-way comparison. Read as signed, 0x80000000 is negative
  // and so does not come after 1.
  EXPECT_EQ(compareConnections({"x", 2}, {"y", 1}), 1);
  EXPECT_EQ(compareConnections({"x", 1}, {"y", 1}), 0);
  // Instances compare signed.
  EXPECT_EQ(compareConnections({"x", 0x80000000u}, {"y", 1}), 0);
  EXPECT_TRUE(Connection::isEqual({"a", 1}, {"a", 1}));
  EXPECT_FALSE(Connection::isEqual({"a", 1}, {"b", 1}));
}

TEST(InstanceMap, FindsTheFirstUnitRecordedForAnInstance) {
  UniqueItem first({1, 1});
  UniqueItem second({2, 1});
  InstanceMap map;
  EXPECT_EQ(map.find(7), nullptr);
  // A second entry for an instance does not replace the first one.
  map.add(7, &first);
  map.add(7, &second);
  map.add(3, &second);
  EXPECT_EQ(map.find(7), &first);
  EXPECT_EQ(map.find(3), &second);
  EXPECT_EQ(map.find(5), nullptr);
  // Iteration runs by ascending instance, so 3 comes first although it was added last.
  EXPECT_EQ(map.begin()->first, 3u);
}

}  // namespace
}  // namespace zentrova
