/*
 * Turns scenario text or a scenario file into a loaded scenario, with the model folder and the
 * report folder tied to the current folder. The fixture methods wrap the free functions and turn
 * an exception into a test failure.
 */
#include "support/scenario_fixture.h"

#include <exception>
#include <filesystem>

#include "scenario/scenario_parser.h"

namespace zentrova::testing {

std::string examplePath(const std::string& name) {
  return std::string(ZENTROVA_SOURCE_DIR) + "/examples/" + name + "/scenario.json";
}

scenario::LoadedScenario loadScenarioText(const std::string& json) {
  // The model path is made absolute at the call, so a later change of the current folder does not
  // move it.
  return scenario::loadScenario(scenario::parseScenario(json, "scenario.json"),
                                std::filesystem::absolute("model").string(), ".");
}

scenario::LoadedScenario loadScenarioFile(const std::string& path) {
  return scenario::loadScenario(scenario::readScenarioFile(path),
                                std::filesystem::absolute("model").string(), ".");
}

scenario::LoadedScenario ScenarioTest::load(const std::string& json) {
  try {
    return loadScenarioText(json);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    // ADD_FAILURE does not end the test, so the caller goes on with an empty scenario.
    return {};
  }
}

scenario::LoadedScenario ScenarioTest::loadExample(const std::string& name) {
  try {
    return loadScenarioFile(examplePath(name));
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return {};
  }
}

}  // namespace zentrova::testing
