/*
 * Finds the dates of a thing and hands them to dateStatus, which makes the decision. The override
 * table is asked first, and the index is consulted only when no override line has the key. The two
 * checks differ when neither source has dates: checkDates keeps the caller's status, while
 * checkUpgradePath sets it to passed.
 */
#include "geoval/date_checks.h"

#include "geoval/date_override_table.h"
#include "geoval/date_rules.h"
#include "geoval/vxl_index.h"
#include "host/trace_file.h"
#include "ivxl/ivxl.h"

namespace zentrova {

namespace {

constexpr const char* kTraceSource = "geoval2";

}  // namespace

bool checkDates(const DateOverrideTable& overrides, const std::string& key, const VxlIndex& index,
                uint32_t entry, std::string& failingDate, int32_t today, int32_t crad,
                uint8_t& status) {
  int32_t announce = 0, available = 0, withdrawn = 0;
  // An override line replaces the index's dates as a whole; they are not merged. A line that gives
  // only a "W" date leaves announce at 0, so the thing comes out as not announced.
  if (!overrides.find(key, announce, available, withdrawn)) {
    // Filled because vxlDates delivers four dates; the date rule takes only three.
    int32_t fourth = 0;
    if (index.handle() == 0 ||
        vxlDates(index.handle(), entry, &announce, &available, &withdrawn, &fourth) != 1)
      return status != kItemPassed;
  }
  status = dateStatus(failingDate, today, crad, announce, available, withdrawn);
  return status != kItemPassed;
}

bool checkUpgradePath(const DateOverrideTable& overrides, VxlIndex& index,
                      const std::string& fromKey, const std::string& toKey,
                      std::string& failingDate, int32_t today, int32_t crad, uint8_t& status) {
  int32_t announce = 0, available = 0, withdrawn = 0;
  // Both lookups use the direction from-to, so an override for "A->B" has no effect on a check of
  // "B->A".
  if (!overrides.find(fromKey + "->" + toKey, announce, available, withdrawn) &&
      !index.findConversion(fromKey, toKey, announce, available, withdrawn)) {
    status = kItemPassed;
    traceLine(kTraceSource, __LINE__, "Conversion path '%s->%s' has no VXL Entry.\n",
              fromKey.c_str(), toKey.c_str());
    return false;
  }
  status = dateStatus(failingDate, today, crad, announce, available, withdrawn);
  return status != kItemPassed;
}

}  // namespace zentrova
