/*
 * Decides from plain date numbers whether a thing may be ordered, and offers small helpers to
 * check, advance and write dates. The number form YYYYMMDD puts dates in calendar order under
 * integer comparison, which dateStatus relies on. The text check and the day step leave the
 * knowledge of month lengths and leap years to CalendarDate::isValid.
 */
#include "geoval/date_rules.h"

#include <cstdio>

#include "common/calendar_date.h"

namespace zentrova {

uint8_t dateStatus(std::string& failingDate, int32_t today, int32_t crad, int32_t announce,
                   int32_t available, int32_t withdrawn) {
  // Comes before the test for a missing arrival date, so an unannounced thing fails even when crad
  // is 0.
  if (announce == 0 || announce > today) {
    failingDate = std::to_string(announce);
    return kItemNotAnnounced;
  }
  if (crad == 0)
    return kItemPassed;
  // With crad 20250801 and available 20250901 this applies, and the failing date is "20250901". A
  // date of 0 sets no limit here or in the withdrawal test.
  if (available != 0 && available > crad) {
    failingDate = std::to_string(available);
    return kItemNotYetAvailable;
  }
  if (withdrawn != 0 && crad > withdrawn) {
    failingDate = std::to_string(withdrawn);
    return kItemWithdrawn;
  }
  return kItemPassed;
}

const char* vxlStatusText(uint8_t status) {
  switch (status) {
    case kItemPassed:
      return "passed";
    case kItemWithdrawn:
      return "withdrawn";
    case kItemNotYetAvailable:
      return "not yet available";
    case kItemUnavailable:
      return "unavailable";
    case kItemNotAnnounced:
      return "not announced";
    default:
      return "";
  }
}

bool isValidDateText(const char* text, int32_t& month, int32_t& day, int32_t& year) {
  if (text == nullptr)
    return false;
  int32_t digits[8];
  for (int i = 0; i < 8; ++i) {
    // A shorter text ends the loop at its terminator, which is not a digit, so nothing behind it
    // is read.
    if (text[i] < '0' || text[i] > '9')
      return false;
    digits[i] = text[i] - '0';
  }
  year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
  month = digits[4] * 10 + digits[5];
  day = digits[6] * 10 + digits[7];
  return CalendarDate{year, month, day}.isValid();
}

void nextDay(int32_t& month, int32_t& day, int32_t& year) {
  CalendarDate date{year, month, day};
  if (!date.isValid())
    return;
  // Tries the next day, then the first of the next month, then January 1 of the next year.
  // 2024-12-31 fails as day 32 and as month 13, and becomes 2025-01-01.
  CalendarDate next{year, month, day + 1};
  if (!next.isValid())
    next = CalendarDate{year, month + 1, 1};
  if (!next.isValid())
    next = CalendarDate{year + 1, 1, 1};
  if (!next.isValid())
    return;
  year = next.year;
  month = next.month;
  day = next.day;
}

std::string dateDigits(int32_t year, int32_t month, int32_t day) {
  // Three 32-bit numbers take at most 11 characters each, so 40 are enough even for values that
  // are no real date.
  char text[40];
  std::snprintf(text, sizeof text, "%d%02d%02d", year, month, day);
  return text;
}

}  // namespace zentrova
