// The containee groups of the rack placement file: the containees placed in
// a rack, grouped by item and name, each with the number placed and the
// features that the first containee of the group holds.
#ifndef ZENTROVA_REPORT_PLACEMENT_CONTAINEES_H_
#define ZENTROVA_REPORT_PLACEMENT_CONTAINEES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "common/unique_item_id.h"

namespace zentrova {

class Product;
class UniqueItem;

struct PlacedQuantity {
  UniqueItemId unitId;      // the first unit of the group
  std::string name;         // the unit's description
  std::string description;  // the description of the unit's item
  uint32_t count = 0;       // units in the group

  // Same group: equal id sequences and equal names (case-sensitive).
  static bool isSameGroup(const PlacedQuantity& a, const PlacedQuantity& b);
};

// 1 when a's id sequence is greater than b's, or they are equal and a's
// description compares greater than b's (bytes as unsigned); else 0.
int compareUnitsByItemAndName(const UniqueItem& a, const UniqueItem& b);
// 1 when a's owner is greater than b's, or the owners are equal and a's id is
// greater than b's; else 0.
int compareUnitsByOwner(const UniqueItem& a, const UniqueItem& b);

// The groups of the product's racked containees (units whose item has kind
// 2), in the order first met in item and name order.
std::vector<PlacedQuantity> collectPlacedQuantities(const Product& product);

// Appends the heading of one group: rule, name and description, quantity
// placed, column titles.
void writePlacedQuantities(const PlacedQuantity& group, std::string& out);
// Appends every group with one detail line per feature of the group's first
// unit: code, description and number of units.
void writeContaineeGroups(const Product& product, std::string& out);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_PLACEMENT_CONTAINEES_H_
