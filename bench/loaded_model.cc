/*
 * Parses and loads in member order: the temporary folder exists first, and `loaded` is built from
 * `parsed`. BenchContext then holds a product index open for its whole life.
 */
#include "loaded_model.h"

#include "ivxl/ivxl.h"
#include "osplat/osplat_fill.h"
#include "scenario/scenario_parser.h"

namespace zentrova::bench {

LoadedModel::LoadedModel(const std::string& json, const std::string& modelFolder)
    : parsed(scenario::parseScenario(json, "bench.json")),
      loaded(scenario::loadScenario(parsed, modelFolder, ".")) {
  osplat::pinLocalTime(OsLocalTime{2025, 3, 1, 13, 5, 0});
  osplat::pinUserName(std::string("bench"));
}

BenchContext::BenchContext(uint32_t productBase) {
  log.setBaseName("bench");
  context.setProductBase(productBase);
  // Opened before the context is given the handle.
  vxlOpen(productBase, &index);
  context.setProductIndex(index);
}

BenchContext::~BenchContext() {
  vxlClose(index);
}

}  // namespace zentrova::bench
