/*
 * Checks the plain date functions, which work on numbers such as 20250601 or on separate year,
 * month and day values and need no file or index. dateStatus judges a set of dates against today
 * and the arrival date, and the others validate, step, format or name such values. Each test runs
 * a table of cases, with starting values chosen so that an output left untouched can be told from
 * one that was written.
 */
#include "geoval/date_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

TEST(DateRulesTest, DateRuleAnswersWithStatusAndFailingDate) {
  constexpr int32_t kToday = 20250601;
  struct Case {
    int32_t crad, announce, available, withdrawn;
    uint8_t status;
    const char* failingDate;  // "untouched" when the rule leaves it
  };
  // The rule tests in a fixed order: announcement against today, then availability, then
  // withdrawal, both against the arrival date. A missing announcement fails with "0", while a
  // missing availability or withdrawal date sets no limit. With availability 20250801 and
  // withdrawal 20250630, an arrival on 20250701 breaks both, and the availability is reported. An
  // arrival date of 0 ends the test after the announcement.
  for (const Case& c : std::vector<Case>{
           {20250701, 0, 0, 0, kItemNotAnnounced, "0"},
           {0, 0, 0, 0, kItemNotAnnounced, "0"},
           {20250701, 20250602, 0, 0, kItemNotAnnounced, "20250602"},
           {20250701, 20250601, 0, 0, kItemPassed, "untouched"},
           {0, 20200101, 20990101, 20200102, kItemPassed, "untouched"},
           {20250701, 20200101, 20250801, 0, kItemNotYetAvailable, "20250801"},
           {20250701, 20200101, 20250701, 0, kItemPassed, "untouched"},
           {20250701, 20200101, 20250702, 0, kItemNotYetAvailable, "20250702"},
           {20250701, 20200101, 0, 20250630, kItemWithdrawn, "20250630"},
           {20250701, 20200101, 0, 20250701, kItemPassed, "untouched"},
           {20250702, 20200101, 0, 20250701, kItemWithdrawn, "20250701"},
           {20250701, 20200101, 20250801, 20250630, kItemNotYetAvailable, "20250801"},
           {20250701, 20200101, 20200301, 20301231, kItemPassed, "untouched"},
           // Dates compare as numbers across month and year ends.
           {20260101, 20200101, 0, 20251231, kItemWithdrawn, "20251231"},
           {20251231, 20200101, 20260101, 0, kItemNotYetAvailable, "20260101"},
       }) {
    std::string failingDate = "untouched";
    EXPECT_EQ(dateStatus(failingDate, kToday, c.crad, c.announce, c.available, c.withdrawn),
              c.status)
        << c.crad << " " << c.announce << " " << c.available << " " << c.withdrawn;
    EXPECT_EQ(failingDate, c.failingDate) << c.crad;
  }
}

TEST(DateRulesTest, StatusWords) {
  EXPECT_STREQ(vxlStatusText(kItemPassed), "passed");
  EXPECT_STREQ(vxlStatusText(kItemWithdrawn), "withdrawn");
  EXPECT_STREQ(vxlStatusText(kItemNotYetAvailable), "not yet available");
  EXPECT_STREQ(vxlStatusText(kItemUnavailable), "unavailable");
  EXPECT_STREQ(vxlStatusText(kItemNotAnnounced), "not announced");
  // This status has a value but no word, and a number outside the known ones gives the same empty
  // text, not a null pointer.
  EXPECT_STREQ(vxlStatusText(kItemWithdrawnCopy), "");
  EXPECT_STREQ(vxlStatusText(200), "");
}

TEST(DateRulesTest, DateTextValidity) {
  struct Case {
    const char* text;
    bool valid;
    bool partsSet;
    int32_t year, month, day;
  };
  // Eight leading digits are enough for the parts to be set, even when the calendar then refuses
  // them, so callers must look at the result before using the parts. 1900 is no leap year, as it
  // divides by 100 but not by 400. Text after the eighth digit is ignored.
  for (const Case& c : std::vector<Case>{
           {"20000229", true, true, 2000, 2, 29},
           {"19000229", false, true, 1900, 2, 29},
           {"20241301", false, true, 2024, 13, 1},
           {"20240431", false, true, 2024, 4, 31},
           {"00000101", false, true, 0, 1, 1},
           {"20241231abc", true, true, 2024, 12, 31},
           {"2024123", false, false, 0, 0, 0},
           {"2024-1231", false, false, 0, 0, 0},
           {"", false, false, 0, 0, 0},
       }) {
    int32_t month = -1, day = -1, year = -1;
    // The parts go in the order month, day, year; all have the same type, so the compiler would
    // not notice a swap.
    EXPECT_EQ(isValidDateText(c.text, month, day, year), c.valid) << c.text;
    if (c.partsSet) {
      EXPECT_EQ(year, c.year) << c.text;
      EXPECT_EQ(month, c.month) << c.text;
      EXPECT_EQ(day, c.day) << c.text;
    } else {
      EXPECT_EQ(year, -1) << c.text;
    }
  }
  int32_t month = 0, day = 0, year = 0;
  EXPECT_FALSE(isValidDateText(nullptr, month, day, year));
}

TEST(DateRulesTest, NextDayCrossesMonthAndYearEnds) {
  struct Case {
    int32_t year, month, day, nextYear, nextMonth, nextDay;
  };
  // December 31, 9999 stays as it is because the next year would need five digits. A caller that
  // loops until a later date must allow for a day that does not move.
  for (const Case& c : std::vector<Case>{
           {2024, 12, 31, 2025, 1, 1},
           {2024, 2, 28, 2024, 2, 29},
           {2024, 2, 29, 2024, 3, 1},
           {2023, 2, 28, 2023, 3, 1},
           {2025, 4, 30, 2025, 5, 1},
           {2025, 6, 14, 2025, 6, 15},
           {2023, 2, 29, 2023, 2, 29},  // not a real date: unchanged
           {0, 0, 0, 0, 0, 0},
           {9999, 12, 31, 9999, 12, 31},
       }) {
    int32_t year = c.year, month = c.month, day = c.day;
    nextDay(month, day, year);
    EXPECT_EQ(year, c.nextYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(month, c.nextMonth) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(day, c.nextDay) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(DateRulesTest, DateDigitsFillMonthAndDay) {
  EXPECT_EQ(dateDigits(2025, 7, 1), "20250701");
  EXPECT_EQ(dateDigits(2025, 12, 31), "20251231");
  // The year is not filled up: 999 gives seven characters, which isValidDateText would refuse.
  EXPECT_EQ(dateDigits(999, 1, 9), "9990109");
}

}  // namespace
}  // namespace zentrova
