// The id of a unit: the sequence number of the item the unit belongs to and
// the unit number within that item (1 for a product's own unit). (0,0) stands
// for no unit; it is the owner of every primary unit.
#ifndef ZENTROVA_COMMON_UNIQUE_ITEM_ID_H_
#define ZENTROVA_COMMON_UNIQUE_ITEM_ID_H_

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zentrova {

struct UniqueItemId {
  uint32_t sequence = 0;
  uint32_t unit = 0;

  constexpr UniqueItemId() = default;
  constexpr UniqueItemId(uint32_t sequenceNumber, uint32_t unitNumber)
      : sequence(sequenceNumber), unit(unitNumber) {}

  void assign(uint32_t sequenceNumber, uint32_t unitNumber) {
    sequence = sequenceNumber;
    unit = unitNumber;
  }
  bool isNone() const { return sequence == 0 && unit == 0; }

  // Both halves equal.
  static bool isEqual(const UniqueItemId& a, const UniqueItemId& b) { return a == b; }
  // By sequence, then by unit number.
  static bool isLess(const UniqueItemId& a, const UniqueItemId& b) { return a < b; }
  static bool isGreater(const UniqueItemId& a, const UniqueItemId& b) { return b < a; }

  // Six characters: the sequence text of each half ((1,1) gives "001001",
  // (37,12) gives "01100c"). A half above "zzz" keeps all its digits.
  std::string text() const;

  friend constexpr bool operator==(const UniqueItemId&, const UniqueItemId&) = default;
  friend constexpr auto operator<=>(const UniqueItemId&, const UniqueItemId&) = default;
};

struct UniqueItemIdHash {
  std::size_t operator()(const UniqueItemId& id) const {
    return std::hash<uint64_t>()((static_cast<uint64_t>(id.sequence) << 32) | id.unit);
  }
};

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_UNIQUE_ITEM_ID_H_
