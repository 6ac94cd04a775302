// Fuzzes the scenario loader: the input is parsed as a scenario file and,
// when it parses, filled into the platform stand-ins, with its model and
// report folder files written under a temporary folder of this process
// (removed at exit). A scenario that parsed must load without further
// checks: the only failure allowed is a LoadError for a file the system
// refuses to write.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_check.h"
#include "scenario/scenario_error.h"
#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "scenario_check.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Folders {
  std::string model, report;
};

const Folders& folders() {
  static const Folders made{fuzzcheck::tempFolder() + "/model",
                            fuzzcheck::tempFolder() + "/report"};
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  zentrova::scenario::Scenario scenario;
  try {
    scenario = zentrova::scenario::parseScenario(text, "fuzz.json");
  } catch (const zentrova::scenario::ScenarioError&) {
    return 0;
  }
  fuzzcheck::ScenarioChecker checker(scenario);
  checker.check();

  // The checker has made sure every file name is plain, so nothing is
  // written outside the temporary folder.
  const Folders& f = folders();
  std::error_code error;
  fs::remove_all(f.report, error);
  fs::create_directories(f.report, error);
  FUZZ_CHECK(!error, "cannot create " + f.report + ": " + error.message());
  try {
    zentrova::scenario::LoadedScenario loaded =
        zentrova::scenario::loadScenario(scenario, f.model, f.report);
    FUZZ_CHECK((loaded.proposedSystem != 0) == scenario.proposed.has_value() &&
                   (loaded.installedSystem != 0) == scenario.installed.has_value(),
               std::string("a system of the scenario was not made"));
    FUZZ_CHECK((loaded.proposedProductList != 0) ==
                       (scenario.proposed && scenario.proposed->hasProductList) &&
                   (loaded.installedProductList != 0) ==
                       (scenario.installed && scenario.installed->hasProductList),
               std::string("a product list of the scenario was not made"));
    FUZZ_CHECK(loaded.instances.size() == checker.instances().size(),
               "instances made: " + std::to_string(loaded.instances.size()) + " of " +
                   std::to_string(checker.instances().size()));
    FUZZ_CHECK(scenario.hasModelFolder == !loaded.modelFolder.empty(),
               "model folder " + fuzzcheck::printable(loaded.modelFolder));
    for (const auto& file : scenario.modelFiles)
      FUZZ_CHECK(fs::exists(fs::path(f.model) / file.name), "model file " + file.name);
    for (const auto& file : scenario.reportFiles)
      FUZZ_CHECK(fs::exists(fs::path(f.report) / file.name), "report file " + file.name);
  } catch (const zentrova::scenario::LoadError&) {
    // A name the file system refuses (too long, say) is a clean failure.
  }
  return 0;
}
