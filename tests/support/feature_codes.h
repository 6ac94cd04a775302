// The feature codes of a product, in the order of its feature list.
#ifndef SUPPORT_FEATURE_CODES_H_
#define SUPPORT_FEATURE_CODES_H_

#include <string>
#include <vector>

#include "model/item.h"
#include "model/product.h"

namespace zentrova::testing {

inline std::vector<std::string> featureCodes(const Product& product) {
  std::vector<std::string> codes;
  for (const Item& feature : product.commonItems)
    codes.push_back(feature.code());
  return codes;
}

}  // namespace zentrova::testing

#endif  // SUPPORT_FEATURE_CODES_H_
