// Small upgrades held in memory for the exchange and conversion tests: an
// order with an installed and a proposed product list, units built one by
// one, net price table records built in memory, and the log of the run
// ("run.log", "run.msg") in a fresh current folder, with logging on.
#ifndef TESTS_NPT_EXCHANGE_FIXTURE_H_
#define TESTS_NPT_EXCHANGE_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "host/trace_file.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "npt/npt_feature_class.h"
#include "npt/npt_machine_upgrade.h"
#include "npt/npt_table.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

// A code list with the entries, in order.
inline NPTCodeList codeList(const std::vector<std::string>& entries, int negated = 0) {
  NPTCodeList list(negated);
  for (const std::string& entry : entries)
    list.append(entry);
  return list;
}

// An exchange class (codes such as "4711,2") or a conversion class, without
// dates or geographic limits.
inline NPTFeatureClass exchangeClass(const std::string& name,
                                     const std::vector<std::string>& codes) {
  NPTFeatureClass featureClass(name, 1);
  featureClass.codes = codeList(codes);
  return featureClass;
}
inline NPTFeatureClass conversionClass(const std::string& name,
                                       const std::vector<std::string>& codes) {
  NPTFeatureClass featureClass(name, 0);
  featureClass.codes = codeList(codes);
  return featureClass;
}

inline NPTMachineUpgrade machineUpgrade(const std::string& installed, const std::string& proposed,
                                        const std::vector<std::string>& classes) {
  NPTMachineUpgrade upgrade(installed, proposed);
  upgrade.featureClasses = codeList(classes);
  return upgrade;
}

inline NPTFeatureMachineUpgrade featureMachineUpgrade(const std::string& featureInstalled,
                                                      const std::string& featureProposed,
                                                      const std::string& machineInstalled,
                                                      const std::string& machineProposed,
                                                      const std::vector<std::string>& classes) {
  NPTFeatureMachineUpgrade upgrade(featureInstalled, featureProposed);
  upgrade.machineInstalled = machineInstalled;
  upgrade.machineProposed = machineProposed;
  upgrade.featureClasses = codeList(classes);
  return upgrade;
}

class ExchangeTest : public ::testing::Test {
 protected:
  ExchangeTest() {
    qtrfuncs::reset();
    qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
    traceResetForTesting();
    log_.setBaseName("run");
    context_.loadLanguageLibrary("EN_US");
    order_.setOrderDate("20050615");
    order_.setGuCode("EMEA");
    order_.setCountryCode("US");
  }
  ~ExchangeTest() override {
    qtrfuncs::reset();
    traceResetForTesting();
  }

  // A product "TTTT-MMM" whose own unit (sequence, 1) has the action and
  // counterpart id; products of one list are kept in the order of `siu`.
  static Product& addProduct(ProductList& list, std::string_view typeModel, uint32_t sequence,
                             std::string_view action, uint32_t counterpart,
                             std::string_view siu = "1") {
    Product product;
    product.setType(typeModel.substr(0, 4));
    product.setModel(typeModel.size() > 5 ? typeModel.substr(5) : std::string_view());
    product.setCode(typeModel);
    product.setSequenceNumber(sequence);
    product.setSiuId(siu);
    Product& stored = list.addProduct(product);
    UniqueItem& own = stored.addUniqueItem(sequence, 1);
    own.nettable = 1;
    own.setUpgradeAction(action);
    own.setCounterpartId(counterpart);
    return stored;
  }
  // The installed 1234-ABC and the proposed 5678-XYZ of one machine change.
  Product& installed(std::string_view action = "F", uint32_t counterpart = 10) {
    return addProduct(order_.installedProducts(), "1234-ABC", 1, action, counterpart);
  }
  Product& proposed(std::string_view action = "F", uint32_t counterpart = 10) {
    return addProduct(order_.proposedProducts(), "5678-XYZ", 50, action, counterpart);
  }

  // A unit of the feature line with the code (made with the sequence when
  // the product has none), numbered after the line's earlier units, owned by
  // the product's own unit unless an owner is given. The pricing text is the
  // line's, shared by all its units: the last unit added sets it.
  static UniqueItem& addUnit(Product& product, std::string_view code, uint32_t sequence,
                             std::string_view action, std::string_view pricing,
                             uint32_t counterpart, UniqueItemId owner = UniqueItemId()) {
    Item& line = product.findOrAddFeature(code, sequence);
    line.specialPricing = pricing;
    ++line.quantity;
    ++line.unitCounter;
    UniqueItem& unit =
        product.addUniqueItem(line.sequenceNumber(), static_cast<uint32_t>(line.unitCounter));
    unit.setOwner(owner.isNone() ? UniqueItemId(product.sequenceNumber(), 1) : owner);
    unit.nettable = 1;
    unit.setUpgradeAction(action);
    unit.setCounterpartId(counterpart);
    return unit;
  }

  std::string logText() const { return readFile("run.log"); }
  std::string messageText() const { return readFile("run.msg"); }
  std::string traceText() const { return readFile("allog.log"); }

  TempDir dir_;  // first: the log files are made in it and closed before it goes
  GeneratorLog log_;
  GeneratorContext context_{&log_};
  OrderInformation order_;
};

}  // namespace zentrova::testing

#endif  // TESTS_NPT_EXCHANGE_FIXTURE_H_
