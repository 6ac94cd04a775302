#include "model/instance_label.h"

namespace zentrova {

void InstanceLabelTable::add(uint32_t instance, std::string_view label) {
  first_.try_emplace(instance, entries_.size());
  entries_.emplace_back(instance, label);
}

const InstanceLabel* InstanceLabelTable::find(uint32_t instance) const {
  auto it = first_.find(instance);
  return it == first_.end() ? nullptr : &entries_[it->second];
}

void InstanceLabelTable::clear() {
  entries_.clear();
  first_.clear();
}

}  // namespace zentrova
