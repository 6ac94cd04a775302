// Where a unit is placed: for each axis x, y, z and t a position, a units
// text and a unit name, the engine instance of the container and the unit id
// text of that container (its label, filled when labels are resolved).
#ifndef ZENTROVA_MODEL_PLACEMENT_H_
#define ZENTROVA_MODEL_PLACEMENT_H_

#include <cstdint>
#include <string>

namespace zentrova {

struct Placement {
  // A new placement has " " in all thirteen texts and no container.
  std::string xPosition = " ";
  std::string xUnits = " ";
  std::string xUnitName = " ";
  std::string yPosition = " ";
  std::string yUnits = " ";
  std::string yUnitName = " ";
  std::string zPosition = " ";
  std::string zUnits = " ";
  std::string zUnitName = " ";
  std::string tPosition = " ";
  std::string tUnits = " ";
  std::string tUnitName = " ";
  uint32_t placedIn = 0;  // engine instance of the container
  std::string placedInLabel = " ";

  // Equal when the twelve axis texts and the container are; the label does
  // not count.
  static bool isEqual(const Placement& a, const Placement& b);
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_PLACEMENT_H_
