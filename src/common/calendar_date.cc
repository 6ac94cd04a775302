/*
 * Converts dates to and from YYYYMMDD. Text becomes a number and goes on to fromNumber(), which
 * splits it and asks isValid(), so both ways in accept the same dates.
 */
#include "common/calendar_date.h"

#include <cstdio>

#include "osplat/osplat.h"

namespace zentrova {

namespace {

bool isLeapYear(int32_t year) {
  // 2000 is a leap year and 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; isValid() checks it first.
int32_t daysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year))
    return 29;
  return kDays[month - 1];
}

}  // namespace

CalendarDate CalendarDate::today() {
  OsLocalTime now{};
  osLocalTime(&now);
  return CalendarDate{now.year, now.month, now.day};
}

std::optional<CalendarDate> CalendarDate::fromText(std::string_view text) {
  if (text.size() != 8)
    return std::nullopt;
  int64_t value = 0;
  // Only digits pass, so a sign or a space is refused.
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return fromNumber(value);
}

std::optional<CalendarDate> CalendarDate::fromNumber(int64_t value) {
  if (value < 0 || value > 99991231)
    return std::nullopt;
  // 20240229 splits into 2024, 202402 % 100 = 2 and 29, valid in a leap year; 20230229 is refused.
  CalendarDate date{static_cast<int32_t>(value / 10000), static_cast<int32_t>(value / 100 % 100),
                    static_cast<int32_t>(value % 100)};
  if (!date.isValid())
    return std::nullopt;
  return date;
}

bool CalendarDate::isValid() const {
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    return false;
  return day >= 1 && day <= daysInMonth(year, month);
}

std::string CalendarDate::text() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day));
  return buffer;
}

int32_t CalendarDate::number() const {
  return year * 10000 + month * 100 + day;
}

}  // namespace zentrova
