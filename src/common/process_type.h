// The names of the process types in the log. The process type follows from
// the systems passed (driver) or from the product lists that are not empty
// (report writer): 0 none, 1 installed only, 2 initial order, 3 upgrade.
#ifndef ZENTROVA_COMMON_PROCESS_TYPE_H_
#define ZENTROVA_COMMON_PROCESS_TYPE_H_

#include <cstdint>
#include <string_view>

namespace zentrova {

// "Installed Only", "Initial Order", "Upgrade"; "Not calculated" for 0 and
// any other value.
std::string_view processTypeName(int32_t processType);

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_PROCESS_TYPE_H_
