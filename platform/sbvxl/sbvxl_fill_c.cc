/*
 * Turns a flat C array of entries, linked by parent index, into the nested entries that
 * sbvxl::addProductList takes. The whole array is checked before building starts, so a refused
 * array leaves the store unchanged.
 */
#include "sbvxl/sbvxl_fill_c.h"

#include <string>
#include <vector>

#include "sbvxl/sbvxl_fill.h"

namespace {

std::string text(const char* s) {
  return s == nullptr ? std::string() : std::string(s);
}

// Builds the sub-tree of entry i from the flat array.
sbvxl::Entry build(const SbvxlFillEntry* entries, size_t count, size_t i) {
  const SbvxlFillEntry& e = entries[i];
  sbvxl::Entry entry;
  entry.name = text(e.name);
  entry.quantity = e.quantity;
  entry.instance = e.instance;
  for (size_t f = 0; e.fields != nullptr && f < e.fieldCount; ++f)
    entry.fields.emplace_back(text(e.fields[2 * f]), text(e.fields[2 * f + 1]));
  // Parents come before their children, so scanning forward from i + 1 finds every child in array
  // order. Parents -1, 0, 0, 1 give entry 0 the children 1 and 2, and entry 1 the child 3.
  for (size_t child = i + 1; child < count; ++child) {
    if (entries[child].parent == static_cast<int32_t>(i))
      entry.subEntries.push_back(build(entries, count, child));
  }
  return entry;
}

}  // namespace

extern "C" {

void sbvxlFillReset(void) {
  sbvxl::reset();
}

uint32_t sbvxlFillAddProductList(uint32_t system, const SbvxlFillEntry* entries, size_t count) {
  std::vector<sbvxl::Entry> products;
  for (size_t i = 0; entries != nullptr && i < count; ++i) {
    const int32_t parent = entries[i].parent;
    // Requiring a parent below i rules out cycles, so build's recursion ends. Element 0 can
    // therefore only have parent -1.
    if (parent >= static_cast<int32_t>(i) || parent < -1)
      return 0;
  }
  for (size_t i = 0; entries != nullptr && i < count; ++i) {
    if (entries[i].parent == -1)
      products.push_back(build(entries, count, i));
  }
  return sbvxl::addProductList(system, products);
}

}  // extern "C"
