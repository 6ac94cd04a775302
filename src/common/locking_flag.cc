/*
 * Only the first character decides, so "Pending" gives the same flag as "p"; an empty text counts
 * as '\0'.
 */
#include "common/locking_flag.h"

namespace zentrova {

char lockingFlagFromStatus(std::string_view status) {
  const char first = status.empty() ? '\0' : status.front();
  switch (first) {
    case 'Y':
    case 'y':
      return kLockLocked;
    case 'P':
    case 'p':
      return kLockModelErrors;
    default:
      return kLockOpen;
  }
}

}  // namespace zentrova
