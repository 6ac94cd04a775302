// The checks of an upgrade: added products, upgrade paths and the features
// an upgrade orders.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "geoval/application_resources.h"
#include "geoval/date_rules.h"
#include "geoval/geo_validator.h"
#include "geoval/invalid_item.h"
#include "geoval/trace_masking.h"
#include "geoval/validation_report_writer.h"
#include "host/trace_file.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "osplat/osplat_fill.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// Drives validateUpgrades() of a real validator against an index, message library and regional
// settings that each test fills in itself. A test adds products to the index, may write an
// override file, prepares a TestValidator, pushes upgrades onto its queue and runs the check. It
// then compares the result code, the report text, the two report sections and, in some tests, the
// whole trace. The index, library and trace are state shared by the process, so the fixture resets
// them around each test. Products and any override file must be in place before the validator is
// prepared and run.
constexpr uint32_t kBase = 11;
constexpr int32_t kToday = 20250601;
constexpr int32_t kCrad = 20250701;

// Values for QueuedUpgrade::upgradeKind. An added product is checked by its own dates, while the
// two upgrade kinds are checked by the path from the old product to the new one; a feature upgrade
// has the same product at both ends.
enum : uint8_t { kAdded = 0, kFeatureUpgrade = 1, kMachineUpgrade = 2 };

// A validator whose run state is set directly: the index of kBase open,
// Today, the CRAD and an optional override file.
class TestValidator : public GeoValidator {
 public:
  // The name must match the library that resetStandIns() defines, as the report's texts come from
  // there.
  TestValidator() : GeoValidator("KD7TEST") {}
  // Separate from the constructor because ASSERT_TRUE returns from its function on failure, which
  // needs a function returning void.
  void prepareForTest(const std::string& overrideFile = "") {
    ASSERT_TRUE(index_.open(kBase));
    // Fixed dates keep the outcomes and the entry line of the trace the same on whatever day the
    // test runs.
    today_ = kToday;
    crad_ = kCrad;
    // Without a file no overrides are loaded, so the dates come from the index alone.
    if (!overrideFile.empty())
      overrides_.load(overrideFile);
  }
  // Stands for the result of an earlier step of the same run, so that a test can see whether
  // validateUpgrades() lowers it.
  void setResultCode(uint8_t code) { resultCode_ = code; }
};

class UpgradeValidationTest : public ::testing::Test {
 protected:
  UpgradeValidationTest() { resetStandIns(); }
  ~UpgradeValidationTest() override { resetStandIns(); }

  // Static and free of fixture state, so a test that loops over cases can also call it between
  // them. Reset on construction clears what earlier tests left; reset on destruction keeps this
  // test's products and settings from later ones.
  static void resetStandIns() {
    resetApplicationResourcesForTesting();
    traceResetForTesting();
    ivxl::reset();
    kd7::reset();
    osplat::reset();
    std::map<uint32_t, std::string> texts;
    // Each text is its own number, so 123 reads "T123" and an expected text shows which message
    // was chosen. No number from 85 to 136 is the beginning of another (100 to 136 begin with 10
    // to 13), so a search for "T89" or "T92" cannot hit a longer number.
    for (uint32_t n = 85; n <= 136; ++n)
      texts[n] = "T" + std::to_string(n);
    kd7::defineLibrary("KD7TEST", texts);
    // Pinned so that dates in the report do not follow the settings of the machine running the
    // test.
    osplat::pinRegionalSetting("sShortDate", "d.M.yyyy");
    osplat::pinRegionalSetting("sDate", ".");
    ivxl::setToday(kBase, kToday);
    // trace() compares the whole file, so lines written before this reset must be gone.
    std::filesystem::remove("allog.log");
  }

  // Returns the index entry of the new product, which a test can pass to queued(). Feature
  // descriptions end in "feature" here but in "queued" there, so the expected "F1 queued" shows
  // that the listed text comes from the queue and not from the index.
  static uint32_t addProduct(const std::string& key, ivxl::Dates dates,
                             std::vector<std::pair<std::string, ivxl::Dates>> features = {},
                             std::vector<ivxl::Conversion> conversions = {}) {
    ivxl::Product product;
    product.key = key;
    product.dates.dates = dates;
    for (auto& [code, featureDates] : features)
      product.features.push_back({code, code + " feature", {}, {featureDates, {}}});
    product.conversions = conversions;
    return ivxl::addProduct(kBase, product);
  }
  // Builds a queue element from keys of the form type-model, split at the first dash: "2222-BBB"
  // gives type "2222" and model "BBB". The key must hold a dash; without one, both parts would be
  // the whole key.
  static QueuedUpgrade queued(const std::string& key, uint8_t upgradeKind, const std::string& from,
                              std::vector<std::string> features = {}, uint8_t kind = kKindHardware,
                              uint32_t entry = 0) {
    QueuedUpgrade upgrade;
    upgrade.machineType = key.substr(0, key.find('-'));
    upgrade.model = key.substr(key.find('-') + 1);
    upgrade.description = key + " product";
    upgrade.quantity = 1;
    upgrade.productKind = kind;
    upgrade.indexEntry = entry;
    // An added product replaces nothing, so its from fields keep their defaults.
    if (!from.empty()) {
      upgrade.fromType = from.substr(0, from.find('-'));
      upgrade.fromModel = from.substr(from.find('-') + 1);
    }
    upgrade.upgradeKind = upgradeKind;
    for (const std::string& code : features)
      upgrade.addFeature(code, 0, 1, code + " queued");
    return upgrade;
  }
  // Drops the prefix with its changing number as well as elapsed times, so "[geoval2(17)]: text"
  // is compared as "text".
  static std::string trace() {
    return testing::maskTrace(testing::readFile("allog.log"), "geoval2", true);
  }
  static bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  // As a member it is constructed before the fixture's constructor body and destroyed after the
  // destructor body, so both resets run while it exists.
  testing::TempDir dir_;
};

const ivxl::Dates kValid = {20200101, 20200101, 0, 0};
// Withdrawn after kToday (20250601) but before kCrad (20250701). It fails because the arrival date
// is what counts, not today.
const ivxl::Dates kWithdrawn = {20200101, 20200101, 20250630, 0};
// Announced long ago but available a month after kCrad, so the failure is the availability and not
// the announcement.
const ivxl::Dates kNotYetAvailable = {20200101, 20250801, 0, 0};
// An announcement date of 0 means not announced, and the trace then reports 0 as the failed date.
const ivxl::Dates kNotAnnounced = {0, 0, 0, 0};

// Unlike the products of an initial order, the features of an added product
// are dated and listed also when the product itself fails.
TEST_F(UpgradeValidationTest, AddedProductAndItsFeaturesAreListedEvenWhenTheProductFails) {
  // Two different failures: the product alone would give "withdrawn only", and the unannounced F1
  // raises the result to invalid items. Both count in the '2' of the last trace line, while the
  // withdrawn report counts 1.
  addProduct("2222-BBB", kWithdrawn, {{"F1", kNotAnnounced}, {"F2", kValid}});
  TestValidator validator;
  validator.prepareForTest();
  validator.upgradesQueue().push_back(queued("2222-BBB", kAdded, "", {"F1", "F2"}));
  validator.validateUpgrades();
  EXPECT_EQ(validator.resultCode(), kValidationInvalidItems);
  EXPECT_EQ(trace(),
            "GeoValidator::validateUpgrades() Entry. Today: 20250601. CRAD: 20250701 with 1 "
            "elements in the Upgrades Queue.\n"
            "New Order Product '2222-BBB' failed VXL validation: 'withdrawn' failed date: "
            "20250630.\n"
            "Product Feature '2222-BBB-F1' failed validation: 'not announced' failed date: 0.\n"
            "Product Feature '2222-BBB-F2' passed validation.\n"
            "creating w/d report for 1 Upgrade items.\n"
            "validateUpgrades() returning after finding '2' invalid items.\n");
  // The feature is invalid; the withdrawn hardware product is summarised.
  const std::vector<std::string> section = {repeatText("-", 60), "T123",
                                            itemLine("2222-BBB-F1", "F1 queued", "T100"),
                                            repeatText("-", 60)};
  EXPECT_EQ(validator.invalidItemsSection().lines, section);
  const std::string& report = validator.reportText();
  // The invalid table writes product and feature as one key, whereas the withdrawn table has a
  // separate feature column, so the two searches tell the tables apart.
  EXPECT_TRUE(contains(report, "| 2222-BBB-F1 ")) << report;
  EXPECT_TRUE(contains(report, "T130")) << report;
  EXPECT_TRUE(contains(report, "| 2222-BBB | ")) << report;
  // Only the product's copy is in the withdrawn list.
  const NamedTextList& withdrawn = validator.withdrawnSection();
  // Fatal, because the next line reads row 6. The eight lines are those of a table with a single
  // entry, whose row stands just before the closing border.
  ASSERT_EQ(withdrawn.size(), 8u);
  // The first 34 characters reach into the description. The feature cell is blank because the
  // entry is the product itself.
  EXPECT_EQ(withdrawn.lines[6].substr(0, 34), "| 2222-BBB |         | 2222-BBB pr");
}

// Where a failing upgrade path 1111-AAA->2222-BBB shows, by its status and
// product kind. The path's dates come from the override file or from the
// index's conversion; the proposed product's feature is dated either way.
TEST_F(UpgradeValidationTest, UpgradePathOutcomes) {
  struct Case {
    const char* what;
    const char* overrideLine;  // "" for none
    std::vector<ivxl::Conversion> conversions;
    uint8_t kind;
    uint8_t result;
    const char* reportTitle;  // "" for an empty report text
    // Independent of the report title: a withdrawn services path leaves the report text empty and
    // still has its withdrawn copy.
    bool inSection, withdrawnCopy;
  };
  // T89 and T88 head the invalid paths of hardware and software, T128 and T127 the withdrawn ones.
  // In the last three cases failing dates exist but must not apply: an override replaces the
  // index's dates entirely, so the withdrawal of 20250630 is not kept; a path has a direction; and
  // a conversion counts for its own target product.
  const std::vector<Case> cases = {
      {"not yet available by override, hardware",
       "1111-AAA->2222-BBB A20200101 V20990101",
       {},
       kKindHardware,
       kValidationInvalidItems,
       "T89",
       true,
       false},
      {"not yet available, software",
       "",
       {{"2222-BBB", {kNotYetAvailable, {}}}},
       kKindSoftware,
       kValidationInvalidItems,
       "T88",
       true,
       false},
      {"withdrawn, hardware",
       "",
       {{"2222-BBB", {kWithdrawn, {}}}},
       kKindHardware,
       kValidationWithdrawnOnly,
       "T128",
       false,
       true},
      {"withdrawn, software",
       "",
       {{"2222-BBB", {kWithdrawn, {}}}},
       kKindSoftware,
       kValidationWithdrawnOnly,
       "T127",
       false,
       true},
      // Services paths are shown in no table; only the withdrawn copy remains.
      {"not yet available, services",
       "",
       {{"2222-BBB", {kNotYetAvailable, {}}}},
       kKindServices,
       kValidationNothingListed,
       "",
       false,
       false},
      {"withdrawn, services",
       "",
       {{"2222-BBB", {kWithdrawn, {}}}},
       kKindServices,
       kValidationNothingListed,
       "",
       false,
       true},
      {"override wins over the index",
       "1111-AAA->2222-BBB A20200101 V20200101",
       {{"2222-BBB", {kWithdrawn, {}}}},
       kKindHardware,
       kValidationNothingListed,
       "",
       false,
       false},
      {"override of the other direction",
       "2222-BBB->1111-AAA A20200101 V20990101",
       {},
       kKindHardware,
       kValidationNothingListed,
       "",
       false,
       false},
      {"conversion to another product",
       "",
       {{"3333-CCC", {kNotYetAvailable, {}}}},
       kKindHardware,
       kValidationNothingListed,
       "",
       false,
       false},
  };
  for (const Case& c : cases) {
    // Each case adds the same two products again, so the conversions of the case before must be
    // gone first.
    resetStandIns();
    // Written for cases without an override too, as a blank line, so that no earlier case's line
    // stays in force.
    testing::writeFile("ztvval.tst", std::string(c.overrideLine) + "\n");
    // A conversion belongs to the product being left, hence 1111-AAA and not the proposed
    // 2222-BBB.
    addProduct("1111-AAA", kValid, {}, c.conversions);
    addProduct("2222-BBB", kValid, {{"F1", kValid}});
    TestValidator validator;
    validator.prepareForTest("ztvval.tst");
    validator.upgradesQueue().push_back(
        queued("2222-BBB", kMachineUpgrade, "1111-AAA", {"F1"}, c.kind));
    validator.validateUpgrades();
    EXPECT_EQ(validator.resultCode(), c.result) << c.what;
    const std::string& report = validator.reportText();
    // An empty title needs its own comparison, since a search for "" succeeds in any report.
    if (*c.reportTitle == '\0')
      EXPECT_EQ(report, "") << c.what;
    else
      EXPECT_TRUE(contains(report, c.reportTitle)) << c.what << "\n" << report;
    if (c.inSection) {
      // The line carries the proposed product's description and status T102, the same for hardware
      // and software.
      const std::vector<std::string> section = {
          repeatText("-", 60), "T125", pathLine("1111-AAA", "2222-BBB", "2222-BBB product", "T102"),
          repeatText("-", 60)};
      EXPECT_EQ(validator.invalidItemsSection().lines, section) << c.what;
    } else {
      EXPECT_TRUE(validator.invalidItemsSection().empty()) << c.what;
    }
    EXPECT_EQ(!validator.withdrawnSection().empty(), c.withdrawnCopy) << c.what;
    if (c.withdrawnCopy) {
      // Keyed by the proposed product, without a feature code.
      EXPECT_EQ(validator.withdrawnSection().lines[6].substr(0, 23), "| 2222-BBB |         | ")
          << c.what;
    }
    // The feature is checked whatever became of the path, so this line is expected in every case.
    EXPECT_TRUE(contains(trace(), "Product Feature '2222-BBB-F1' passed validation.\n")) << c.what;
  }
}

// What the index does not know is traced but is not a failure: unknown paths, products and
// features leave the count at 0. 1111-AAA is never added, so no conversion to 2222-BBB can exist.
TEST_F(UpgradeValidationTest, PathsKnownNowhereNoEntriesAndOtherKinds) {
  const uint32_t other = addProduct("3333-CCC", kValid, {{"F1", kNotYetAvailable}});
  addProduct("2222-BBB", kValid, {{"F1", kValid}});
  TestValidator validator;
  validator.prepareForTest();
  // A path known nowhere passes; the queued entry of a path's product is not
  // used (3333-CCC's F1 would fail).
  validator.upgradesQueue().push_back(
      queued("2222-BBB", kMachineUpgrade, "1111-AAA", {"F1", "F9"}, kKindHardware, other));
  // A feature upgrade checks the path of the product to itself.
  validator.upgradesQueue().push_back(queued("2222-BBB", kFeatureUpgrade, "2222-BBB", {}));
  // Proposed products that the index does not know.
  validator.upgradesQueue().push_back(queued("4444-DDD", kMachineUpgrade, "1111-AAA", {"F1"}));
  // F1 of this unknown product gets no trace line, as features are not looked up once their
  // product has no entry.
  validator.upgradesQueue().push_back(queued("4444-DDD", kAdded, "", {"F1"}));
  // No such upgrade kind.
  validator.upgradesQueue().push_back(queued("2222-BBB", 3, "1111-AAA", {"F1"}));
  validator.validateUpgrades();
  EXPECT_EQ(validator.resultCode(), kValidationNothingListed);
  EXPECT_EQ(validator.reportText(), "");
  // Five elements are counted on entry, but the last one, of kind 3, leaves no line of its own.
  EXPECT_EQ(trace(),
            "GeoValidator::validateUpgrades() Entry. Today: 20250601. CRAD: 20250701 with 5 "
            "elements in the Upgrades Queue.\n"
            "Conversion path '1111-AAA->2222-BBB' has no VXL Entry.\n"
            "Upgrade path '1111-AAA->2222-BBB' itself passed VXL validation.\n"
            "Product Feature '2222-BBB-F1' passed validation.\n"
            "Product Feature '2222-BBB-F9' didn't have  a ivxl entry.\n"
            "Conversion path '2222-BBB->2222-BBB' has no VXL Entry.\n"
            "Upgrade path '2222-BBB->2222-BBB' itself passed VXL validation.\n"
            "Conversion path '1111-AAA->4444-DDD' has no VXL Entry.\n"
            "Upgrade path '1111-AAA->4444-DDD' itself passed VXL validation.\n"
            "Proposed Product '4444-DDD' has no VXL Entry.\n"
            "New Order Product '4444-DDD' has no VXL Entry.\n"
            "validateUpgrades() returning after finding '0' invalid items.\n");
}

// A failing path and a failing feature of the same upgrade: the path among the
// invalid paths, the feature among the invalid items (which come first).
TEST_F(UpgradeValidationTest, FailingPathAndFailingFeatureAreListedApart) {
  // The path gets its dates from this file alone, as 1111-AAA is not in the index.
  testing::writeFile("ztvval.tst", "1111-AAA->2222-BBB A20200101 V20990101\n");
  addProduct("2222-BBB", kValid, {{"F1", kNotYetAvailable}});
  TestValidator validator;
  validator.prepareForTest("ztvval.tst");
  validator.upgradesQueue().push_back(queued("2222-BBB", kMachineUpgrade, "1111-AAA", {"F1"}));
  validator.validateUpgrades();
  EXPECT_EQ(validator.resultCode(), kValidationInvalidItems);
  // Each group brings its own pair of dashed lines, so two of them meet in the middle and the
  // section has eight lines.
  const std::vector<std::string> section = {
      repeatText("-", 60),
      "T123",
      itemLine("2222-BBB-F1", "F1 queued", "T102"),
      repeatText("-", 60),
      repeatText("-", 60),
      "T125",
      pathLine("1111-AAA", "2222-BBB", "2222-BBB product", "T102"),
      repeatText("-", 60)};
  EXPECT_EQ(validator.invalidItemsSection().lines, section);
  const std::string& report = validator.reportText();
  // T92 heads the invalid items and T89 the hardware paths, so the report keeps the order of the
  // section.
  EXPECT_LT(report.find("T92"), report.find("T89")) << report;
}

// The path from 2222-BBB to itself is known nowhere and passes, which leaves F1 as the one
// failure.
TEST_F(UpgradeValidationTest, OnlyFailingFeaturesGiveNoPathTable) {
  addProduct("2222-BBB", kValid, {{"F1", kNotYetAvailable}});
  TestValidator validator;
  validator.prepareForTest();
  validator.upgradesQueue().push_back(queued("2222-BBB", kFeatureUpgrade, "2222-BBB", {"F1"}));
  validator.validateUpgrades();
  EXPECT_EQ(validator.resultCode(), kValidationInvalidItems);
  EXPECT_TRUE(contains(validator.reportText(), "T92"));
  EXPECT_FALSE(contains(validator.reportText(), "T89"));
  EXPECT_FALSE(contains(validator.reportText(), "T88"));
  // One group of four lines: dashes, title, the line of F1 and dashes. A path group would make it
  // eight.
  EXPECT_EQ(validator.invalidItemsSection().size(), 4u);
}

// The entry and return lines are traced even with nothing to check, while the result, the report
// and both sections stay as they were.
TEST_F(UpgradeValidationTest, EmptyQueueChangesNothing) {
  TestValidator validator;
  validator.prepareForTest();
  validator.validateUpgrades();
  EXPECT_EQ(validator.resultCode(), kValidationNothingListed);
  EXPECT_EQ(validator.reportText(), "");
  EXPECT_TRUE(validator.invalidItemsSection().empty());
  EXPECT_TRUE(validator.withdrawnSection().empty());
  EXPECT_EQ(trace(),
            "GeoValidator::validateUpgrades() Entry. Today: 20250601. CRAD: 20250701 with 0 "
            "elements in the Upgrades Queue.\n"
            "validateUpgrades() returning after finding '0' invalid items.\n");
}

// A run that already listed invalid items keeps result 3 when the upgrades
// find withdrawn ones only.
TEST_F(UpgradeValidationTest, WithdrawnOnlyNeverLowersInvalidItems) {
  addProduct("2222-BBB", kWithdrawn);
  TestValidator validator;
  validator.prepareForTest();
  // Must come before validateUpgrades(), which by itself would find a withdrawn product and
  // nothing worse.
  validator.setResultCode(kValidationInvalidItems);
  validator.upgradesQueue().push_back(queued("2222-BBB", kAdded, ""));
  validator.validateUpgrades();
  EXPECT_EQ(validator.resultCode(), kValidationInvalidItems);
  // The withdrawn table is still written; what stays unchanged is the result code.
  EXPECT_TRUE(contains(validator.reportText(), "T130"));
}

}  // namespace
}  // namespace zentrova
