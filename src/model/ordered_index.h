// A lookup table kept beside a list whose elements carry a position number
// that grows in list order: the elements' addresses sorted by (key,
// position), so the first element of a key is found in logarithmic time and
// the elements of one key are walked in list order.
//
// The table stores only addresses and reads each element's key and position
// through `Order` (static key(const T&) and position(const T&)); that keeps
// it at a few bytes per element. The addresses are held in blocks of at most
// 128, so that inserting or erasing anywhere moves at most one small block
// and the list of blocks, never the whole table.
//
// The table does not watch the elements: its owner erases an element before
// its key or position changes (while they still read as when it was
// inserted) and inserts it again afterwards. The table never reads an
// element it does not hold, so an erased element may be destroyed.
#ifndef ZENTROVA_MODEL_ORDERED_INDEX_H_
#define ZENTROVA_MODEL_ORDERED_INDEX_H_

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrova {

template <class T, class Order>
class OrderedIndex {
 public:
  void insert(T* element) {
    if (blocks_.empty()) {
      blocks_.emplace_back();
      blocks_.back().reserve(room_);
    }
    std::size_t blockIndex = 0;
    std::size_t at = 0;
    if (fitsAtHint(element)) {
      // Elements mostly come in list order, one key after another (the
      // units of a feature line): each goes right after the one before.
      blockIndex = hintBlock_;
      at = hintAt_;
    } else if (Block& last = blocks_.back(); !last.empty() && !before(element, last.back())) {
      blockIndex = blocks_.size() - 1;
      at = last.size();
    } else {
      // The first block whose last element comes after the new one takes
      // it; when none does, the last block.
      auto block =
          std::partition_point(blocks_.begin(), blocks_.end() - 1,
                               [element](const Block& b) { return !before(element, b.back()); });
      blockIndex = static_cast<std::size_t>(block - blocks_.begin());
      at = static_cast<std::size_t>(
          std::upper_bound(block->begin(), block->end(), element, before) - block->begin());
    }
    Block& block = blocks_[blockIndex];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), element);
    hintBlock_ = blockIndex;
    hintAt_ = at + 1;
    if (block.size() > 2 * kBlockSize) {
      Block upper(block.begin() + kBlockSize, block.end());
      block.resize(kBlockSize);
      blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(blockIndex) + 1,
                     std::move(upper));
      if (hintAt_ > kBlockSize) {
        ++hintBlock_;
        hintAt_ -= kBlockSize;
      }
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

  // The last element, in (key, position) order, whose key is not above
  // `key`; null when none.
  template <class Key>
  T* lastNotAbove(const Key& key) const {
    auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&key](const Block& b) {
      return !(key < Order::key(*b.front()));
    });
    if (block == blocks_.begin())
      return nullptr;
    --block;
    auto it = std::partition_point(block->begin(), block->end(),
                                   [&key](const T* e) { return !(key < Order::key(*e)); });
    return *(it - 1);
  }

  void clear() { blocks_.clear(); }
  // Makes the first block, when the table makes it, with room for `count`
  // elements (at most a block's), so that a table filled at once, as a copy
  // of a list, does not grow it step by step.
  void reserve(std::size_t count) { room_ = std::min(count, 2 * kBlockSize + 1); }

 private:
  // A block is split in two when it passes twice this size.
  static constexpr std::size_t kBlockSize = 64;
  using Block = std::vector<T*>;

  static bool before(const T* a, const T* b) {
    if (const auto order = Order::key(*a) <=> Order::key(*b); order != 0)
      return order < 0;
    return Order::position(*a) < Order::position(*b);
  }

  // Whether the element goes at the hint: right after the element there
  // (where the last insert put it, unless the table changed since) and
  // before the element that follows it in the table.
  bool fitsAtHint(const T* element) const {
    if (hintBlock_ >= blocks_.size())
      return false;
    const Block& block = blocks_[hintBlock_];
    if (hintAt_ == 0 || hintAt_ > block.size() || !before(block[hintAt_ - 1], element))
      return false;
    if (hintAt_ < block.size())
      return before(element, block[hintAt_]);
    return hintBlock_ + 1 == blocks_.size() || before(element, blocks_[hintBlock_ + 1].front());
  }

  std::vector<Block> blocks_;  // in (key, position) order, none empty
  // Where the element after the one inserted last would go: a block and a
  // place in it. Only a guess, tried before the search.
  std::size_t hintBlock_ = 0;
  std::size_t hintAt_ = 0;
  std::size_t room_ = 0;  // of a first block
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_ORDERED_INDEX_H_
