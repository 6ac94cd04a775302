// Filling the product lists; see sbvxl_fill.h.
#include "sbvxl/sbvxl_fill.h"

#include "sbvxl/list_store.h"

namespace sbvxl {
namespace {

using internal::store;

// Stores an entry and its sub-entries; returns the entry's handle.
uint32_t addEntry(const Entry& entry) {
  // Sub-entries are left empty here and filled with handles by the recursion below, which keeps
  // their order.
  internal::EntryData data{entry.name, entry.quantity, entry.instance, entry.fields, {}};
  for (const Entry& sub : entry.subEntries)
    data.subEntries.push_back(addEntry(sub));
  // The entry takes its handle after its sub-entries: in an empty store, an entry with two leaves
  // gets 3 and the leaves get 1 and 2.
  uint32_t handle = store().newHandle();
  store().entries[handle] = std::move(data);
  return handle;
}

}  // namespace

void reset() {
  // The handle counter also restarts at 0, so handles kept from before may later name different
  // objects. An attached recording is not part of the store and stays attached.
  store() = internal::Store{};
}

uint32_t addProductList(uint32_t system, const std::vector<Entry>& entries) {
  internal::ListData list;
  for (const Entry& entry : entries)
    list.entries.push_back(addEntry(entry));
  uint32_t handle = store().newHandle();
  store().lists[handle] = std::move(list);
  // Replaces only the link from the system. An earlier list keeps its handle, entries and open
  // count.
  if (system != 0)
    store().listOfSystem[system] = handle;
  return handle;
}

std::vector<uint32_t> productEntries(uint32_t productList) {
  auto found = store().lists.find(productList);
  return found == store().lists.end() ? std::vector<uint32_t>{} : found->second.entries;
}

std::vector<uint32_t> subEntries(uint32_t entry) {
  auto found = store().entries.find(entry);
  return found == store().entries.end() ? std::vector<uint32_t>{} : found->second.subEntries;
}

int32_t openWalkCount() {
  return static_cast<int32_t>(store().walks.size());
}

int32_t openListCount() {
  int32_t opens = 0;
  // Includes lists that no longer belong to a system but are still open.
  for (const auto& [handle, list] : store().lists)
    opens += list.opens;
  return opens;
}

}  // namespace sbvxl
