// A whole upgrade with validation (the scenario of upgrade_model.h): reading
// both sides with matching and the net price table's exchanges and
// conversions, validation against the product index, the report with its
// order transactions, the merged RPO side file and the base-change listing.
//
// BM_Upgrade/N runs whole generations through the exported functions; its
// counters add the peak of the heap a generation holds on top of the filled
// stand-ins, per unit of both sides.
// BM_UpgradePhases/N runs the generator's steps in-process, in its order,
// and times them apart: reading the installed side; reading the proposed
// side with matching, exchange processing and the post-pass; validation;
// writing the report without the side file; merging the side file against
// the report's own order lines. Counters: milliseconds of CPU time per run of
// each (cpu_clock.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cpu_clock.h"
#include "generation.h"
#include "geoval/geo_validation_driver.h"
#include "heap_counter.h"
#include "host/generator_context.h"
#include "host/upgrade_post_pass.h"
#include "loaded_model.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product_list.h"
#include "report/report_checks.h"
#include "report/report_file.h"
#include "report/report_writer.h"
#include "support/temp_dir.h"
#include "upgrade_model.h"
#include "zentrova/zentrova.h"

namespace zentrova {
namespace {

constexpr const char kSideFile[] = "upgrade.RPO";
constexpr const char kSideFileAway[] = "upgrade.RPO.away";

void setPerProduct(benchmark::State& state, int n) {
  state.counters["per_product"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_Upgrade(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bench::LoadedModel model(bench::upgradeModel(n), "model");
  const scenario::LoadedScenario& loaded = model.loaded;
  const bench::HeapBytes peak =
      bench::peakHeapDuring([&] { bench::generateUpgrade(loaded, bench::kUpgradeReport); });
  int32_t bits = 0;
  for (auto _ : state)
    bits = bench::generateUpgrade(loaded, bench::kUpgradeReport);
  // Validation lists the withdrawn features. From 10,000 machines on, the
  // sequence numbers of a side pass what the report's three-character fields
  // hold, which the log reports as a model error; nothing else may be
  // reported.
  const int32_t sequenceOverflow = ZENTROVA_LOG_WRITTEN | ZENTROVA_MODEL_ERRORS;
  if ((bits & ~sequenceOverflow) != (ZENTROVA_REPORT_COMPLETE | ZENTROVA_WITHDRAWN_ONLY))
    state.SkipWithError(("the upgrade gave the bits " + std::to_string(bits)).c_str());
  setPerProduct(state, n);
  state.counters["report_bytes"] =
      static_cast<double>(std::filesystem::file_size(bench::kUpgradeReport));
  bench::setPeakCounters(state, peak, 2.0 * n * bench::kUnitsPerMachine);
}
BENCHMARK(BM_Upgrade)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_UpgradePhases(benchmark::State& state) {
  using Clock = bench::CpuClock;
  const int n = static_cast<int>(state.range(0));
  const bench::LoadedModel model(bench::upgradeModel(n), "model");
  const scenario::LoadedScenario& loaded = model.loaded;
  bench::BenchContext run(loaded.productBase);
  GeneratorContext& context = run.context;
  context.setReportFileName(bench::kUpgradeReport);
  run.log.setBaseName("upgrade");
  context.loadLanguageLibrary("EN_US");
  context.setProcessType(kProcessUpgrade);
  context.setProposedSystem(loaded.proposedSystem);
  context.setValidationOption(1);

  enum { kInstalled, kProposed, kValidation, kReport, kMerge, kPhases };
  const char* const names[kPhases] = {"installed_ms", "proposed_ms", "validation_ms", "report_ms",
                                      "rpo_merge_ms"};
  Clock::duration spent[kPhases] = {};
  int merged = 0;
  for (auto _ : state) {
    context.resetModelDataTable();
    OrderInformation order;
    Clock::time_point start = Clock::now();
    ConfiguredSystem installed(&context, loaded.installedSystem, 0, loaded.installedProductList,
                               kRoleUpgradeInstalled);
    installed.load(order);
    Clock::time_point read = Clock::now();
    ConfiguredSystem proposed(&context, loaded.proposedSystem, 0, loaded.proposedProductList,
                              kRoleUpgradeProposed);
    proposed.load(order);
    markUndecidedInstalledUnits(order);
    order.installedProducts().resolveLabels();
    order.proposedProducts().resolveLabels();
    Clock::time_point matched = Clock::now();
    {
      GeoValidationDriver validation(context, order);
      validation.validateSystem();
    }
    Clock::time_point validated = Clock::now();
    // The report without its side file, so that its lines are the report's
    // own; the merge follows on them.
    std::filesystem::rename(kSideFile, kSideFileAway);
    {
      ReportWriter writer;
      writer.writeReport(order, context);
    }
    Clock::time_point written = Clock::now();
    std::filesystem::rename(kSideFileAway, kSideFile);
    std::vector<std::string> orderLines;
    ReportWriter::collectOrderLines(testing::reportLines(testing::readFile(bench::kUpgradeReport)),
                                    orderLines);
    Clock::time_point mergeStart = Clock::now();
    {
      ReportFile file;
      file.create("merged.txt");
      ReportWriter writer;
      merged = writer.mergeRPOFile(context, kSideFile, file, orderLines);
    }
    Clock::time_point mergeEnd = Clock::now();
    spent[kInstalled] += read - start;
    spent[kProposed] += matched - read;
    spent[kValidation] += validated - matched;
    spent[kReport] += written - validated;
    spent[kMerge] += mergeEnd - mergeStart;
  }
  // BM_Upgrade checks what the steps log.
  if (!context.hasBits(kResultReportComplete) || merged != n)
    state.SkipWithError("the upgrade did not run cleanly");
  setPerProduct(state, n);
  const double runs = static_cast<double>(state.iterations());
  for (int phase = 0; phase < kPhases; ++phase)
    state.counters[names[phase]] =
        std::chrono::duration<double, std::milli>(spent[phase]).count() / runs;
}
BENCHMARK(BM_UpgradePhases)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova
