// A lookup table kept beside a list whose elements carry a position number
// that grows in list order: one ordered tree of (key, position) pairs, so the
// first element of a key is found, and one element erased, in logarithmic
// time, and the elements of one key are walked in list order.
//
// The table does not watch the elements: its owner erases an element under
// its old key and position before either changes and inserts it again
// afterwards.
#ifndef ZENTROVA_MODEL_ORDERED_INDEX_H_
#define ZENTROVA_MODEL_ORDERED_INDEX_H_

#include <cstdint>
#include <map>
#include <utility>

namespace zentrova {

template <class Key, class T>
class OrderedIndex {
 public:
  void insert(const Key& key, uint64_t position, T* element) {
    entries_.emplace(std::make_pair(key, position), element);
  }
  void erase(const Key& key, uint64_t position) { entries_.erase(std::make_pair(key, position)); }

  // The first element with the key in list order; null when none.
  T* first(const Key& key) const {
    auto it = entries_.lower_bound(std::make_pair(key, uint64_t{0}));
    return it == entries_.end() || !(it->first.first == key) ? nullptr : it->second;
  }

  // Calls visit(element) for the elements of the key in list order until it
  // gives true; gives that element, or null.
  template <class Visit>
  T* findIf(const Key& key, Visit visit) const {
    for (auto it = entries_.lower_bound(std::make_pair(key, uint64_t{0}));
         it != entries_.end() && it->first.first == key; ++it) {
      if (visit(it->second))
        return it->second;
    }
    return nullptr;
  }

  void clear() { entries_.clear(); }

 private:
  std::map<std::pair<Key, uint64_t>, T*> entries_;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_ORDERED_INDEX_H_
