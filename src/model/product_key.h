// The sort key of a product: SIU id (right-justified to 20), SIU state,
// category and product name, compared in that order. Since SIU ids are
// right-justified, the products of one installation unit stand together, a
// "CPUSIU" product before the "SIU" products of the same unit, and within one
// state other categories before software and software before services.
#ifndef ZENTROVA_MODEL_PRODUCT_KEY_H_
#define ZENTROVA_MODEL_PRODUCT_KEY_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova {

// SIU states.
inline constexpr uint8_t kSiuStateCpuSiu = 1;  // "CPUSIU"
inline constexpr uint8_t kSiuStateSiu = 2;     // "SIU"
inline constexpr uint8_t kSiuStateOther = 3;
// Product categories.
inline constexpr uint8_t kCategoryOther = 1;
inline constexpr uint8_t kCategorySoftware = 2;  // "Software"
inline constexpr uint8_t kCategoryServices = 4;  // "Services"

// The SIU state of a state text: "CPUSIU" 1, "SIU" 2, anything else 3.
uint8_t siuStateFromText(std::string_view text);
// The category of a category text: "Software" 2, "Services" 4, else 1.
uint8_t categoryFromText(std::string_view text);

// The stored form of a SIU id: stripped of blanks at both ends, then
// right-justified to 20 with blanks. A longer id is kept whole, so that two
// different ids never share a group.
std::string normalizeSiuId(std::string_view text);

struct ProductKey {
  std::string siuId;  // as stored by normalizeSiuId
  uint8_t siuState = 0;
  uint8_t category = 0;
  std::string productName;  // name in the product list; "" for base changes

  // By SIU id (bytes compared as unsigned, a proper prefix first), then SIU
  // state, then category, then product name.
  static bool isLess(const ProductKey& a, const ProductKey& b);

  friend bool operator==(const ProductKey&, const ProductKey&) = default;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_PRODUCT_KEY_H_
