// The units of a configured system by engine instance: the reader records
// the unit it made for an instance and finds it again (containees placed in
// racks, cloned instances). The units stay in their product lists; the map
// only refers to them.
#ifndef ZENTROVA_MODEL_INSTANCE_MAP_H_
#define ZENTROVA_MODEL_INSTANCE_MAP_H_

#include <cstddef>
#include <cstdint>
#include <map>

namespace zentrova {

class UniqueItem;

class InstanceMap {
 public:
  using const_iterator = std::multimap<uint32_t, UniqueItem*>::const_iterator;

  void add(uint32_t instance, UniqueItem* unit) { entries_.emplace(instance, unit); }
  // The unit first recorded for the instance; null when none.
  UniqueItem* find(uint32_t instance) const {
    auto it = entries_.lower_bound(instance);
    return it == entries_.end() || it->first != instance ? nullptr : it->second;
  }
  void clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Walks in ascending order of instance.
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::multimap<uint32_t, UniqueItem*> entries_;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_INSTANCE_MAP_H_
