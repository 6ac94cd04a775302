/*
 * Gives the fixed text of a process type; numbers other than 1 to 3 give "Not calculated".
 */
#include "common/process_type.h"

namespace zentrova {

std::string_view processTypeName(int32_t processType) {
  switch (processType) {
    case 1:
      return "Installed Only";
    case 2:
      return "Initial Order";
    case 3:
      return "Upgrade";
    default:
      return "Not calculated";
  }
}

}  // namespace zentrova
