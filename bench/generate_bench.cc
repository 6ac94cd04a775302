// Benchmarks of a report generation.
//
// BM_Generate/N runs whole generations through the exported functions on an
// initial order of N products (each with 10 features of one unit, placement
// and connections, 10 products per SIU id; the reader's test model):
// reading, report and the side files; its counters add the peak of the heap
// a generation holds on top of the filled stand-ins, per unit.
// BM_ReadWriteSplit/N runs the same
// reading and report writing in-process and times them apart. BM_WriteReport/N
// writes the report of N products held in memory (one group each), the
// writer alone. Counters: time per product, bytes of report per second, and
// for the split the milliseconds of reading and of writing per run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ckztv/ckztv_fill.h"
#include "generation.h"
#include "heap_counter.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "initial_order_model.h"
#include "kd7/kd7_fill.h"
#include "loaded_model.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"
#include "osplat/osplat_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "report/model_data_table.h"
#include "report/report_writer.h"
#include "scenario/scenario_loader.h"
#include "support/temp_dir.h"
#include "zentrova/zentrova.h"

namespace zentrova {
namespace {

// An initial order of n products, one group each.
void fillOrder(OrderInformation& order, GeneratorContext& context, int n) {
  // Products and features draw on one sequence: product i gets 4i + 1 and its three features the
  // next three numbers, so product 1 has 5 and its features 6 to 8.
  uint32_t sequence = 1;
  for (int i = 0; i < n; ++i) {
    Product product;
    // Types run from 1000 to 9999 and then repeat. As the model's cycle of 90 divides 9000, whole
    // codes repeat too: product 9000 is "1000-010" again, like product 0. The SIU id stays unique.
    const std::string number = std::to_string(1000 + i % 9000);
    product.setType(number);
    product.setModel("0" + std::to_string(10 + i % 90));
    // Reads type and model back from the product, so both must be set first.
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
    // The model data entry takes its SIU id from the stored product, which ties the text to that
    // product.
    Product& stored = order.proposedProducts().addProduct(product);
    context.modelDataTable().add(
        ModelDataEntry(kModelDataProposed, stored.siuId(), {"text of " + std::to_string(i)}));
  }
}

// `bytes` is the sum over all iterations, as SetBytesProcessed expects; the report size is
// therefore divided by the iterations again.
void setReportCounters(benchmark::State& state, int n, std::uintmax_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  // The rate is n times the iterations per second, and inverting it gives seconds per product:
  // 1000 products in 100 iterations taking 2 s make 50000 per second, shown as 20 microseconds.
  state.counters["per_product"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.counters["report_bytes"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_WriteReport(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // Comes first so that it is destroyed last, after the log and the context.
  testing::TempDir dir;
  kd7::reset();
  qtrfuncs::reset();
  osplat::reset();
  kd7::defineLibrary("KD7EN_US", {{98, "Proposed products"}});
  // The same pinned time and user name as in LoadedModel, so that the report does not depend on
  // when or by whom the benchmark is run.
  osplat::pinLocalTime(OsLocalTime{2025, 3, 1, 13, 5, 0});
  osplat::pinUserName(std::string("bench"));
  GeneratorLog log;
  log.setBaseName("bench");
  GeneratorContext context(&log);
  context.setReportFileName("bench.ztv");
  context.loadLanguageLibrary("EN_US");
  OrderInformation order;
  // The order is filled once, outside the loop, and each iteration writes the same one.
  fillOrder(order, context, n);

  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    ReportWriter writer;
    writer.writeReport(order, context);
    bytes += std::filesystem::file_size("bench.ztv");
  }
  // Without this check a writer that gave up early would show up as a fast one.
  if (!context.hasBits(kResultReportComplete))
    state.SkipWithError("the report was not completed");
  setReportCounters(state, n, bytes);
}
// Two sizes, so that a time per product that grows with N shows up.
BENCHMARK(BM_WriteReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr int kProductsPerSiu = 10;

void BM_Generate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bench::LoadedModel model(bench::initialOrderModel(n, kProductsPerSiu));
  const scenario::LoadedScenario& loaded = model.loaded;
  std::uintmax_t bytes = 0;
  int32_t bits = 0;
  // The peak is taken in a generation of its own before the loop, so it adds nothing to the
  // measured time.
  const bench::HeapBytes peak =
      bench::peakHeapDuring([&] { bench::generateInitialOrder(loaded, "bench.ztv"); });
  for (auto _ : state) {
    // Keeps the bits of the last iteration only; the check below judges that one.
    bits = bench::generateInitialOrder(loaded, "bench.ztv");
    bytes += std::filesystem::file_size("bench.ztv");
  }
  if ((bits & ZENTROVA_REPORT_COMPLETE) == 0 || (bits & ZENTROVA_MESSAGES_ERRORS) != 0)
    state.SkipWithError("the generation did not complete cleanly");
  setReportCounters(state, n, bytes);
  // A unit is a product or one of its features: 1000 products with 10 features each make 11000
  // units.
  bench::setPeakCounters(state, peak, static_cast<double>(n) * (bench::kFeaturesPerProduct + 1));
}
BENCHMARK(BM_Generate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadWriteSplit(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int n = static_cast<int>(state.range(0));
  const bench::LoadedModel model(bench::initialOrderModel(n, kProductsPerSiu));
  const scenario::LoadedScenario& loaded = model.loaded;
  // Declared after the model, so it closes its product index before the loaded model is torn down.
  bench::BenchContext run(loaded.productBase);
  GeneratorContext& context = run.context;
  context.setReportFileName("bench.ztv");
  context.loadLanguageLibrary("EN_US");

  std::uintmax_t bytes = 0;
  Clock::duration reading{}, writing{};
  for (auto _ : state) {
    // One context serves all iterations, unlike BM_Generate, where each generation has its own
    // handle. Without the reset, model data of earlier iterations would still be in the table.
    context.resetModelDataTable();
    OrderInformation order;
    Clock::time_point start = Clock::now();
    {
      // The inner block ends the system's life before the clock is read, so tearing it down counts
      // as reading.
      ConfiguredSystem system(&context, loaded.proposedSystem, 0, loaded.proposedProductList,
                              kRoleInitialProposed);
      system.load(order);
    }
    Clock::time_point read = Clock::now();
    ReportWriter writer;
    writer.writeReport(order, context);
    Clock::time_point written = Clock::now();
    reading += read - start;
    writing += written - read;
    // Taken after the last clock reading, so it falls into neither phase.
    bytes += std::filesystem::file_size("bench.ztv");
  }
  if (!context.hasBits(kResultReportComplete) || run.log.errorCount() != 0)
    state.SkipWithError("the generation did not complete cleanly");
  setReportCounters(state, n, bytes);
  const double runs = static_cast<double>(state.iterations());
  const double readMs = std::chrono::duration<double, std::milli>(reading).count() / runs;
  const double writeMs = std::chrono::duration<double, std::milli>(writing).count() / runs;
  state.counters["read_ms"] = readMs;
  state.counters["write_ms"] = writeMs;
  // With 30 ms of reading and 10 ms of writing the share is 0.25.
  state.counters["write_share"] = writeMs / (readMs + writeMs);
}
BENCHMARK(BM_ReadWriteSplit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova

// Defines main for the whole binary, so it may stand in only one of the sources linked together.
BENCHMARK_MAIN();
