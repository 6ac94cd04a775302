/*
 * Checks how product list entries turn into features and into single units with ids and owners. A
 * test adds engine instances, then a product whose entries name them by id, and after
 * readInitialOrder() compares items, units and error lines. Covered are quantities and their
 * limits, nesting, racked containees, and deferred features, which are made once per clone.
 * DeferredFeatureTest prepares a rack frame and its clones on interface version 2, because version
 * 1 neither defers features nor reads containees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/upgrade_action.h"
#include "model/configured_system.h"
#include "sbvxl/sbvxl_fill.h"
#include "support/reader_fixture.h"

namespace zentrova::testing {
namespace {

class FeatureReaderTest : public ReaderTest {
 protected:
  SystemModel& sys() { return *model_.proposed; }
  // Adds the item and its order attributes under the ids id and id + "-oa", then the list entry
  // that refers to both. The features are JSON entries as featureEntry() builds them, and quantity
  // is that of the product, which multiplies theirs. A second product in one test needs its own
  // siuId.
  void addProduct(const std::string& id, const std::string& name,
                  const std::vector<std::string>& features, int quantity = 1,
                  const std::map<std::string, std::string>& fields = {},
                  const std::string& siuId = "1") {
    sys().instances.push_back(instanceJson(id, "ZOR_Item"));
    sys().instances.push_back(instanceJson(id + "-oa", "ZOR_Order_Attributes"));
    model_.productEntry(sys(), name, siuId, id, id + "-oa", features, quantity, fields);
  }
  // Adds only the engine instance. A product gets the feature when one of its entries names this
  // id, and several entries may name the same one.
  void addFeature(const std::string& id, const std::map<std::string, std::string>& values = {},
                  const std::map<std::string, std::string>& expressions = {},
                  const std::string& description = "", const std::string& partNumber = "") {
    sys().instances.push_back(
        instanceJson(id, "ZOR_Feature", values, expressions, description, partNumber));
  }
  // The ids of the units of a product, in list order, with their owners.
  static std::vector<std::string> units(const Product& product) {
    // Writes each unit as id<owner. An id is the item's sequence number and the unit's number
    // within it, three digits each: "002001<001001" is unit 1 of item 2, owned by unit 1 of item
    // 1.
    std::vector<std::string> out;
    for (const UniqueItem& unit : product.uniqueItems)
      out.push_back(unit.id().text() + "<" + unit.owner().text());
    return out;
  }
};

TEST_F(FeatureReaderTest, UnitsMultiplyWithTheProductQuantity) {
  addFeature("x");
  addFeature("y");
  addProduct("p", "1111-AAA",
             {featureEntry("X-1111", "x", 2), featureEntry("Y-1111", "y", 1),
              featureEntry("X-1111", "x", 1)},
             3);
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  Item* x = p.findFeature("X");
  ASSERT_NE(x, nullptr);
  // The product itself has number 1, and features are numbered in the order they first appear.
  EXPECT_EQ(x->sequenceNumber(), 2u);
  // Both X entries land in one item: 2 x 3 + 1 x 3 = 9.
  EXPECT_EQ(x->quantity, 9);
  EXPECT_EQ(x->orderableQuantity, 9);
  EXPECT_EQ(p.findFeature("Y")->sequenceNumber(), 3u);
  EXPECT_EQ(p.findFeature("Y")->quantity, 3);
  // The product has a single unit of its own, even with quantity 3.
  std::vector<std::string> expected = {"001001<000000"};
  for (int i = 1; i <= 6; ++i)
    expected.push_back("00200" + std::to_string(i) + "<001001");
  for (int i = 1; i <= 3; ++i)
    expected.push_back("00300" + std::to_string(i) + "<001001");
  // The second X entry comes after Y in the list but goes on counting within item 2, so its units
  // are 7 to 9 and not 1 to 3.
  for (int i = 7; i <= 9; ++i)
    expected.push_back("00200" + std::to_string(i) + "<001001");
  EXPECT_EQ(units(p), expected);
  // Numbers 1 to 3 are taken by the product, X and Y; the repeated X uses up no new one.
  EXPECT_EQ(order().sequenceCounter, 4u);
  EXPECT_TRUE(errorLines().empty()) << logText();
}

// A feature makes units only when both its quantity and its product's are
// at least 1: two negative quantities do not multiply into a positive count.
TEST_F(FeatureReaderTest, NoUnitsWhenTheProductOrTheFeatureQuantityIsBelowOne) {
  struct Case {
    int product;
    int feature;
    // The first case multiplies to +997000, which is below the limit of 1000000 units, so the
    // limit alone would let it through. The signs have to be checked before multiplying.
    int units;
  } cases[] = {{-1000, -997, 0}, {-2, 3, 0}, {0, 5, 0}, {2, -3, 0}, {2, 3, 6}};
  for (const Case& c : cases) {
    restart();
    addFeature("x");
    addProduct("p", "1111-AAA", {featureEntry("X-1111", "x", c.feature)}, c.product);
    readInitialOrder();
    const Item* x = nth(proposed(), 0).findFeature("X");
    // A feature without units may be absent or have quantity 0; the test accepts either.
    EXPECT_EQ(x == nullptr ? 0 : x->quantity, c.units) << c.product << " x " << c.feature;
    // The 1 is the product's own unit, which is there even when the product quantity is below 1.
    EXPECT_EQ(nth(proposed(), 0).uniqueItems.size(), 1u + c.units)
        << c.product << " x " << c.feature;
  }
}

// The units of all entries count against what one generation may make: an
// entry asking for more than is left makes none and says so; a later one
// that fits still makes its units.
TEST_F(FeatureReaderTest, EntriesBeyondTheGenerationsUnitsMakeNone) {
  addFeature("x");
  addFeature("y");
  addProduct("p", "1111-AAA",
             {featureEntry("X-1111", "x", 3), featureEntry("Y-1111", "y", 4),
              featureEntry("X-1111", "x", 2)},
             1);
  // Leaves 5 units before the read starts. X takes 3, Y asks for 4 of the remaining 2 and is
  // refused, and the second X entry takes exactly those 2. The product's own unit does not count,
  // or the last entry would no longer fit.
  ASSERT_TRUE(order().takeUnits(kMaxUnitsPerGeneration - 5));
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  EXPECT_EQ(p.findFeature("X")->quantity, 5);
  // The refused entry leaves no item behind, not even one with quantity 0.
  EXPECT_EQ(p.findFeature("Y"), nullptr);
  EXPECT_EQ(errorLines(), (std::vector<std::string>{
                              "ERROR: Quantity 4 of feature Y of 1111-AAA is out of range: the "
                              "generation would make more than 1000000 units."}));
}

TEST_F(FeatureReaderTest, NestedFeaturesBelongToTheLastUnitOfTheirParent) {
  addFeature("f");
  addFeature("n");
  addProduct("p", "1111-AAA", {featureEntry("F-1111", "f", 2, {featureEntry("N-1111", "n", 1)})});
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  // F has two units, so N is made twice, and both belong to 002002, the last F unit, rather than
  // one to each.
  EXPECT_EQ(units(p), (std::vector<std::string>{"001001<000000", "002001<001001", "002002<001001",
                                                "003001<002002", "003002<002002"}));
}

TEST(FeatureCode, OfAnEntry) {
  struct Case {
    const char* name;
    const char* prefixed;
    const char* code;
  } cases[] = {{"ABCD-12-X", "YES", "X"},
               {"ABCD-12-X", "", "ABCD"},
               {"ABCD-12-X", "yes", "ABCD"},
               {"ABCD", "", "ABCD"},
               {"-X", "", ""},
               {"AB-", "YES", ""}};
  // The entry tables belong to the library and not to a fixture, so this plain test clears them
  // itself, both before and after its work.
  sbvxl::reset();
  for (const Case& c : cases) {
    sbvxl::Entry e;
    e.name = c.name;
    e.fields = {{"zor_s_prefixed_fc", c.prefixed}};
    const uint32_t list = sbvxl::addProductList(0, {e});
    // With "YES" in exactly this spelling the code is what follows the last dash, so "ABCD-12-X"
    // gives "X" and not "12-X". Otherwise it is what precedes the first dash, or the whole name if
    // there is none. A dash at the edge gives an empty code.
    EXPECT_EQ(featureCodeOfEntry(sbvxl::productEntries(list).at(0)), c.code)
        << c.name << " " << c.prefixed;
  }
  sbvxl::reset();
}

TEST_F(FeatureReaderTest, InterfaceOneDefersNothingAndReadsNoContainees) {
  // The feature asks to be deferred and names a containee that is a clone. No interface version is
  // set here, so both have to be ignored.
  addFeature("f", {},
             {{"?this.zor_defer_eval_in_ZTV_B()", "true"},
              {"?this.zor_racked_containees_mCI()", "[\"c\"]"}});
  sys().instances.push_back(
      instanceJson("c", "ZOR_Item", {}, {{"?this.zor_is_clone_of_CI()", "\"f\""}}));
  addProduct("p", "1111-AAA", {featureEntry("F-1111", "f", 1)});
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  EXPECT_EQ(p.commonItems.size(), 1u);
  // The product's unit and one for F: F was made at once and c added nothing.
  EXPECT_EQ(p.uniqueItems.size(), 2u);
}

// A rack frame whose racked containees c1 (instance of r1) and c2 are clones;
// a deferred feature D whose node feature n is made once per clone unit.
class DeferredFeatureTest : public FeatureReaderTest {
 protected:
  void SetUp() override {
    // Has to come before the read, because deferring and racked containees depend on this version.
    model_.setInterfaceVersion(sys(), "2");
    // Both clones refer to r1, so the item they form is found under r1's part number RC01 and its
    // units carry r1's description, not the texts of c1 and c2.
    sys().instances.push_back(instanceJson("r1", "ZOR_Feature", {}, {}, "Rack content", "RC01"));
    sys().instances.push_back(instanceJson("c1", "ZOR_Item", {},
                                           {{"?this.zor_is_clone_of_CI()", "\"r1\""}},
                                           "Server in rack", "8286-42A"));
    sys().instances.push_back(instanceJson("c2", "ZOR_Item", {},
                                           {{"?this.zor_is_clone_of_CI()", "\"r1\""}},
                                           "Console in rack", "7316-TF4"));
    sys().instances.push_back(instanceJson("c3", "ZOR_Item"));  // a containee of no clone
    addFeature("frame", {}, {{"?this.zor_racked_containees_mCI()", "[\"c1\", \"c2\", \"c3\"]"}});
    // The clones are named in reverse order, so that the order of the copies shows they follow the
    // instances and not this list.
    addFeature("d", {},
               {{"?this.zor_defer_eval_in_ZTV_B()", "true"},
                {"?this.zor_my_clones_mCI()", "[\"c2\", \"c1\", \"ghost\"]"}});
    // A real instance, but not a containee of the frame. It is therefore never recorded as a
    // clone, and looking it up gives the error the test expects.
    addFeature("ghost");
    addFeature("n");
    // D's instance sits one level down; its further elements are node features.
    deferred_ =
        "{\"name\": \"D-1111\", \"subEntries\": [{\"subEntries\": [{\"subEntries\": "
        "[{\"instance\": \"d\"}]}, " +
        featureEntry("N-1111", "n", 1) + "]}]}";
  }
  // The list entry of D as JSON, filled in SetUp(). It goes after the frame's entry, whose
  // containees are the clones that D names.
  std::string deferred_;
};

TEST_F(DeferredFeatureTest, NodeFeaturesAreMadeOncePerRecordedClone) {
  addProduct("p", "1111-AAA", {featureEntry("FR-1111", "frame", 1), deferred_});
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  Item* rc = p.findFeature("RC01");
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->kind, kItemRackedContainee);
  // c1 and c2 make one unit each; c3 is a clone of nothing and adds neither a unit nor an error.
  EXPECT_EQ(rc->quantity, 2);
  // The deferred feature itself becomes no item; only its node feature N does.
  EXPECT_EQ(p.findFeature("D"), nullptr);
  Item* n = p.findFeature("N");
  ASSERT_NE(n, nullptr);
  // D names three clones, but ghost was not recorded, which leaves two copies of N.
  EXPECT_EQ(n->quantity, 2);
  const UniqueItem* c1 = p.uniqueItems.findById(UniqueItemId(rc->sequenceNumber(), 1));
  const UniqueItem* c2 = p.uniqueItems.findById(UniqueItemId(rc->sequenceNumber(), 2));
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c1->description, "Rack content");
  // Ascending clone instance: c1 (added first, lower instance) then c2.
  const UniqueItem* n1 = p.uniqueItems.findById(UniqueItemId(n->sequenceNumber(), 1));
  const UniqueItem* n2 = p.uniqueItems.findById(UniqueItemId(n->sequenceNumber(), 2));
  ASSERT_NE(n1, nullptr);
  ASSERT_NE(n2, nullptr);
  EXPECT_EQ(n1->owner(), c1->id());
  EXPECT_EQ(n2->owner(), c2->id());
  EXPECT_EQ(errorLines(), std::vector<std::string>{"ERROR: Clone instanceID " +
                                                   std::to_string(instance("ghost")) +
                                                   " not found for the current product."});
}

TEST_F(DeferredFeatureTest, ACloneNamedTwiceGetsOneCopy) {
  sys().instances.push_back(instanceJson("d2", "ZOR_Feature", {},
                                         {{"?this.zor_defer_eval_in_ZTV_B()", "true"},
                                          {"?this.zor_my_clones_mCI()", "[\"c1\", \"c1\"]"}}));
  // Built like deferred_, but around d2, whose clone list names c1 twice.
  const std::string twice =
      "{\"name\": \"D-1111\", \"subEntries\": [{\"subEntries\": [{\"subEntries\": "
      "[{\"instance\": \"d2\"}]}, " +
      featureEntry("N-1111", "n", 1) + "]}]}";
  addProduct("p", "1111-AAA", {featureEntry("FR-1111", "frame", 1), twice});
  readInitialOrder();
  EXPECT_EQ(nth(proposed(), 0).findFeature("N")->quantity, 1);
  EXPECT_TRUE(errorLines().empty()) << logText();
}

TEST_F(DeferredFeatureTest, RackedContaineeTakesTheHardwareDescriptionWhenTheIndexHasNone) {
  sys().instances.push_back(instanceJson("r2", "ZOR_Feature", {},
                                         {{"?this.zor_hardware_description_S()", "\"HD\""}},
                                         "Engine description", "FC12"));
  sys().instances.push_back(
      instanceJson("c4", "ZOR_Item", {}, {{"?this.zor_is_clone_of_CI()", "\"r2\""}}));
  // Added by hand because here the product's own item carries the containee list, which
  // addProduct() has no parameter for.
  sys().instances.push_back(
      instanceJson("p", "ZOR_Item", {}, {{"?this.zor_racked_containees_mCI()", "[\"c4\"]"}}));
  sys().instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes"));
  model_.productEntry(sys(), "1111-AAA", "1", "p", "p-oa");
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  Item* fc = p.findFeature("FC12");
  ASSERT_NE(fc, nullptr);
  EXPECT_EQ(fc->kind, kItemRackedContainee);
  // The item takes the hardware description, while its unit keeps the engine's description, as the
  // last check shows.
  EXPECT_EQ(fc->description, "HD");
  ASSERT_EQ(p.uniqueItems.size(), 2u);
  // With no frame in between, the containee belongs directly to the product's unit.
  EXPECT_EQ(p.uniqueItems.back().owner(), UniqueItemId(1, 1));
  EXPECT_EQ(p.uniqueItems.back().description, "Engine description");
}

TEST_F(FeatureReaderTest, ManyUnitsKeepTheirOwners) {
  addFeature("f");
  addFeature("n");
  addProduct("p", "1111-AAA", {featureEntry("F-1111", "f", 150, {featureEntry("N-1111", "n", 1)})});
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  // 1 for the product, 150 for F and 150 for N, whose quantity 1 is multiplied by F's 150.
  ASSERT_EQ(p.uniqueItems.size(), 301u);
  // Item 2 is F, and 150 is its last unit; the units of item 3, which is N, all have to point to
  // it.
  const UniqueItemId lastF(2, 150);
  for (const UniqueItem& unit : p.uniqueItems) {
    if (unit.id().sequence == 3) {
      EXPECT_EQ(unit.owner(), lastF);
    }
  }
  EXPECT_EQ(p.findFeature("N")->quantity, 150);
  expectNoOpenHandles();
}

TEST_F(FeatureReaderTest, FrameUnitsOfAPlacementReportProductGiveRackNodes) {
  // A class derived from ZOR_Feature. Its instance type FRAME makes the feature a frame, and the
  // three expressions supply the switch and power data of the rack nodes.
  model_.extraClasses["ZOR_Frame"] =
      "{\"parent\": \"ZOR_Feature\", \"values\": {\"zor_s_zentrova_instance_type\": \"FRAME\"}, "
      "\"expressions\": {\"?this.zor_pqd_switch_kind_S()\": \"16\", "
      "\"?this.zor_pqd_power_supply_type_S()\": \"PDU\", "
      "\"?this.zor_pqd_power_supply_quantity_F()\": 2}}";
  sys().instances.push_back(instanceJson("fr", "ZOR_Frame"));
  addProduct("p", "7965-S42", {featureEntry("EC0F-7965", "fr", 2)}, 1,
             {{"zor_pqd_required_B", "\"TRUE\""}});
  // Has the same frame but not the field that asks for the placement report, so it must add no
  // rack node.
  addProduct("q", "7965-S43", {featureEntry("EC0F-7965", "fr", 1)}, 1, {}, "2");
  ConfiguredSystem& system = readInitialOrder();
  // One node for each of the two frame units of p, and none for q.
  ASSERT_EQ(system.rackNodeList().size(), 2u);
  EXPECT_EQ(system.rackNodeList()[0].unitId, UniqueItemId(2, 1));
  EXPECT_EQ(system.rackNodeList()[1].unitId, UniqueItemId(2, 2));
  EXPECT_EQ(system.rackNodeList()[0].switchKind, "16");
  EXPECT_EQ(system.rackNodeList()[0].powerSupplyType, "PDU");
  EXPECT_EQ(system.rackNodeList()[0].powerSupplyQuantity, 2.0f);
  EXPECT_EQ(nth(proposed(), 0).findFeature("EC0F")->kind, kItemFrame);
}

TEST_F(FeatureReaderTest, AFeatureWithoutUnitsLeavesItsNestedPartUnread) {
  model_.setInterfaceVersion(sys(), "2");
  // The containee and the nested N would both add units if they were read; F's quantity of 0 has
  // to keep both out.
  addFeature("f", {}, {{"?this.zor_racked_containees_mCI()", "[\"c\"]"}});
  sys().instances.push_back(
      instanceJson("c", "ZOR_Item", {}, {{"?this.zor_is_clone_of_CI()", "\"f\""}}, "", "RC"));
  addFeature("n");
  addProduct("p", "1111-AAA",
             {featureEntry("F-1111", "f", 0, {featureEntry("N-1111", "n", 1)}),
              featureEntry("G-1111", "n", -2)});
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  // Only the product's own unit is left: the quantities 0 and -2 make none, and nothing below F
  // does either.
  EXPECT_EQ(p.uniqueItems.size(), 1u);
  EXPECT_EQ(p.findFeature("RC"), nullptr);
  EXPECT_EQ(p.findFeature("N"), nullptr);
}

TEST_F(FeatureReaderTest, ABrokenQuantityMakesNoUnits) {
  addFeature("f");
  // 2000000000 x 2000 does not fit into 32 bits. The error has to show the full 4000000000000, so
  // the product must be formed in a wider type before it is checked.
  addProduct("p", "1111-AAA", {featureEntry("F-1111", "f", 2000000000)}, 2000);
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  EXPECT_EQ(p.uniqueItems.size(), 1u);
  EXPECT_EQ(errorLines(), std::vector<std::string>{
                              "ERROR: Quantity 4000000000000 of feature F of 1111-AAA is out of "
                              "range."});
}

TEST_F(FeatureReaderTest, NestingBeyondAnyModelIsCutWithAnError) {
  addFeature("f");
  std::string entry = featureEntry("F-1111", "f", 1);
  // Wraps the entry 80 times, which gives 81 levels of F, well past the limit of 64.
  for (int i = 0; i < 80; ++i)
    entry = featureEntry("F-1111", "f", 1, {entry});
  // An instance searched through more first sub-entries than any model has.
  std::string deep = "{\"instance\": \"f\"}";
  for (int i = 0; i < 140; ++i)
    deep = "{\"subEntries\": [" + deep + "]}";
  addProduct("p", "1111-AAA", {entry, "{\"name\": \"G-1111\", \"subEntries\": [" + deep + "]}"});
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  // The product's own features are pass 2; nesting stops after 64 levels.
  EXPECT_EQ(p.findFeature("F")->quantity, 65);
  // G is still made although no engine instance was found for it; the failed search only logs an
  // error.
  ASSERT_NE(p.findFeature("G"), nullptr);
  const std::vector<std::string> errors = errorLines();
  // Makes sure that the two entries read below exist; further errors are allowed.
  ASSERT_GE(errors.size(), 2u) << logText();
  EXPECT_EQ(errors[0], "ERROR: Features of 1111-AAA nested deeper than 64 levels.");
  EXPECT_EQ(errors[1],
            "ERROR: No engine instance within 64 levels of the product list entry G-1111.");
  expectNoOpenHandles();
}

}  // namespace
}  // namespace zentrova::testing
