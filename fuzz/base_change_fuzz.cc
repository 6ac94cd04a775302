// Fuzzes the base changes as the base-change reader delivers them: the input
// gives a list of base-change products with their features (texts, states,
// quantities), the reader stand-in holds them for the report, and they are
// applied to an installed list of two products with features and units.
//
// After every run the reader is destroyed, the installed list is in key
// order, no product holds two units with one id, no feature line has a
// negative quantity, no more RPO items were made than the quantities asked
// for, and every line of the base-change listing is sixty characters (or
// empty: the line that ends a product).
//
// The generator context with its language texts, product index and log, and
// the installed products, are set up once.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_context.h"
#include "idatobj/idatobj_fill.h"
#include "model/base_changes.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"
#include "support/base_change_model.h"

namespace {

using fuzzcheck::printable;
using zentrova::Item;
using zentrova::OrderInformation;
using zentrova::Product;
using zentrova::ProductList;

const char* const kReport = "base-change.ztv";
// The codes and type-models the changes draw from, so that they meet the
// installed products and the index now and then.
const char* const kTypeModels[] = {"1234-567", "5555-111", "9999-000", "1234-56", ""};
const char* const kCodes[] = {"F1", "F9", "R", "F2", ""};

zentrova::GeneratorContext& context() {
  static auto* made = new fuzzcheck::FuzzContext(zentrova::testing::baseChangeTexts(), kReport,
                                                 zentrova::testing::baseChangeIndex());
  return made->context();
}

// The installed products the changes are applied to, made once.
const std::vector<Product>& installedProducts() {
  static const auto* made = new std::vector<Product>{
      zentrova::testing::installedProduct("1234-567", " 12345", "100", 1, 501, {{"F1", 2, 3}}),
      zentrova::testing::installedProduct("5555-111", "777", "100", 3, 503,
                                          {{"F2", 4, 1}, {"R", 5, 2}})};
  return *made;
}

// The unit ids of one product, kept from run to run for its room.
std::vector<zentrova::UniqueItemId>& unitIds() {
  static auto* made = new std::vector<zentrova::UniqueItemId>;
  return *made;
}

std::string text(FuzzedDataProvider& in, const char* const (&choices)[5]) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return in.ConsumeRandomLengthString(300);
    case 1:
      return " " + std::string(choices[in.ConsumeIntegralInRange<int>(0, 4)]) + " ";
    default:
      return choices[in.ConsumeIntegralInRange<int>(0, 4)];
  }
}

// A quantity of a feature change: small ones and those beyond the bound of
// one change. (Quantities in between make up to a million units each, which
// takes the sanitized code a minute; the unit tests show their bound.)
int32_t quantity(FuzzedDataProvider& in) {
  static const int32_t kQuantities[] = {1,
                                        2,
                                        0,
                                        -1,
                                        3,
                                        zentrova::kMaxBaseChangeQuantity + 1,
                                        std::numeric_limits<int32_t>::max(),
                                        std::numeric_limits<int32_t>::min()};
  if (in.ConsumeIntegralInRange<int>(0, 7) == 0)
    return in.ConsumeIntegralInRange<int32_t>(-1000, 1000);
  return kQuantities[in.ConsumeIntegralInRange<int>(0, 7)];
}

std::vector<idatobj::Product> changes(FuzzedDataProvider& in, int64_t& rpoUnits) {
  std::vector<idatobj::Product> products;
  const int count = in.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
    idatobj::Product p;
    p.typeModel = text(in, kTypeModels);
    p.serial = in.ConsumeBool() ? "12345" : in.ConsumeRandomLengthString(20);
    p.state = in.ConsumeIntegral<uint8_t>();
    p.relatedSerial = in.ConsumeBool() ? "" : in.ConsumeRandomLengthString(20);
    p.customerNumber = in.ConsumeRandomLengthString(12);
    const int features = in.ConsumeIntegralInRange<int>(0, 6);
    for (int f = 0; f < features; ++f) {
      idatobj::Feature feature{text(in, kCodes), quantity(in), in.ConsumeIntegral<uint8_t>()};
      if (feature.quantity > 0)
        rpoUnits += feature.quantity;
      p.features.push_back(std::move(feature));
    }
    products.push_back(std::move(p));
  }
  return products;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zentrova::GeneratorContext& generator = context();
  FuzzedDataProvider in(data, size);
  int64_t askedUnits = 0;
  idatobj::reset();
  idatobj::setBaseChanges(kReport, changes(in, askedUnits));

  OrderInformation order;
  ProductList& installed = order.installedProducts();
  for (const Product& product : installedProducts())
    installed.addProduct(product);
  order.sequenceCounter = 6;
  uint32_t vxlHandle = 0;
  zentrova::processBaseCHanges(vxlHandle, order, generator, installed, [](Item&) {});

  FUZZ_CHECK(idatobj::openReaderCount() == 0, std::string("the base-change reader left open"));
  const Product* previous = nullptr;
  for (const Product& product : installed) {
    if (previous != nullptr)
      FUZZ_CHECK(!zentrova::ProductKey::isLess(product.key(), previous->key()),
                 "the installed list is out of key order at " + printable(product.code()));
    previous = &product;
    // The ids sorted, so that two equal ones stand side by side.
    std::vector<zentrova::UniqueItemId>& ids = unitIds();
    ids.clear();
    for (const zentrova::UniqueItem& unit : product.uniqueItems)
      ids.push_back(unit.id());
    std::sort(ids.begin(), ids.end());
    const auto twice = std::adjacent_find(ids.begin(), ids.end());
    FUZZ_CHECK(twice == ids.end(), "two units " + std::to_string(twice->sequence) + "," +
                                       std::to_string(twice->unit) + " in " +
                                       printable(product.code()));
    for (const Item& item : product.commonItems)
      FUZZ_CHECK(item.quantity >= 0, "feature " + printable(item.code()) + " of " +
                                         printable(product.code()) + " has quantity " +
                                         std::to_string(item.quantity));
  }
  FUZZ_CHECK(static_cast<int64_t>(order.rpoItems.size()) <= askedUnits,
             std::to_string(order.rpoItems.size()) + " RPO items of " + std::to_string(askedUnits) +
                 " units asked for");
  for (const std::string& line : order.baseChangeListing)
    FUZZ_CHECK(line.empty() || line.size() == 60, "listing line " + printable(line));
  // The reader's data goes with the run, so that libFuzzer does not take the
  // data kept for the next run for a leak and run the input again to see.
  idatobj::reset();
  return 0;
}
