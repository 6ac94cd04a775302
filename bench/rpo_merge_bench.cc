// The merge of the RPO side file into the report, alone.
//
// BM_RpoMerge/N: the report holds N order lines ("19", action "C", one
// machine each, one item); the side file holds N RPO order lines, one item
// each, each followed by its "96" and "95" lines. Every other item is one the
// report already orders, so half the blocks are dropped and half are copied.
// Counters: time per side-file item, lines merged per run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "report/report_file.h"
#include "report/report_writer.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

std::string machineType(int i) {
  return std::to_string(1000 + i % 9000);
}
std::string machineModel(int i) {
  return std::to_string(100 + i / 9000);
}

// A "19" line of machine i with the action character and one item.
std::string orderLine(int i, char action, const std::string& code) {
  return "19" + machineType(i) + machineModel(i) + std::string(7, ' ') + action +
         leftJustify(code, 7) + rightJustify("1", 5) + "1";
}

std::string itemCode(int i) {
  return "A" + std::to_string(i);
}

void BM_RpoMerge(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  testing::TempDir dir;
  std::vector<std::string> orderLines;
  std::string side;
  for (int i = 0; i < n; ++i) {
    const std::string code = itemCode(i);
    orderLines.push_back(orderLine(i, 'C', i % 2 == 0 ? code : "B" + std::to_string(i)) + "\n");
    side += orderLine(i, 'C', code) + "\n";
    side += "96" + leftJustify(code, 7) + std::string(41, ' ') + "Feature " + code + "\n";
    side += "95" + machineType(i) + machineModel(i) + std::string(8, ' ') + "1\n";
  }
  testing::writeFile("bench.RPO", side);

  GeneratorLog log;
  log.setBaseName("bench");
  GeneratorContext context(&log);
  context.setReportFileName("bench.ztv");
  int merged = 0;
  for (auto _ : state) {
    ReportFile file;
    file.create("bench.ztv");
    ReportWriter writer;
    merged = writer.mergeRPOFile(context, "bench.RPO", file, orderLines);
    file.close();
  }
  if (merged != 3 * (n / 2))
    state.SkipWithError(("merged " + std::to_string(merged) + " lines").c_str());
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.counters["lines"] = static_cast<double>(merged);
}
BENCHMARK(BM_RpoMerge)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova
