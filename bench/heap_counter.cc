#include "heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace zentrova::bench {
namespace {

// Keeps the blocks aligned as malloc's are.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr)
    return nullptr;
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
  std::size_t seen = peak.load(std::memory_order_relaxed);
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void release(void* pointer) {
  if (pointer == nullptr)
    return;
  char* block = static_cast<char*>(pointer) - kHeader;
  live.fetch_sub(*reinterpret_cast<std::size_t*>(block), std::memory_order_relaxed);
  std::free(block);
}

void* allocateOrThrow(std::size_t size) {
  void* pointer = allocate(size);
  if (pointer == nullptr)
    throw std::bad_alloc();
  return pointer;
}

}  // namespace

std::size_t liveHeapBytes() {
  return live.load(std::memory_order_relaxed);
}

void setPeakCounters(benchmark::State& state, std::size_t peak, double units) {
  state.counters["own_peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["own_peak_per_unit"] = static_cast<double>(peak) / units;
}

namespace internal {

void resetHeapPeak() {
  peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

std::size_t peakHeapBytes() {
  return peak.load(std::memory_order_relaxed);
}

}  // namespace internal
}  // namespace zentrova::bench

using zentrova::bench::allocate;
using zentrova::bench::allocateOrThrow;
using zentrova::bench::release;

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
