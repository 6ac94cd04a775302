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
