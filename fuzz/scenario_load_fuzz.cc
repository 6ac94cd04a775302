// Fuzzes the scenario loader: the input is parsed as a scenario file and,
// when it parses, filled into the platform stand-ins, with its model and
// report folder files written into a file system kept in memory (emptied
// before every run). A scenario that parsed must load without further
// checks: the only failure allowed is a LoadError for a file the file system
// refuses to write.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "scenario/scenario_error.h"
#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "scenario_check.h"
#include "zfile/memory_file_system.h"

namespace {

const char* const kModelFolder = "fuzz/model";
const char* const kReportFolder = "fuzz/report";

// Installed for the whole process on first use.
zfile::MemoryFileSystem& files() {
  static zfile::MemoryFileSystem* made = [] {
    auto* memory = new zfile::MemoryFileSystem();
    zfile::install(memory);
    return memory;
  }();
  return *made;
}

// Every file of a folder holds its content.
void checkWritten(const zfile::MemoryFileSystem& memory, const std::string& folder,
                  const std::vector<zentrova::scenario::FileSpec>& files) {
  for (const auto& file : files) {
    FUZZ_CHECK(memory.contents(folder + "/" + file.name) == file.content,
               folder + " file " + fuzzcheck::printable(file.name));
  }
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

  // The checker has made sure every file name is plain, so every file lands
  // in one of the two folders.
  zfile::MemoryFileSystem& memory = files();
  memory.clear();
  memory.addFolder(kReportFolder);
  try {
    zentrova::scenario::LoadedScenario loaded =
        zentrova::scenario::loadScenario(scenario, kModelFolder, kReportFolder);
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
    checkWritten(memory, kModelFolder, scenario.modelFiles);
    checkWritten(memory, kReportFolder, scenario.reportFiles);
    FUZZ_CHECK(memory.openFiles() == 0, std::string("a file of the scenario left open"));
  } catch (const zentrova::scenario::LoadError&) {
    // A name the file system refuses is a clean failure.
  }
  return 0;
}
