// The units of one product, in the order in which they were added, found by
// id, by sequence and by counterpart id through indexes that follow every
// change of a unit's id, owner, action or counterpart id. Units keep their
// addresses while others are added or removed (the reader keeps references).
#ifndef ZENTROVA_MODEL_UNIQUE_ITEM_LIST_H_
#define ZENTROVA_MODEL_UNIQUE_ITEM_LIST_H_

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/unique_item_id.h"
#include "model/instance_label.h"
#include "model/ordered_index.h"
#include "model/unique_item.h"

namespace zentrova {

class Product;

class UniqueItemList {
 public:
  using iterator = std::list<UniqueItem>::iterator;
  using const_iterator = std::list<UniqueItem>::const_iterator;

  UniqueItemList() = default;
  UniqueItemList(const UniqueItemList& other);
  UniqueItemList(UniqueItemList&& other) noexcept;
  // Replaces the units; the list stays the units of its product.
  UniqueItemList& operator=(const UniqueItemList& other);
  UniqueItemList& operator=(UniqueItemList&& other) noexcept;
  ~UniqueItemList() = default;

  // Appends a copy of the unit and gives the stored one.
  UniqueItem& add(const UniqueItem& unit);

  // The first unit (in list order) whose id equals it; null when none.
  UniqueItem* findById(const UniqueItemId& id);
  const UniqueItem* findById(const UniqueItemId& id) const;
  // The first unit whose id's sequence equals it.
  UniqueItem* findBySequence(uint32_t sequence);
  const UniqueItem* findBySequence(uint32_t sequence) const;
  // The first unit with that counterpart id and, when an action is given,
  // that action.
  UniqueItem* findByCounterpart(uint32_t counterpartId,
                                std::optional<std::string_view> action = std::nullopt);
  const UniqueItem* findByCounterpart(uint32_t counterpartId,
                                      std::optional<std::string_view> action = std::nullopt) const;
  // The first unit with that counterpart id, an empty action, and an owner
  // (in this list) whose counterpart id is `unit`'s. A unit whose owner is
  // not in this list does not match.
  UniqueItem* findUndecidedByCounterpart(uint32_t counterpartId, const UniqueItem& unit);
  // The highest unit number of the units of that sequence; 0 when none.
  uint32_t highestUnitNumber(uint32_t sequence) const;
  // The product's own unit: the first unit whose owner is (0,0).
  UniqueItem* primary();
  const UniqueItem* primary() const;

  // Removes the first unit of that sequence (with its placement and
  // connections): 1 when one was removed, 0 when none matched.
  int removeBySequence(uint32_t sequence);
  // Removes the unit (which must be one of this list's); false when it is
  // not in the list.
  bool remove(const UniqueItem* unit);
  void clear();

  // Every unit with an empty action gets "D": 1 when at least one did.
  int markUndecidedDeleted();
  // 1 when some unit's action is "CN" or "ET".
  int hasConversionOrExchange() const;
  // Placements take the label of their container and connections that of
  // the connected unit, from the table; instances not in the table (and
  // instance 0, which names no unit) leave labels as they are.
  void resolveLabels(const InstanceLabelTable& labels);
  // The debugging list: "UniqueItems:", then one line per unit with its id,
  // owner, action, match value, counterpart id and placement.
  void print(std::ostream& out) const;

  // Reorders the units with a strict weak order `less(a, b)`; equal units
  // keep their order. Units keep their addresses.
  template <class Less>
  void sort(Less less) {
    const std::optional<uint32_t> before = primaryCounterpart();
    units_.sort([&less](const UniqueItem& a, const UniqueItem& b) { return less(a, b); });
    reindex();
    primaryMayHaveChanged(before);
  }

  std::size_t size() const { return units_.size(); }
  bool empty() const { return units_.empty(); }
  iterator begin() { return units_.begin(); }
  iterator end() { return units_.end(); }
  const_iterator begin() const { return units_.begin(); }
  const_iterator end() const { return units_.end(); }
  UniqueItem& front() { return units_.front(); }
  const UniqueItem& front() const { return units_.front(); }
  UniqueItem& back() { return units_.back(); }
  const UniqueItem& back() const { return units_.back(); }

 private:
  friend class UniqueItem;
  friend class Product;

  struct Before {
    bool operator()(const UniqueItem* a, const UniqueItem* b) const {
      return a->position_ < b->position_;
    }
  };
  // How the indexes read a unit's keys and position.
  struct ById {
    static const UniqueItemId& key(const UniqueItem& unit) { return unit.id_; }
    static uint64_t position(const UniqueItem& unit) { return unit.position_; }
  };
  struct BySequence : ById {
    static uint32_t key(const UniqueItem& unit) { return unit.id_.sequence; }
  };
  struct ByCounterpart : ById {
    static uint32_t key(const UniqueItem& unit) { return unit.counterpartId_; }
  };
  using CounterpartAction = std::pair<uint32_t, std::string_view>;
  struct ByCounterpartAction : ById {
    static CounterpartAction key(const UniqueItem& unit) {
      return {unit.counterpartId_, unit.upgradeAction_};
    }
  };

  void unitChanging(UniqueItem& unit);
  void unitChanged(UniqueItem& unit);
  void attach(UniqueItem& unit);
  void detach(UniqueItem& unit);
  void adopt(iterator it, bool keepPosition);
  void adoptAll(bool keepPositions);
  void reindex();
  void copyUnits(const UniqueItemList& other);
  // The counterpart id of the primary unit; nothing without one.
  std::optional<uint32_t> primaryCounterpart() const;
  // Tells the product (and its product list) when the primary unit's
  // counterpart id differs from `before`.
  void primaryMayHaveChanged(std::optional<uint32_t> before);

  std::list<UniqueItem> units_;
  OrderedIndex<UniqueItem, ById> byId_;
  OrderedIndex<UniqueItem, BySequence> bySequence_;
  OrderedIndex<UniqueItem, ByCounterpart> byCounterpart_;
  OrderedIndex<UniqueItem, ByCounterpartAction> byCounterpartAction_;
  std::set<UniqueItem*, Before> primaries_;  // units whose owner is (0,0)
  uint64_t nextPosition_ = 1;
  std::optional<uint32_t> pendingPrimary_;  // primary counterpart before a unit change
  Product* product_ = nullptr;              // the product these are the units of
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_UNIQUE_ITEM_LIST_H_
