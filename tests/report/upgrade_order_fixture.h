// A bench for the order transactions and the RPO merge of an upgrade: the
// report writer bench with message text 104 and a product index that
// describes a few feature codes, and builders of installed and proposed
// products with changed units and of the expected order lines.
#ifndef TESTS_REPORT_UPGRADE_ORDER_FIXTURE_H_
#define TESTS_REPORT_UPGRADE_ORDER_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/unique_item_id.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "model/item.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/unique_item.h"
#include "report/report_writer.h"
#include "report/report_writer_fixture.h"
#include "support/record_lines.h"

namespace zentrova::testing {

inline constexpr uint32_t kUpgradeProductBase = 7;
inline const char kUnavailable[] = "Description unavailable";

// Machine type left-justified to 4, model to 3.
inline std::string tm(std::string_view type, std::string_view model) {
  return leftJustify(type, 4) + leftJustify(model, 3);
}

// A 13-character item of an order line.
inline std::string item(std::string_view code, int quantity, char digit) {
  return leftJustify(code, 7) + rightJustify(std::to_string(quantity), 5) + digit;
}

// The "96" detail line of an orderer.
inline std::string ordererDetail(std::string_view code, char type, std::string_view description) {
  return line({"96", leftJustify(code, 7), blanks(19), std::string(1, type), blanks(21),
               leftJustify(description, 44)});
}

// The "96" line of an RPO code.
inline std::string rpoDetail(std::string_view code, std::string_view description) {
  return line({"96", leftJustify(code, 7), blanks(41), description});
}

// Adds a feature line (sequence, code, description, price flag "Y") and
// `count` orderable, nettable units of it with the action and match value.
inline Item& addFeatureUnits(Product& product, std::string_view code, uint32_t sequence, int count,
                             std::string_view action, uint32_t match = 0) {
  Item& feature = product.findOrAddFeature(code, sequence);
  feature.description = "  Feature " + std::string(code) + "  ";
  feature.priceFlag = 'Y';
  for (int i = 1; i <= count; ++i) {
    UniqueItem& unit = product.addUniqueItem(sequence, feature.unitCounter + 1);
    ++feature.unitCounter;
    unit.setOwner(UniqueItemId(product.sequenceNumber(), 1));
    unit.setInstanceType("I");
    unit.nettable = 1;
    unit.setUpgradeAction(action);
    unit.matchValue = match;
  }
  return feature;
}

// An index product with its features (code -> description).
inline ivxl::Product indexProduct(const std::string& key,
                                  const std::map<std::string, std::string>& features) {
  ivxl::Product product;
  product.key = key;
  product.description = "Machine " + key;
  for (const auto& [code, description] : features) {
    ivxl::Feature feature;
    feature.code = code;
    feature.description = description;
    product.features.push_back(feature);
  }
  return product;
}

class UpgradeOrderTest : public ReportWriterTest {
 protected:
  UpgradeOrderTest() {
    std::map<uint32_t, std::string> texts = reportMessageTexts();
    texts[104] = kUnavailable;
    kd7::defineLibrary("KD7EN_US", texts);
    context_.loadLanguageLibrary("EN_US");
    ivxl::reset();
    ivxl::Index index;
    index.products.push_back(indexProduct(
        "1234-567", {{"A1", "Remove A1"}, {"C3", "Old C3"}, {"L1", "A long description text"}}));
    index.products.push_back(indexProduct("5678-001", {{"B2", "Add B2"}}));
    index.products.push_back(indexProduct("5678-002", {{"S1", "Soft S1"}}));
    ivxl::setIndex(kUpgradeProductBase, index);
    uint32_t handle = 0;
    vxlOpen(kUpgradeProductBase, &handle);
    context_.setProductIndex(handle);
  }
  ~UpgradeOrderTest() override { ivxl::reset(); }

  // A product of SIU id "S1" whose own unit has the action and counterpart
  // id, category 1 unless given.
  static Product product(std::string_view type, std::string_view model, std::string_view action,
                         uint32_t counterpartId, uint8_t category = kCategoryOther,
                         std::string_view siuId = "S1") {
    Product made = makeProduct(siuId, type, model, 0.0f, category, 1);
    made.quantity = 2;
    made.orderableQuantity = 2;
    UniqueItem* own = made.primaryUniqueItem();
    own->setInstanceType("I");
    own->nettable = 1;
    own->setUpgradeAction(action);
    own->setCounterpartId(counterpartId);
    return made;
  }

  // The "95" record that the product record writer gives the product in
  // section 4.
  std::string productRecord(const Product& product) {
    Lines lines;
    ReportWriter::writeProductRecord(product, kSectionOrderTransactions, order_, lines,
                                     writer_.firstProductWritten());
    return lines.at(0);
  }

  std::string sectionLine() {
    return line({"014", leftJustify("Order transactions", 40), blanks(42)});
  }

  // Runs the order transactions of SIU id "S1" and gives the group lines.
  Lines writeTransactions(std::string_view siuId = "S1") {
    writer_.writeOrderTransactions(order_.installedProducts(), order_.proposedProducts(),
                                   normalizeSiuId(siuId), order_, context_);
    return takeLines();
  }

  Lines takeLines() {
    Lines lines = writer_.groupLines();
    writer_.groupLines().clear();
    return lines;
  }
};

}  // namespace zentrova::testing

#endif  // TESTS_REPORT_UPGRADE_ORDER_FIXTURE_H_
