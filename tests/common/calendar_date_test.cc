/*
 * Checks that a date is accepted only when it exists in the calendar, that its text and number
 * forms agree, and that today follows a pinned clock.
 */
#include "common/calendar_date.h"

#include <gtest/gtest.h>

#include "osplat/osplat_fill.h"

namespace zentrova {
namespace {

// 1900 is no leap year but 2000 is, so the table covers the century rule besides the plain cases
// of 2024 and 2023.
TEST(CalendarDate, FromTextAcceptsOnlyRealEightDigitDates) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"20250301", true},  {"20240229", true},   {"20230229", false}, {"19000229", false},
      {"20000229", true},  {"20251301", false},  {"20250100", false}, {"20250431", false},
      {"2025031", false},  {"202503011", false}, {"2025 301", false}, {"", false},
      {"00000000", false}, {"99991231", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalendarDate::fromText(c.text).has_value(), c.valid) << c.text;
}

TEST(CalendarDate, TextAndNumberAreYearMonthDay) {
  CalendarDate date{2025, 3, 1};
  EXPECT_EQ(date.text(), "20250301");
  EXPECT_EQ(date.number(), 20250301);
  EXPECT_EQ(CalendarDate::fromText("20250301"), date);
  EXPECT_EQ(CalendarDate::fromNumber(20250301), date);
  EXPECT_FALSE(CalendarDate::fromNumber(0));
  // A three-digit year is zero-filled, which keeps the text at eight characters.
  EXPECT_EQ((CalendarDate{987, 1, 2}).text(), "09870102");
}

TEST(CalendarDate, TodayComesFromTheLocalClock) {
  osplat::pinLocalTime(OsLocalTime{2026, 12, 18, 10, 30, 0});
  EXPECT_EQ(CalendarDate::today(), (CalendarDate{2026, 12, 18}));
  // Undoes the pinned time so that it does not carry over into later tests.
  osplat::reset();
}

}  // namespace
}  // namespace zentrova
