// A calendar date (year, month, day) as the order keeps it: the requested
// arrival date starts as today's date of the local clock and is written as a
// "%Y%m%d" text or read as the number YYYYMMDD.
#ifndef ZENTROVA_COMMON_CALENDAR_DATE_H_
#define ZENTROVA_COMMON_CALENDAR_DATE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrova {

struct CalendarDate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;

  // Today's date of the local clock (the operating-system services, which a
  // test or scenario may pin).
  static CalendarDate today();
  // The date of a text of exactly eight digits YYYYMMDD that form a real
  // calendar date; nothing otherwise.
  static std::optional<CalendarDate> fromText(std::string_view text);
  // The date of a number YYYYMMDD that forms a real calendar date.
  static std::optional<CalendarDate> fromNumber(int64_t value);

  // True for a real calendar date of the years 1 to 9999.
  bool isValid() const;
  // "%Y%m%d": year in four digits, month and day in two, zero-filled.
  std::string text() const;
  // YYYYMMDD as a number.
  int32_t number() const;

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_CALENDAR_DATE_H_
