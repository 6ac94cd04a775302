/*
 * Checks which sequence numbers and quantities of a product list are logged as too large for their
 * report fields. Each test fills a list, runs logReportFieldOverflows on it and reads the outcome
 * from the log. Sequence overflows share one line per call, while each clamped quantity gets its
 * own.
 */
#include "report/report_field_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/generator_log.h"
#include "model/product.h"
#include "model/product_list.h"
#include "model/rpo_code.h"
#include "support/temp_dir.h"

namespace zentrova::testing {
namespace {

class ReportFieldLimitsTest : public ::testing::Test {
 protected:
  // logText() reads "run.log", so the two names must change together.
  void SetUp() override { log_.setBaseName("run"); }

  // Gives the product held by the list, not the local one, so features and RPO codes added through
  // the reference are seen by the check.
  Product& add(const std::string& code, uint32_t sequence, int32_t quantity = 1) {
    Product product;
    product.setCode(code);
    product.setSerialNumber(code);
    product.setSequenceNumber(sequence);
    product.quantity = quantity;
    return list_.addProduct(product);
  }
  static void addFeature(Product& product, const std::string& code, uint32_t sequence,
                         int32_t quantity) {
    // Both quantities get the same value, so a test does not depend on which of them is read.
    Item& line = product.findOrAddFeature(code, sequence);
    line.quantity = line.orderableQuantity = quantity;
  }
  std::string logText() const { return readFile("run.log"); }

  // Declared first, so it is constructed before the log and destroyed after it.
  TempDir dir_;
  GeneratorLog log_;
  ProductList list_;
};

TEST_F(ReportFieldLimitsTest, NumbersThatFitTheirFieldsAreNoError) {
  // The limits themselves still fit: 36 * 36 * 36 - 1 = 46,655 is "zzz", and the largest quantity
  // is 99999.
  Product& p = add("1111-AAA", kMaxSequenceInField, kMaxQuantityInField);
  addFeature(p, "F1", kMaxSequenceInField - 1, kMaxQuantityInField);
  RPOCode rpo("R1", kRpoAdd);
  rpo.quantity = kMaxQuantityInField;
  p.addRPOCode(rpo);
  logReportFieldOverflows(list_, "proposed", log_);
  EXPECT_EQ(log_.errorCount(), 0);
}

// Sequence 46,656 prints "100" in a three-character field, as 1,296 does:
// one line for the whole list, however many numbers passed "zzz".
TEST_F(ReportFieldLimitsTest, SequencesPastZzzGiveOneLineNamingTheList) {
  add("1111-AAA", kMaxSequenceInField + 1);
  Product& p = add("2222-BBB", 3);
  addFeature(p, "F1", kMaxSequenceInField + 2, 1);
  addFeature(p, "F2", kMaxSequenceInField + 3, 1);
  logReportFieldOverflows(list_, "installed", log_);
  EXPECT_EQ(log_.errorCount(), 1);
  EXPECT_EQ(logText(),
            "ERROR: Sequence numbers of the installed products pass \"zzz\": their "
            "three-character report fields no longer tell them apart.\n");

  // Here the product's own number fits and only its feature's is too large, which is enough for a
  // line. The log is the same one, so its count goes from 1 to 2.
  ProductList other;
  Product q;
  q.setCode("3333-CCC");
  q.setSequenceNumber(1);
  q.findOrAddFeature("F9", kMaxSequenceInField + 1);
  other.addProduct(q);
  logReportFieldOverflows(other, "proposed", log_);
  EXPECT_EQ(log_.errorCount(), 2);
}

TEST_F(ReportFieldLimitsTest, EachQuantityClampedInItsFieldGivesALine) {
  Product& p = add("1111-AAA", 1, kMaxQuantityInField + 1);
  addFeature(p, "F1", 2, 1000000);
  // A quantity that fits adds no line, so the three errors come from the product, F1 and R1.
  addFeature(p, "F2", 3, 5);
  RPOCode rpo("R1", kRpoRemove);
  rpo.quantity = 200000;
  p.addRPOCode(rpo);
  logReportFieldOverflows(list_, "proposed", log_);
  EXPECT_EQ(log_.errorCount(), 3);
  EXPECT_EQ(logText(),
            "ERROR: Quantity 100000 of product of 1111-AAA is written as 99999, the most its "
            "report field holds.\n"
            "ERROR: Quantity 1000000 of feature F1 of 1111-AAA is written as 99999, the most its "
            "report field holds.\n"
            "ERROR: Quantity 200000 of RPO feature R1 of 1111-AAA is written as 99999, the most "
            "its report field holds.\n");
}

TEST_F(ReportFieldLimitsTest, ProductsMadeFromBaseChangesAreNotWrittenAndNotChecked) {
  // Both numbers are one past their limits; without the flag below they would give two errors.
  Product& p = add("1111-AAA", kMaxSequenceInField + 1, kMaxQuantityInField + 1);
  p.fromBaseChanges = 1;
  logReportFieldOverflows(list_, "installed", log_);
  EXPECT_EQ(log_.errorCount(), 0);
}

}  // namespace
}  // namespace zentrova::testing
