// A lookup table kept beside a list whose elements carry a position number
// that grows in list order: the elements' addresses sorted by (key,
// position), so the first element of a key is found in logarithmic time and
// the elements of one key are walked in list order.
//
// The table stores only addresses and reads each element's key and position
// through `Order` (static key(const T&) and position(const T&)); that keeps
// it at a few bytes per element. The addresses are held in blocks of at most
// a few hundred, so that inserting or erasing anywhere moves at most one
// block and the list of blocks, never the whole table.
//
// The table does not watch the elements: its owner erases an element before
// its key or position changes (while they still read as when it was
// inserted) and inserts it again afterwards. The table never reads an
// element it does not hold, so an erased element may be destroyed.
#ifndef ZENTROVA_MODEL_ORDERED_INDEX_H_
#define ZENTROVA_MODEL_ORDERED_INDEX_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrova {

template <class T, class Order>
class OrderedIndex {
 public:
  void insert(T* element) {
    if (blocks_.empty())
      blocks_.emplace_back();
    // The first block whose last element comes after the new one takes it;
    // when none does, the last block.
    auto block =
        std::partition_point(blocks_.begin(), blocks_.end() - 1,
                             [element](const Block& b) { return !before(element, b.back()); });
    block->insert(std::upper_bound(block->begin(), block->end(), element, before), element);
    if (block->size() > 2 * kBlockSize) {
      Block upper(block->begin() + kBlockSize, block->end());
      block->resize(kBlockSize);
      blocks_.insert(block + 1, std::move(upper));
    }
  }

  // Removes the element; nothing happens when the table does not hold it.
  void erase(const T* element) {
    auto block = std::partition_point(blocks_.begin(), blocks_.end(), [element](const Block& b) {
      return before(b.back(), element);
    });
    if (block == blocks_.end())
      return;
    auto it = std::lower_bound(block->begin(), block->end(), element, before);
    if (it == block->end() || *it != element)
      return;
    block->erase(it);
    if (block->empty())
      blocks_.erase(block);
  }

  // The first element with the key in list order; null when none.
  template <class Key>
  T* first(const Key& key) const {
    return findIf(key, [](const T*) { return true; });
  }

  // Calls visit(element) for the elements of the key in list order until it
  // gives true; gives that element, or null.
  template <class Key, class Visit>
  T* findIf(const Key& key, Visit visit) const {
    auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&key](const Block& b) {
      return Order::key(*b.back()) < key;
    });
    if (block == blocks_.end())
      return nullptr;
    auto it = std::partition_point(block->begin(), block->end(),
                                   [&key](const T* e) { return Order::key(*e) < key; });
    for (;;) {
      for (; it != block->end(); ++it) {
        if (!(Order::key(**it) == key))
          return nullptr;
        if (visit(*it))
          return *it;
      }
      if (++block == blocks_.end())
        return nullptr;
      it = block->begin();
    }
  }

  void clear() { blocks_.clear(); }

 private:
  // A block is split in two when it passes twice this size.
  static constexpr std::size_t kBlockSize = 256;
  using Block = std::vector<T*>;

  static bool before(const T* a, const T* b) {
    const auto keyA = Order::key(*a);
    const auto keyB = Order::key(*b);
    if (keyA < keyB)
      return true;
    if (keyB < keyA)
      return false;
    return Order::position(*a) < Order::position(*b);
  }

  std::vector<Block> blocks_;  // in (key, position) order, none empty
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_ORDERED_INDEX_H_
