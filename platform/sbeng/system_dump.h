// The readable text form of a system that sb_SaveSystem writes: the system,
// then each instance in the order it was added with its attribute values
// (sorted by attribute name) and expression results (sorted by text).
#ifndef PLATFORM_SBENG_SYSTEM_DUMP_H_
#define PLATFORM_SBENG_SYSTEM_DUMP_H_

#include <stdint.h>

#include <string>

#include "sbeng/engine_store.h"

namespace sbeng::internal {

// The dump of a system known to the store.
std::string systemDump(const Store& data, uint32_t system);

}  // namespace sbeng::internal

#endif  // PLATFORM_SBENG_SYSTEM_DUMP_H_
