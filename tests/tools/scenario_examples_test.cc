// The sample scenarios and the example of docs/scenario.md stay valid.
#include <gtest/gtest.h>

#include <string>

#include "scenario/scenario_error.h"
#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "support/scenario_fixture.h"
#include "support/temp_dir.h"

namespace zentrova::scenario {
namespace {

std::string source(const std::string& relative) {
  return std::string(ZENTROVA_SOURCE_DIR) + "/" + relative;
}

// The first ```json block of the document.
std::string documentedExample() {
  std::string text = testing::readFile(source("docs/scenario.md"));
  std::size_t start = text.find("```json\n");
  if (start == std::string::npos)
    return "";
  // 8 is the length of the opening fence with its newline. If no closing fence follows, substr
  // clips the oversized count and the rest of the document is taken.
  start += 8;
  return text.substr(start, text.find("```", start) - start);
}

class ExampleTest : public ::testing::TestWithParam<const char*> {
 protected:
  testing::TempDir dir_;
};

TEST_P(ExampleTest, LoadsIntoTheStandIns) {
  try {
    LoadedScenario loaded = testing::loadScenarioFile(testing::examplePath(GetParam()));
    // A sample may have just one of the two systems, and handle 0 stands for none, so the sum
    // tells whether at least one was loaded.
    EXPECT_NE(loaded.proposedSystem + loaded.installedSystem, 0u);
    EXPECT_NE(loaded.proposedProductList + loaded.installedProductList, 0u);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, ExampleTest, ::testing::Values("initial-order", "installed-only"),
                         [](const auto& info) {
                           // Test names may not hold a hyphen, hence the mapping. Any other sample
                           // would also become InstalledOnly and clash, so a new one needs its own
                           // name here.
                           std::string name = info.param;
                           return name == "initial-order" ? "InitialOrder" : "InstalledOnly";
                         });

TEST(DocumentedExampleTest, LoadsIntoTheStandIns) {
  testing::TempDir dir;
  std::string example = documentedExample();
  // Empty when the document has no json block.
  ASSERT_FALSE(example.empty());
  try {
    LoadedScenario loaded = testing::loadScenarioText(example);
    EXPECT_NE(loaded.proposedSystem, 0u);
    EXPECT_EQ(testing::readFile("model/ztvval.tst"),
              "; date overrides\n1750 A20150114 V20150313 W20301231\n");
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace
}  // namespace zentrova::scenario
