// Counts the heap of the benchmark binary: operator new and delete are
// replaced for the whole program, so the library's allocations and those of
// the stand-ins (shared libraries) are all counted; malloc called directly
// (the C library's own buffers) is not. Each block carries its size in a
// header; the counts are of the sizes asked for.
//
// A block asked for while inside a C function of the engine, product list,
// product index or checksum stand-in (they mark their calls, see
// markStandInCalls) is theirs: it is counted apart from ours, wherever it is
// freed.
#ifndef BENCH_HEAP_COUNTER_H_
#define BENCH_HEAP_COUNTER_H_

#include <benchmark/benchmark.h>

#include <cstddef>

namespace zentrova::bench {

// Bytes allocated and not yet freed: ours (outside the stand-ins' calls) and
// all (the stand-ins' included).
struct HeapBytes {
  std::size_t own = 0;
  std::size_t all = 0;
};
HeapBytes liveHeapBytes();

// Has the engine, product list, product index and checksum stand-ins mark
// their calls on this thread, so that what they allocate is told from ours.
void markStandInCalls();

// The most bytes live at once while `run` ran, less those live when it
// began: what it held at its peak on top of what was already there, ours
// and all (each its own peak).
template <typename Run>
HeapBytes peakHeapDuring(Run run);

// The counters of a generation's peak heap: ours in all ("own_peak_MB") and
// per unit of the order ("own_peak_per_unit", bytes), and the same with the
// stand-ins' allocations ("all_peak_MB", "all_peak_per_unit").
void setPeakCounters(benchmark::State& state, HeapBytes peak, double units);

namespace internal {
void resetHeapPeak();
HeapBytes peakHeapBytes();
}  // namespace internal

template <typename Run>
HeapBytes peakHeapDuring(Run run) {
  markStandInCalls();
  const HeapBytes before = liveHeapBytes();
  internal::resetHeapPeak();
  run();
  const HeapBytes peak = internal::peakHeapBytes();
  return {peak.own - before.own, peak.all - before.all};
}

}  // namespace zentrova::bench

#endif  // BENCH_HEAP_COUNTER_H_
