// What a host may do from two threads at once (README, "What it does not
// do"): while one thread runs generations, another creates generators, sets
// and reads their options and deletes generators that have not generated;
// and generations serialised by the host's own lock may run on any thread.
// The suite runs these under ThreadSanitizer in CI, which reports any data
// race between the two threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/scenario_fixture.h"
#include "zentrova/zentrova.h"

namespace zentrova {
namespace {

class TwoThreads : public testing::ScenarioTest {
 protected:
  TwoThreads() : loaded_(loadExample("installed-only")) {}

  // One whole use of a generator, as a host makes it.
  int32_t generate(const std::string& report) {
    ZentrovaHandle handle = zentrovaNew();
    if (handle == 0)
      return -1;
    zentrovaSetLong(handle, "doValidation", 0);
    zentrovaSetLong(handle, "additionalInformationForBaseEdit", 0);
    const int32_t bits =
        zentrovaGenerate(handle, report.c_str(), loaded_.proposedSystem, loaded_.installedSystem, 0,
                         loaded_.proposedProductList, loaded_.installedProductList);
    zentrovaDelete(handle);
    return bits;
  }

  scenario::LoadedScenario loaded_;
};

TEST_F(TwoThreads, OptionsOfOtherGeneratorsWhileOneGenerates) {
  std::atomic<bool> generating{true};
  std::vector<int32_t> bits;
  std::thread generator([&] {
    for (int i = 0; i < 4; ++i)
      bits.push_back(generate("run" + std::to_string(i) + ".ztv"));
    generating = false;
  });
  int rounds = 0;
  int32_t value = -1;
  char text[16] = "x";
  while (generating || rounds == 0) {
    ZentrovaHandle other = zentrovaNew();
    ASSERT_NE(other, 0u);
    zentrovaSetLong(other, "doValidation", 1);
    zentrovaSetLong(other, "additionalInformationForBaseEdit", 1);
    zentrovaGetLong(other, "doValidation", &value);
    zentrovaSetString(other, "key", "value");
    zentrovaGetString(other, "key", text, sizeof text);
    zentrovaDelete(other);
    ++rounds;
  }
  generator.join();
  EXPECT_EQ(bits, std::vector<int32_t>(4, ZENTROVA_REPORT_COMPLETE));
}

TEST_F(TwoThreads, GenerationsSerialisedByTheHostRunOnEitherThread) {
  std::mutex hostLock;
  std::vector<int32_t> bits[2];
  auto worker = [&](int thread) {
    for (int i = 0; i < 3; ++i) {
      std::lock_guard<std::mutex> lock(hostLock);
      bits[thread].push_back(generate("t" + std::to_string(thread) + ".ztv"));
    }
  };
  std::thread first(worker, 0);
  std::thread second(worker, 1);
  first.join();
  second.join();
  for (const std::vector<int32_t>& results : bits)
    EXPECT_EQ(results, std::vector<int32_t>(3, ZENTROVA_REPORT_COMPLETE));
}

}  // namespace
}  // namespace zentrova
