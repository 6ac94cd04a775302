// One unit of an order: the machine of a product, or one piece of a feature.
// A unit carries its upgrade action, the engine instance that pairs it with
// its other side of an upgrade (counterpart id), and where it is placed and
// what it is connected to (both owned and copied with the unit).
//
// The id, the owner, the action and the counterpart id are what the unit
// list finds units by, so they change only through their setters (or by
// assignment), which keep the holding list's indexes right.
#ifndef ZENTROVA_MODEL_UNIQUE_ITEM_H_
#define ZENTROVA_MODEL_UNIQUE_ITEM_H_

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "common/sparse_text.h"
#include "common/unique_item_id.h"
#include "model/connection.h"
#include "model/owned_optional.h"
#include "model/placement.h"

namespace zentrova {

class Item;
class Product;
class UniqueItemList;

class UniqueItem {
 public:
  UniqueItem() = default;
  explicit UniqueItem(UniqueItemId id) : id_(id) {}
  // Copies every field (placement and connections too); the copy belongs to
  // no list.
  UniqueItem(const UniqueItem& other);
  // Copies every field; the unit stays in its list (which re-indexes it).
  UniqueItem& operator=(const UniqueItem& other);
  ~UniqueItem() = default;

  const UniqueItemId& id() const { return id_; }
  void setId(UniqueItemId id);
  // (0,0) for a product's own (primary) unit.
  const UniqueItemId& owner() const { return owner_; }
  void setOwner(UniqueItemId owner);
  const std::string& upgradeAction() const { return upgradeAction_; }
  void setUpgradeAction(std::string_view action);
  // On the installed side the unit's own engine instance, on the proposed
  // side that of its installed counterpart, 0 for an added unit.
  uint32_t counterpartId() const { return counterpartId_; }
  void setCounterpartId(uint32_t counterpartId);
  void setInstanceType(std::string_view type) { instanceType = type; }

  // 1 when the instance type contains "I" or "i".
  int isOrderable() const;
  // "S" when the instance type contains "S" or "s", else "I".
  std::string_view instanceTypeCode() const;

  // The unit's item: the product's own when the id's sequence is the
  // product's sequence number, else the feature line of that sequence (null
  // when none).
  Item* item(Product& product) const;
  const Item* item(const Product& product) const;
  // The owner's item: the product's own when the owner's sequence is the
  // product's or 0, else the feature line of the owner's sequence.
  Item* ownerItem(Product& product) const;
  const Item* ownerItem(const Product& product) const;
  // The code of item(product); "" when the unit has no item.
  std::string itemCode(const Product& product) const;
  // The counterpart id of the unit of the list whose id is this unit's
  // owner; nothing when the list has no such unit.
  std::optional<uint32_t> ownerCounterpartId(const UniqueItemList& list) const;

  // Same unit: equal id sequences (unit numbers not compared), equal owners,
  // and both have a placement and the placements are the same object or
  // equal. A unit without placement is the same as no unit, itself included.
  static bool isSameUnit(const UniqueItem& a, const UniqueItem& b);

  OwnedOptional<Placement> placement;         // none until the unit is placed
  OwnedOptional<ConnectionList> connections;  // none unless connections are required
  SparseText description;                     // of a containee placed in a rack
  std::string instanceType;                   // "I" orderable, "S" not to be ordered
  int32_t nettable = 0;
  uint32_t matchValue = 0;  // exchange or conversion group

 private:
  friend class UniqueItemList;

  void changing();
  void changed();
  // Sets an indexed field, telling the list around the change; a value equal
  // to the field's changes nothing.
  template <typename Field, typename Value>
  void setIndexedField(Field& field, const Value& value) {
    if (field == value)
      return;
    changing();
    field = value;
    changed();
  }

  UniqueItemId id_;
  UniqueItemId owner_;
  std::string upgradeAction_;
  uint32_t counterpartId_ = 0;
  // Set by the list that holds the unit; never copied.
  UniqueItemList* list_ = nullptr;
  uint64_t position_ = 0;
  std::list<UniqueItem>::iterator node_;  // this unit's node in that list
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_UNIQUE_ITEM_H_
