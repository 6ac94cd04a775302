#include "heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "ckztv/ckztv_fill.h"
#include "ivxl/ivxl_fill.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"

namespace zentrova::bench {
namespace {

// Keeps the blocks aligned as malloc's are. The header holds the size and
// whether a stand-in asked for the block.
constexpr std::size_t kHeader = alignof(std::max_align_t);
struct Header {
  std::size_t size;
  bool standIn;
};
// The caller's memory starts kHeader bytes into the block, so a larger header would be overwritten
// by the caller's data.
static_assert(sizeof(Header) <= kHeader);

// How deep this thread is in calls of the stand-ins (they raise it).
thread_local int standInDepth = 0;

// Relaxed order is enough: the counters are plain statistics and no other data is published
// through them.
struct Count {
  std::atomic<std::size_t> live{0};
  std::atomic<std::size_t> peak{0};

  void add(std::size_t size) {
    const std::size_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop also ends when another thread has set a higher
    // peak.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
  }
  void remove(std::size_t size) { live.fetch_sub(size, std::memory_order_relaxed); }
  // Falls back to the live bytes, not to 0: a peak below the starting level would wrap round in
  // peakHeapDuring's unsigned subtraction.
  void resetPeak() { peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed); }
};

Count own;
Count all;

void* allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr)
    return nullptr;
  Header* header = static_cast<Header*>(block);
  header->size = size;
  // Settled at allocation and read back in release, because the depth may differ by the time the
  // block is freed.
  header->standIn = standInDepth > 0;
  all.add(size);
  if (!header->standIn)
    own.add(size);
  return static_cast<char*>(block) + kHeader;
}

void release(void* pointer) {
  if (pointer == nullptr)
    return;
  char* block = static_cast<char*>(pointer) - kHeader;
  const Header* header = reinterpret_cast<const Header*>(block);
  all.remove(header->size);
  if (!header->standIn)
    own.remove(header->size);
  std::free(block);
}

void* allocateOrThrow(std::size_t size) {
  void* pointer = allocate(size);
  if (pointer == nullptr)
    throw std::bad_alloc();
  return pointer;
}

}  // namespace

HeapBytes liveHeapBytes() {
  return {own.live.load(std::memory_order_relaxed), all.live.load(std::memory_order_relaxed)};
}

// Hands over the address of this thread's counter, so call it on the thread that does the work.
void markStandInCalls() {
  sbeng::markCalls(&standInDepth);
  sbvxl::markCalls(&standInDepth);
  ivxl::markCalls(&standInDepth);
  ckztv::markCalls(&standInDepth);
}

void setPeakCounters(benchmark::State& state, HeapBytes peak, double units) {
  constexpr double kMB = 1024.0 * 1024.0;
  state.counters["own_peak_MB"] = static_cast<double>(peak.own) / kMB;
  state.counters["own_peak_per_unit"] = static_cast<double>(peak.own) / units;
  state.counters["all_peak_MB"] = static_cast<double>(peak.all) / kMB;
  state.counters["all_peak_per_unit"] = static_cast<double>(peak.all) / units;
}

namespace internal {

void resetHeapPeak() {
  own.resetPeak();
  all.resetPeak();
}

HeapBytes peakHeapBytes() {
  return {own.peak.load(std::memory_order_relaxed), all.peak.load(std::memory_order_relaxed)};
}

}  // namespace internal
}  // namespace zentrova::bench

using zentrova::bench::allocate;
using zentrova::bench::allocateOrThrow;
using zentrova::bench::release;

// The forms must be replaced together: release steps back over a header that only allocate writes.
void* operator new(std::size_t size) {
  return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void operator delete(void* pointer) noexcept {
  release(pointer);
}
void operator delete[](void* pointer) noexcept {
  release(pointer);
}
// The size passed in is not needed, as the header has it.
void operator delete(void* pointer, std::size_t) noexcept {
  release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
  release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
  release(pointer);
}
