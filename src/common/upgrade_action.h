// The action texts of products and units (upgradeAction). A product's action
// is that of its primary unit.
#ifndef ZENTROVA_COMMON_UPGRADE_ACTION_H_
#define ZENTROVA_COMMON_UPGRADE_ACTION_H_

#include <string_view>

namespace zentrova {

inline constexpr std::string_view kActionUndecided = "";   // not decided yet
inline constexpr std::string_view kActionAdded = "A";      // proposed, no installed counterpart
inline constexpr std::string_view kActionUnchanged = "N";  // kept as it is
// Products: machine change (other type-model). Feature units: paired units of
// the same feature code that are not the same unit.
inline constexpr std::string_view kActionChanged = "M";
inline constexpr std::string_view kActionFeatureChange = "F";    // product keeps type-model
inline constexpr std::string_view kActionRemoved = "D";          // installed, not kept
inline constexpr std::string_view kActionUndecidedChange = "U";  // left to exchange/conversion
inline constexpr std::string_view kActionExchangeTo = "ET";      // proposed side of an exchange
inline constexpr std::string_view kActionExchangeFrom = "EF";    // installed side of an exchange
inline constexpr std::string_view kActionConversionNew = "CN";   // proposed side of a conversion
inline constexpr std::string_view kActionConversionOld = "CO";   // installed side of a conversion

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_UPGRADE_ACTION_H_
