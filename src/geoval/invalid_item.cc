/*
 * Holds the records of products, features and upgrade paths that failed validation, and the lists
 * that order them for reporting. An upgrade item reuses the plain item for its from side and adds
 * the to side. Both lists sort and test their order with the same comparison function, so the two
 * cannot disagree about the key. Summary marks are computed from status and kind on request, so
 * markSummaries has to run after the items are in the list.
 */
#include "geoval/invalid_item.h"

#include <algorithm>

#include "geoval/date_rules.h"

namespace zentrova {

namespace {

// Only a reservation to save early reallocations; the lists can grow past it.
constexpr std::size_t kInitialCapacity = 100;

// std::string compares its bytes as unsigned characters, a prefix first.
int compareTexts(const std::string& a, const std::string& b) {
  int order = a.compare(b);
  // compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The order is strict: equal neighbours fail in both directions. Ascending keys A, B, B compare as
// -1 and 0, and the 0 returns false. A list with no item or one item is ordered.
template <typename List, typename Compare>
bool ordered(const List& items, bool ascending, Compare compare) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    int order = compare(items[i - 1], items[i]);
    if (ascending ? order >= 0 : order <= 0)
      return false;
  }
  return true;
}

}  // namespace

InvalidItem::InvalidItem() : status(kItemUnavailable), productKind(kKindHardware) {}

InvalidItem::InvalidItem(std::string machineTypeText, std::string modelText,
                         std::string featureCodeText, std::string descriptionText,
                         std::string failingDateText, uint8_t statusCode, uint8_t kind)
    : machineType(std::move(machineTypeText)),
      model(std::move(modelText)),
      featureCode(std::move(featureCodeText)),
      description(std::move(descriptionText)),
      failingDate(std::move(failingDateText)),
      status(statusCode),
      productKind(kind) {}

// Recomputed from the current status and kind, so it can be repeated after either changes.
// Withdrawn services are never marked.
void InvalidItem::markSummary() {
  summary =
      status == kItemWithdrawn && (productKind == kKindHardware || productKind == kKindSoftware);
}

// Type "1234" with model "10" gives "1234-10"; without a model it gives "1234 " with a trailing
// blank in place of the hyphen.
std::string InvalidItem::productKey() const {
  return model.empty() ? machineType + " " : machineType + "-" + model;
}

// The parts are zeroed first, so a false return leaves three zeros. The digit test keeps std::stoi
// from throwing on other text. "20310405" gives 2031, 4 and 5; the calendar is not checked, so
// month 13 would pass.
bool InvalidItem::failedDateParts(int32_t& year, int32_t& month, int32_t& day) const {
  year = month = day = 0;
  if (failingDate.size() != 8 || !std::all_of(failingDate.begin(), failingDate.end(),
                                              [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  year = std::stoi(failingDate.substr(0, 4));
  month = std::stoi(failingDate.substr(4, 2));
  day = std::stoi(failingDate.substr(6, 2));
  return true;
}

// The from type and model go into the base's machineType and model, so productKey of an upgrade
// item names the from side.
InvalidUpgradeItem::InvalidUpgradeItem(std::string fromType, std::string fromModel,
                                       std::string featureCodeText, std::string descriptionText,
                                       std::string failingDateText, uint8_t statusCode,
                                       uint8_t kind, std::string toTypeText,
                                       std::string toModelText)
    : InvalidItem(std::move(fromType), std::move(fromModel), std::move(featureCodeText),
                  std::move(descriptionText), std::move(failingDateText), statusCode, kind),
      toType(std::move(toTypeText)),
      toModel(std::move(toModelText)) {}

// Unlike productKey, this writes the hyphen even when the model is empty.
std::string InvalidUpgradeItem::toKey() const {
  return toType + "-" + toModel;
}

// Status, date and description do not count, so items that differ only there compare equal. Codes
// compare as text, which puts "10" before "9", and an empty feature code comes first within its
// product.
int compareItems(const InvalidItem& a, const InvalidItem& b) {
  if (int order = compareTexts(a.machineType, b.machineType))
    return order;
  if (int order = compareTexts(a.model, b.model))
    return order;
  return compareTexts(a.featureCode, b.featureCode);
}

// The to side is compared before the feature code, which keeps the features of one upgrade path
// together.
int compareUpgradeItems(const InvalidUpgradeItem& a, const InvalidUpgradeItem& b) {
  if (int order = compareTexts(a.machineType, b.machineType))
    return order;
  if (int order = compareTexts(a.model, b.model))
    return order;
  if (int order = compareTexts(a.toType, b.toType))
    return order;
  if (int order = compareTexts(a.toModel, b.toModel))
    return order;
  return compareTexts(a.featureCode, b.featureCode);
}

InvalidItemList::InvalidItemList() {
  items_.reserve(kInitialCapacity);
}

InvalidItemList::~InvalidItemList() = default;

bool InvalidItemList::isOrdered(bool ascending) const {
  return ordered(items_, ascending, compareItems);
}

void InvalidItemList::markSummaries() {
  for (InvalidItem& item : items_)
    item.markSummary();
}

// The sort is stable, so items with equal keys stay in the order they were added.
void InvalidItemList::sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const InvalidItem& a, const InvalidItem& b) {
    return compareItems(a, b) < 0;
  });
}

InvalidUpgradeItemList::InvalidUpgradeItemList() {
  items_.reserve(kInitialCapacity);
}

InvalidUpgradeItemList::~InvalidUpgradeItemList() = default;

bool InvalidUpgradeItemList::isOrdered(bool ascending) const {
  return ordered(items_, ascending, compareUpgradeItems);
}

void InvalidUpgradeItemList::markSummaries() {
  for (InvalidUpgradeItem& item : items_)
    item.markSummary();
}

void InvalidUpgradeItemList::sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const InvalidUpgradeItem& a, const InvalidUpgradeItem& b) {
                     // std::stable_sort needs a strict "less than", so equal items must give false
                     // here.
                     return compareUpgradeItems(a, b) < 0;
                   });
}

}  // namespace zentrova
