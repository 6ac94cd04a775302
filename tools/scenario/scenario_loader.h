// Fills the platform stand-ins from a parsed scenario, as a configurator host
// and its outside libraries would hold the data: engine systems with their
// product base, product lists, the product index, profile settings, language
// libraries, pinned run values, and the files of the model folder.
#ifndef ZENTROVA_TOOLS_SCENARIO_SCENARIO_LOADER_H_
#define ZENTROVA_TOOLS_SCENARIO_SCENARIO_LOADER_H_

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "scenario/scenario.h"

namespace zentrova::scenario {

// A file or folder of the scenario that could not be written.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a host hands the generator, and the engine handles of the scenario's
// instances for tests.
struct LoadedScenario {
  uint32_t productBase = 0;
  uint32_t proposedSystem = 0;  // 0 when the scenario has no such system
  uint32_t installedSystem = 0;
  uint32_t proposedProductList = 0;  // 0 when the system has no product list
  uint32_t installedProductList = 0;
  std::string modelFolder;                    // the folder holding the model files, "" for none
  std::map<std::string, uint32_t> instances;  // instance id to engine instance
};

// Resets every stand-in and fills it from the scenario. The model files go
// into `modelFolder` (created, and emptied first, when the scenario has a
// model folder; the product base's "ModelDirectory" then names it with a
// trailing "/"), the report folder files into `reportFolder` (which must
// exist). Throws LoadError when a file cannot be written.
// Clears the data of every stand-in (engine, product list, product index,
// profile, language resources, OS services, checksum, base-change reader).
void resetStandIns();

LoadedScenario loadScenario(const Scenario& scenario, const std::string& modelFolder,
                            const std::string& reportFolder);

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_SCENARIO_LOADER_H_
