// Counts the heap of the benchmark binary: operator new and delete are
// replaced for the whole program, so the library's allocations and those of
// the stand-ins (shared libraries) are all counted; malloc called directly
// (the C library's own buffers) is not. Each block carries its size in a
// header; the counts are of the sizes asked for.
#ifndef BENCH_HEAP_COUNTER_H_
#define BENCH_HEAP_COUNTER_H_

#include <benchmark/benchmark.h>

#include <cstddef>

namespace zentrova::bench {

// Bytes allocated and not yet freed.
std::size_t liveHeapBytes();

// The most bytes live at once while `run` ran, less those live when it
// began: what it held at its peak on top of what was already there.
template <typename Run>
std::size_t peakHeapDuring(Run run);

// The counters of a generation's peak heap: in all ("own_peak_MB") and per
// unit of the order ("own_peak_per_unit", bytes).
void setPeakCounters(benchmark::State& state, std::size_t peak, double units);

namespace internal {
void resetHeapPeak();
std::size_t peakHeapBytes();
}  // namespace internal

template <typename Run>
std::size_t peakHeapDuring(Run run) {
  const std::size_t before = liveHeapBytes();
  internal::resetHeapPeak();
  run();
  return internal::peakHeapBytes() - before;
}

}  // namespace zentrova::bench

#endif  // BENCH_HEAP_COUNTER_H_
