// The feature lines of a product (its CommonItems): items in the order in
// which they were added, found by code and by sequence number through
// indexes that follow every change of an item's code or sequence number.
// Items keep their addresses while others are added or removed.
#ifndef ZENTROVA_MODEL_ITEM_LIST_H_
#define ZENTROVA_MODEL_ITEM_LIST_H_

#include <cstddef>
#include <cstdint>
#include <list>
#include <ostream>
#include <string>
#include <string_view>

#include "model/item.h"
#include "model/ordered_index.h"

namespace zentrova {

class ItemList : private ItemObserver {
 public:
  using iterator = std::list<Item>::iterator;
  using const_iterator = std::list<Item>::const_iterator;

  ItemList() = default;
  ItemList(const ItemList& other);
  ItemList(ItemList&& other) noexcept;
  ItemList& operator=(const ItemList& other);
  ItemList& operator=(ItemList&& other) noexcept;
  ~ItemList() = default;

  // Appends a copy of the item and gives the stored one. The list does not
  // refuse a code it holds already; callers look the code up first.
  Item& add(const Item& item);
  // The first item in list order with that code / sequence number; null when
  // none.
  Item* findByCode(std::string_view code);
  const Item* findByCode(std::string_view code) const;
  Item* findBySequence(uint32_t sequence);
  const Item* findBySequence(uint32_t sequence) const;
  // Removes the item; false when it is not in the list (an item of no list
  // or of another one).
  bool remove(const Item* item);
  void clear();

  // True when some item has that kind.
  bool hasKind(uint8_t kind) const;

  // Reorders the items with a strict weak order `less(a, b)`; equal items
  // keep their order. Items keep their addresses.
  template <class Less>
  void sort(Less less) {
    items_.sort([&less](const Item& a, const Item& b) { return less(a, b); });
    reindex();
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  Item& front() { return items_.front(); }
  const Item& front() const { return items_.front(); }
  Item& back() { return items_.back(); }
  const Item& back() const { return items_.back(); }

 private:
  void itemChanging(Item& item) override;
  void itemChanged(Item& item) override;
  void attach(Item& item);
  void detach(Item& item);
  void adopt(iterator it);
  void reindex();
  // Appends copies of the other list's items.
  void copyItems(const ItemList& other);

  // How the indexes read an item's keys and position.
  struct ByCode {
    static std::string_view key(const Item& item) { return item.code_; }
    static uint64_t position(const Item& item) { return item.position_; }
  };
  struct BySequence : ByCode {
    static uint32_t key(const Item& item) { return item.sequenceNumber_; }
  };

  std::list<Item> items_;
  OrderedIndex<Item, ByCode> byCode_;
  OrderedIndex<Item, BySequence> bySequence_;
  uint64_t nextPosition_ = 1;
};

// The first item of the list, in list order, with that sequence number.
Item* findItemBySequence(ItemList& list, uint32_t sequence);
const Item* findItemBySequence(const ItemList& list, uint32_t sequence);
// The item of the list with that code.
Item* findItemByCode(ItemList& list, std::string_view code);
const Item* findItemByCode(const ItemList& list, std::string_view code);

// The debugging list of a product's feature lines: "CommonItems:", then per
// item "\tSeq: " + sequence text + "\tFC: " + code + "\tQty: " + quantity.
void printCommonItems(const ItemList& list, std::ostream& out);

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_ITEM_LIST_H_
