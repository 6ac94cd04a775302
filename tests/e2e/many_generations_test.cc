// Many generations in one process: neither open files nor heap in use grow
// once the first few runs have filled what lasts for the process (the
// language resources, the trace state, the allocator's own caches).
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "support/scenario_fixture.h"
#include "support/temp_dir.h"
#include "zentrova/zentrova.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZENTROVA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTROVA_ASAN 1
#endif
#endif
#ifdef ZENTROVA_ASAN
// The sanitizer runtime's count of heap in use (declared here: the header
// that declares it is not installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zentrova {
namespace {

using testing::readFile;

constexpr int kRuns = 1000;
#ifdef ZENTROVA_ASAN
// The sanitizer's allocator does the work; mallinfo2 does not see it.
std::size_t heapInUse() {
  return __sanitizer_get_current_allocated_bytes();
}
#else
std::size_t heapInUse() {
  return mallinfo2().uordblks;
}
#endif
// Runs before the figures are taken.
constexpr int kWarmUpRuns = 20;
// Heap that may come and go between two moments without a leak (the
// allocator's bookkeeping; runs after the warm-up differ by some 200 bytes).
constexpr std::size_t kHeapSlack = 2 * 1024;

int openDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

class ManyGenerations : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario::Scenario s = scenario::readScenarioFile(testing::examplePath("upgrade"));
    loaded_ = scenario::loadScenario(s, "model", ".");
    report_ = s.host.report;
  }

  int32_t generate(ZentrovaHandle handle) {
    zentrovaSetLong(handle, "doValidation", 1);
    return zentrovaGenerate(handle, report_.c_str(), loaded_.proposedSystem,
                            loaded_.installedSystem, 0, loaded_.proposedProductList,
                            loaded_.installedProductList);
  }

  // Runs `generation` kRuns times and checks, after the warm-up, that open
  // descriptors stay as they were and heap in use does not grow, and that
  // every run wrote the first run's report.
  template <typename Generation>
  void expectNoGrowth(Generation generation) {
    std::string first;
    int descriptors = 0;
    std::size_t heap = 0;
    std::size_t halfwayHeap = 0;
    for (int run = 1; run <= kRuns; ++run) {
      const int32_t bits = generation();
      ASSERT_TRUE(bits & ZENTROVA_REPORT_COMPLETE) << "run " << run << std::hex << bits;
      if (run == 1)
        first = readFile(report_);
      if (run == kWarmUpRuns) {
        descriptors = openDescriptors();
        heap = heapInUse();
      }
      if (run == kRuns / 2)
        halfwayHeap = heapInUse();
    }
    EXPECT_EQ(readFile(report_), first);
    EXPECT_EQ(openDescriptors(), descriptors);
    const std::size_t last = heapInUse();
    EXPECT_LE(halfwayHeap, heap + kHeapSlack);
    EXPECT_LE(last, heap + kHeapSlack) << "after " << kWarmUpRuns << " runs: " << heap
                                       << " bytes, after " << kRuns << ": " << last;
  }

  testing::TempDir folder_;
  scenario::LoadedScenario loaded_;
  std::string report_;
};

TEST_F(ManyGenerations, OneGeneratorObjectRunningTheUpgradeAgainAndAgain) {
  ZentrovaHandle handle = zentrovaNew();
  ASSERT_NE(handle, 0u);
  expectNoGrowth([&] { return generate(handle); });
  zentrovaDelete(handle);
}

TEST_F(ManyGenerations, OneGeneratorObjectAfterAnother) {
  expectNoGrowth([&] {
    ZentrovaHandle handle = zentrovaNew();
    const int32_t bits = generate(handle);
    zentrovaDelete(handle);
    return bits;
  });
}

}  // namespace
}  // namespace zentrova
