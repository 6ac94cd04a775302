// Reading a configured system of N products, each with 10 features of one
// unit, placement and connections (model interface 2). Reading has to scale
// near-linearly with the number of products.
//
// BM_ReadSystem/N: the products form groups of 10 per SIU id, as the
// machines of one installation unit do. BM_ReadSystemOneGroupEach/N: every
// product has its own SIU id, the most report groups a system can have.
// BM_ReadUpgrade/N: both sides of an upgrade of N products, each proposed
// product and feature naming its installed counterpart, read in the driver's
// order (installed first), so that matching is timed with the reading.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "initial_order_model.h"
#include "loaded_model.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "model/unique_item.h"
#include "scenario/scenario_loader.h"
#include "support/reader_model.h"

namespace zentrova {
namespace {

void readSystem(benchmark::State& state, int productsPerSiu) {
  const int products = static_cast<int>(state.range(0));
  const bench::LoadedModel model(bench::initialOrderModel(products, productsPerSiu));
  const scenario::LoadedScenario& loaded = model.loaded;
  bench::BenchContext run(loaded.productBase);
  GeneratorContext& context = run.context;

  std::size_t read = 0;
  for (auto _ : state) {
    context.resetModelDataTable();
    OrderInformation order;
    ConfiguredSystem system(&context, loaded.proposedSystem, 0, loaded.proposedProductList,
                            kRoleInitialProposed);
    system.load(order);
    read = order.proposedProducts().size();
    benchmark::DoNotOptimize(read);
  }
  if (read != static_cast<std::size_t>(products) || run.log.errorCount() != 0) {
    state.SkipWithError("the model did not read cleanly");
  }
  state.counters["products"] = static_cast<double>(read);
}

void BM_ReadSystem(benchmark::State& state) {
  readSystem(state, 10);
}
void BM_ReadSystemOneGroupEach(benchmark::State& state) {
  readSystem(state, 1);
}

// Both systems of an upgrade of n products with kFeaturesPerProduct features
// each; a proposed product keeps its installed type-model, so every unit is
// matched.
std::string upgradeModelOf(int products) {
  testing::ReaderModel model;
  model.installed = std::make_unique<testing::SystemModel>();
  for (testing::SystemModel* sys : {model.installed.get(), model.proposed.get()}) {
    model.setInterfaceVersion(*sys, "2");
    sys->envValues["zor_b_requires_pc"] = "true";
  }
  // Units are the same unit only with equal placements.
  model.itemExpressions["?this.zor_place_req_S()"] = "\"YES\"";
  model.itemExpressions["?this.zor_z_axis_position_S()"] = "\"5\"";
  for (int p = 0; p < products; ++p) {
    const std::string number = std::to_string(p);
    const std::string name = "1111-" + std::to_string(100 + p % 900);
    const std::string siu = "SIU" + std::to_string(p / 10);
    for (const bool proposed : {false, true}) {
      testing::SystemModel& sys = proposed ? *model.proposed : *model.installed;
      const std::string id = (proposed ? "p" : "i") + number;
      std::map<std::string, std::string> expressions;
      if (proposed)
        expressions["?this.find_counterpart_in_base_CI()"] = testing::quoted("i" + number);
      sys.instances.push_back(testing::instanceJson(id, "ZOR_Item", {}, expressions));
      sys.instances.push_back(testing::instanceJson(id + "-oa", "ZOR_Order_Attributes"));
      std::vector<std::string> features;
      for (int f = 0; f < bench::kFeaturesPerProduct; ++f) {
        const std::string feature = "-f" + std::to_string(f);
        std::map<std::string, std::string> featureExpressions;
        if (proposed) {
          featureExpressions["?this.find_counterpart_in_base_CI()"] =
              testing::quoted("i" + number + feature);
        }
        sys.instances.push_back(
            testing::instanceJson(id + feature, "ZOR_Feature", {}, featureExpressions));
        features.push_back(
            testing::featureEntry("F" + std::to_string(f) + "-1111", id + feature, 1));
      }
      model.productEntry(sys, name, siu, id, id + "-oa", features);
    }
  }
  return model.json();
}

void BM_ReadUpgrade(benchmark::State& state) {
  const int products = static_cast<int>(state.range(0));
  const bench::LoadedModel model(upgradeModelOf(products));
  const scenario::LoadedScenario& loaded = model.loaded;
  bench::BenchContext run(loaded.productBase);
  GeneratorContext& context = run.context;

  std::size_t matched = 0;
  for (auto _ : state) {
    context.resetModelDataTable();
    OrderInformation order;
    ConfiguredSystem installed(&context, loaded.installedSystem, 0, loaded.installedProductList,
                               kRoleUpgradeInstalled);
    installed.load(order);
    ConfiguredSystem proposed(&context, loaded.proposedSystem, 0, loaded.proposedProductList,
                              kRoleUpgradeProposed);
    proposed.load(order);
    matched = 0;
    for (const Product& product : order.proposedProducts()) {
      for (const UniqueItem& unit : product.uniqueItems)
        matched += unit.upgradeAction() == "N" ? 1 : 0;
    }
    benchmark::DoNotOptimize(matched);
  }
  const std::size_t units = static_cast<std::size_t>(products) * (bench::kFeaturesPerProduct + 1);
  if (matched != units || run.log.errorCount() != 0)
    state.SkipWithError(("the upgrade did not read and match cleanly: " + std::to_string(matched) +
                         " of " + std::to_string(units) + " units, " +
                         std::to_string(run.log.errorCount()) + " errors")
                            .c_str());
  state.counters["matched_units"] = static_cast<double>(matched);
}

BENCHMARK(BM_ReadSystem)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSystemOneGroupEach)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUpgrade)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova
