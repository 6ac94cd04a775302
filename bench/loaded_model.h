// A benchmark's model loaded into the platform stand-ins, in a fresh
// temporary current folder that the report and the log go to (local time and
// user name pinned), and the generator context that the reader runs with.
#ifndef BENCH_LOADED_MODEL_H_
#define BENCH_LOADED_MODEL_H_

#include <cstdint>
#include <string>

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "scenario/scenario.h"
#include "scenario/scenario_loader.h"
#include "support/temp_dir.h"

namespace zentrova::bench {

struct LoadedModel {
  // Parses and loads the scenario text; its model folder, if any, is written
  // to `modelFolder` of the temporary folder.
  explicit LoadedModel(const std::string& json, const std::string& modelFolder = "");

  testing::TempDir dir;
  scenario::Scenario parsed;
  scenario::LoadedScenario loaded;
};

// A context with the log "bench" in the current folder, the product base and
// an open product index, which is closed at the end.
struct BenchContext {
  explicit BenchContext(uint32_t productBase);
  ~BenchContext();
  BenchContext(const BenchContext&) = delete;
  BenchContext& operator=(const BenchContext&) = delete;

  GeneratorLog log;
  GeneratorContext context{&log};
  uint32_t index = 0;
};

}  // namespace zentrova::bench

#endif  // BENCH_LOADED_MODEL_H_
