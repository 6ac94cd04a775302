// The fixture of the configured-system reader's tests: loads a ReaderModel,
// reads systems as the driver does and looks at the order and the log.
#ifndef SUPPORT_READER_FIXTURE_H_
#define SUPPORT_READER_FIXTURE_H_

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "ivxl/ivxl.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "support/reader_model.h"
#include "support/scenario_fixture.h"

namespace zentrova::testing {

// Reads systems of a loaded model as the driver does and keeps what reading
// left: the order, the log (files "run.log" and "run.msg" in the test's
// folder) and the system objects.
class ReaderTest : public ScenarioTest {
 protected:
  void loadModel() { loadModel(model_.json()); }
  // Loads the scenario text, with the log, the language and the product
  // index of the context set up for reading.
  void loadModel(const std::string& json) {
    loaded_ = load(json);
    log_.setBaseName("run");
    context_.setProductBase(loaded_.productBase);
    context_.loadLanguageLibrary("EN_US");
    uint32_t index = 0;
    vxlOpen(loaded_.productBase, &index);
    context_.setProductIndex(index);
  }

  // Builds and loads one system object of the role.
  ConfiguredSystem& read(uint8_t role) {
    const bool proposedSide = role == kRoleInitialProposed || role == kRoleUpgradeProposed;
    auto system = std::make_unique<ConfiguredSystem>(
        &context_, proposedSide ? loaded_.proposedSystem : loaded_.installedSystem, 0,
        proposedSide ? loaded_.proposedProductList : loaded_.installedProductList, role);
    system->load(*order_);
    systems_.push_back(std::move(system));
    return *systems_.back();
  }

  // Loads the model and reads the proposed system of an initial order.
  ConfiguredSystem& readInitialOrder() {
    loadModel();
    return read(kRoleInitialProposed);
  }

  // Loads the model and reads both systems of an upgrade as the driver does,
  // the installed one first.
  void readUpgrade() {
    loadModel();
    read(kRoleUpgradeInstalled);
    read(kRoleUpgradeProposed);
  }

  void TearDown() override { release(); }

  // Deletes the system objects (the last built first) and closes the index.
  void release() {
    while (!systems_.empty())
      systems_.pop_back();
    if (context_.productIndex() != 0)
      vxlClose(context_.productIndex());
    context_.setProductIndex(0);
  }

  // Starts over with a fresh model and order (for tables of cases).
  void restart() {
    release();
    order_ = std::make_unique<OrderInformation>();
    model_ = ReaderModel();
  }

  std::string logText() const { return fileText("run.log"); }
  std::string messageText() const { return fileText("run.msg"); }
  static std::string fileText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The "ERROR: " lines of the log.
  std::vector<std::string> errorLines() const {
    std::vector<std::string> lines;
    std::istringstream in(logText());
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("ERROR: ", 0) == 0)
        lines.push_back(line);
    }
    return lines;
  }

  // Reading released every walk, value handle and iterator it took.
  static void expectNoOpenHandles() {
    EXPECT_EQ(sbvxl::openWalkCount(), 0);
    EXPECT_EQ(sbeng::openValueCount(), 0);
    EXPECT_EQ(sbeng::openIteratorCount(), 0);
  }

  OrderInformation& order() { return *order_; }
  ProductList& proposed() { return order_->proposedProducts(); }
  ProductList& installed() { return order_->installedProducts(); }
  // The n-th product (0-based) of a list, in key order.
  static Product& nth(ProductList& list, std::size_t n) {
    auto it = list.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(n));
    return *it;
  }
  uint32_t instance(const std::string& id) const { return loaded_.instances.at(id); }

  ReaderModel model_;
  scenario::LoadedScenario loaded_;
  GeneratorLog log_;
  GeneratorContext context_{&log_};
  std::unique_ptr<OrderInformation> order_ = std::make_unique<OrderInformation>();
  std::vector<std::unique_ptr<ConfiguredSystem>> systems_;
};

}  // namespace zentrova::testing

#endif  // SUPPORT_READER_FIXTURE_H_
