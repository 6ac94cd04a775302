#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/upgrade_action.h"
#include "model/configured_system.h"
#include "support/reader_fixture.h"

namespace zentrova::testing {
namespace {

// An upgrade of one machine: installed "i" with feature X (instance "ix"),
// proposed "p" whose counterpart is "i" and whose feature X (instance "px")
// has "ix" as counterpart.
class UpgradeReaderTest : public ReaderTest {
 protected:
  void build(int installedX, int proposedX, const std::string& proposedName = "1111-AAA") {
    model_.installed = std::make_unique<SystemModel>();
    SystemModel& inst = *model_.installed;
    SystemModel& prop = *model_.proposed;
    inst.instances.push_back(instanceJson("i", "ZOR_Item"));
    inst.instances.push_back(
        instanceJson("i-oa", "ZOR_Order_Attributes", {{"zor_tolkplus_seq_number_S", "\"T7\""}}));
    inst.instances.push_back(instanceJson("ix", "ZOR_Feature"));
    model_.productEntry(inst, "1111-AAA", "OLD", "i", "i-oa",
                        {featureEntry("X-1111", "ix", installedX)});
    prop.instances.push_back(
        instanceJson("p", "ZOR_Item", {}, {{"?this.find_counterpart_in_base_CI()", "\"i\""}}));
    prop.instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes"));
    prop.instances.push_back(
        instanceJson("px", "ZOR_Feature", {}, {{"?this.find_counterpart_in_base_CI()", "\"ix\""}}));
    prop.instances.push_back(instanceJson("py", "ZOR_Feature"));
    model_.productEntry(prop, proposedName, "NEW", "p", "p-oa",
                        {featureEntry("X-1111", "px", proposedX), featureEntry("Y-1111", "py", 1)});
  }
  // A feature entry of one side: code, instance id, quantity, the instance's
  // values and expressions.
  struct Feature {
    std::string code, instance;
    int quantity = 1;
    std::map<std::string, std::string> values, expressions;
  };
  // Installed "i" and proposed "p" (counterpart "i"), both "1111-AAA" and
  // asking for placement, with the features given.
  void buildMachines(const std::vector<Feature>& installed, const std::vector<Feature>& proposed) {
    model_.installed = std::make_unique<SystemModel>();
    const auto side = [this](SystemModel& system, const std::string& id,
                             const std::map<std::string, std::string>& expressions,
                             const std::vector<Feature>& features) {
      system.envValues["zor_b_requires_pc"] = "true";
      system.instances.push_back(instanceJson(id, "ZOR_Item", {}, expressions));
      system.instances.push_back(instanceJson(id + "-oa", "ZOR_Order_Attributes"));
      std::vector<std::string> entries;
      for (const Feature& f : features) {
        system.instances.push_back(
            instanceJson(f.instance, "ZOR_Feature", f.values, f.expressions));
        entries.push_back(featureEntry(f.code + "-1111", f.instance, f.quantity));
      }
      model_.productEntry(system, "1111-AAA", "S1", id, id + "-oa", entries);
    };
    side(*model_.installed, "i", {}, installed);
    side(*model_.proposed, "p", {{"?this.find_counterpart_in_base_CI()", "\"i\""}}, proposed);
  }
  static std::map<std::string, std::string> counterpart(const std::string& instance) {
    return {{"?this.find_counterpart_in_base_CI()", "\"" + instance + "\""}};
  }
  // The values of a unit placed in object 5 at the height given.
  static std::map<std::string, std::string> placedAt(const std::string& z) {
    return {{"zor_place_req", "\"YES\""},
            {"zor_placed_in_id", "\"5\""},
            {"zor_z_axis_position", "\"" + z + "\""}};
  }
  // Installed "i" has no unit of feature X (instance "ix"); proposed "p"
  // has X (instance "px", counterpart "ix") with quantity 2 and the nested
  // entries, so that no X unit finds a free installed unit: both are put off
  // to the later items and made by their replays.
  void buildUnpairedX(const std::vector<std::string>& nested,
                      std::map<std::string, std::string> pxExpressions = {},
                      const std::map<std::string, std::string>& ixExpressions = {}) {
    model_.installed = std::make_unique<SystemModel>();
    SystemModel& inst = *model_.installed;
    SystemModel& prop = *model_.proposed;
    inst.instances.push_back(instanceJson("i", "ZOR_Item"));
    inst.instances.push_back(instanceJson("i-oa", "ZOR_Order_Attributes"));
    inst.instances.push_back(instanceJson("ix", "ZOR_Feature", {}, ixExpressions));
    model_.productEntry(inst, "1111-AAA", "OLD", "i", "i-oa", {featureEntry("X-1111", "ix", 0)});
    prop.instances.push_back(
        instanceJson("p", "ZOR_Item", {}, {{"?this.find_counterpart_in_base_CI()", "\"i\""}}));
    prop.instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes"));
    pxExpressions["?this.find_counterpart_in_base_CI()"] = "\"ix\"";
    prop.instances.push_back(instanceJson("px", "ZOR_Feature", {}, pxExpressions));
    model_.productEntry(prop, "1111-AAA", "NEW", "p", "p-oa",
                        {featureEntry("X-1111", "px", 2, nested)});
  }
  // The lines appear in the log in this order (each a whole line).
  bool linesInLog(const std::vector<std::string>& lines) const {
    const std::string log = "\n" + logText();
    std::size_t at = 0;
    for (const std::string& line : lines) {
      at = log.find("\n" + line + "\n", at);
      if (at == std::string::npos)
        return false;
      at += line.size() + 1;
    }
    return true;
  }
  static std::vector<std::string> units(const Product& product) {
    std::vector<std::string> out;
    for (const UniqueItem& unit : product.uniqueItems)
      out.push_back(unit.id().text() + ":" + unit.upgradeAction());
    return out;
  }
};

TEST_F(UpgradeReaderTest, UnitsWithoutFreeCounterpartAreMadeAfterTheProduct) {
  model_.logging = true;
  build(2, 3);
  readUpgrade();
  ASSERT_EQ(installed().size(), 1u);
  ASSERT_EQ(proposed().size(), 1u);
  Product& i = nth(installed(), 0);
  Product& p = nth(proposed(), 0);
  // Same type-model: the proposed product keeps the installed number and
  // takes its tolkplus number; the installed product moves to the new SIU id.
  EXPECT_EQ(p.sequenceNumber(), 1u);
  EXPECT_EQ(p.tolkplusSeqNumber, "T7");
  EXPECT_EQ(i.siuId(), p.siuId());
  EXPECT_EQ(p.primaryUniqueItem()->counterpartId(), instance("i"));
  // Two pairs without placement are changed units on both sides; the third
  // unit is replayed after the product and added with unit number 3.
  EXPECT_EQ(units(p),
            (std::vector<std::string>{"001001:F", "002001:M", "002002:M", "003001:A", "002003:A"}));
  EXPECT_EQ(units(i), (std::vector<std::string>{"001001:F", "002001:M", "002002:M"}));
  EXPECT_EQ(p.findFeature("X")->sequenceNumber(), 2u);
  EXPECT_EQ(p.findFeature("X")->quantity, 3);
  EXPECT_EQ(order().ordersPlaced, 1);
  const std::string log = logText();
  EXPECT_NE(log.find("        *** To be processed later\n"), std::string::npos);
  EXPECT_NE(log.find("        *** Process Later Items:\n"), std::string::npos);
  EXPECT_TRUE(errorLines().empty()) << log;
  expectNoOpenHandles();
}

TEST_F(UpgradeReaderTest, NestedFeaturesOfAFeatureMadeOnlyByReplaysKeepItsMultiplier) {
  buildUnpairedX({featureEntry("N-1111", "pn", 1)});
  model_.proposed->instances.push_back(instanceJson("pn", "ZOR_Feature"));
  readUpgrade();
  // N is read by the first replay of X and still multiplies with X's two
  // units; both N units belong to the unit that replay made.
  Product& p = nth(proposed(), 0);
  EXPECT_EQ(units(p),
            (std::vector<std::string>{"001001:F", "002001:A", "003001:A", "003002:A", "002002:A"}));
  ASSERT_NE(p.findFeature("N"), nullptr);
  EXPECT_EQ(p.findFeature("N")->quantity, 2);
  for (const UniqueItem& unit : p.uniqueItems) {
    if (unit.id().sequence == 3) {
      EXPECT_EQ(unit.owner(), UniqueItemId(2, 1));
    }
  }
  EXPECT_TRUE(errorLines().empty()) << logText();
}

TEST_F(UpgradeReaderTest, RackedContaineesOfAFeatureMadeOnlyByReplaysAreReadOnce) {
  const std::map<std::string, std::string> noDefer = {{"?this.zor_defer_eval_in_ZTV_B()", "false"}};
  std::map<std::string, std::string> px = noDefer;
  px["?this.zor_racked_containees_mCI()"] = "[\"c\"]";
  buildUnpairedX({}, px, noDefer);
  for (SystemModel* side : {model_.installed.get(), model_.proposed.get()})
    model_.setInterfaceVersion(*side, "2");
  SystemModel& prop = *model_.proposed;
  prop.instances.push_back(instanceJson("pr", "ZOR_Feature", {}, {}, "Content", "RC"));
  prop.instances.push_back(
      instanceJson("c", "ZOR_Item", {}, {{"?this.zor_is_clone_of_CI()", "\"pr\""}}));
  readUpgrade();
  // The first replay of X reads the containee C; the second does not read
  // it again, so C has one unit, recorded once.
  Product& p = nth(proposed(), 0);
  EXPECT_EQ(units(p), (std::vector<std::string>{"001001:F", "002001:A", "003001:A", "002002:A"}));
  const Item* rc = p.findFeature("RC");
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->kind, kItemRackedContainee);
  EXPECT_EQ(rc->quantity, 1);
  EXPECT_EQ(p.uniqueItems.findById(UniqueItemId(3, 1))->owner(), UniqueItemId(2, 1));
  EXPECT_TRUE(errorLines().empty()) << logText();
}

// A feature unit paired with an installed unit of the same code: both "N"
// when their placements are equal, both "M" when they differ or are missing;
// "M" pairs leave the product "N" (no feature change).
TEST_F(UpgradeReaderTest, PairedUnitsAreUnchangedOnlyWithEqualPlacements) {
  struct Case {
    std::map<std::string, std::string> installed, proposed;
    const char* action;
  } cases[] = {
      {placedAt("7"), placedAt("7"), "N"},
      {placedAt("7"), placedAt("8"), "M"},
      {{}, {}, "M"},
  };
  for (const Case& c : cases) {
    restart();
    buildMachines({{"X", "ix", 1, c.installed, {}}},
                  {{"X", "px", 1, c.proposed, counterpart("ix")}});
    readUpgrade();
    SCOPED_TRACE(c.action);
    EXPECT_EQ(units(nth(proposed(), 0)),
              (std::vector<std::string>{"001001:N", std::string("002001:") + c.action}));
    EXPECT_EQ(units(nth(installed(), 0)),
              (std::vector<std::string>{"001001:N", std::string("002001:") + c.action}));
    EXPECT_TRUE(errorLines().empty()) << logText();
  }
}

// A proposed feature Z whose counterpart is an installed unit of feature X:
// matching leaves both units "U" (the proposed one with the installed unit's
// counterpart id) and both products "F"; exchange processing, without a net
// price table, then resolves the pair into an add and a remove.
TEST_F(UpgradeReaderTest, ACounterpartOfAnotherCodeLeavesBothUnitsUndecided) {
  model_.logging = true;
  buildMachines({{"X", "ix", 1, {}, {}}}, {{"Z", "pz", 1, {}, counterpart("ix")}});
  readUpgrade();
  Product& p = nth(proposed(), 0);
  Product& i = nth(installed(), 0);
  EXPECT_TRUE(linesInLog({"====== Checking for conversions/exchanges ======",
                          "1111-AAA:X : upgradeAction \"U\" set to  \"D\"  in Installed Product. ",
                          "1111-AAA:Z : upgradeAction \"U\" set to \"A\"  in Proposed Product. "}))
      << logText();
  EXPECT_EQ(units(p), (std::vector<std::string>{"001001:F", "003001:A"}));
  EXPECT_EQ(units(i), (std::vector<std::string>{"001001:F", "002001:D"}));
  EXPECT_EQ(p.uniqueItems.findById(UniqueItemId(3, 1))->counterpartId(), instance("ix"));
  EXPECT_EQ(order().ordersPlaced, 1);
  EXPECT_TRUE(errorLines().empty()) << logText();
}

// Feature X (quantity 2) names "ix" as counterpart and "ix2" as a further
// candidate: the first unit pairs with the unit of "ix", the second, finding
// it taken, with the unit of "ix2", so neither is put off or added.
TEST_F(UpgradeReaderTest, AUnitFallsBackToTheFurtherCounterpartCandidates) {
  std::map<std::string, std::string> px = counterpart("ix");
  px["?this.zor_my_other_counterparts_in_base_mCI()"] = "[\"ix2\"]";
  buildMachines({{"X", "ix", 1, {}, {}}, {"X", "ix2", 1, {}, {}}}, {{"X", "px", 2, {}, px}});
  readUpgrade();
  EXPECT_EQ(units(nth(proposed(), 0)),
            (std::vector<std::string>{"001001:N", "002001:M", "002002:M"}));
  EXPECT_EQ(units(nth(installed(), 0)),
            (std::vector<std::string>{"001001:N", "002001:M", "002002:M"}));
  EXPECT_EQ(logText().find("To be processed later"), std::string::npos);
  EXPECT_TRUE(errorLines().empty()) << logText();
}

TEST_F(UpgradeReaderTest, AnotherTypeModelIsAMachineChange) {
  build(1, 1, "1111-BBB");
  readUpgrade();
  Product& i = nth(installed(), 0);
  Product& p = nth(proposed(), 0);
  EXPECT_EQ(i.action(), kActionChanged);
  EXPECT_EQ(p.action(), kActionChanged);
  EXPECT_NE(p.sequenceNumber(), i.sequenceNumber());
}

TEST_F(UpgradeReaderTest, ARackedContaineePutOffIsReplayedAsAContainee) {
  model_.installed = std::make_unique<SystemModel>();
  SystemModel& inst = *model_.installed;
  SystemModel& prop = *model_.proposed;
  for (SystemModel* side : {&inst, &prop})
    model_.setInterfaceVersion(*side, "2");
  inst.instances.push_back(instanceJson("ir", "ZOR_Feature", {}, {}, "Installed content", "RC"));
  inst.instances.push_back(
      instanceJson("ic", "ZOR_Item", {}, {{"?this.zor_is_clone_of_CI()", "\"ir\""}}));
  inst.instances.push_back(
      instanceJson("i", "ZOR_Item", {}, {{"?this.zor_racked_containees_mCI()", "[\"ic\"]"}}));
  inst.instances.push_back(instanceJson("i-oa", "ZOR_Order_Attributes"));
  model_.productEntry(inst, "7965-S42", "R", "i", "i-oa");
  prop.instances.push_back(instanceJson("pr", "ZOR_Feature", {}, {}, "Proposed content", "RC"));
  for (const char* c : {"c1", "c2"}) {
    prop.instances.push_back(instanceJson(c, "ZOR_Item", {},
                                          {{"?this.zor_is_clone_of_CI()", "\"pr\""},
                                           {"?this.find_counterpart_in_base_CI()", "\"ic\""}}));
  }
  prop.instances.push_back(instanceJson("p", "ZOR_Item", {},
                                        {{"?this.zor_racked_containees_mCI()", "[\"c1\", \"c2\"]"},
                                         {"?this.find_counterpart_in_base_CI()", "\"i\""}}));
  prop.instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes"));
  model_.productEntry(prop, "7965-S42", "R", "p", "p-oa");
  readUpgrade();
  Product& p = nth(proposed(), 0);
  const Item* rc = p.findFeature("RC");
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->kind, kItemRackedContainee);
  EXPECT_EQ(rc->quantity, 2);
  EXPECT_EQ(units(p), (std::vector<std::string>{"001001:F", "002001:M", "002002:A"}));
  EXPECT_EQ(p.uniqueItems.back().description, "Proposed content");
  EXPECT_EQ(p.uniqueItems.back().owner(), UniqueItemId(1, 1));
  EXPECT_TRUE(errorLines().empty()) << logText();
}

}  // namespace
}  // namespace zentrova::testing
