/*
 * Turns texts into the parts of a product's sort key and orders two keys. The text matches are
 * exact, so "software" counts as other.
 */
#include "model/product_key.h"

#include "common/text.h"

namespace zentrova {

uint8_t siuStateFromText(std::string_view text) {
  if (text == "CPUSIU")
    return kSiuStateCpuSiu;
  if (text == "SIU")
    return kSiuStateSiu;
  return kSiuStateOther;
}

uint8_t categoryFromText(std::string_view text) {
  if (text == "Software")
    return kCategorySoftware;
  if (text == "Services")
    return kCategoryServices;
  return kCategoryOther;
}

// The padding makes ids sort by length first: "9" comes before "10" because a blank is below "1".
std::string normalizeSiuId(std::string_view text) {
  std::string stripped = strip(text);
  if (stripped.size() >= 20)
    return stripped;
  return rightJustify(stripped, 20);
}

// A strict order, as the sets of a product list need: equal keys are not less either way.
bool ProductKey::isLess(const ProductKey& a, const ProductKey& b) {
  // std::string compares through char_traits<char>, which orders the bytes
  // as unsigned values.
  if (int c = a.siuId.compare(b.siuId); c != 0)
    return c < 0;
  if (a.siuState != b.siuState)
    return a.siuState < b.siuState;
  if (a.category != b.category)
    return a.category < b.category;
  return a.productName.compare(b.productName) < 0;
}

}  // namespace zentrova
