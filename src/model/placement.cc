#include "model/placement.h"

namespace zentrova {

bool Placement::isEqual(const Placement& a, const Placement& b) {
  return a.placedIn == b.placedIn && a.xPosition == b.xPosition && a.xUnits == b.xUnits &&
         a.xUnitName == b.xUnitName && a.yPosition == b.yPosition && a.yUnits == b.yUnits &&
         a.yUnitName == b.yUnitName && a.zPosition == b.zPosition && a.zUnits == b.zUnits &&
         a.zUnitName == b.zUnitName && a.tPosition == b.tPosition && a.tUnits == b.tUnits &&
         a.tUnitName == b.tUnitName;
}

}  // namespace zentrova
