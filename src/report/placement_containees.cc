#include "report/placement_containees.h"

#include <algorithm>

#include "common/text.h"
#include "model/item.h"
#include "model/product.h"
#include "model/unique_item.h"
#include "report/placement_frame_block.h"
#include "report/stable_sort.h"

namespace zentrova {
namespace {

constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kCodeWidth = 9;
constexpr std::size_t kDescriptionWidth = 34;
constexpr std::size_t kCountWidth = 3;

using UnitView = std::vector<const UniqueItem*>;

// The product's units, ordered by a "greater" comparison (ascending); the
// units themselves stay where they are in the product.
template <typename Greater>
UnitView sortedUnits(const Product& product, Greater greater) {
  UnitView units;
  units.reserve(product.uniqueItems.size());
  for (const UniqueItem& unit : product.uniqueItems)
    units.push_back(&unit);
  stableSort(units,
             [&greater](const UniqueItem* x, const UniqueItem* y) { return greater(*y, *x) == 1; });
  return units;
}

std::string centred(std::string_view text, std::size_t width) {
  if (text.size() >= width)
    return std::string(text.substr(0, width));
  const std::size_t left = (width - text.size()) / 2;
  return std::string(left, ' ') + std::string(text) + std::string(width - text.size() - left, ' ');
}

// A count is never cut: a wider number pushes the line on.
std::string countField(uint32_t count) {
  const std::string digits = std::to_string(count);
  return digits.size() < kCountWidth ? rightJustify(digits, kCountWidth) : digits;
}

std::string detailLine(const std::string& code, const std::string& description, uint32_t count) {
  return rightJustify(code, kCodeWidth) + " " + leftJustify(description, kDescriptionWidth) + " " +
         countField(count);
}

}  // namespace

bool PlacedQuantity::isSameGroup(const PlacedQuantity& a, const PlacedQuantity& b) {
  return a.unitId.sequence == b.unitId.sequence && a.name == b.name;
}

int compareUnitsByItemAndName(const UniqueItem& a, const UniqueItem& b) {
  if (a.id().sequence != b.id().sequence)
    return a.id().sequence > b.id().sequence ? 1 : 0;
  return a.description.str().compare(b.description.str()) > 0 ? 1 : 0;
}

int compareUnitsByOwner(const UniqueItem& a, const UniqueItem& b) {
  if (a.owner() != b.owner())
    return UniqueItemId::isGreater(a.owner(), b.owner()) ? 1 : 0;
  return UniqueItemId::isGreater(a.id(), b.id()) ? 1 : 0;
}

std::vector<PlacedQuantity> collectPlacedQuantities(const Product& product) {
  std::vector<PlacedQuantity> groups;
  // The units come ordered by item and name, the key of a group, so the units
  // of one group follow each other and only the last group can take a unit.
  for (const UniqueItem* unit : sortedUnits(product, compareUnitsByItemAndName)) {
    const Item* item = unit->item(product);
    if (item == nullptr || item->kind != kItemRackedContainee)
      continue;
    PlacedQuantity candidate{unit->id(), unit->description, item->description, 1};
    if (!groups.empty() && PlacedQuantity::isSameGroup(groups.back(), candidate))
      ++groups.back().count;
    else
      groups.push_back(std::move(candidate));
  }
  return groups;
}

void writePlacedQuantities(const PlacedQuantity& group, std::string& out) {
  out += placementRuleLine() + "\n";
  out += leftJustify(group.name, kNameWidth) + " : " + group.description + "\n";
  out += "Quantity placed: " + std::to_string(group.count) + "\n";
  out += rightJustify("Product", kCodeWidth) + " " + centred("Description", kDescriptionWidth) +
         " " + rightJustify("Qty", kCountWidth) + "\n";
}

void writeContaineeGroups(const Product& product, std::string& out) {
  const std::vector<PlacedQuantity> groups = collectPlacedQuantities(product);
  if (groups.empty())
    return;
  const UnitView units = sortedUnits(product, compareUnitsByOwner);
  for (const PlacedQuantity& group : groups) {
    writePlacedQuantities(group, out);
    // Each group finds its owned units from the start of the owner order, so
    // a group met after one with a higher unit id still lists its features.
    auto unit = std::partition_point(units.begin(), units.end(), [&group](const UniqueItem* u) {
      return UniqueItemId::isLess(u->owner(), group.unitId);
    });
    while (unit != units.end() && (*unit)->owner() == group.unitId) {
      const Item* item = (*unit)->item(product);
      if (item == nullptr) {
        ++unit;
        continue;
      }
      uint32_t count = 1;
      auto next = unit + 1;
      while (next != units.end() && (*next)->owner() == group.unitId &&
             (*next)->item(product) != nullptr && (*next)->itemCode(product) == item->code()) {
        ++count;
        ++next;
      }
      out += detailLine(item->code(), item->description, count) + "\n";
      unit = next;
    }
  }
}

}  // namespace zentrova
