// A report writer test bench: a temporary current folder, a generator log
// and context with fixed message texts, a pinned clock and user name, and an
// order to fill with products.
#ifndef TESTS_REPORT_REPORT_WRITER_FIXTURE_H_
#define TESTS_REPORT_REPORT_WRITER_FIXTURE_H_

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ckztv/ckztv_fill.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "kd7/kd7_fill.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"
#include "osplat/osplat_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "report/report_writer.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

// The message texts the report writer uses.
inline const std::map<uint32_t, std::string>& reportMessageTexts() {
  static const std::map<uint32_t, std::string> texts = {
      {83, "Installed products"},
      {84, "Changes to the installed system"},
      {98, "Proposed products"},
      {108, "Order transactions"},
      {113, "Proposed products of the upgrade"},
  };
  return texts;
}

// A product of the SIU id with the code "TTTT-MMM", its own unit and the MTM
// sort order.
inline Product makeProduct(std::string_view siuId, std::string_view type, std::string_view model,
                           float sortOrder = 0.0f, uint8_t category = kCategoryOther,
                           uint32_t sequence = 1) {
  Product product;
  product.setType(type);
  product.setModel(model);
  product.setCode(std::string(type) + "-" + std::string(model));
  product.setSequenceNumber(sequence);
  product.setSiuId(siuId);
  product.setSiuState(kSiuStateSiu);
  product.setCategory(category);
  product.mtmSortOrder = sortOrder;
  product.addUniqueItem(sequence, 1);
  return product;
}

// Pins the platform stand-ins for the lifetime of a test: the message texts,
// the clock (2025-03-01 13:05:00), the user name "tester", logging off.
struct PlatformPins {
  PlatformPins() {
    kd7::reset();
    qtrfuncs::reset();
    osplat::reset();
    ckztv::reset();
    kd7::defineLibrary("KD7EN_US", reportMessageTexts());
    osplat::pinLocalTime(OsLocalTime{2025, 3, 1, 13, 5, 0});
    osplat::pinUserName(std::string("tester"));
  }
  ~PlatformPins() {
    kd7::reset();
    qtrfuncs::reset();
    osplat::reset();
  }
};

class ReportWriterTest : public ::testing::Test {
 protected:
  ReportWriterTest() {
    log_.setBaseName("r");
    context_.setReportFileName("r.ztv");
    context_.loadLanguageLibrary("EN_US");
  }

  void setLoggingOn() { qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON"); }

  Product& addInstalled(const Product& product) {
    return order_.installedProducts().addProduct(product);
  }
  Product& addProposed(const Product& product) {
    return order_.proposedProducts().addProduct(product);
  }

  // Writes the report and gives the file's text.
  std::string writeReport() {
    result_ = writer_.writeReport(order_, context_);
    return readFile("r.ztv");
  }

  TempDir dir_;
  PlatformPins pins_;
  GeneratorLog log_;
  GeneratorContext context_{&log_};
  OrderInformation order_;
  ReportWriter writer_;
  int result_ = -1;
};

}  // namespace zentrova::testing

#endif  // TESTS_REPORT_REPORT_WRITER_FIXTURE_H_
