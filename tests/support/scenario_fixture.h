// Test fixtures that load a scenario (docs/scenario.md) into the platform
// stand-ins. ScenarioTest runs each test in a fresh temporary current folder;
// the model folder of a scenario is "model/" in it.
#ifndef SUPPORT_SCENARIO_FIXTURE_H_
#define SUPPORT_SCENARIO_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scenario/scenario.h"
#include "scenario/scenario_loader.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

// The path of a sample scenario: examples/NAME/scenario.json of the sources.
std::string examplePath(const std::string& name);

// Parses the scenario text (named "scenario.json" in errors) and loads it with
// the model folder "model/" and the report folder "." of the current folder.
// Throws ScenarioError or LoadError.
scenario::LoadedScenario loadScenarioText(const std::string& json);
scenario::LoadedScenario loadScenarioFile(const std::string& path);

class ScenarioTest : public ::testing::Test {
 protected:
  // Loads into the test's folder; a scenario that does not load fails the
  // test with the loader's message.
  scenario::LoadedScenario load(const std::string& json);
  scenario::LoadedScenario loadExample(const std::string& name);

  TempDir dir_;
};

}  // namespace zentrova::testing

#endif  // SUPPORT_SCENARIO_FIXTURE_H_
