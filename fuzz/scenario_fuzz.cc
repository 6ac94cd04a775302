// Fuzzes the scenario parser with the input as the text of a scenario file.
// A malformed scenario must come back as a ScenarioError naming the file,
// whose message holds the whole problem; any other exception escapes and
// counts as a crash. A scenario that parsed
// must keep the promises the loader relies on (see scenario_check.h).
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "scenario/scenario_error.h"
#include "scenario/scenario_parser.h"
#include "scenario_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = "fuzz.json";
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    zentrova::scenario::Scenario scenario = zentrova::scenario::parseScenario(text, file);
    FUZZ_CHECK(scenario.fileName == file, "file name " + fuzzcheck::printable(scenario.fileName));
    fuzzcheck::ScenarioChecker(scenario).check();
  } catch (const zentrova::scenario::ScenarioError& error) {
    FUZZ_CHECK(error.file() == file && !error.problem().empty() &&
                   std::string(error.what()).find(error.problem()) != std::string::npos,
               "error of file " + fuzzcheck::printable(error.file()) + " at " +
                   fuzzcheck::printable(error.where()) + ": " +
                   fuzzcheck::printable(error.problem()) + " reads " +
                   fuzzcheck::printable(error.what()));
  }
  return 0;
}
