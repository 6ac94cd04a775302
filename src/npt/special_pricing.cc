/*
 * Classifies a special-pricing text by exact comparison.
 */
#include "npt/special_pricing.h"

namespace zentrova {

bool takesPartInExchanges(std::string_view specialPricing) {
  return specialPricing == "ALL" || specialPricing == "EXCHANGE" || specialPricing == "EX";
}

bool takesPartInConversions(std::string_view specialPricing) {
  return specialPricing == "ALL" || specialPricing == "CONVERSION" || specialPricing == "CO";
}

bool startsNetPriceSearch(std::string_view specialPricing) {
  // Built from the two tests above, so a text added to either of them also starts a search.
  return takesPartInExchanges(specialPricing) || takesPartInConversions(specialPricing);
}

}  // namespace zentrova
