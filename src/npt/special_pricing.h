// The special-pricing text of a unit's item (the model's
// zor_specialpricing) says which kinds of net price resolution the unit
// takes part in. The texts are compared whole and case-sensitively:
//
//   "ALL"                starts a search; exchange and conversion candidate
//   "EXCHANGE", "EX"     starts a search; exchange candidate
//   "CONVERSION", "CO"   starts a search; conversion candidate
//   anything else        none of them ("" and "ALL " included)
#ifndef ZENTROVA_NPT_SPECIAL_PRICING_H_
#define ZENTROVA_NPT_SPECIAL_PRICING_H_

#include <string_view>

namespace zentrova {

// "ALL", "EXCHANGE", "EX", "CONVERSION" or "CO".
bool startsNetPriceSearch(std::string_view specialPricing);
// "ALL", "EXCHANGE" or "EX".
bool takesPartInExchanges(std::string_view specialPricing);
// "ALL", "CONVERSION" or "CO".
bool takesPartInConversions(std::string_view specialPricing);

}  // namespace zentrova

#endif  // ZENTROVA_NPT_SPECIAL_PRICING_H_
