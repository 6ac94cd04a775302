// The date rule of the validation and the small date operations its checks
// and report writers share. Dates are numbers YYYYMMDD, 0 meaning no date,
// and are compared as numbers.
#ifndef GEOVAL_DATE_RULES_H_
#define GEOVAL_DATE_RULES_H_

#include <cstdint>
#include <string>

namespace zentrova {

// Item statuses: the answers of the date rule.
enum : uint8_t {
  kItemPassed = 0,           // may be ordered
  kItemWithdrawn = 1,        // the arrival date lies after the withdrawal date
  kItemNotYetAvailable = 2,  // the arrival date lies before the availability date
  kItemUnavailable = 3,      // produced by no check
  kItemNotAnnounced = 4,     // no announcement date, or announced after today
  kItemWithdrawnCopy = 5,    // a copy in the withdrawn list
};

// May a thing announced on `announce`, available from `available` and
// withdrawn on `withdrawn` be ordered for delivery on `crad`, as of `today`?
// The first rule that applies decides:
//   no announcement or announced after today: kItemNotAnnounced (failing date
//   the announcement date, "0" when there is none);
//   no arrival date: kItemPassed;
//   available after the arrival date: kItemNotYetAvailable (failing date the
//   availability date);
//   arrival after the withdrawal date: kItemWithdrawn (failing date the
//   withdrawal date);
//   else kItemPassed, and `failingDate` is left as it was.
// Ties pass: an arrival on the availability or withdrawal date, an
// announcement on today.
uint8_t dateStatus(std::string& failingDate, int32_t today, int32_t crad, int32_t announce,
                   int32_t available, int32_t withdrawn);

// The status word used in trace lines ("passed", "withdrawn", "not yet
// available", "unavailable", "not announced"); "" for any other status.
const char* vxlStatusText(uint8_t status);

// True when the first eight characters of `text` are digits YYYYMMDD that
// name a real day of the years 1 to 9999; characters after the eighth are
// not looked at. The outputs are set whenever the first eight characters are
// digits, also when the day is not real.
bool isValidDateText(const char* text, int32_t& month, int32_t& day, int32_t& year);

// Replaces a real date by the following calendar day; anything else (and the
// last day of the year 9999) is left unchanged.
void nextDay(int32_t& month, int32_t& day, int32_t& year);

// The year in decimal followed by month and day in two digits ("20250701").
std::string dateDigits(int32_t year, int32_t month, int32_t day);

}  // namespace zentrova

#endif  // GEOVAL_DATE_RULES_H_
