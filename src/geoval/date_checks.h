// The date checks of the validation: the dates of a product, feature or
// upgrade path come from the date-override table first and from the product
// index second, and the date rule decides.
#ifndef GEOVAL_DATE_CHECKS_H_
#define GEOVAL_DATE_CHECKS_H_

#include <cstdint>
#include <string>

namespace zentrova {

class DateOverrideTable;
class VxlIndex;

// Checks a product ("TYPE-MODEL") or a feature (its code alone) with index
// entry `entry`. Dates of the override line with the key, else of the index
// entry; when the index gives none either (or is not open), `status` is left
// as the caller set it. Otherwise `status` becomes the date rule's answer.
// True when the thing fails (status not kItemPassed).
bool checkDates(const DateOverrideTable& overrides, const std::string& key, const VxlIndex& index,
                uint32_t entry, std::string& failingDate, int32_t today, int32_t crad,
                uint8_t& status);

// Checks the upgrade path from one product key to another. Dates of the
// override line "FROM->TO", else of the index's conversion; a path found in
// neither passes, with a trace line. True when the path fails.
bool checkUpgradePath(const DateOverrideTable& overrides, VxlIndex& index,
                      const std::string& fromKey, const std::string& toKey,
                      std::string& failingDate, int32_t today, int32_t crad, uint8_t& status);

}  // namespace zentrova

#endif  // GEOVAL_DATE_CHECKS_H_
