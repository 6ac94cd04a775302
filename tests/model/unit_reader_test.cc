/*
 * Checks how a unit's type, netting, placement, connections and label are read from the values and
 * expressions of its instance. A test fills the proposed system with one product and one feature,
 * sets the interface version and the placement switch where they matter, and only then runs the
 * read. The checks look at the feature's last unit and at the product's label table. Labels are
 * collected during the read but reach placements and connections only in a separate resolving
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/configured_system.h"
#include "support/reader_fixture.h"

namespace zentrova::testing {
namespace {

class UnitReaderTest : public ReaderTest {
 protected:
  SystemModel& sys() { return *model_.proposed; }
  // One product "1111-AAA" with the feature X whose instance "x" has the
  // values and expressions given.
  void addProductWithFeature(const std::map<std::string, std::string>& values,
                             const std::map<std::string, std::string>& expressions,
                             int quantity = 1) {
    // The product entry names these instances by id, so the ids here and in the entry have to
    // agree.
    sys().instances.push_back(instanceJson("p", "ZOR_Item"));
    sys().instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes"));
    sys().instances.push_back(instanceJson("x", "ZOR_Feature", values, expressions));
    model_.productEntry(sys(), "1111-AAA", "1", "p", "p-oa",
                        {featureEntry("X-1111", "x", quantity)});
  }
  // The switch is an environment value held as text, and it must be set before the order is read.
  void requirePc(bool on) { sys().envValues["zor_b_requires_pc"] = on ? "true" : "false"; }
  // The feature's units follow the product's own unit, so the last one belongs to the feature.
  // With quantity 2 it is {2, 2}.
  const UniqueItem& featureUnit() { return nth(proposed(), 0).uniqueItems.back(); }
};

TEST_F(UnitReaderTest, WithoutPlacementRequirementOnlyTypeNettingAndLabelAreRead) {
  model_.setInterfaceVersion(sys(), "2");
  requirePc(false);
  // Placement and connections are both requested, yet the switch is off and wins over them. The
  // netting value is a negative: "true" gives nettable 0.
  addProductWithFeature({{"zor_b_do_not_netout_B", "true"}},
                        {{"?this.zor_instance_type_S()", "\"S\""},
                         {"?this.zor_place_req_S()", "\"YES\""},
                         {"?this.zor_connect_req_S()", "\"YES\""}});
  readInitialOrder();
  const UniqueItem& unit = featureUnit();
  EXPECT_EQ(unit.instanceType, "S");
  EXPECT_EQ(unit.nettable, 0);
  EXPECT_FALSE(unit.placement.has_value());
  EXPECT_FALSE(unit.connections.has_value());
  ASSERT_EQ(proposed().labels().size(), 2u);
  // The label is the unit's id as text: sequence 2, unit 1. The product's own unit is registered
  // in the same table.
  EXPECT_EQ(proposed().labels().find(instance("x"))->label, "002001");
  EXPECT_EQ(proposed().labels().find(instance("p"))->label, "001001");
}

TEST_F(UnitReaderTest, PlacementRequirementDecidesThePlacement) {
  struct Case {
    const char* requirement;
    bool placed;
    const char* type;
  } cases[] = {{"YES", true, "I"}, {"NO-ORDER", true, "S"}, {"yes", false, "I"}, {"", false, "I"}};
  // Only the exact "YES" and "NO-ORDER" lead to a placement, so lower case "yes" is ignored.
  // "NO-ORDER" also turns the type into "S", though no instance type is given.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requirement);
    restart();
    model_.setInterfaceVersion(sys(), "2");
    requirePc(true);
    addProductWithFeature({}, {{"?this.zor_place_req_S()", quoted(c.requirement)},
                               {"?this.zor_placed_in_CI()", "\"p\""},
                               {"?this.zor_x_axis_position_S()", "\"X1\""},
                               {"?this.zor_z_axis_position_S()", "\"5\""},
                               {"?this.zor_y_axis_unit_name_S()", "\"EIA\""},
                               {"?this.zor_x_units_F()", "32"},
                               {"?this.zor_y_units_F()", "2.5"}});
    readInitialOrder();
    const UniqueItem& unit = featureUnit();
    EXPECT_EQ(unit.placement.has_value(), c.placed);
    EXPECT_EQ(unit.instanceType, c.type);
    if (unit.placement) {
      EXPECT_EQ(unit.placement->placedIn, instance("p"));
      EXPECT_EQ(unit.placement->xPosition(), "X1");
      // What a missing expression leaves behind depends on the text: a position becomes empty, a
      // unit name stays blank and a number of units becomes "0". Whole numbers are written without
      // decimals, so 32 gives "32" and 2.5 stays "2.5".
      EXPECT_EQ(unit.placement->yPosition(), "");
      EXPECT_EQ(unit.placement->zPosition(), "5");
      EXPECT_EQ(unit.placement->yUnitName(), "EIA");
      EXPECT_EQ(unit.placement->xUnitName(), " ");
      EXPECT_EQ(unit.placement->xUnits(), "32");
      EXPECT_EQ(unit.placement->yUnits(), "2.5");
      EXPECT_EQ(unit.placement->zUnits(), "0");
    }
  }
}

// No interface version is set here, and the values alone must count. The expressions say the
// opposite, type "S" and no placement, so reading them would fail the checks.
TEST_F(UnitReaderTest, InterfaceOneReadsPlainAttributes) {
  requirePc(true);
  addProductWithFeature(
      {{"zor_place_req", "\"YES\""},
       {"zor_placed_in_id", "\"12abc\""},
       {"zor_object_id", "12.9"},
       {"zor_z_axis_position", "\"7\""},
       {"zor_z_unit_name", "\"EIA\""},
       {"zor_x_units", "16"}},
      {{"?this.zor_instance_type_S()", "\"S\""}, {"?this.zor_place_req_S()", "\"NO\""}});
  readInitialOrder();
  const UniqueItem& unit = featureUnit();
  EXPECT_EQ(unit.instanceType, "I");
  ASSERT_TRUE(unit.placement.has_value());
  // Only the leading digits of "12abc" are used, giving 12. The object id 12.9 is cut to 12 in the
  // same way, and the unit's label is filed under that number. Neither is reported as an error.
  EXPECT_EQ(unit.placement->placedIn, 12u);
  EXPECT_EQ(unit.placement->zPosition(), "7");
  EXPECT_EQ(unit.placement->zUnitName(), "EIA");
  EXPECT_EQ(unit.placement->xUnits(), "16");
  EXPECT_EQ(unit.placement->xPosition(), "");
  ASSERT_NE(proposed().labels().find(12), nullptr);
  EXPECT_EQ(proposed().labels().find(12)->label, "002001");
  EXPECT_TRUE(errorLines().empty()) << logText();
}

TEST_F(UnitReaderTest, ConnectionsFollowTheConnectType) {
  for (const char* type : {"PORT", "LINE", ""}) {
    SCOPED_TRACE(type);
    restart();
    model_.setInterfaceVersion(sys(), "2");
    requirePc(true);
    addProductWithFeature({{"zor_s_connect_type", quoted(type)}},
                          {{"?this.zor_connect_req_S()", "\"YES\""},
                           {"?this.zor_connected_to_mCI()", "[\"c30\", \"c10\", \"c20\", \"c40\"]"},
                           {"?this.zor_connected_to_qualifier_mS()", "[\"a\", \"\", \"b\"]"}});
    // Instances with known numbers: c10 < c20 < c30 < c40 in creation order.
    sys().instances.insert(sys().instances.begin(), instanceJson("c40", "ZOR_Item"));
    // Each insert goes to the front, so adding c40 first and c10 last leaves c10, c20, c30, c40
    // ahead of the product's instances.
    sys().instances.insert(sys().instances.begin(), instanceJson("c30", "ZOR_Item"));
    sys().instances.insert(sys().instances.begin(), instanceJson("c20", "ZOR_Item"));
    sys().instances.insert(sys().instances.begin(), instanceJson("c10", "ZOR_Item"));
    readInitialOrder();
    const UniqueItem& unit = featureUnit();
    ASSERT_TRUE(unit.connections.has_value());
    const ConnectionList& list = *unit.connections;
    // c40 has no qualifier: it becomes the default, replacing c10.
    EXPECT_EQ(list.defaultInstance, instance("c40"));
    // Targets and qualifiers pair up by position: c30 with "a", c10 with an empty one, c20 with
    // "b", and c40 with none. Only the two with a qualifier become connections.
    ASSERT_EQ(list.connections.size(), 2u);
    // "PORT" sorts by instance, which puts c20 with "b" before c30 with "a". Other types, the
    // empty one included, become "L" and keep the order read.
    const bool sorted = type[0] == 'P';
    EXPECT_EQ(list.connectType, sorted ? "P" : "L");
    EXPECT_EQ(list.connections[0].qualifier, sorted ? "b" : "a");
    EXPECT_EQ(list.connections[1].qualifier, sorted ? "a" : "b");
  }
}

TEST_F(UnitReaderTest, LabelsNameTheUnitsOfPlacementsAndConnections) {
  model_.setInterfaceVersion(sys(), "2");
  requirePc(true);
  addProductWithFeature({},
                        {{"?this.zor_place_req_S()", "\"YES\""},
                         {"?this.zor_placed_in_CI()", "\"p\""},
                         {"?this.zor_connect_req_S()", "\"YES\""},
                         {"?this.zor_connected_to_mCI()", "[\"p\"]"},
                         {"?this.zor_connected_to_qualifier_mS()", "[\"KVM\"]"}},
                        2);
  readInitialOrder();
  // Reading stores only instance numbers. This call turns the number of "p" into the label of its
  // unit, "001001", for the placement and the connection alike.
  proposed().resolveLabels();
  const UniqueItem& unit = featureUnit();
  EXPECT_EQ(unit.id(), UniqueItemId(2, 2));
  EXPECT_EQ(unit.placement->placedInLabel(), "001001");
  ASSERT_EQ(unit.connections->connections.size(), 1u);
  EXPECT_EQ(unit.connections->connections[0].label, "001001");
  // The product's own unit is placed nowhere: its label stays.
  const UniqueItem& own = *nth(proposed(), 0).primaryUniqueItem();
  EXPECT_FALSE(own.placement.has_value());
}

TEST_F(UnitReaderTest, ConnectionRequiredWithoutTargetsGivesAnEmptyList) {
  model_.setInterfaceVersion(sys(), "2");
  requirePc(true);
  addProductWithFeature({}, {{"?this.zor_connect_req_S()", "\"YES\""}});
  readInitialOrder();
  // A required connection gives a list even when there is nothing to connect to, so an empty list
  // and no list mean different things.
  ASSERT_TRUE(featureUnit().connections.has_value());
  EXPECT_TRUE(featureUnit().connections->connections.empty());
  EXPECT_EQ(featureUnit().connections->connectType, "L");
  EXPECT_EQ(featureUnit().connections->defaultInstance, 0u);
}

TEST_F(UnitReaderTest, NettingWithoutValueIsAnErrorAndNettable) {
  // The product's instance gets no values of its own, so this erase leaves it without a netting
  // value, while the feature states "false". That accounts for exactly one error, and the
  // product's unit still counts as nettable.
  model_.itemValues.erase("zor_b_do_not_netout_B");
  addProductWithFeature({{"zor_b_do_not_netout_B", "false"}}, {});
  readInitialOrder();
  EXPECT_EQ(featureUnit().nettable, 1);
  EXPECT_EQ(nth(proposed(), 0).primaryUniqueItem()->nettable, 1);
  EXPECT_EQ(errorLines().size(), 1u) << logText();
}

}  // namespace
}  // namespace zentrova::testing
