// The floor of a generation: the least work it must do. One generation runs
// with the stand-ins of the engine, the product list library and the product
// index noting every call it makes; the floor replays those calls in a tight
// loop, with no logic of ours between them, and writes as many bytes as the
// report has in one pass.
//
// BM_UpgradeFloor/N (the upgrade of upgrade_model.h) and
// BM_InitialOrderFloor/N (the initial order of BM_Generate): each iteration
// times a generation through the exported functions and then its floor, in
// CPU time of the thread (cpu_clock.h); the time shown is the floor's.
// Counters: generation_ms, floor_ms, their ratio and the number of calls
// replayed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "call_recording/call_recording.h"
#include "call_replay.h"
#include "cpu_clock.h"
#include "generation.h"
#include "initial_order_model.h"
#include "ivxl/ivxl_fill.h"
#include "loaded_model.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "upgrade_model.h"

namespace zentrova {
namespace {

void recordInto(callrec::Recording* recording) {
  sbeng::recordCalls(recording);
  sbvxl::recordCalls(recording);
  ivxl::recordCalls(recording);
}

bool writeInOnePass(const std::string& bytes) {
  std::FILE* file = std::fopen("floor.out", "wb");
  if (file == nullptr)
    return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

void measureFloor(benchmark::State& state, const std::function<int32_t()>& generate,
                  const char* report) {
  using Clock = bench::CpuClock;
  callrec::Recording recording;
  recordInto(&recording);
  generate();
  recordInto(nullptr);
  const std::string bytes(std::filesystem::file_size(report), 'x');

  bench::CallReplay replay(recording);
  const std::size_t succeeded = replay.run();
  Clock::duration generation{}, floor{};
  bool same = true;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    generate();
    const Clock::time_point generated = Clock::now();
    same = replay.run() == succeeded && writeInOnePass(bytes) && same;
    const Clock::time_point replayed = Clock::now();
    generation += generated - start;
    floor += replayed - generated;
    state.SetIterationTime(std::chrono::duration<double>(replayed - generated).count());
  }
  if (!same)
    state.SkipWithError("a replay did not repeat the recorded calls' outcomes");
  const double runs = static_cast<double>(state.iterations());
  const double generationMs = std::chrono::duration<double, std::milli>(generation).count() / runs;
  const double floorMs = std::chrono::duration<double, std::milli>(floor).count() / runs;
  state.counters["generation_ms"] = generationMs;
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio"] = generationMs / floorMs;
  state.counters["calls"] = static_cast<double>(recording.calls());
}

void BM_UpgradeFloor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bench::LoadedModel model(bench::upgradeModel(n), "model");
  measureFloor(
      state, [&] { return bench::generateUpgrade(model.loaded, bench::kUpgradeReport); },
      bench::kUpgradeReport);
}
BENCHMARK(BM_UpgradeFloor)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InitialOrderFloor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bench::LoadedModel model(bench::initialOrderModel(n, 10));
  measureFloor(
      state, [&] { return bench::generateInitialOrder(model.loaded, "bench.ztv"); }, "bench.ztv");
}
BENCHMARK(BM_InitialOrderFloor)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova
