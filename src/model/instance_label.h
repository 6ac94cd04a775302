// An engine instance and the unit id text of the unit that stands for it. A
// product list keeps a table of them, from which the placements and
// connections of its units take the labels of the units they name.
#ifndef ZENTROVA_MODEL_INSTANCE_LABEL_H_
#define ZENTROVA_MODEL_INSTANCE_LABEL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

struct InstanceLabel {
  uint32_t instance = 0;  // with model interface 1 the model's object id
  std::string label;

  InstanceLabel() = default;
  InstanceLabel(uint32_t engineInstance, std::string_view text)
      : instance(engineInstance), label(text) {}

  // Entries are equal when their instances are; the label does not count.
  static bool isSameKey(const InstanceLabel& a, const InstanceLabel& b) {
    return a.instance == b.instance;
  }
};

// The label table of a product list: entries in the order they were added,
// found by engine instance (the first entry of an instance answers) through
// an open-addressing table of entry numbers, a few bytes per instance.
class InstanceLabelTable {
 public:
  using const_iterator = std::vector<InstanceLabel>::const_iterator;

  void add(uint32_t instance, std::string_view label);
  // The first entry added for the instance; null when none.
  const InstanceLabel* find(uint32_t instance) const;
  void clear();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  // The slot where the instance's first entry is, or the free slot where it
  // would go.
  std::size_t slotOf(uint32_t instance) const;
  void grow();

  std::vector<InstanceLabel> entries_;
  // Per slot 1 + the number of an instance's first entry, 0 when free; the
  // size is a power of two, at most half of it used.
  std::vector<uint32_t> slots_;
  std::size_t used_ = 0;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_INSTANCE_LABEL_H_
