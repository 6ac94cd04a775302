// One generation through the exported functions, as a host runs it on a
// loaded benchmark model.
#ifndef BENCH_GENERATION_H_
#define BENCH_GENERATION_H_

#include <cstdint>

#include "scenario/scenario_loader.h"

namespace zentrova::bench {

// An initial order of the proposed system; the result bits.
int32_t generateInitialOrder(const scenario::LoadedScenario& loaded, const char* report);
// An upgrade of the installed system to the proposed one, with validation.
int32_t generateUpgrade(const scenario::LoadedScenario& loaded, const char* report);

}  // namespace zentrova::bench

#endif  // BENCH_GENERATION_H_
