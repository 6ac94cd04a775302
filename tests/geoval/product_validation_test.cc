/*
 * Runs GeoValidator::validateProducts() on small queues and checks the result code, the report,
 * its sections and the trace. The fixture empties the index, libraries and regional settings and
 * defines numbered report texts. A test then adds products with their dates to the index, prepares
 * a validator, fills its queue and starts the run. The order matters: the index must be open and
 * the dates set before validateProducts() is called, and results are read only afterwards.
 */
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

// The two dates lie a month apart so that the cases show which one a check uses. An announcement
// on 20250602 fails because it is after Today, though before the CRAD. A withdrawal on 20250630
// fails because it is before the CRAD, though after Today. An availability of 20250801 is after
// both.
constexpr uint32_t kBase = 11;
constexpr int32_t kToday = 20250601;
constexpr int32_t kCrad = 20250701;

// A validator whose run state is set directly: the index of kBase open,
// Today, the CRAD and an optional override file.
class TestValidator : public GeoValidator {
 public:
  TestValidator() : GeoValidator("KD7TEST") {}
  // ASSERT_TRUE leaves the enclosing function with a plain return, so it needs a void function and
  // could not stand in the constructor. An empty file name means that no overrides are loaded.
  void prepareForTest(const std::string& overrideFile = "") {
    ASSERT_TRUE(index_.open(kBase));
    today_ = kToday;
    crad_ = kCrad;
    if (!overrideFile.empty())
      overrides_.load(overrideFile);
  }
};

class ProductValidationTest : public ::testing::Test {
 protected:
  ProductValidationTest() {
    traceResetForTesting();
    ivxl::reset();
    kd7::reset();
    osplat::reset();
    // Each text is its own number with a T in front, so an expected string shows which text was
    // used: T102 is text 102.
    std::map<uint32_t, std::string> texts;
    for (uint32_t n = 85; n <= 136; ++n)
      texts[n] = "T" + std::to_string(n);
    kd7::defineLibrary("KD7TEST", texts);
    osplat::pinRegionalSetting("sShortDate", "d.M.yyyy");
    osplat::pinRegionalSetting("sDate", ".");
    ivxl::setToday(kBase, kToday);
  }
  ~ProductValidationTest() override {
    resetApplicationResourcesForTesting();
    ivxl::reset();
    kd7::reset();
    osplat::reset();
    traceResetForTesting();
  }

  // Stores a product under kBase and returns its entry number, which a queued product may carry.
  // The index text is "F1 feature" while the queue says "F1 queued", so the report shows which of
  // the two descriptions was taken.
  static uint32_t addProduct(const std::string& key, ivxl::Dates dates,
                             std::vector<std::pair<std::string, ivxl::Dates>> features = {}) {
    ivxl::Product product;
    product.key = key;
    product.dates.dates = dates;
    for (auto& [code, featureDates] : features)
      product.features.push_back({code, code + " feature", {}, {featureDates, {}}});
    return ivxl::addProduct(kBase, product);
  }
  // Builds a queue element. Entry 0 makes the validator find the product by its key, type and
  // model joined by a dash; another value is used directly.
  static QueuedProduct queued(const std::string& type, const std::string& model, uint8_t kind,
                              std::vector<std::string> features = {}, uint32_t entry = 0) {
    QueuedProduct product;
    product.machineType = type;
    product.model = model;
    product.description = type + " product";
    product.quantity = 1;
    product.productKind = kind;
    product.indexEntry = entry;
    for (const std::string& code : features)
      product.addFeature(code, 0, 1, code + " queued");
    return product;
  }
  // Reads the whole trace and masks it, so that it can be compared as one string with the expected
  // lines.
  static std::string trace() {
    return testing::maskTrace(testing::readFile("allog.log"), "geoval2", true);
  }

  // As a member it is built before the body of the fixture's constructor runs and destroyed after
  // the body of its destructor, so the trace is reset while the directory exists.
  testing::TempDir dir_;
};

TEST_F(ProductValidationTest, DateStatusDecidesWhereAProductIsListed) {
  struct Case {
    ivxl::Dates dates;
    uint8_t kind;
    uint8_t result;
    bool inSection, inSummary, withdrawnCopy;
  };
  // Withdrawn hardware and software go to the summary and to the withdrawn section, and the result
  // is kValidationWithdrawnOnly. A withdrawn service counts as an invalid item instead but is
  // still copied to the withdrawn section. A product without dates is not announced and therefore
  // invalid, while a missing withdrawal date is no failure.
  for (const Case& c : std::vector<Case>{
           {{20200101, 20200101, 0, 0},
            kKindHardware,
            kValidationNothingListed,
            false,
            false,
            false},
           {{20200101, 20200101, 20250630, 0},
            kKindHardware,
            kValidationWithdrawnOnly,
            false,
            true,
            true},
           {{20200101, 20200101, 20250630, 0},
            kKindSoftware,
            kValidationWithdrawnOnly,
            false,
            true,
            true},
           {{20200101, 20200101, 20250630, 0},
            kKindServices,
            kValidationInvalidItems,
            true,
            false,
            true},
           {{20200101, 20250801, 0, 0}, kKindHardware, kValidationInvalidItems, true, false, false},
           {{0, 0, 0, 0}, kKindHardware, kValidationInvalidItems, true, false, false},
           {{20250602, 0, 0, 0}, kKindHardware, kValidationInvalidItems, true, false, false},
       }) {
    // Each case uses the same key with other dates, so the index is emptied first and its day set
    // again.
    ivxl::reset();
    ivxl::setToday(kBase, kToday);
    addProduct("1111-AAA", c.dates);
    TestValidator validator;
    validator.prepareForTest();
    validator.productsQueue().push_back(queued("1111", "AAA", c.kind));
    validator.validateProducts();
    std::string label = std::to_string(c.dates.announce) + "/" + std::to_string(c.dates.available) +
                        "/" + std::to_string(c.dates.withdrawn) + " kind " + std::to_string(c.kind);
    EXPECT_EQ(validator.resultCode(), c.result) << label;
    EXPECT_EQ(!validator.invalidItemsSection().empty(), c.inSection) << label;
    // The defined texts run from 85 to 136, so T13 can match only numbers 130 to 136, which mark
    // the summary here.
    EXPECT_EQ(validator.reportText().find("T13") != std::string::npos, c.inSummary) << label;
    EXPECT_EQ(!validator.withdrawnSection().empty(), c.withdrawnCopy) << label;
    // The report is empty exactly when nothing is listed; a product that only reaches the summary
    // still produces one.
    EXPECT_EQ(validator.reportText().empty(), c.result == kValidationNothingListed) << label;
  }
}

TEST_F(ProductValidationTest, FailingProductHidesItsFeatures) {
  // F1 has no dates and would fail on its own, but the product already fails because 20250801 is
  // after the CRAD. Its features are then not examined, so the trace counts one invalid item and
  // not two.
  addProduct("1111-AAA", {20200101, 20250801, 0, 0}, {{"F1", {0, 0, 0, 0}}});
  TestValidator validator;
  validator.prepareForTest();
  validator.productsQueue().push_back(queued("1111", "AAA", kKindHardware, {"F1"}));
  validator.validateProducts();
  EXPECT_EQ(validator.resultCode(), kValidationInvalidItems);
  EXPECT_EQ(trace(),
            "GeoValidator::validateProducts() Entry. Today: 20250601. CRAD: 20250701 with 1 "
            "elements in the Products Queue.\n"
            "Product '1111-AAA' failed VXL validation: 'not yet available' failed date: "
            "20250801.\n"
            "validateProducts() returning after finding '1' invalid items.\n");
  // Framing line, heading text, one item, framing line.
  EXPECT_EQ(validator.invalidItemsSection().size(), 4u);
  EXPECT_EQ(validator.invalidItemsSection().lines[2],
            itemLine("1111-AAA-", "", "T102T12020250801"));
}

TEST_F(ProductValidationTest, PassingProductListsItsFailingFeatures) {
  // F1 is withdrawn before the CRAD, F2 has only its announcement and passes, and F9 is queued
  // below but absent from the index.
  addProduct("1111-AAA", {20200101, 20200101, 0, 0},
             {{"F1", {20200101, 0, 20250630, 0}}, {"F2", {20200101, 0, 0, 0}}});
  TestValidator validator;
  validator.prepareForTest();
  validator.productsQueue().push_back(queued("1111", "AAA", kKindHardware, {"F1", "F9", "F2"}));
  validator.validateProducts();
  // A withdrawn hardware feature is summarised, not listed as invalid.
  EXPECT_EQ(validator.resultCode(), kValidationWithdrawnOnly);
  EXPECT_TRUE(validator.invalidItemsSection().empty());
  EXPECT_NE(validator.reportText().find("| 1111-AAA | F1      | F1 queued"), std::string::npos)
      << validator.reportText();
  ASSERT_EQ(validator.withdrawnSection().size(), 8u);
  EXPECT_EQ(validator.withdrawnSection().lines[6].substr(0, 32),
            "| 1111-AAA | F1      | F1 queued");
  // F9 has no entry: skipped without a trace line.
  EXPECT_EQ(trace(),
            "GeoValidator::validateProducts() Entry. Today: 20250601. CRAD: 20250701 with 1 "
            "elements in the Products Queue.\n"
            "Product '1111-AAA' passed VXL validation.\n"
            "Product Feature '1111-AAA-F1' failed validation: 'withdrawn' failed date: 20250630.\n"
            "Product Feature '1111-AAA-F2' passed validation.\n"
            "creating w/d report for 1 items.\n"
            "validateProducts() returning after finding '1' invalid items.\n");
}

TEST_F(ProductValidationTest, ProductsWithoutAnEntryAreSkippedAndQueuedEntriesAreUsed) {
  // This entry is later given to the queued product 3333-CCC. The trace names the queued key, but
  // the failure comes from the dates stored for 2222-BBB.
  uint32_t entry = addProduct("2222-BBB", {20200101, 20250801, 0, 0});
  TestValidator validator;
  validator.prepareForTest();
  validator.productsQueue().push_back(queued("1111", "AAA", kKindHardware, {"F1"}));
  // The queued entry is taken as it is, without a look-up by key.
  validator.productsQueue().push_back(queued("3333", "CCC", kKindHardware, {}, entry));
  validator.validateProducts();
  EXPECT_EQ(validator.resultCode(), kValidationInvalidItems);
  // The two trace lines are searched as one string, so they must be adjacent: feature F1 of the
  // product without an entry leaves no line between them.
  EXPECT_NE(trace().find("Product '1111-AAA' has no VXL Entry.\n"
                         "Product '3333-CCC' failed VXL validation: 'not yet available'"),
            std::string::npos)
      << trace();
}

TEST_F(ProductValidationTest, FeatureOverrideLineAppliesUnderEveryProduct) {
  // The line for F1 names no product and so applies below both. Its date 20990101 makes F1 fail,
  // although the index dates alone would pass. The second line gives 1111-AAA an announcement;
  // without it the product itself would fail and hide its feature.
  testing::writeFile("ztvval.tst", "F1 A20200101 V20990101\n1111-AAA A20200101\n");
  addProduct("1111-AAA", {0, 0, 0, 0}, {{"F1", {20200101, 0, 0, 0}}});
  addProduct("2222-BBB", {20200101, 0, 0, 0}, {{"F1", {20200101, 0, 0, 0}}});
  TestValidator validator;
  validator.prepareForTest("ztvval.tst");
  // 2222-BBB is queued first so that the order of the listed lines shows sorting and not queue
  // order.
  validator.productsQueue().push_back(queued("2222", "BBB", kKindSoftware, {"F1"}));
  validator.productsQueue().push_back(queued("1111", "AAA", kKindHardware, {"F1"}));
  validator.validateProducts();
  EXPECT_EQ(validator.resultCode(), kValidationInvalidItems);
  // Sorted: 1111-AAA before 2222-BBB.
  EXPECT_EQ(validator.invalidItemsSection().size(), 5u);
  EXPECT_EQ(validator.invalidItemsSection().lines[2].substr(0, 17), "1111-AAA-F1  'T10");
  EXPECT_EQ(validator.invalidItemsSection().lines[3].substr(0, 17), "2222-BBB-F1  'T10");
}

TEST_F(ProductValidationTest, EmptyQueueChangesNothing) {
  TestValidator validator;
  validator.prepareForTest();
  validator.validateProducts();
  EXPECT_EQ(validator.resultCode(), kValidationNothingListed);
  EXPECT_EQ(validator.reportText(), "");
  EXPECT_TRUE(validator.invalidItemsSection().empty());
  EXPECT_TRUE(validator.withdrawnSection().empty());
  // The entry and return lines are written even when there is nothing to check.
  EXPECT_EQ(trace(),
            "GeoValidator::validateProducts() Entry. Today: 20250601. CRAD: 20250701 with 0 "
            "elements in the Products Queue.\n"
            "validateProducts() returning after finding '0' invalid items.\n");
}

}  // namespace
}  // namespace zentrova
