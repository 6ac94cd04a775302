/*
 * Feeds base changes to processBaseCHanges through test-filled libraries and checks the installed
 * list, the RPO items, the listing, the sequence counter and the log. For each product change a
 * listing line is made, the installed product is found, created or removed, and the features are
 * then listed and applied to it. The libraries keep global state, so the first fixture resets them
 * before and after each test and checks that no reader stays open. The second fixture takes the
 * longer way, reading a whole installed system and letting the reader apply the changes.
 */
#include "model/base_changes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "idatobj/idatobj_fill.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "model/base_change_listing.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "support/base_change_model.h"
#include "support/reader_fixture.h"
#include "support/temp_dir.h"

namespace zentrova::testing {
namespace {

constexpr uint32_t kProductBase = 5;
// The changes are registered under this name and looked up by the context's report file name, so
// both must be the same for a run to find them.
const char* const kReport = "out/order.ztv";

// Expected lines go through the same fitting as the real ones, so most tests ignore padding and
// cutting; ListingLinesAreExactlySixtyCharacters checks the fitting itself against literal text.
std::string fit(const std::string& line) {
  return fitListingLine(line);
}

// A base-change product with its features.
idatobj::Product change(const std::string& typeModel, const std::string& serial, uint8_t state,
                        std::vector<idatobj::Feature> features = {},
                        const std::string& relatedSerial = "") {
  idatobj::Product p;
  p.typeModel = typeModel;
  p.serial = serial;
  p.state = state;
  p.relatedSerial = relatedSerial;
  // A fixed value, which the test of new products expects to find again in the created product.
  p.customerNumber = "C77";
  p.features = std::move(features);
  return p;
}

// The installed list holds product A: 1234-567, serial " 12345", SIU id 100,
// sequence 1 with its own unit (1,1) of counterpart 500, and feature F1 of
// sequence 2 with quantity 3 and units (2,1) to (2,3). The order's counter
// is 3. The index knows 1234-567 ("Server", F1 "Memory", F9 "Disk") and
// 5555-111 ("Storage", SIU state "SIU", category "Software").
class BaseChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    idatobj::reset();
    ivxl::reset();
    kd7::reset();
    qtrfuncs::reset();
    // The texts must be defined before the context loads the library, since state texts and "No
    // description" come from there.
    kd7::defineLibrary("KD7EN_US", baseChangeTexts());
    log_.setBaseName("run");
    context_.loadLanguageLibrary("EN_US");
    context_.setReportFileName(kReport);

    // The order matters: the index is filled, then opened, and the field ids are resolved last
    // because they need the open handle.
    ivxl::setIndex(kProductBase, baseChangeIndex());
    uint32_t handle = 0;
    vxlOpen(kProductBase, &handle);
    context_.setProductIndex(handle);
    context_.fieldIds().resolve(handle);

    restart();
  }

  // A fresh order holding product A only, and no base changes.
  void restart() {
    // Checked before the reset, which starts the library afresh and could hide a reader left open
    // by the previous round. Tests that loop over many cases call this between them.
    EXPECT_EQ(idatobj::openReaderCount(), 0) << "a base-change reader was left open";
    idatobj::reset();
    priced_.clear();
    order_ = std::make_unique<OrderInformation>();
    addInstalled("1234-567", " 12345", "100", 1, 500, {{"F1", 2, 3}});
    // The counter holds the next free number. Product A uses 1 and its feature 2, so the first new
    // product or feature line gets 3 and leaves the counter at 4.
    order_->sequenceCounter = 3;
  }

  void TearDown() override {
    EXPECT_EQ(idatobj::openReaderCount(), 0) << "a base-change reader was left open";
    vxlClose(context_.productIndex());
    idatobj::reset();
    ivxl::reset();
    kd7::reset();
    qtrfuncs::reset();
  }

  // The caller picks the sequence numbers and the order's counter does not move, so tests choose
  // numbers from 10 upwards to stay clear of those handed out from 3 on.
  Product& addInstalled(const std::string& code, const std::string& serial,
                        const std::string& siuId, uint32_t sequence, uint32_t counterpart,
                        const std::vector<InstalledFeature>& features = {}) {
    return installed().addProduct(
        installedProduct(code, serial, siuId, sequence, counterpart, features));
  }

  ProductList& installed() { return order_->installedProducts(); }
  // The stored serial has a leading blank and the lookup text has none; the lookup treats the two
  // as equal.
  Product* productA() { return installed().findByTypeModelSerial("1234-567", "12345"); }

  // Works on the current order without clearing it, so a second call in one test continues from
  // the state the first one left, including the listing and the priced codes. Call restart() for a
  // clean order.
  int run(const std::vector<idatobj::Product>& changes) {
    idatobj::setBaseChanges(kReport, changes);
    uint32_t vxlHandle = 0;
    return processBaseCHanges(vxlHandle, *order_, context_, installed(),
                              [this](Item& item) { priced_.push_back(item.code()); });
  }

  // The units of the product as "(sequence,unit)<owner" texts, in order.
  static std::vector<std::string> units(const Product& p) {
    // An owner of 0,0 stands for no owner, which is how a product's own unit shows up:
    // "(1,1)<0,0".
    std::vector<std::string> texts;
    for (const UniqueItem& u : p.uniqueItems)
      texts.push_back("(" + std::to_string(u.id().sequence) + "," + std::to_string(u.id().unit) +
                      ")<" + std::to_string(u.owner().sequence) + "," +
                      std::to_string(u.owner().unit));
    return texts;
  }

  std::string logText() const { return readFile("run.log"); }
  const std::vector<std::string>& listing() const { return order_->baseChangeListing; }

  TempDir dir_;
  GeneratorLog log_;
  GeneratorContext context_{&log_};
  std::unique_ptr<OrderInformation> order_;
  std::vector<std::string> priced_;  // codes whose price flag was read
};

TEST_F(BaseChangesTest, EveryProductStateMeetsEveryFeatureState) {
  // States 9 and 255 lie beyond the known ones and behave like 0. State 3 makes no new product
  // here, because product A is found.
  struct ProductState {
    uint8_t state;
    const char* text;
    size_t productsAfter;
    bool appliesToA;    // the features change installed product A
    bool appliesToNew;  // a new product is created and the features change it
  } productStates[] = {
      {0, "CHG", 1, true, false},   {1, "NEW", 2, false, true}, {2, "DEL", 0, false, false},
      {3, "RPO", 1, true, false},   {4, "X", 1, true, false},   {9, "CHG", 1, true, false},
      {255, "CHG", 1, true, false},
  };
  struct FeatureState {
    uint8_t state;
    const char* text;
    uint8_t rpoAction;  // of the RPO item made, 0 for none
    // Only states 4 and 5 change units: with a quantity of 1, the 3 units of F1 become 4 or 2.
    // States 2 and 3 make an RPO item instead and leave the feature line alone.
    int32_t unitsDelta;
  } featureStates[] = {
      {0, "RPO", 0, 0},  {1, "X", 0, 0},    {2, "ADD", 1, 0}, {3, "REM", 2, 0},
      {4, "NEW", 0, +1}, {5, "DEL", 0, -1}, {6, "X", 0, 0},   {77, "X", 0, 0},
  };
  for (const ProductState& p : productStates) {
    for (const FeatureState& f : featureStates) {
      SCOPED_TRACE("product state " + std::to_string(p.state) + ", feature state " +
                   std::to_string(f.state));
      restart();
      // The serial "0012345" must match the stored " 12345", so leading zeros and blanks do not
      // count when the installed product is looked up.
      EXPECT_EQ(run({change("1234-567", "0012345", p.state, {{"F1", 1, f.state}}, " 12345")}), 1);

      // The listing is the same whether or not the features are applied: the product line, one
      // line for each feature and an empty closing line.
      EXPECT_EQ(listing(),
                (std::vector<std::string>{fit(std::string("1234-567 ") + p.text + " Server"),
                                          fit(std::string("   1-F1 ") + f.text + " Memory"), ""}));
      ASSERT_EQ(installed().size(), p.productsAfter);
      Product* a = productA();
      EXPECT_EQ(a != nullptr, p.state != 2);
      if (a != nullptr) {
        const Item* f1 = a->findFeature("F1");
        ASSERT_NE(f1, nullptr);
        EXPECT_EQ(f1->quantity, 3 + (p.appliesToA ? f.unitsDelta : 0));
        // The delta of -1 is converted to unsigned and wraps, so 4u + -1 still gives 3. The 4 is
        // the own unit plus the three of F1.
        EXPECT_EQ(a->uniqueItems.size(), 4u + (p.appliesToA ? f.unitsDelta : 0));
      }
      // This lookup, unlike the one by type-model and serial, does not match " 12345" with
      // "0012345", so it finds the new product only.
      const Product* created = installed().findBySerialNumber("0012345");
      EXPECT_EQ(created != nullptr, p.appliesToNew);
      if (created != nullptr) {
        const Item* f1 = created->findFeature("F1");
        EXPECT_EQ(f1 != nullptr, f.unitsDelta > 0);
        // A new product starts with its own unit alone. Deleting a feature from it finds no line
        // and changes nothing; adding one gives the second unit.
        EXPECT_EQ(created->uniqueItems.size(), f.unitsDelta > 0 ? 2u : 1u);
      }
      const bool applied = p.appliesToA || p.appliesToNew;
      if (applied && f.rpoAction != 0) {
        ASSERT_EQ(order_->rpoItems.size(), 1u);
        const RPOItem& item = order_->rpoItems[0];
        EXPECT_EQ(item.code, "F1");
        EXPECT_EQ(item.action, f.rpoAction);
        // The item carries the serial as the installed product spells it, not as the base change
        // does. The counterpart comes from the product's own unit and is 0 for a product just
        // created.
        EXPECT_EQ(item.serialNumber, p.appliesToA ? " 12345" : "0012345");
        EXPECT_EQ(item.counterpartId, p.appliesToA ? 500u : 0u);
      } else {
        EXPECT_TRUE(order_->rpoItems.empty());
      }
    }
  }
}

TEST_F(BaseChangesTest, StateTextsFollowTheTablesOfMessageNumbers) {
  const char* products[] = {"CHG", "NEW", "DEL", "RPO", "X", "CHG", "CHG"};
  const char* features[] = {"RPO", "X", "ADD", "REM", "NEW", "DEL", "X"};
  for (uint8_t state = 0; state < 7; ++state) {
    // The cast makes a failure print the state as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(productStateText(context_, state), products[state]) << int(state);
    EXPECT_EQ(featureStateText(context_, state), features[state]) << int(state);
  }
  // The fallbacks differ: an unknown product state reads as "CHG", an unknown feature state as
  // "X".
  EXPECT_EQ(productStateText(context_, 255), "CHG");
  EXPECT_EQ(featureStateText(context_, 255), "X");
}

// The limit sits between 60 and 61: 60 characters stay whole, while 61 lose three and gain the two
// dots. Shorter lines are filled with blanks.
TEST_F(BaseChangesTest, ListingLinesAreExactlySixtyCharacters) {
  struct Case {
    std::string line, expected;
  } cases[] = {
      {std::string(70, 'd'), std::string(58, 'd') + ".."},
      {std::string(61, 'd'), std::string(58, 'd') + ".."},
      {std::string(60, 'd'), std::string(60, 'd')},
      {std::string(59, 'd'), std::string(59, 'd') + " "},
      {"", std::string(60, ' ')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitListingLine(c.line), c.expected) << c.line.size();
    EXPECT_EQ(fitListingLine(c.line).size(), 60u);
  }
}

// The quantity is filled to four places and the sign takes one of them, so -3 becomes "  -3". A
// fifth digit widens the line instead of being dropped. Code 1234 is not in the index and gets the
// default text.
TEST_F(BaseChangesTest, FeatureLinesRightJustifyTheQuantityAndKeepLongNumbers) {
  struct Case {
    int32_t quantity;
    const char* code;
    const char* begins;
  } cases[] = {
      {2, "1234", "   2-1234 NEW No description"},
      {1234, "F1", "1234-F1 NEW Memory"},
      {12345, "F1", "12345-F1 NEW Memory"},
      {-3, "F9", "  -3-F9 NEW Disk"},
  };
  uint32_t server = 0;
  vxlFindProduct(context_.productIndex(), "1234-567", &server);
  for (const Case& c : cases) {
    // State 4 is the one that prints as "NEW" for a feature; for a product that text belongs to
    // state 1.
    BaseChangeFeatureValues feature{c.code, c.quantity, 4, ""};
    EXPECT_EQ(formatBaseChangeFeatureLine(server, context_, feature), fit(c.begins));
  }
}

TEST_F(BaseChangesTest, ProductLinesTakeTheIndexDescriptionOrText104AndSetTheEntry) {
  ivxl::Product longOne;
  longOne.key = "7777-001";
  longOne.description = std::string(70, 'L');
  ivxl::addProduct(kProductBase, longOne);
  ivxl::Product blank;
  blank.key = "8888-001";
  ivxl::addProduct(kProductBase, blank);

  // Starts at a value that is neither a match nor a miss, so the checks below prove that the call
  // sets it.
  uint32_t handle = 99;
  BaseChangeProductValues product;
  product.typeModel = "7777-001";
  std::string line = formatBaseChangeProductLine(handle, context_, product);
  // The prefix "7777-001 CHG " takes 13 characters, which leaves 45 of the description before the
  // two dots: 13 + 45 + 2 = 60.
  EXPECT_EQ(line, "7777-001 CHG " + std::string(45, 'L') + "..");
  EXPECT_NE(handle, 0u);
  product.typeModel = "8888-001";
  EXPECT_EQ(formatBaseChangeProductLine(handle, context_, product),
            fit("8888-001 CHG No description"));
  EXPECT_NE(handle, 0u);  // the entry exists, its description is empty
  product.typeModel = "9999-999";
  product.state = 1;
  EXPECT_EQ(formatBaseChangeProductLine(handle, context_, product),
            fit("9999-999 NEW No description"));
  // A product the index does not know sets the entry to 0, which tells it apart from a known
  // product with an empty description.
  EXPECT_EQ(handle, 0u);
}

TEST_F(BaseChangesTest, AddedFeaturesNumberTheirUnitsAfterTheLineAndNewLinesTakeTheCounter) {
  // F1 exists with 3 units, so its two new ones are (2,4) and (2,5). F9 is missing, so it gets a
  // new line with sequence 3 and units (3,1) and (3,2).
  run({change("1234-567", "0012345", 0, {{"F1", 2, 4}, {"F9", 2, 4}})});
  Product& a = *productA();
  const Item& f1 = *a.findFeature("F1");
  EXPECT_EQ(f1.quantity, 5);
  EXPECT_EQ(f1.orderableQuantity, 5);
  EXPECT_EQ(f1.unitCounter, 5);
  const Item& f9 = *a.findFeature("F9");
  EXPECT_EQ(f9.sequenceNumber(), 3u);
  EXPECT_EQ(order_->sequenceCounter, 4u);
  EXPECT_EQ(f9.quantity, 2);
  EXPECT_EQ(f9.orderableQuantity, 2);
  EXPECT_EQ(f9.unitCounter, 2);
  EXPECT_EQ(f9.description, "Disk");
  EXPECT_NE(f9.indexEntry, 0u);
  EXPECT_EQ(priced_, (std::vector<std::string>{"F9"}));  // only the new line's flag is read
  EXPECT_EQ(units(a),
            (std::vector<std::string>{"(1,1)<0,0", "(2,1)<1,1", "(2,2)<1,1", "(2,3)<1,1",
                                      "(2,4)<1,1", "(2,5)<1,1", "(3,1)<1,1", "(3,2)<1,1"}));
  for (const UniqueItem& u : a.uniqueItems) {
    // Picks the added units only: both of F9, and those of F1 beyond the original three. They
    // belong to no installed counterpart, hence the 0.
    if (u.id().sequence == 3 || (u.id().sequence == 2 && u.id().unit > 3)) {
      EXPECT_EQ(u.instanceType, "I");
      EXPECT_EQ(u.nettable, 1);
      EXPECT_EQ(u.counterpartId(), 0u);
    }
  }
}

TEST_F(BaseChangesTest, RemovedFeaturesTakeOutUnitsAndTheEmptiedLine) {
  // Same type-model as product A, so the serial 777 alone decides which of the two is changed.
  Product& b = addInstalled("1234-567", "777", "200", 10, 600, {{"F1", 11, 2}, {"F2", 12, 3}});
  run({change("1234-567", "777", 0, {{"F1", 2, 5}, {"F2", 1, 5}, {"F7", 1, 5}})});
  EXPECT_EQ(b.findFeature("F1"), nullptr);
  const Item& f2 = *b.findFeature("F2");
  EXPECT_EQ(f2.quantity, 2);
  EXPECT_EQ(f2.orderableQuantity, 2);
  EXPECT_EQ(f2.unitCounter, 3);  // the counter stays
  // Units go from the front: F2 loses (12,1) and keeps (12,2) and (12,3). F1 loses both units and
  // with them its line.
  EXPECT_EQ(units(b), (std::vector<std::string>{"(10,1)<0,0", "(12,2)<10,1", "(12,3)<10,1"}));
  // One product line, three feature lines and the empty closing line.
  EXPECT_EQ(listing().size(), 5u);  // the missing F7 is listed all the same
}

TEST_F(BaseChangesTest, RemovingMoreThanTheLineHoldsEmptiesItWithoutGoingBelowZero) {
  // F1 holds 3 units and 5 are to go; the removal ends at the third and the own unit stays.
  run({change("1234-567", "12345", 0, {{"F1", 5, 5}})});
  EXPECT_EQ(productA()->findFeature("F1"), nullptr);
  EXPECT_EQ(units(*productA()), (std::vector<std::string>{"(1,1)<0,0"}));
}

TEST_F(BaseChangesTest, UnitsAddedAfterARemovalNeverRepeatAnId) {
  // Starting from units 1 to 3, the first change removes 1 and adds 4 and 5, the second removes 2
  // and adds 6. Numbering by quantity instead of the unit counter would fail at once: after the
  // first removal 2 units are left, and the next number would be 3 again.
  run({change("1234-567", "12345", 0, {{"F1", 1, 5}, {"F1", 2, 4}}),
       change("1234-567", "12345", 4, {{"F1", 1, 5}, {"F1", 1, 4}})});
  const Product& a = *productA();
  EXPECT_EQ(units(a), (std::vector<std::string>{"(1,1)<0,0", "(2,3)<1,1", "(2,4)<1,1", "(2,5)<1,1",
                                                "(2,6)<1,1"}));
  std::set<UniqueItemId> ids;
  for (const UniqueItem& u : a.uniqueItems)
    EXPECT_TRUE(ids.insert(u.id()).second) << u.id().text();
  EXPECT_EQ(a.findFeature("F1")->quantity, 4);
}

TEST_F(BaseChangesTest, RpoFeaturesMakeOneItemPerUnitOfQuantity) {
  // R1 gives three items of quantity 1, R2 none because its quantity is 0, and R3 one, so four in
  // all. Feature state 3 means remove and state 2 means add.
  run({change("1234-567", "12345", 0, {{"R1", 3, 3}, {"R2", 0, 2}, {"R3", 1, 2}})});
  ASSERT_EQ(order_->rpoItems.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    const RPOItem& item = order_->rpoItems[i];
    EXPECT_EQ(item.code, "R1");
    EXPECT_EQ(item.action, kRpoRemove);
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.counterpartId, 500u);
    EXPECT_EQ(item.typeModel, "1234-567");
    EXPECT_EQ(item.serialNumber, " 12345");
  }
  EXPECT_EQ(order_->rpoItems[3].code, "R3");
  EXPECT_EQ(order_->rpoItems[3].action, kRpoAdd);
  EXPECT_EQ(productA()->findFeature("R1"), nullptr);  // RPO features are no feature lines
}

TEST_F(BaseChangesTest, NewProductsTakeTheirValuesFromTheBaseChangeAndTheIndex) {
  run({change("5555-111", "S-1", 1, {{"F1", 1, 4}}, " 12345")});
  const Product& p = *installed().findBySerialNumber("S-1");
  // The product takes the counter's 3 before its features are applied, so F1 gets 4 and the
  // counter ends at 5.
  EXPECT_EQ(p.sequenceNumber(), 3u);
  EXPECT_EQ(p.code(), "5555-111");
  EXPECT_EQ(p.type, "5555");
  EXPECT_EQ(p.model, "111");
  EXPECT_EQ(p.description, "Storage");
  EXPECT_NE(p.indexEntry, 0u);
  EXPECT_EQ(p.siuState(), kSiuStateSiu);
  EXPECT_EQ(p.category(), kCategorySoftware);
  // The related serial names product A, so the new product joins the same SIU.
  EXPECT_EQ(p.siuId(), productA()->siuId());
  EXPECT_EQ(p.productName(), "");
  EXPECT_EQ(p.customerNumber, "C77");
  EXPECT_EQ(p.quantity, 1);
  EXPECT_EQ(p.orderableQuantity, 1);
  EXPECT_EQ(p.unitCounter, 1);
  // Stays 0 for a product in the NEW state; it is 1 for one created because of its RPO features.
  EXPECT_EQ(p.fromBaseChanges, 0);
  EXPECT_EQ(p.upgradeStatus, 0);
  EXPECT_EQ(p.engineInstance, 0u);
  const UniqueItem& own = *p.primaryUniqueItem();
  EXPECT_EQ(own.id(), UniqueItemId(3, 1));
  EXPECT_TRUE(own.owner().isNone());
  EXPECT_EQ(own.counterpartId(), 0u);
  EXPECT_EQ(own.instanceType, "I");
  EXPECT_EQ(own.nettable, 1);
  // The feature line took the next number.
  EXPECT_EQ(p.findFeature("F1")->sequenceNumber(), 4u);
  EXPECT_EQ(units(p), (std::vector<std::string>{"(3,1)<0,0", "(4,1)<3,1"}));
  EXPECT_EQ(order_->sequenceCounter, 5u);
  EXPECT_EQ(priced_, (std::vector<std::string>{"5555-111", "F1"}));
}

TEST_F(BaseChangesTest, NewProductsWithoutIndexEntryOrFieldIdsHaveDefaultStateAndCategory) {
  // Without field ids the state and category cannot be read, so 5555-111 gets the defaults
  // although its index entry holds "SIU" and "Software".
  context_.fieldIds().reset();
  run({change("5555-111", "S-1", 1), change("12-3", "S-2", 1)});
  const Product& known = *installed().findBySerialNumber("S-1");
  EXPECT_EQ(known.siuState(), kSiuStateOther);
  EXPECT_EQ(known.category(), kCategoryOther);
  const Product& unknown = *installed().findBySerialNumber("S-2");
  // The split goes by position and not by the dash: the first four characters are the type, so
  // "12-3" fills it completely and the model is three blanks.
  EXPECT_EQ(unknown.type, "12-3");
  EXPECT_EQ(unknown.model, "   ");
  EXPECT_EQ(unknown.description, "No description");
  EXPECT_EQ(unknown.indexEntry, 0u);
  EXPECT_EQ(unknown.siuState(), kSiuStateOther);
  EXPECT_EQ(unknown.category(), kCategoryOther);
}

TEST_F(BaseChangesTest, NewProductsJoinTheRelatedUnitOrTheFirstInKeyOrder) {
  addInstalled("2222-222", "B", "300", 20, 0);
  addInstalled("3333-333", "C", "050", 21, 0);
  // N1 follows its related product B to SIU 300. No product has the serial "nobody", so N2 joins
  // the first one in key order, which is C with 050 although it was added last.
  run({change("5555-111", "N1", 1, {}, "B"), change("5555-111", "N2", 1, {}, "nobody")});
  EXPECT_EQ(strip(installed().findBySerialNumber("N1")->siuId()), "300");
  EXPECT_EQ(strip(installed().findBySerialNumber("N2")->siuId()), "050");

  // With an empty list there is no unit to join, and the SIU id stays blank.
  installed().clear();
  run({change("5555-111", "N3", 1)});
  EXPECT_EQ(strip(installed().findBySerialNumber("N3")->siuId()), "");
}

TEST_F(BaseChangesTest, CreatedAndRemovedProductsLeaveTheListInKeyOrder) {
  addInstalled("2222-222", "B", "300", 20, 0);
  addInstalled("3333-333", "C", "050", 21, 0);
  addInstalled("4444-444", "D", "200", 22, 0);
  // The changes apply in turn, each seeing the list the earlier ones left. N1 joins D's unit 200,
  // B is removed, and N2 and N3 both end up in unit 050.
  run({change("5555-111", "N1", 1, {}, "D"), change("2222-222", "B", 2),
       change("9999-001", "N2", 3, {{"R", 1, 2}}, "B"), change("5555-111", "N3", 1, {}, "C")});
  std::vector<std::string> serials;
  const ProductKey* previous = nullptr;
  for (const Product& p : installed()) {
    serials.push_back(p.serialNumber());
    if (previous != nullptr) {
      // Only a step backwards in key order fails; equal neighbours are allowed.
      EXPECT_FALSE(ProductKey::isLess(p.key(), *previous)) << p.serialNumber();
    }
    previous = &p.key();
  }
  // N2's related product went before it was made: it joins the first unit.
  EXPECT_EQ(serials, (std::vector<std::string>{"C", "N3", "N2", " 12345", "D", "N1"}));
  EXPECT_EQ(installed().findBySerialNumber("N2")->fromBaseChanges, 1);
}

TEST_F(BaseChangesTest, AMissingProductIsCreatedOnlyInTheRpoStateWithRpoFeatures) {
  // M1 has the right state but no RPO feature; M2, M3 and M4 have an RPO feature but states 0, 2
  // and 4. Each lacks one of the two conditions, so none is created.
  run({change("5555-111", "M1", 3, {{"F1", 2, 4}, {"F2", 1, 4}}),
       change("5555-111", "M2", 0, {{"R", 1, 2}}), change("5555-111", "M3", 2, {{"R", 1, 3}}),
       change("5555-111", "M4", 4, {{"R", 1, 3}})});
  EXPECT_EQ(installed().size(), 1u);
  EXPECT_TRUE(order_->rpoItems.empty());
  // Products not found are listed without their features.
  EXPECT_EQ(listing(), (std::vector<std::string>{
                           fit("5555-111 RPO Storage"), "", fit("5555-111 CHG Storage"), "",
                           fit("5555-111 DEL Storage"), "", fit("5555-111 X Storage"), ""}));

  // Only the listing is cleared; the order and its installed list carry on into the next run.
  order_->baseChangeListing.clear();
  // State 7 is beyond the known states, and with an RPO feature it creates the product as state 3
  // does. Once the product exists its other features apply too, so F1 gets its 2 units next to the
  // three RPO items for R.
  run({change("5555-111", "M5", 7, {{"F1", 2, 4}, {"R", 3, 3}})});
  const Product* p = installed().findBySerialNumber("M5");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->fromBaseChanges, 1);
  EXPECT_EQ(p->findFeature("F1")->quantity, 2);
  ASSERT_EQ(order_->rpoItems.size(), 3u);
  EXPECT_EQ(order_->rpoItems[0].serialNumber, "M5");
  EXPECT_EQ(order_->rpoItems[0].action, kRpoRemove);
  EXPECT_EQ(listing().size(), 4u);
}

TEST_F(BaseChangesTest, ARemovedProductStillListsItsFeaturesWithoutApplyingThem) {
  run({change("1234-567", "12345", 2, {{"F1", 3, 5}, {"F9", 1, 4}, {"R", 1, 2}})});
  EXPECT_TRUE(installed().empty());
  EXPECT_TRUE(order_->rpoItems.empty());
  EXPECT_EQ(listing(), (std::vector<std::string>{fit("1234-567 DEL Server"),
                                                 fit("   3-F1 DEL Memory"), fit("   1-F9 NEW Disk"),
                                                 fit("   1-R ADD No description"), ""}));
  // F9 would have taken number 3 had it been applied; the unmoved counter shows that listing a
  // feature uses up no number.
  EXPECT_EQ(order_->sequenceCounter, 3u);
}

TEST_F(BaseChangesTest, AReportWithoutBaseChangesChangesNothing) {
  qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
  // Registered under another report name, and meant to delete product A if it were applied by
  // mistake. The function is called directly because run() would register changes for the right
  // report.
  idatobj::setBaseChanges("out/other.ztv", {change("1234-567", "12345", 2)});
  uint32_t vxlHandle = 0;
  EXPECT_EQ(processBaseCHanges(vxlHandle, *order_, context_, installed(), [](Item&) {}), 0);
  EXPECT_EQ(idatobj::lastLoadedName(), kReport);
  // A reader is created even when there is nothing to read; TearDown checks that this path closes
  // it as well.
  EXPECT_EQ(idatobj::createCount(), 1);
  EXPECT_TRUE(listing().empty());
  EXPECT_EQ(installed().size(), 1u);
  EXPECT_EQ(productA()->findFeature("F1")->quantity, 3);
  EXPECT_EQ(order_->sequenceCounter, 3u);
  EXPECT_EQ(logText(),
            "\n====== Checking for base changes ======\n\n"
            "Looking for .dif file in out/order.ztv\n"
            "No base changes\n");
}

TEST_F(BaseChangesTest, WithLoggingOnEachStepWritesItsDebuggingLines) {
  qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
  // The first change finds its product. The second creates one, which adds the two product count
  // lines, from 1 to 2, to the log.
  run({change("1234-567", "12345", 0, {{"R", 1, 2}}), change("5555-111", "X", 3, {{"R", 1, 3}})});
  const std::string a = fit("1234-567 CHG Server");
  const std::string r = fit("   1-R ADD No description");
  const std::string x = fit("5555-111 RPO Storage");
  const std::string rx = fit("   1-R REM No description");
  EXPECT_EQ(
      logText(),
      "\n====== Checking for base changes ======\n\n"
      "Looking for .dif file in out/order.ztv\n"
      "Base changes to be processed:\n" +
          a +
          "\n\nbasechangeproduct : 1234-567\n\nstate : 0\n"
          "\nprocessFeatures for basechangeproduct : 1234-567 and installed Product : "
          "1234-567\n" +
          r + "\n\ncreateBaseChangeRPO installed product : 1234-567 basechangefeature : R\n" + x +
          "\n\nbasechangeproduct : 5555-111\n\nstate : 3\n"
          "product count b4 creating 1\nproduct count after creating 2\n"
          "\nprocessFeatures for basechangeproduct : 5555-111 and installed Product : "
          "5555-111\n" +
          rx + "\n\ncreateBaseChangeRPO installed product : 5555-111 basechangefeature : R\n");
}

TEST_F(BaseChangesTest, WithLoggingOffNothingReachesTheLog) {
  run({change("1234-567", "12345", 0, {{"R", 1, 2}})});
  // The log file is not even created, while the RPO item below shows that the work itself is done
  // as usual.
  EXPECT_FALSE(log_.hasLogFile());
  EXPECT_EQ(order_->rpoItems.size(), 1u);
}

TEST_F(BaseChangesTest, BlankBaseChangesAndBrokenQuantitiesAreLoggedAndSkipped) {
  // The two blank product changes leave no listing lines. In the third change only the last
  // feature is good, and the change after it must still be reached.
  run({change("", "1", 1), change("    ", "2", 1),
       change("1234-567", "12345", 0,
              {{"", 1, 4},
               {"  ", 1, 4},
               {"F1", -1, 4},
               {"F1", -2, 5},
               {"F9", kMaxBaseChangeQuantity + 1, 4},
               {"R", kMaxBaseChangeQuantity + 1, 2},
               {"F1", 1, 4}}),
       change("5555-111", "S", 1, {}, "")});
  // The good ones went through: one unit of F1 and the last new product.
  EXPECT_EQ(productA()->findFeature("F1")->quantity, 4);
  // A quantity out of range is refused before a line is made, unlike a quantity of 0, which does
  // make an empty line.
  EXPECT_EQ(productA()->findFeature("F9"), nullptr);
  EXPECT_TRUE(order_->rpoItems.empty());
  EXPECT_EQ(installed().size(), 2u);
  EXPECT_NE(installed().findBySerialNumber("S"), nullptr);
  // The blank features are not listed; those out of range are.
  EXPECT_EQ(listing().size(), 1u + 5u + 1u + 2u);
  const std::string log = logText();
  // The numbers in the messages count from 1 and include the skipped entries, so 1234-567 is base
  // change 3. These errors are written although the LOGGING profile was not turned on.
  for (const std::string& line : {
           std::string("ERROR: Base change 1 is skipped: its type-model is empty.\n"),
           std::string("ERROR: Base change 2 is skipped: its type-model is empty.\n"),
           std::string("ERROR: Feature 1 of base change 3 (1234-567) is skipped: its code is "
                       "empty.\n"),
           std::string("ERROR: Feature 2 of base change 3 (1234-567) is skipped: its code is "
                       "empty.\n"),
           std::string("ERROR: Quantity -1 of base change feature F1 of 1234-567 is out of "
                       "range; not applied.\n"),
           std::string("ERROR: Quantity -2 of base change feature F1 of 1234-567 is out of "
                       "range; not applied.\n"),
           std::string("ERROR: Quantity 1000001 of base change feature F9 of 1234-567 is out "
                       "of range; not applied.\n"),
           std::string("ERROR: Quantity 1000001 of base change feature R of 1234-567 is out "
                       "of range; not applied.\n"),
       }) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  // Two blank products, two blank features and four quantities out of range; an exact count shows
  // that the good entries report nothing.
  EXPECT_EQ(log_.errorCount(), 8);
}

// The reader hands out texts of any length; none is refused or cut.
TEST_F(BaseChangesTest, TextsOfAnyLengthAreTakenWhole) {
  const std::string serial(300, 's');
  const std::string related = " 12345" + std::string(5000, ' ');
  const std::string code(256, 'c');
  const std::string typeModel = "5555-111" + std::string(400, 'x');
  run({change(typeModel, serial, 1, {{code, 2, 4}}, related)});
  EXPECT_EQ(log_.errorCount(), 0);
  const Product* p = installed().findBySerialNumber(serial);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->code(), typeModel);
  // Type and model come from fixed places at the front, so the 400 x's remain in the code only.
  EXPECT_EQ(p->type, "5555");
  EXPECT_EQ(p->model, "111");
  EXPECT_EQ(p->findFeature(code)->quantity, 2);
  EXPECT_EQ(listing().size(), 3u);
  // The type-model alone is longer than a line, so the cut drops the state text and the
  // description.
  EXPECT_EQ(listing()[0], std::string(typeModel, 0, 58) + "..");
}

// RPO features with a quantity of 0 or less make no RPO item and are no
// error; they are listed like every other feature.
TEST_F(BaseChangesTest, RpoFeaturesOfNoQuantityMakeNothingAndReportNothing) {
  // Negative quantities pass silently here, whereas for feature states 4 and 5 they are logged as
  // errors.
  run({change("1234-567", "12345", 0, {{"R", -1, 2}, {"R", 0, 2}, {"R", -5, 3}, {"R", 0, 3}})});
  EXPECT_TRUE(order_->rpoItems.empty());
  EXPECT_EQ(log_.errorCount(), 0);
  EXPECT_EQ(listing(), (std::vector<std::string>{
                           fit("1234-567 CHG Server"), fit("  -1-R ADD No description"),
                           fit("   0-R ADD No description"), fit("  -5-R REM No description"),
                           fit("   0-R REM No description"), ""}));
}

// Adding nothing of a feature the product lacks still makes its (empty)
// line under the next sequence number; removing nothing takes out a line
// that holds nothing and leaves a line that holds units alone.
TEST_F(BaseChangesTest, AddingNothingOfANewFeatureMakesItsEmptyLine) {
  run({change("1234-567", "12345", 0, {{"F9", 0, 4}, {"F1", 0, 4}, {"F1", 0, 5}})});
  const Item* f9 = productA()->findFeature("F9");
  ASSERT_NE(f9, nullptr);
  EXPECT_EQ(f9->sequenceNumber(), 3u);
  EXPECT_EQ(f9->quantity, 0);
  EXPECT_EQ(f9->orderableQuantity, 0);
  EXPECT_EQ(f9->description, "Disk");
  EXPECT_EQ(priced_, (std::vector<std::string>{"F9"}));
  EXPECT_EQ(order_->sequenceCounter, 4u);
  EXPECT_EQ(productA()->findFeature("F1")->quantity, 3);
  // The own unit and the three of F1; the empty F9 line brings no unit.
  EXPECT_EQ(productA()->uniqueItems.size(), 4u);
  EXPECT_EQ(listing().size(), 5u);

  // Runs on the same order, where F9 still has its empty line. Taking 0 from 0 leaves nothing, so
  // the line goes.
  run({change("1234-567", "12345", 0, {{"F9", 0, 5}})});
  EXPECT_EQ(productA()->findFeature("F9"), nullptr);
  EXPECT_EQ(log_.errorCount(), 0);
}

// Reading an installed system applies the base changes of its report after
// the product walk, before the RPO items are given to the products.
class BaseChangesReadingTest : public ReaderTest {
 protected:
  void SetUp() override {
    // Leaves the model with an installed system only, so nothing but the installed list can
    // receive the base changes.
    model_.proposed.reset();
    model_.installed = std::make_unique<SystemModel>();
    SystemModel& inst = *model_.installed;
    inst.instances.push_back(instanceJson("i", "ZOR_Item"));
    inst.instances.push_back(
        instanceJson("i-oa", "ZOR_Order_Attributes", {{"zor_s_serial_number", "\"0077\""}}));
    inst.instances.push_back(instanceJson("ix", "ZOR_Feature"));
    // The feature entry "X-1111" is read as code X with quantity 2, and that is the line the base
    // change below adds to.
    model_.productEntry(inst, "1111-AAA", "OLD", "i", "i-oa", {featureEntry("X-1111", "ix", 2)});
    model_.productIndex = R"js({"fields": ["zor_price_flag_S", "Category", "zor_siu_state"],
        "products": {"2222-BBB": {"description": "Tape", "fields": {"zor_price_flag_S": "PRICED",
                                  "zor_siu_state": "SIU"}}}})js";
    // The base changes must be registered under exactly this name to be found by the reader.
    context_.setReportFileName("order.ztv");
  }
};

TEST_F(BaseChangesReadingTest, AnInstalledSystemTakesTheBaseChangesOfItsReport) {
  loadModel();
  idatobj::setBaseChanges("order.ztv", {change("1111-AAA", "77", 0, {{"X", 1, 4}, {"R1", 2, 2}}),
                                        change("2222-BBB", "N", 1, {}, "0077")});
  // A deletion meant for another report; the product surviving below shows that only the matching
  // report was read.
  idatobj::setBaseChanges("other.ztv", {change("1111-AAA", "77", 2)});
  read(kRoleInstalledOnly);

  EXPECT_EQ(idatobj::lastLoadedName(), "order.ztv");
  EXPECT_EQ(idatobj::openReaderCount(), 0);
  ASSERT_EQ(installed().size(), 2u);
  Product& old = *installed().findByTypeModelSerial("1111-AAA", "77");
  // Two units were read and one added, so the new unit is number 3 of sequence 2.
  EXPECT_EQ(old.findFeature("X")->quantity, 3);
  EXPECT_EQ(old.uniqueItems.back().id(), UniqueItemId(2, 3));
  // The RPO items reached the product they were made for.
  ASSERT_EQ(old.rpoCodes.size(), 1u);
  EXPECT_EQ(old.rpoCodes[0].code, "R1");
  // Two RPO items of quantity 1 each were made for R1, and the product receives them merged into
  // one code.
  EXPECT_EQ(old.rpoCodes[0].quantity, 2);
  EXPECT_EQ(old.rpoCodes[0].action, kRpoAdd);
  // The new product numbers after the installed ones and reads its price
  // flag through the system.
  const Product& tape = *installed().findBySerialNumber("N");
  EXPECT_EQ(tape.sequenceNumber(), 3u);
  EXPECT_EQ(tape.siuId(), old.siuId());
  EXPECT_EQ(tape.siuState(), kSiuStateSiu);
  EXPECT_EQ(tape.description, "Tape");
  EXPECT_EQ(tape.priceFlag, 'Y');
  // Four entries for the first change (product, two features, empty line) and two for the second,
  // so index 4 is the line of 2222-BBB.
  EXPECT_EQ(order().baseChangeListing.size(), 6u);
  EXPECT_EQ(order().baseChangeListing[4].substr(0, 9), "2222-BBB ");
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(BaseChangesReadingTest, AnInstalledSystemWithoutBaseChangesStaysAsRead) {
  // Set before the model is loaded so that the log text checked at the end gets written.
  model_.logging = true;
  loadModel();
  read(kRoleUpgradeInstalled);
  // The other installed role looks for base changes too, exactly once, and closes its reader when
  // there are none.
  EXPECT_EQ(idatobj::createCount(), 1);
  EXPECT_EQ(idatobj::openReaderCount(), 0);
  ASSERT_EQ(installed().size(), 1u);
  EXPECT_EQ(nth(installed(), 0).findFeature("X")->quantity, 2);
  EXPECT_TRUE(order().baseChangeListing.empty());
  EXPECT_TRUE(order().rpoItems.empty());
  EXPECT_NE(logText().find("Looking for .dif file in order.ztv\nNo base changes\n"),
            std::string::npos);
}

}  // namespace
}  // namespace zentrova::testing
