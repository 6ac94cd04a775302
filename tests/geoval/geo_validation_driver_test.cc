// The validation step: the queues it fills from the proposed products, and
// what it does with the validator's outcome.
#include "geoval/geo_validation_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "geoval/application_resources.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "host/trace_file.h"
#include "kd7/kd7_fill.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"
#include "osplat/osplat_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::readFile;

// A unit of a product: its sequence, unit number, action and instance type.
struct Unit {
  uint32_t sequence;
  uint32_t unit;
  // The action decides whether an upgrade queues the unit; an initial order takes units with any
  // action.
  const char* action = "";
  // Units of type "I" can be queued, those of type "S" are left out.
  const char* instanceType = "I";
  // Ties a machine upgrade to the installed product with the same number. makeProduct reads it for
  // a product's own unit and ignores it for feature units.
  uint32_t counterpart = 0;
};

// A feature line of a product.
struct Line {
  uint32_t sequence;
  const char* code;
  // The tests use distinct values other than 0, except for F11, so an entry of 0 in a queue shows
  // that it was not copied.
  uint32_t indexEntry = 0;
};

// Machine "TTTT-MMM" with sequence number 1: its own unit (1,1) first, then
// the feature units (owned by (1,1)) and the feature lines.
Product makeProduct(const std::string& code, uint8_t category, int32_t orderable, const Unit& own,
                    const std::vector<Unit>& units = {}, const std::vector<Line>& lines = {}) {
  // The code needs a four-character type, one separator and then the model: "1111-AAA" gives
  // "1111" and "AAA". Fewer than five characters would make substr(5) throw.
  Product product;
  product.setCode(code);
  product.type = code.substr(0, 4);
  product.model = code.substr(5);
  product.description = "Machine " + code;
  product.setSequenceNumber(1);
  product.setCategory(category);
  product.setSiuId("S1");
  product.orderableQuantity = orderable;
  // The same for each product, so the tests can tell that an upgrade keeps the product's entry
  // while its features get 0.
  product.indexEntry = 11;
  UniqueItem& primary = product.addUniqueItem(own.sequence, own.unit);
  primary.setUpgradeAction(own.action);
  primary.setInstanceType(own.instanceType);
  primary.setCounterpartId(own.counterpart);
  for (const Unit& u : units) {
    UniqueItem& unit = product.addUniqueItem(u.sequence, u.unit);
    // The owner is the product's own unit, so the caller has to pass {1, 1} as that unit for the
    // ownership to hold.
    unit.setOwner(UniqueItemId(1, 1));
    unit.setUpgradeAction(u.action);
    unit.setInstanceType(u.instanceType);
  }
  for (const Line& l : lines) {
    // A unit and its line are joined by the sequence number alone. A unit whose number has no line
    // here is what leads to the "no common item" debug text.
    Item& line = product.findOrAddFeature(l.code, l.sequence);
    line.description = std::string("Feature ") + l.code;
    line.indexEntry = l.indexEntry;
  }
  return product;
}

// The parts of a queued feature that differ between tests, in a form that compares and prints as a
// whole list.
struct QueuedFeatureText {
  std::string code;
  int32_t quantity;
  uint32_t entry;
  friend bool operator==(const QueuedFeatureText&, const QueuedFeatureText&) = default;
};

std::vector<QueuedFeatureText> featuresOf(const QueuedProduct& product) {
  std::vector<QueuedFeatureText> out;
  for (const QueuedFeature& f : product.features) {
    // Checked here once for all callers, which is why the description is not part of the compared
    // struct.
    EXPECT_EQ(f.description, "Feature " + f.featureCode);
    out.push_back({f.featureCode, f.quantity, f.indexEntry});
  }
  return out;
}

// GoogleTest finds this by its name and argument type, so a failed comparison shows "F5 x2 @55"
// instead of raw bytes.
void PrintTo(const QueuedFeatureText& f, std::ostream* out) {
  *out << f.code << " x" << f.quantity << " @" << f.entry;
}

// A driver whose validator outcome a test sets directly.
class TestDriver : public GeoValidationDriver {
 public:
  using GeoValidationDriver::GeoValidationDriver;
  // Fills the members that applyResult reads, so a result code can be tested without running the
  // validator. An empty list gets an empty title.
  void setOutcome(const std::string& report, const std::vector<std::string>& invalid,
                  const std::vector<std::string>& withdrawn) {
    reportText_ = report;
    invalidItemsSection_.lines = invalid;
    invalidItemsSection_.title = invalid.empty() ? "" : "invalid";
    withdrawnSection_.lines = withdrawn;
    withdrawnSection_.title = withdrawn.empty() ? "" : "withdrawn";
  }
};

// A generator's log and context (report "out/order.ztv", the language
// library loaded) and an order, in a fresh current folder.
class GeoValidationDriverTest : public ::testing::Test {
 protected:
  GeoValidationDriverTest() {
    resetStandIns();
    // Log, message and validation files go into this folder, so it has to exist before a Run is
    // built.
    std::filesystem::create_directory("out");
  }
  ~GeoValidationDriverTest() override { resetStandIns(); }
  // These modules keep process-wide state. It is cleared before a test, so nothing is carried in,
  // and again after it, so nothing is carried on.
  static void resetStandIns() {
    resetApplicationResourcesForTesting();
    traceResetForTesting();
    kd7::reset();
    osplat::reset();
    qtrfuncs::reset();
  }

  struct Run {
    Run(int32_t processType, bool logging) : context(&log) {
      // The GeoVal debug lines depend on this profile entry; without it an ordinary fill does not
      // even create the log file.
      if (logging)
        qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
      // The validation file takes its path from this name, with .val as its ending, while the log
      // and message files follow the base name set next. A test can therefore move one without the
      // others.
      context.setReportFileName("out/order.ztv");
      log.setBaseName("out/order");
      context.loadLanguageLibrary("EN_US");
      context.setProcessType(processType);
      // The message for result code 1 quotes this date as the CRAD.
      order.setOrderDate("20250901");
    }
    // Must stay above the context, which is built with a pointer to it: members are built in this
    // order and destroyed in reverse.
    GeneratorLog log;
    GeneratorContext context;
    OrderInformation order;
  };

  testing::TempDir dir_;
};

TEST_F(GeoValidationDriverTest, InitialOrderQueuesOrderedProductsAndRunsOfFeatureUnits) {
  Run run(kProcessInitialOrder, true);
  ProductList& proposed = run.order.proposedProducts();
  // Units 5.1 and 5.2 stand together and give F5 twice. Unit 7.1 ends that run, so 5.3 starts a
  // second F5 with quantity 1. Unit 9.1 has type "S" and is skipped, 8.1 has no line, and 6.1
  // counts in spite of its action "D".
  proposed.addProduct(
      makeProduct("1111-AAA", kCategoryOther, 2, {1, 1},
                  {{5, 1}, {5, 2}, {7, 1}, {5, 3}, {9, 1, "", "S"}, {8, 1}, {6, 1, "D"}},
                  {{5, "F5", 55}, {6, "F6", 66}, {7, "F7", 77}, {9, "F9", 99}}));
  // Not ordered: neither it nor its features are queued.
  proposed.addProduct(
      makeProduct("2222-BBB", kCategorySoftware, 0, {1, 1}, {{5, 1}}, {{5, "F5", 55}}));
  // Added before the software product 4444-DDD but expected after it: the queue comes out as
  // hardware, software, services, not in the order of adding.
  proposed.addProduct(makeProduct("3333-CCC", kCategoryServices, 1, {1, 1}));
  proposed.addProduct(makeProduct("4444-DDD", kCategorySoftware, 3, {1, 1}));
  TestDriver driver(run.context, run.order);
  driver.fillQueues();
  EXPECT_TRUE(driver.upgradesQueue().empty());
  const ProductsQueue& queue = driver.productsQueue();
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[0].key(), "1111-AAA");
  EXPECT_EQ(queue[0].description, "Machine 1111-AAA");
  EXPECT_EQ(queue[0].quantity, 2);
  EXPECT_EQ(queue[0].productKind, kKindHardware);
  EXPECT_EQ(queue[0].indexEntry, 11u);
  // Every orderable unit counts, whatever its action; units of one feature
  // apart in the list give two features; sequence 8 has no feature line.
  EXPECT_EQ(featuresOf(queue[0]), (std::vector<QueuedFeatureText>{
                                      {"F5", 2, 55}, {"F7", 1, 77}, {"F5", 1, 55}, {"F6", 1, 66}}));
  EXPECT_EQ(queue[1].key(), "4444-DDD");
  EXPECT_EQ(queue[1].productKind, kKindSoftware);
  EXPECT_EQ(queue[2].key(), "3333-CCC");
  EXPECT_EQ(queue[2].productKind, kKindServices);
  EXPECT_TRUE(queue[2].features.empty());
  run.log.logStream().flush();
  // The product line is written before the quantity is looked at, so 2222-BBB appears here
  // although it is not queued. The skipped unit of type "S" leaves no line.
  EXPECT_EQ(readFile("out/order.log"),
            "GeoVal: Initial product 1111-AAA\n"
            "GeoVal: Initial feature F5\n"
            "GeoVal: Initial feature F7\n"
            "GeoVal: Initial feature F5\n"
            "GeoVal: Product has no common item with sequence id '8'\n"
            "GeoVal: Initial feature F6\n"
            "GeoVal: Initial product 2222-BBB\n"
            "GeoVal: Initial product 4444-DDD\n"
            "GeoVal: Initial product 3333-CCC\n");
  // A unit without a feature line is a matter for the debug log alone and must not count as a
  // note, error or message of the order.
  EXPECT_EQ(run.log.noteCount() + run.log.errorCount() + run.log.messageCount(), 0);
}

TEST_F(GeoValidationDriverTest, DebugLinesNeedLogging) {
  Run run(kProcessInitialOrder, false);
  // Both the product and the unit without a line would write debug text if logging were on, so a
  // missing log file shows that both are silent.
  run.order.proposedProducts().addProduct(
      makeProduct("1111-AAA", kCategoryOther, 1, {1, 1}, {{8, 1}}));
  TestDriver driver(run.context, run.order);
  driver.fillQueues();
  EXPECT_EQ(driver.productsQueue().size(), 1u);
  EXPECT_FALSE(fileExists("out/order.log"));
}

// An upgrade queues the products whose own unit is orderable and added ("A"),
// feature-upgraded ("F") or machine-upgraded ("M"), with the feature units it
// adds ("A", "CN", "ET"), their entries left to the validator.
TEST_F(GeoValidationDriverTest, UpgradeQueuesAddedAndUpgradedProducts) {
  Run run(kProcessUpgrade, true);
  // The counterpart number 500 is what 3333-MMM refers to below.
  Product installed = makeProduct("9999-III", kCategoryOther, 1, {1, 1, "M", "I", 500});
  run.order.installedProducts().addProduct(installed);
  ProductList& proposed = run.order.proposedProducts();
  const std::vector<Line> lines = {{2, "F2", 22},   {3, "F3", 33}, {4, "F4", 44},  {5, "F5", 55},
                                   {6, "F6", 66},   {7, "F7", 77}, {8, "F8", 88},  {9, "F9", 99},
                                   {10, "F10", 10}, {11, "F11"},   {12, "F12", 12}};
  // Units 2, 3 and 4 carry the accepted actions; 5 to 11 carry others and drop out, as does 2.2
  // with type "S". Of the three units of feature 12 the middle one is dropped, yet the outer two
  // still form one entry with quantity 2: a dropped unit does not end a run.
  proposed.addProduct(makeProduct("1111-AAA", kCategoryOther, 1, {1, 1, "A"},
                                  {{2, 1, "A"},
                                   {3, 1, "CN"},
                                   {4, 1, "ET"},
                                   {5, 1, "N"},
                                   {6, 1, "M"},
                                   {7, 1, "D"},
                                   {8, 1, "EF"},
                                   {9, 1, "CO"},
                                   {10, 1, "U"},
                                   {11, 1, ""},
                                   {2, 2, "A", "S"},
                                   {12, 1, "A"},
                                   {12, 2, "N"},
                                   {12, 3, "A"}},
                                  lines));
  // A feature upgrade starts from the machine itself, so the expected from key is the product's
  // own key.
  proposed.addProduct(
      makeProduct("2222-FFF", kCategorySoftware, 1, {1, 1, "F"}, {{2, 1, "ET"}}, {{2, "F2", 22}}));
  proposed.addProduct(makeProduct("3333-MMM", kCategoryServices, 2, {1, 1, "M", "I", 500}));
  // The reader pairs every "M" product; one that is not queues empty from
  // texts, so its path is found nowhere and passes.
  proposed.addProduct(makeProduct("4444-MMM", kCategoryOther, 1, {1, 1, "M", "I", 600}));
  // "CN" lets a feature unit be queued but not a product. Where the product drops out, its feature
  // with action "A" goes with it.
  for (const char* action : {"N", "D", "", "EF", "CN"})
    proposed.addProduct(
        makeProduct("5555-NNN", kCategoryOther, 1, {1, 1, action}, {{2, 1, "A"}}, {{2, "F2", 22}}));
  // The action alone would queue this product; the type "S" of its own unit keeps it out.
  proposed.addProduct(makeProduct("6666-SSS", kCategoryOther, 1, {1, 1, "A", "S"}));
  TestDriver driver(run.context, run.order);
  driver.fillQueues();
  EXPECT_TRUE(driver.productsQueue().empty());
  const UpgradesQueue& queue = driver.upgradesQueue();
  struct Expected {
    // The from key joins type and model with a dash, so two empty texts read as "-". The kind is 0
    // for an added product, 1 for a feature upgrade and 2 for a machine upgrade.
    const char* key;
    uint8_t upgradeKind;
    const char* fromKey;
    uint8_t productKind;
    std::vector<QueuedFeatureText> features;
  } expected[] = {
      {"1111-AAA",
       0,
       "-",
       kKindHardware,
       {{"F2", 1, 0}, {"F3", 1, 0}, {"F4", 1, 0}, {"F12", 2, 0}}},
      {"4444-MMM", 2, "-", kKindHardware, {}},
      {"2222-FFF", 1, "2222-FFF", kKindSoftware, {{"F2", 1, 0}}},
      {"3333-MMM", 2, "9999-III", kKindServices, {}},
  };
  // Has to stop the test on a difference, as the loop uses the queue's index on the array.
  ASSERT_EQ(queue.size(), std::size(expected));
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(queue[i].key(), e.key) << i;
    EXPECT_EQ(queue[i].upgradeKind, e.upgradeKind) << e.key;
    EXPECT_EQ(queue[i].fromKey(), e.fromKey) << e.key;
    EXPECT_EQ(queue[i].productKind, e.productKind) << e.key;
    EXPECT_EQ(queue[i].indexEntry, 11u) << e.key;
    EXPECT_EQ(featuresOf(queue[i]), e.features) << e.key;
  }
  run.log.logStream().flush();
  // The product without a counterpart is noted right after its own line and stays in the queue.
  // Dropped products and units leave no line at all, unlike the unordered product of an initial
  // order.
  EXPECT_EQ(readFile("out/order.log"),
            "GeoVal: Upgrade product 1111-AAA\n"
            "GeoVal: Upgrade feature F2\n"
            "GeoVal: Upgrade feature F3\n"
            "GeoVal: Upgrade feature F4\n"
            "GeoVal: Upgrade feature F12\n"
            "GeoVal: Upgrade product 4444-MMM\n"
            "GeoVal: Machine upgrade without an installed product 4444-MMM\n"
            "GeoVal: Upgrade product 2222-FFF\n"
            "GeoVal: Upgrade feature F2\n"
            "GeoVal: Upgrade product 3333-MMM\n");
}

// What each result code of the validator brings into the generation.
TEST_F(GeoValidationDriverTest, ResultCodesActOnTheOrderFilesAndBits) {
  // Compared word for word, so it has to follow the text for the language loaded in Run.
  const std::string lockText =
      "Order locked: the validation found items that cannot be "
      "ordered for the requested arrival date.";
  struct Case {
    uint8_t code;
    const char* lockStatus;
    // Bits 0x8 for invalid items and 0x4 for withdrawn ones replace each other: code 3 turns 0x4
    // into 0x8, and code 4 does the reverse. Codes 0 to 2 leave the bits as they were.
    int32_t bitsBefore;
    int32_t bitsAfter;
    // Status "Y" is stored as '1', "P" as '2' and an empty one as a blank. Code 3 sets '2' on an
    // unlocked order but leaves an existing lock as it is.
    char flagAfter;
    // The text is added when code 3 itself locks the order, not when a lock was there already. The
    // invalid items are taken with code 3, and the validation file is written with codes 3 and 4.
    bool lockTextAdded, invalidTaken, valFile;
    std::string message;
  } cases[] = {
      {0, "", 0x200, 0x200, ' ', false, false, false, ""},
      {1, "", 0x8, 0x8, ' ', false, false, false, "GeoValidator signals invalid CRAD 20250901\n"},
      {2, "", 0x4, 0x4, ' ', false, false, false, "GeoValidator signals an 'Internal Error'\n"},
      {3, "", 0x4, 0x8, '2', true, true, true, ""},
      {3, "Y", 0x0, 0x8, '1', false, true, true, ""},
      {3, "P", 0x0, 0x8, '2', false, true, true, ""},
      {4, "", 0x8, 0x4, ' ', false, false, true, ""},
      {4, "P", 0x0, 0x4, '2', false, false, true, ""},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.code) + " '" + c.lockStatus + "'";
    // The cases share one folder, so a file left by an earlier case would pass for output of this
    // one. The log is not removed, so the comparison at the end also needs each run to start it
    // anew.
    std::filesystem::remove("out/order.val");
    std::filesystem::remove("out/order.msg");
    Run run(kProcessInitialOrder, false);
    run.context.setBits(c.bitsBefore);
    run.order.setLockingFlagFromStatus(c.lockStatus);
    run.order.setComments("Earlier comment");
    // Old lines show that the section is replaced and not added to, even by the empty one of code
    // 0.
    run.order.withdrawnProducts.lines = {"stale"};
    TestDriver driver(run.context, run.order);
    const std::vector<std::string> withdrawn =
        c.code == 0 ? std::vector<std::string>{} : std::vector<std::string>{"w1", "w2"};
    // Invalid items are offered with every code, so an empty list in the order means that
    // applyResult left them out.
    driver.setOutcome("report text\n", {"i1", "i2"}, withdrawn);
    driver.applyResult(c.code);
    EXPECT_EQ(run.context.resultBits(), c.bitsAfter) << label;
    EXPECT_EQ(run.order.storedLockingFlag(), c.flagAfter) << label;
    EXPECT_EQ(run.order.comments,
              c.lockTextAdded ? "Earlier comment\n" + lockText + "\n" : "Earlier comment")
        << label;
    const std::vector<std::string> invalid = {"i1", "i2"};
    EXPECT_EQ(run.order.invalidItems.lines, c.invalidTaken ? invalid : std::vector<std::string>())
        << label;
    EXPECT_EQ(run.order.invalidItems.title, c.invalidTaken ? "invalid" : "") << label;
    // Every code takes the withdrawn section, an empty one too.
    EXPECT_EQ(run.order.withdrawnProducts.lines, withdrawn) << label;
    EXPECT_EQ(readFile("out/order.val"), c.valFile ? "report text\n\n" : "") << label;
    // readFile gives empty text for a missing file too, so existence needs a check of its own.
    EXPECT_EQ(fileExists("out/order.val"), c.valFile) << label;
    EXPECT_EQ(readFile("out/order.msg"), c.message) << label;
    // One report has three effects: a line in the message file, the same line after "ERROR: " in
    // the log, and one more on both counters.
    EXPECT_EQ(run.log.messageCount(), c.message.empty() ? 0 : 1) << label;
    EXPECT_EQ(run.log.errorCount(), c.message.empty() ? 0 : 1) << label;
    if (!c.message.empty()) {
      EXPECT_EQ(readFile("out/order.log"), "ERROR: " + c.message) << label;
    }
  }
}

TEST_F(GeoValidationDriverTest, ValidationFileIsReplacedOrItsFailureLogged) {
  {
    // Longer than the new text, so that writing over it without cutting the file would leave a
    // visible tail.
    testing::writeFile("out/order.val", "an earlier and much longer validation file\n\n\n");
    Run run(kProcessInitialOrder, false);
    TestDriver driver(run.context, run.order);
    driver.setOutcome("new\n", {}, {});
    EXPECT_EQ(driver.valFileName(), "out/order.val");
    driver.applyResult(kValidationWithdrawnOnly);
    // The driver adds one line end of its own after the report text.
    EXPECT_EQ(readFile("out/order.val"), "new\n\n");
    EXPECT_EQ(run.log.errorCount(), 0);
  }
  // A folder that does not exist: the outcome stands, the failure is an
  // error line.
  Run run(kProcessInitialOrder, false);
  // Moves the validation file alone; the log keeps its base name, so the failure can still be
  // written to out/order.log.
  run.context.setReportFileName("gone/order.ztv");
  TestDriver driver(run.context, run.order);
  driver.setOutcome("new\n", {"i1"}, {});
  driver.applyResult(kValidationInvalidItems);
  // The failed write must not hold back the result bit or the list of invalid items, which the
  // order needs whether or not the file exists.
  EXPECT_EQ(run.context.resultBits(), kResultInvalidItems);
  EXPECT_EQ(run.order.invalidItems.lines, std::vector<std::string>{"i1"});
  EXPECT_FALSE(fileExists("gone/order.val"));
  EXPECT_EQ(run.log.errorCount(), 1);
  // Unlike the messages for codes 1 and 2, this failure goes to the log alone and not to the
  // message file.
  EXPECT_EQ(run.log.messageCount(), 0);
  EXPECT_EQ(readFile("out/order.log"),
            "ERROR: Unable to write the validation file gone/order.val\n");
}

}  // namespace
}  // namespace zentrova
