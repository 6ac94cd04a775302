// The sample scenarios and the example of docs/scenario.md stay valid.
#include <gtest/gtest.h>

#include <string>

#include "scenario/scenario_error.h"
#include "scenario/scenario_parser.h"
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
  start += 8;
  return text.substr(start, text.find("```", start) - start);
}

class ExampleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleTest, Parses) {
  std::string path = source(std::string("examples/") + GetParam() + "/scenario.json");
  try {
    Scenario scenario = readScenarioFile(path);
    EXPECT_FALSE(scenario.host.report.empty());
  } catch (const ScenarioError& e) {
    ADD_FAILURE() << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, ExampleTest, ::testing::Values("initial-order", "installed-only"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name == "initial-order" ? "InitialOrder" : "InstalledOnly";
                         });

TEST(DocumentedExampleTest, Parses) {
  std::string example = documentedExample();
  ASSERT_FALSE(example.empty());
  try {
    Scenario scenario = parseScenario(example, "docs/scenario.md");
    EXPECT_TRUE(scenario.proposed);
    EXPECT_EQ(scenario.host.report, "order.ztv");
  } catch (const ScenarioError& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace
}  // namespace zentrova::scenario
