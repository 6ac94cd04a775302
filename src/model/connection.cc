/*
 * Sorts a unit's connections by connected instance through the one shared comparison.
 */
#include "model/connection.h"

#include <algorithm>

namespace zentrova {

int compareConnections(const Connection& a, const Connection& b) {
  return static_cast<int32_t>(a.instance) > static_cast<int32_t>(b.instance) ? 1 : 0;
}

void ConnectionList::sortByInstance() {
  // The swapped arguments turn "b is greater than a" into the "less than" that the sort needs.
  std::stable_sort(
      connections.begin(), connections.end(),
      [](const Connection& a, const Connection& b) { return compareConnections(b, a) == 1; });
}

}  // namespace zentrova
