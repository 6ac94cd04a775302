/*
 * Labels are appended to a vector, and a separate open-addressing table of 1-based entry numbers
 * leads from an instance to its first label. Adding and finding share one probe, which ends at a
 * free slot because the table is grown before it gets more than half full.
 */
#include "model/instance_label.h"

#include <algorithm>
#include <stdexcept>

namespace zentrova {

std::size_t InstanceLabelTable::slotOf(uint32_t instance) const {
  // The mask needs a non-empty table; find and add both rule out the empty one before calling.
  const std::size_t mask = slots_.size() - 1;
  // Fibonacci hashing spreads neighbouring instances apart.
  std::size_t slot = static_cast<std::size_t>((instance * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (slots_[slot] != 0 && entries_[slots_[slot] - 1].instance != instance)
    slot = (slot + 1) & mask;
  return slot;
}

void InstanceLabelTable::grow() {
  std::vector<uint32_t> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(16, old.size() * 2), 0);
  for (uint32_t entry : old) {
    if (entry != 0)
      slots_[slotOf(entries_[entry - 1].instance)] = entry;
  }
}

void InstanceLabelTable::add(uint32_t instance, std::string_view label) {
  if (entries_.size() >= UINT32_MAX)
    throw std::length_error("too many unit labels");
  // With 8 of 16 slots used, (8 + 1) * 2 = 18 exceeds 16, so the next add doubles the table, even
  // for a repeated instance.
  if ((used_ + 1) * 2 > slots_.size())
    grow();
  const std::size_t slot = slotOf(instance);
  if (slots_[slot] == 0) {
    slots_[slot] = static_cast<uint32_t>(entries_.size() + 1);
    ++used_;
  }
  entries_.emplace_back(instance, label);
}

const InstanceLabel* InstanceLabelTable::find(uint32_t instance) const {
  if (slots_.empty())
    return nullptr;
  const uint32_t entry = slots_[slotOf(instance)];
  return entry == 0 ? nullptr : &entries_[entry - 1];
}

void InstanceLabelTable::clear() {
  entries_.clear();
  slots_.clear();
  used_ = 0;
}

}  // namespace zentrova
