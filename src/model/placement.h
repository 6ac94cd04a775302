// Where a unit is placed: for each axis x, y, z and t a position, a units
// text and a unit name, the engine instance of the container and the unit id
// text of that container (its label, filled when labels are resolved).
//
// Most units of a large order are placed, so the thirteen texts are kept
// one after another in one string, with where each ends: a placement takes
// about a hundred bytes instead of thirteen strings' worth. The texts are of
// any length.
#ifndef ZENTROVA_MODEL_PLACEMENT_H_
#define ZENTROVA_MODEL_PLACEMENT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova {

class Placement {
 public:
  // The texts, in this order.
  enum Text : uint8_t {
    kXPosition,
    kXUnits,
    kXUnitName,
    kYPosition,
    kYUnits,
    kYUnitName,
    kZPosition,
    kZUnits,
    kZUnitName,
    kTPosition,
    kTUnits,
    kTUnitName,
    kPlacedInLabel,
  };
  static constexpr int kTextCount = kPlacedInLabel + 1;

  // A new placement has " " in all thirteen texts and no container.
  Placement();

  std::string_view text(Text which) const;
  void setText(Text which, std::string_view text);

  std::string_view xPosition() const { return text(kXPosition); }
  std::string_view xUnits() const { return text(kXUnits); }
  std::string_view xUnitName() const { return text(kXUnitName); }
  std::string_view yPosition() const { return text(kYPosition); }
  std::string_view yUnits() const { return text(kYUnits); }
  std::string_view yUnitName() const { return text(kYUnitName); }
  std::string_view zPosition() const { return text(kZPosition); }
  std::string_view zUnits() const { return text(kZUnits); }
  std::string_view zUnitName() const { return text(kZUnitName); }
  std::string_view tPosition() const { return text(kTPosition); }
  std::string_view tUnits() const { return text(kTUnits); }
  std::string_view tUnitName() const { return text(kTUnitName); }
  std::string_view placedInLabel() const { return text(kPlacedInLabel); }

  uint32_t placedIn = 0;  // engine instance of the container

  // Equal when the twelve axis texts and the container are; the label does
  // not count.
  static bool isEqual(const Placement& a, const Placement& b);

 private:
  std::string texts_;                      // the texts one after another
  std::array<uint32_t, kTextCount> ends_;  // where each text ends in texts_
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_PLACEMENT_H_
