// A lookup table kept beside an ordered list: for every key the elements that
// have it, in list order, so that "the first element with this key" is found
// without walking the list. `Before` orders two elements as the list does.
//
// The table does not watch the elements: its owner erases an element under
// its old key before the key (or the element's place in the list) changes and
// inserts it again afterwards.
#ifndef ZENTROVA_MODEL_POSITION_INDEX_H_
#define ZENTROVA_MODEL_POSITION_INDEX_H_

#include <cstddef>
#include <functional>
#include <set>
#include <unordered_map>

namespace zentrova {

template <class Key, class T, class Before, class Hash = std::hash<Key>>
class PositionIndex {
 public:
  using Bucket = std::set<T*, Before>;

  void insert(const Key& key, T* element) { buckets_[key].insert(element); }

  void erase(const Key& key, T* element) {
    auto it = buckets_.find(key);
    if (it == buckets_.end())
      return;
    it->second.erase(element);
    if (it->second.empty())
      buckets_.erase(it);
  }

  // The first element with the key in list order; null when none.
  T* first(const Key& key) const {
    auto it = buckets_.find(key);
    if (it == buckets_.end() || it->second.empty())
      return nullptr;
    return *it->second.begin();
  }

  // Every element with the key, in list order; null when none.
  const Bucket* find(const Key& key) const {
    auto it = buckets_.find(key);
    return it == buckets_.end() ? nullptr : &it->second;
  }

  void clear() { buckets_.clear(); }
  std::size_t keyCount() const { return buckets_.size(); }

 private:
  std::unordered_map<Key, Bucket, Hash> buckets_;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_POSITION_INDEX_H_
