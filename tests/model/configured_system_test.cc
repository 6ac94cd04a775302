/*
 * Fills a model with small installed and proposed systems, has them read through the engine and
 * checks the order data, product lists, log lines and result bits that come out. A test changes
 * model_ first, then calls loadModel(), then read() with a role, which gives a ConfiguredSystem.
 * Systems read in one test share one order(), and the upgrade tests read the installed side before
 * the proposed one. The last group goes through the zentrova C calls instead and looks at the
 * returned bits and the log file.
 */
#include "model/configured_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/upgrade_action.h"
#include "sbeng/sbeng.h"
#include "support/reader_fixture.h"
#include "zentrova/zentrova.h"

namespace zentrova::testing {
namespace {

// Counts calls across the whole process, so a test sets it back to 0 after registering the
// callback.
int hostCallbackCalls = 0;
void hostCallback(uint32_t, uint32_t) {
  ++hostCallbackCalls;
}

class ConfiguredSystemTest : public ReaderTest {
 protected:
  // Adds the item instance and its "-oa" companion before the entry that names them, so "p1" gives
  // "p1" and "p1-oa". Instances for the features are not made here; the test has to add them
  // itself.
  void addProduct(SystemModel& system, const std::string& id, const std::string& name,
                  const std::string& siuId, const std::vector<std::string>& features = {}) {
    system.instances.push_back(instanceJson(id, "ZOR_Item"));
    system.instances.push_back(instanceJson(id + "-oa", "ZOR_Order_Attributes"));
    model_.productEntry(system, name, siuId, id, id + "-oa", features);
  }
};

TEST_F(ConfiguredSystemTest, SystemObjectsSilenceTheEngineCallbackUntilTheLastGoes) {
  model_.installed = std::make_unique<SystemModel>();
  loadModel();
  sb_SetAPIErrorFunc(hostCallback);
  hostCallbackCalls = 0;
  // Two live systems are needed to tell the first removal, which must keep the host callback out,
  // from the last one, which must bring it back.
  read(kRoleUpgradeInstalled);
  read(kRoleUpgradeProposed);
  sb_ErrorFunc current = nullptr;
  sb_GetAPIErrorFunc(&current);
  EXPECT_NE(current, &hostCallback);
  uint32_t id = 0;
  // With the host callback still registered, this failing lookup would raise the counter.
  sb_GetAttributeID(loaded_.productBase, "no_such_attribute", &id);  // fails
  EXPECT_EQ(hostCallbackCalls, 0);
  systems_.pop_back();
  sb_GetAPIErrorFunc(&current);
  EXPECT_NE(current, &hostCallback);
  systems_.pop_back();
  sb_GetAPIErrorFunc(&current);
  EXPECT_EQ(current, &hostCallback);
  // The callback is set without any handle, so it could otherwise stay registered for the tests
  // that run after this one.
  sb_SetAPIErrorFunc(nullptr);
}

TEST_F(ConfiguredSystemTest, InAnUpgradeEachSideReadsItsOwnSettings) {
  model_.installed = std::make_unique<SystemModel>();
  SystemModel& inst = *model_.installed;
  SystemModel& prop = *model_.proposed;
  inst.envValues["zor_s_model_name"] = "\"M-inst\"";
  inst.envValues["zor_opportunity_number_S"] = "\"O-inst\"";
  inst.guValues["zor_s_country_code"] = "\"XX\"";
  inst.description = "Installed";
  prop.envValues["zor_s_model_name"] = "\"M-prop\"";
  prop.envValues["zor_opportunity_number_S"] = "\"O-prop\"";
  prop.guValues["zor_s_country_code"] = "\"AT\"";
  prop.description = "Proposed";
  addProduct(inst, "i1", "1111-AAA", "1");
  addProduct(prop, "p1", "1111-AAA", "1");
  loadModel();
  ConfiguredSystem& installedSystem = read(kRoleUpgradeInstalled);
  ConfiguredSystem& proposedSystem = read(kRoleUpgradeProposed);
  // The model name is taken from the installed side although the proposed one is read later; the
  // opportunity number, country code and description end with the proposed values.
  EXPECT_EQ(order().modelName, "M-inst");
  EXPECT_EQ(order().opportunityNumber, "O-prop");
  EXPECT_EQ(order().countryCode, "AT");
  EXPECT_EQ(order().systemDescription, "Proposed");
  EXPECT_EQ(installedSystem.ownProductList(), &installed());
  EXPECT_EQ(proposedSystem.ownProductList(), &proposed());
  ASSERT_EQ(installed().size(), 1u);
  ASSERT_EQ(proposed().size(), 1u);
  // Installed units carry their own instance; the proposed product without a
  // counterpart is added with a new number.
  EXPECT_EQ(nth(installed(), 0).primaryUniqueItem()->counterpartId(), instance("i1"));
  EXPECT_EQ(nth(proposed(), 0).action(), kActionAdded);
  EXPECT_EQ(nth(proposed(), 0).sequenceNumber(), 2u);
  EXPECT_EQ(order().ordersPlaced, 1);
  expectNoOpenHandles();
}

TEST_F(ConfiguredSystemTest, AnInstalledSystemAloneReadsEverythingAndSetsNoAction) {
  model_.proposed.reset();
  model_.installed = std::make_unique<SystemModel>();
  SystemModel& inst = *model_.installed;
  inst.envValues["zor_s_model_name"] = "\"M\"";
  inst.envValues["zor_opportunity_number_S"] = "\"O\"";
  inst.guValues["zor_s_country_code"] = "\"AT\"";
  inst.description = "Installed";
  inst.instances.push_back(instanceJson("x", "ZOR_Feature"));
  addProduct(inst, "i1", "1111-AAA", "1", {featureEntry("X-1111", "x", 2)});
  loadModel();
  ConfiguredSystem& system = read(kRoleInstalledOnly);
  EXPECT_EQ(system.ownProductList(), &installed());
  EXPECT_EQ(order().modelName, "M");
  EXPECT_EQ(order().opportunityNumber, "O");
  EXPECT_EQ(order().countryCode, "AT");
  EXPECT_EQ(order().systemDescription, "Installed");
  for (const UniqueItem& unit : nth(installed(), 0).uniqueItems) {
    EXPECT_EQ(unit.upgradeAction(), "");
    EXPECT_EQ(unit.counterpartId(), 0u);
  }
  // One unit for the product itself plus two for the feature X with quantity 2.
  EXPECT_EQ(nth(installed(), 0).uniqueItems.size(), 3u);
  EXPECT_TRUE(errorLines().empty()) << logText();
}

// The net-price feature additions of a product: with a converted or
// exchanged unit each line adds one of its feature (a new line gets the next
// sequence number and the index's description); without one the feature of
// that code and its units are removed. Text after the last line end is not
// read.
TEST_F(ConfiguredSystemTest, NetPriceFeatureAdditionsAddToConvertedProductsAndRemoveOthers) {
  SystemModel& prop = *model_.proposed;
  prop.instances.push_back(instanceJson("x", "ZOR_Feature"));
  prop.instances.push_back(instanceJson("y", "ZOR_Feature"));
  addProduct(prop, "p1", "1111-AAA", "1", {featureEntry("X-1111", "x", 2)});
  addProduct(prop, "p2", "2222-BBB", "2", {featureEntry("X-2222", "y", 2)});
  loadModel();
  ConfiguredSystem& system = readInitialOrder();
  Product& converted = nth(proposed(), 0);
  Product& other = nth(proposed(), 1);
  ASSERT_EQ(converted.uniqueItems.size(), 3u);
  ASSERT_EQ(other.uniqueItems.size(), 3u);
  // One marked unit out of three is enough to make the whole product count as converted.
  converted.uniqueItems.back().setUpgradeAction(kActionConversionNew);
  // Three lines end here: N1, X and N1. N1 thus reaches quantity 2 and X goes from 2 to 3, while
  // N2 has no line end after it and is left out.
  converted.netPriceFcAdditions = "N1\nX\nN1\nN2";
  // Both lines are read: X is taken away with its two units, and N3 matches no feature, so nothing
  // is removed or added for it.
  other.netPriceFcAdditions = "X\nN3\n";
  const uint32_t counter = order().sequenceCounter;
  const uint32_t xSequence = converted.findFeature("X")->sequenceNumber();

  system.applyNetPriceFcAdditions(proposed());

  const Item* added = converted.findFeature("N1");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->sequenceNumber(), counter);
  // N1 stands on two lines yet uses up one sequence number, because the second line finds the
  // feature already there.
  EXPECT_EQ(order().sequenceCounter, counter + 1);
  EXPECT_EQ(added->description, context_.messageText(104));
  EXPECT_EQ(std::vector<int32_t>({added->quantity, added->orderableQuantity, added->unitCounter}),
            std::vector<int32_t>({2, 2, 2}));
  const Item* x = converted.findFeature("X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->sequenceNumber(), xSequence);
  EXPECT_EQ(x->quantity, 3);
  EXPECT_EQ(converted.findFeature("N2"), nullptr);
  EXPECT_EQ(converted.uniqueItems.size(), 3u);  // no unit is made

  EXPECT_EQ(other.findFeature("X"), nullptr);
  EXPECT_EQ(other.findFeature("N3"), nullptr);
  // Of three units the two of X are gone; the one left belongs to the product itself, as its
  // item() gives back the product.
  ASSERT_EQ(other.uniqueItems.size(), 1u);
  EXPECT_EQ(other.uniqueItems.front().item(other), &other);
}

TEST_F(ConfiguredSystemTest, AMissingCachedAttributeCostsOneErrorAtConstruction) {
  // The missing definition is looked up while the system is constructed and leaves id 0 in the
  // cache. Reading the unit with that id adds no second line, so the log holds one error in total.
  model_.removeAttribute("zor_s_connect_type");
  model_.setInterfaceVersion(*model_.proposed, "2");
  model_.proposed->envValues["zor_b_requires_pc"] = "true";
  model_.proposed->instances.push_back(
      instanceJson("x", "ZOR_Feature", {}, {{"?this.zor_connect_req_S()", "\"YES\""}}));
  addProduct(*model_.proposed, "p", "1111-AAA", "1", {featureEntry("X-1111", "x", 2)});
  loadModel();
  ConfiguredSystem& system = read(kRoleInitialProposed);
  EXPECT_EQ(system.cachedAttributeId(kAttrConnectType), 0u);
  EXPECT_NE(system.cachedAttributeId(kAttrTUnits), 0u);
  EXPECT_EQ(errorLines().size(), 1u) << logText();
  const UniqueItem& unit = nth(proposed(), 0).uniqueItems.back();
  ASSERT_TRUE(unit.connections.has_value());
  EXPECT_EQ(unit.connections->connectType, "L");
}

TEST_F(ConfiguredSystemTest, TheSampleInitialOrderReadsWithoutErrors) {
  loadExample("initial-order");
  loadModel(fileText(examplePath("initial-order")));
  ConfiguredSystem& system = read(kRoleInitialProposed);
  EXPECT_TRUE(errorLines().empty()) << logText();
  EXPECT_EQ(proposed().size(), 4u);
  EXPECT_EQ(order().interface2, 1);
  EXPECT_EQ(system.rackNodeList().size(), 1u);
  // The rack's frame holds the two racked containees.
  const Product* rack = nullptr;
  for (const Product& p : proposed())
    if (p.code() == "7965-S42")
      rack = &p;
  ASSERT_NE(rack, nullptr);
  EXPECT_TRUE(rack->commonItems.hasKind(kItemRackedContainee));
  expectNoOpenHandles();
}

// What the driver makes of what reading logged: an attribute the model lacks
// raises the locking flag to "2"; a system without products stops the run.
class ReadingThroughTheDriverTest : public ConfiguredSystemTest {
 protected:
  // Skips loadModel() and read(): the driver gets the system and product list ids and does the
  // reading itself. The bits are a plain number, so they outlive the handle that is deleted before
  // the return.
  int32_t generate() {
    loaded_ = load(model_.json());
    ZentrovaHandle handle = zentrovaNew();
    int32_t bits =
        zentrovaGenerate(handle, "report.ztv", loaded_.proposedSystem, loaded_.installedSystem, 0,
                         loaded_.proposedProductList, loaded_.installedProductList);
    zentrovaDelete(handle);
    return bits;
  }
};

TEST_F(ReadingThroughTheDriverTest, AMissingAttributeRaisesTheLockingFlag) {
  addProduct(*model_.proposed, "p", "1111-AAA", "1");
  model_.removeAttribute("zor_frame_number_S");
  const int32_t bits = generate();
  // These checks mask single bits, so other bits the run may set do not matter. Here 0x2000 has to
  // be set and 0x400 clear.
  EXPECT_EQ(bits & 0x2000, 0x2000);
  EXPECT_EQ(bits & 0x400, 0);
  EXPECT_EQ(bits & 0x200, 0x200);
  EXPECT_NE(fileText("report.log").find("ERROR: "), std::string::npos);
}

TEST_F(ReadingThroughTheDriverTest, AMissingValueRaisesTheLockingFlag) {
  addProduct(*model_.proposed, "p", "1111-AAA", "1");
  model_.oaValues.erase("zor_s_serial_number");
  const int32_t bits = generate();
  EXPECT_EQ(bits & 0x2000, 0x2000);
  EXPECT_EQ(bits & 0x400, 0);
}

TEST_F(ReadingThroughTheDriverTest, ACleanModelLeavesTheFlagAlone) {
  addProduct(*model_.proposed, "p", "1111-AAA", "1");
  const int32_t bits = generate();
  // 0x2400 is 0x2000 and 0x400 together, so one check covers both bits.
  EXPECT_EQ(bits & 0x2400, 0);
  EXPECT_EQ(bits & 0x200, 0x200);
}

TEST_F(ReadingThroughTheDriverTest, ASystemWithoutProductsStopsTheRun) {
  const int32_t bits = generate();
  // Without an addProduct() call two bits come out the other way round from the clean run above:
  // 0x400 set and 0x200 clear.
  EXPECT_EQ(bits & 0x400, 0x400);
  EXPECT_EQ(bits & 0x200, 0);
}

}  // namespace
}  // namespace zentrova::testing
