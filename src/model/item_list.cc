/*
 * Holds order lines in a linked list, with two indexes over the same nodes, one by code and one by
 * sequence number. Each held item has the list as its observer, so a key change made through the
 * item takes it out of both indexes and enters it again. Nodes stay in place when others are added
 * or removed, which keeps item pointers and stored iterators valid.
 */
#include "model/item_list.h"

#include <utility>

namespace zentrova {

ItemList::ItemList(const ItemList& other) {
  copyItems(other);
}

ItemList::ItemList(ItemList&& other) noexcept
    : items_(std::move(other.items_)), nextPosition_(other.nextPosition_) {
  // The source's indexes still refer to nodes that now belong here, so they are emptied. The loop
  // then redirects each observer, which would otherwise still be the source.
  other.clear();
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    it->observer_ = this;
    it->node_ = it;
    attach(*it);
  }
}

ItemList& ItemList::operator=(const ItemList& other) {
  if (this == &other)
    return *this;
  clear();
  copyItems(other);
  return *this;
}

void ItemList::copyItems(const ItemList& other) {
  byCode_.reserve(other.items_.size());
  bySequence_.reserve(other.items_.size());
  for (const Item& item : other.items_)
    add(item);
}

ItemList& ItemList::operator=(ItemList&& other) noexcept {
  if (this == &other)
    return *this;
  clear();
  items_ = std::move(other.items_);
  // Moved items keep their stamps, so the counter comes along: after stamps 1 to 3 the next item
  // gets 4.
  nextPosition_ = other.nextPosition_;
  other.clear();
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    it->observer_ = this;
    it->node_ = it;
    attach(*it);
  }
  return *this;
}

Item& ItemList::add(const Item& item) {
  items_.push_back(item);
  adopt(std::prev(items_.end()));
  return items_.back();
}

void ItemList::adopt(iterator it) {
  it->observer_ = this;
  it->position_ = nextPosition_++;
  it->node_ = it;
  attach(*it);
}

Item* ItemList::findByCode(std::string_view code) {
  return byCode_.first(code);
}

const Item* ItemList::findByCode(std::string_view code) const {
  return byCode_.first(code);
}

Item* ItemList::findBySequence(uint32_t sequence) {
  return bySequence_.first(sequence);
}

const Item* ItemList::findBySequence(uint32_t sequence) const {
  return bySequence_.first(sequence);
}

bool ItemList::remove(const Item* item) {
  // The stored node is used only if this list is the item's observer; it then allows removal
  // without a search.
  if (item == nullptr || item->observer_ != this)
    return false;
  iterator it = item->node_;
  // The indexes must let go before the erase destroys the item.
  detach(*it);
  items_.erase(it);
  return true;
}

void ItemList::clear() {
  byCode_.clear();
  bySequence_.clear();
  items_.clear();
}

bool ItemList::hasKind(uint8_t kind) const {
  // Kind is a public field that changes without notice, so it is searched for rather than indexed.
  for (const Item& item : items_) {
    if (item.kind == kind)
      return true;
  }
  return false;
}

void ItemList::itemChanging(Item& item) {
  detach(item);
}

void ItemList::itemChanged(Item& item) {
  attach(item);
}

void ItemList::attach(Item& item) {
  byCode_.insert(&item);
  bySequence_.insert(&item);
}

void ItemList::detach(Item& item) {
  byCode_.erase(&item);
  bySequence_.erase(&item);
}

// Renumbers the items from 1 in their present list order, so stamps 5, 2, 9 become 1, 2, 3. Both
// indexes are emptied first, or each item would be entered twice.
void ItemList::reindex() {
  byCode_.clear();
  bySequence_.clear();
  nextPosition_ = 1;
  for (Item& item : items_) {
    item.position_ = nextPosition_++;
    attach(item);
  }
}

Item* findItemBySequence(ItemList& list, uint32_t sequence) {
  return list.findBySequence(sequence);
}

const Item* findItemBySequence(const ItemList& list, uint32_t sequence) {
  return list.findBySequence(sequence);
}

Item* findItemByCode(ItemList& list, std::string_view code) {
  return list.findByCode(code);
}

const Item* findItemByCode(const ItemList& list, std::string_view code) {
  return list.findByCode(code);
}

void printCommonItems(const ItemList& list, std::ostream& out) {
  out << "CommonItems:\n";
  for (const Item& item : list)
    out << "\tSeq: " << item.sequenceCode() << "\tFC: " << item.code() << "\tQty: " << item.quantity
        << "\n";
}

}  // namespace zentrova
