// The pieces of the scenario loader, one per stand-in. Internal to the
// scenario library.
#ifndef ZENTROVA_TOOLS_SCENARIO_LOADER_PARTS_H_
#define ZENTROVA_TOOLS_SCENARIO_LOADER_PARTS_H_

#include <cstdint>

#include "scenario/scenario.h"
#include "scenario/scenario_loader.h"

namespace zentrova::scenario {

// Creates the product base, its classes and attributes, both systems and their
// instances with values and expressions; fills the handles of `loaded`
// (product base, systems, instances). `modelDirectory` is "" for none.
void fillEngine(const Scenario& scenario, const std::string& modelDirectory,
                LoadedScenario& loaded);
// Creates the product lists of both systems; fills their handles in `loaded`.
void fillProductLists(const Scenario& scenario, LoadedScenario& loaded);

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_LOADER_PARTS_H_
