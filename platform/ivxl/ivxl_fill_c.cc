/*
 * Lets C code fill the product index: a C entry is copied into the C++ product or feature, which
 * goes to ivxl::addProduct or ivxl::addFeature for its entry number.
 */
#include "ivxl/ivxl_fill_c.h"

#include <map>
#include <string>

#include "ivxl/ivxl_fill.h"

namespace {

std::string text(const char* s) {
  return s == nullptr ? std::string() : std::string(s);
}

template <typename Item>
void fillEntry(const IvxlFillEntry& entry, Item& item) {
  item.description = text(entry.description);
  // Pair f is fields[2 * f] (name) and fields[2 * f + 1] (text), so fieldCount 2 reads four
  // pointers. A null array gives no fields, and a repeated name keeps its last text.
  for (size_t f = 0; entry.fields != nullptr && f < entry.fieldCount; ++f)
    item.fields[text(entry.fields[2 * f])] = text(entry.fields[2 * f + 1]);
  item.dates.dates = ivxl::Dates{entry.announce, entry.available, entry.withdrawn, entry.fourth};
}

}  // namespace

extern "C" {

void ivxlFillReset(void) {
  ivxl::reset();
}

uint32_t ivxlFillAddProduct(uint32_t productBase, const IvxlFillEntry* product) {
  if (product == nullptr)
    return 0;
  ivxl::Product p;
  p.key = text(product->key);
  fillEntry(*product, p);
  return ivxl::addProduct(productBase, p);
}

uint32_t ivxlFillAddFeature(uint32_t productBase, uint32_t productEntry,
                            const IvxlFillEntry* feature) {
  if (feature == nullptr)
    return 0;
  ivxl::Feature f;
  f.code = text(feature->key);
  fillEntry(*feature, f);
  return ivxl::addFeature(productBase, productEntry, f);
}

void ivxlFillSetToday(uint32_t productBase, int32_t today) {
  ivxl::setToday(productBase, today);
}

}  // extern "C"
