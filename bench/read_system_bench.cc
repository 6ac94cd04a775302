// Reading a configured system of N products, each with 10 features of one
// unit, placement and connections (model interface 2). Reading has to scale
// near-linearly with the number of products.
//
// BM_ReadSystem/N: the products form groups of 10 per SIU id, as the
// machines of one installation unit do. BM_ReadSystemOneGroupEach/N: every
// product has its own SIU id, the most report groups a system can have.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "ivxl/ivxl.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product_list.h"
#include "model/reader_model.h"
#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"

namespace zentrova {
namespace {

constexpr int kFeatures = 10;

std::string modelOf(int products, int productsPerSiu) {
  testing::ReaderModel model;
  testing::SystemModel& sys = *model.proposed;
  model.setInterfaceVersion(sys, "2");
  sys.envValues["zor_b_requires_pc"] = "true";
  model.itemExpressions["?this.zor_place_req_S()"] = "\"YES\"";
  model.itemExpressions["?this.zor_connect_req_S()"] = "\"YES\"";
  model.itemExpressions["?this.zor_x_units_F()"] = "1";
  model.itemExpressions["?this.zor_z_axis_position_S()"] = "\"5\"";
  for (int f = 0; f < kFeatures; ++f) {
    sys.instances.push_back(testing::instanceJson("f" + std::to_string(f), "ZOR_Feature"));
  }
  for (int p = 0; p < products; ++p) {
    const std::string id = "p" + std::to_string(p);
    sys.instances.push_back(
        testing::instanceJson(id, "ZOR_Item", {},
                              {{"?this.zor_connected_to_mCI()", "[\"f0\"]"},
                               {"?this.zor_connected_to_qualifier_mS()", "[\"q\"]"}}));
    sys.instances.push_back(testing::instanceJson(id + "-oa", "ZOR_Order_Attributes"));
    std::vector<std::string> features;
    for (int f = 0; f < kFeatures; ++f) {
      features.push_back(
          testing::featureEntry("F" + std::to_string(f) + "-1111", "f" + std::to_string(f), 1));
    }
    model.productEntry(sys, "1111-" + std::to_string(100 + p % 900),
                       "SIU" + std::to_string(p / productsPerSiu), id, id + "-oa", features);
  }
  return model.json();
}

void readSystem(benchmark::State& state, int productsPerSiu) {
  const int products = static_cast<int>(state.range(0));
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("zentrova-bench-" + std::to_string(products)))
          .string();
  std::filesystem::create_directories(folder);
  const scenario::Scenario parsed =
      scenario::parseScenario(modelOf(products, productsPerSiu), "bench.json");
  const scenario::LoadedScenario loaded = scenario::loadScenario(parsed, "", folder);

  GeneratorLog log;
  log.setBaseName(folder + "/bench");
  GeneratorContext context(&log);
  context.setProductBase(loaded.productBase);
  uint32_t index = 0;
  vxlOpen(loaded.productBase, &index);
  context.setProductIndex(index);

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
  if (read != static_cast<std::size_t>(products) || log.errorCount() != 0) {
    state.SkipWithError("the model did not read cleanly");
  }
  state.counters["products"] = static_cast<double>(read);
  vxlClose(index);
  std::filesystem::remove_all(folder);
}

void BM_ReadSystem(benchmark::State& state) {
  readSystem(state, 10);
}
void BM_ReadSystemOneGroupEach(benchmark::State& state) {
  readSystem(state, 1);
}

BENCHMARK(BM_ReadSystem)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSystemOneGroupEach)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova
