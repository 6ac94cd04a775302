// Benchmarks of a report generation.
//
// BM_WriteReport/N writes the report of an initial order of N products held
// in memory (each its own group, with three orderable features, a comment
// and model data), so it measures the report writer alone. Counters: time
// per product and bytes of report per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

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
#include "report/model_data_table.h"
#include "report/report_writer.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// An initial order of n products, one group each.
void fillOrder(OrderInformation& order, GeneratorContext& context, int n) {
  uint32_t sequence = 1;
  for (int i = 0; i < n; ++i) {
    Product product;
    const std::string number = std::to_string(1000 + i % 9000);
    product.setType(number);
    product.setModel("0" + std::to_string(10 + i % 90));
    product.setCode(product.type + "-" + product.model);
    product.setSequenceNumber(sequence++);
    product.setSiuId("SIU" + std::to_string(i));
    product.setSiuState(kSiuStateSiu);
    product.setCategory(kCategoryOther);
    product.setSerialNumber("S" + std::to_string(i));
    product.description = "Product number " + std::to_string(i);
    product.comments = "A comment of product " + std::to_string(i) + "\n";
    product.mtmSortOrder = static_cast<float>(i % 50);
    product.addUniqueItem(product.sequenceNumber(), 1).setInstanceType("I");
    for (int f = 0; f < 3; ++f) {
      Item& feature = product.findOrAddFeature("F" + std::to_string(f) + number, sequence++);
      feature.description = "Feature " + std::to_string(f);
      feature.quantity = f + 1;
      feature.orderableQuantity = f + 1;
    }
    Product& stored = order.proposedProducts().addProduct(product);
    context.modelDataTable().add(
        ModelDataEntry(kModelDataProposed, stored.siuId(), {"text of " + std::to_string(i)}));
  }
}

void BM_WriteReport(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  testing::TempDir dir;
  kd7::reset();
  qtrfuncs::reset();
  osplat::reset();
  kd7::defineLibrary("KD7EN_US", {{98, "Proposed products"}});
  osplat::pinLocalTime(OsLocalTime{2025, 3, 1, 13, 5, 0});
  osplat::pinUserName(std::string("bench"));
  GeneratorLog log;
  log.setBaseName("bench");
  GeneratorContext context(&log);
  context.setReportFileName("bench.ztv");
  context.loadLanguageLibrary("EN_US");
  OrderInformation order;
  fillOrder(order, context, n);

  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    ReportWriter writer;
    writer.writeReport(order, context);
    bytes += std::filesystem::file_size("bench.ztv");
  }
  if (!context.hasBits(kResultReportComplete))
    state.SkipWithError("the report was not completed");
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["per_product"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.counters["report_bytes"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WriteReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova

BENCHMARK_MAIN();
