/*
 * Copies, changes, classifies and compares the units of a product. A unit holds sequence numbers
 * rather than pointers for its own line and its owner, so item and ownerItem resolve them against
 * the product they are given on each call. While list_ is set, assignment tells that list before
 * and after it overwrites the unit's values.
 */
#include "model/unique_item.h"

#include "model/item.h"
#include "model/product.h"
#include "model/unique_item_list.h"

namespace zentrova {

// list_ is left out: copying a unit's values does not enter the copy in the other unit's list.
UniqueItem::UniqueItem(const UniqueItem& other)
    : placement(other.placement),
      connections(other.connections),
      description(other.description),
      instanceType(other.instanceType),
      nettable(other.nettable),
      matchValue(other.matchValue),
      id_(other.id_),
      owner_(other.owner_),
      upgradeAction_(other.upgradeAction_),
      counterpartId_(other.counterpartId_) {}

UniqueItem& UniqueItem::operator=(const UniqueItem& other) {
  if (this == &other)
    return *this;
  // Must come before the first write, while the unit still holds the values its list knows. The
  // target stays in its own list, as list_ is not assigned.
  changing();
  placement = other.placement;
  connections = other.connections;
  description = other.description;
  instanceType = other.instanceType;
  nettable = other.nettable;
  matchValue = other.matchValue;
  id_ = other.id_;
  owner_ = other.owner_;
  upgradeAction_ = other.upgradeAction_;
  counterpartId_ = other.counterpartId_;
  changed();
  return *this;
}

void UniqueItem::changing() {
  if (list_ != nullptr)
    list_->unitChanging(*this);
}

void UniqueItem::changed() {
  if (list_ != nullptr)
    list_->unitChanged(*this);
}

void UniqueItem::setId(UniqueItemId id) {
  setIndexedField(id_, id);
}

void UniqueItem::setOwner(UniqueItemId owner) {
  setIndexedField(owner_, owner);
}

void UniqueItem::setUpgradeAction(std::string_view action) {
  setIndexedField(upgradeAction_, action);
}

void UniqueItem::setCounterpartId(uint32_t counterpartId) {
  setIndexedField(counterpartId_, counterpartId);
}

int UniqueItem::isOrderable() const {
  return instanceType.find_first_of("Ii") != std::string::npos ? 1 : 0;
}

// "S" wins when both letters occur: "IS" gives "S" here, while isOrderable gives 1. A text with
// neither letter gives "I" but is not orderable.
std::string_view UniqueItem::instanceTypeCode() const {
  return instanceType.find_first_of("Ss") != std::string::npos ? "S" : "I";
}

Item* UniqueItem::item(Product& product) const {
  if (id_.sequence == product.sequenceNumber())
    return &product;
  return product.findFeatureBySequence(id_.sequence);
}

const Item* UniqueItem::item(const Product& product) const {
  if (id_.sequence == product.sequenceNumber())
    return &product;
  return product.findFeatureBySequence(id_.sequence);
}

Item* UniqueItem::ownerItem(Product& product) const {
  // Owner sequence 0 stands for the product itself, a case that item does not have.
  if (owner_.sequence == 0 || owner_.sequence == product.sequenceNumber())
    return &product;
  return product.findFeatureBySequence(owner_.sequence);
}

const Item* UniqueItem::ownerItem(const Product& product) const {
  if (owner_.sequence == 0 || owner_.sequence == product.sequenceNumber())
    return &product;
  return product.findFeatureBySequence(owner_.sequence);
}

std::string UniqueItem::itemCode(const Product& product) const {
  const Item* line = item(product);
  return line == nullptr ? std::string() : line->code();
}

std::optional<uint32_t> UniqueItem::ownerCounterpartId(const UniqueItemList& list) const {
  const UniqueItem* ownerUnit = list.findById(owner_);
  // An owner missing from the list gives no value, which differs from an owner whose counterpart
  // id is 0.
  if (ownerUnit == nullptr)
    return std::nullopt;
  return ownerUnit->counterpartId_;
}

bool UniqueItem::isSameUnit(const UniqueItem& a, const UniqueItem& b) {
  // Of the id only the sequence counts, while the owner ids must be equal as a whole.
  if (a.id_.sequence != b.id_.sequence || a.owner_ != b.owner_)
    return false;
  // A unit without a placement is the same as no other, not even itself.
  if (!a.placement || !b.placement)
    return false;
  return &*a.placement == &*b.placement || Placement::isEqual(*a.placement, *b.placement);
}

}  // namespace zentrova
