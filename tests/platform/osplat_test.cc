/*
 * Checks the wrappers for clock, user name, regional settings, short dates, message window and
 * beep. The first three take their answer from an in-memory pin, then from an environment
 * variable, then from the system where there is something to ask. A pin may also hold no value,
 * which makes the call fail and hides the environment; only unpinning lets the next source through
 * again. Pins, recorded messages and the beep count are shared state that the fixture resets
 * around every test.
 */
#include "osplat/osplat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "osplat/osplat_fill.h"
#include "platform/environment_variable.h"

namespace {

using zentrova::testing::EnvironmentVariable;

// Turns the status into an optional, so a test can tell a failed call from an empty name.
std::optional<std::string> userName() {
  char buffer[256] = "garbage";
  if (osUserName(buffer, sizeof buffer) != 1)
    return std::nullopt;
  return std::string(buffer);
}

// Also checks on every failure that the buffer was cleared, since callers may read it without
// looking at the status.
std::optional<std::string> regional(const char* name) {
  char buffer[64] = "garbage";
  if (osRegionalSetting(name, buffer, sizeof buffer) != 1) {
    EXPECT_STREQ(buffer, "");
    return std::nullopt;
  }
  return std::string(buffer);
}

std::optional<std::string> shortDate(int32_t year, int32_t month, int32_t day) {
  char buffer[64] = "garbage";
  if (osFormatShortDate(year, month, day, buffer, sizeof buffer) != 1)
    return std::nullopt;
  return std::string(buffer);
}

class OsplatTest : public ::testing::Test {
 protected:
  void SetUp() override { osplat::reset(); }
  void TearDown() override { osplat::reset(); }
  // These four keep variables from the surrounding environment out of the tests, which set them
  // again where needed.
  EnvironmentVariable now_{"ZENTROVA_NOW", std::nullopt};
  EnvironmentVariable user_{"ZENTROVA_USER", std::nullopt};
  EnvironmentVariable shortDate_{"ZENTROVA_SHORT_DATE", std::nullopt};
  EnvironmentVariable separator_{"ZENTROVA_DATE_SEPARATOR", std::nullopt};
};

TEST_F(OsplatTest, LocalTimeIsPinnedInMemoryThenByTheEnvironment) {
  OsLocalTime now{};
  osLocalTime(&now);
  EXPECT_GE(now.year, 2024);  // the real clock
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  {
    EnvironmentVariable pinned("ZENTROVA_NOW", "20250301143005");
    osLocalTime(&now);
    // The fourteen digits are cut as yyyymmddhhmmss: 20250301143005 gives 2025, 3, 1, 14, 30 and
    // 5.
    EXPECT_EQ(
        (std::vector<int32_t>{now.year, now.month, now.day, now.hour, now.minute, now.second}),
        (std::vector<int32_t>{2025, 3, 1, 14, 30, 5}));
    // The variable is still set here, so 1999 shows that the pin wins, and 2025 after the
    // unpinning shows that the variable was only covered.
    osplat::pinLocalTime({1999, 12, 31, 23, 59, 58});
    osLocalTime(&now);
    EXPECT_EQ(now.year, 1999);
    EXPECT_EQ(now.second, 58);
    osplat::unpinLocalTime();
    osLocalTime(&now);
    EXPECT_EQ(now.year, 2025);
  }
  // In turn: one digit short, a letter at the end, one digit too many, month 13, day 0 and hour
  // 24.
  for (const char* malformed : {"2025030114300", "2025030114300x", "202503011430050",
                                "20251301143005", "20250300143005", "20250301243005"}) {
    EnvironmentVariable pinned("ZENTROVA_NOW", malformed);
    osLocalTime(&now);
    EXPECT_GE(now.year, 2024) << malformed;  // ignored: the real clock
  }
  // A null target has to be tolerated.
  osLocalTime(nullptr);
}

TEST_F(OsplatTest, UserNameIsPinnedInMemoryThenByTheEnvironment) {
  EXPECT_TRUE(userName().has_value());  // the login name
  EnvironmentVariable pinned("ZENTROVA_USER", "tester");
  EXPECT_EQ(userName(), "tester");
  osplat::pinUserName("memory");
  EXPECT_EQ(userName(), "memory");
  // Pinning no value is not the same as unpinning: the lookup fails although the variable still
  // says "tester".
  osplat::pinUserName(std::nullopt);
  EXPECT_EQ(userName(), std::nullopt);
  osplat::unpinUserName();
  EXPECT_EQ(userName(), "tester");
}

// A name that does not fit the buffer with its terminator fails and leaves
// the buffer empty; one that just fits is copied.
TEST_F(OsplatTest, UserNameThatDoesNotFitTheBufferFails) {
  osplat::pinUserName("tester");
  char small[7] = "xxxxxx";
  // "tester" needs seven bytes with its terminator. With six the call fails and does not hand back
  // a shortened name.
  EXPECT_EQ(osUserName(small, 6), 0);
  EXPECT_STREQ(small, "");
  EXPECT_EQ(osUserName(small, 7), 1);
  EXPECT_STREQ(small, "tester");
  EXPECT_EQ(osUserName(small, 0), 0);
  EXPECT_EQ(osUserName(nullptr, 7), 0);
}

TEST_F(OsplatTest, RegionalSettingsComeFromPinsThenTheEnvironment) {
  EXPECT_EQ(regional("sShortDate"), std::nullopt);
  EXPECT_EQ(regional("sDate"), std::nullopt);
  EnvironmentVariable pattern("ZENTROVA_SHORT_DATE", "dd.MM.yyyy");
  EnvironmentVariable separator("ZENTROVA_DATE_SEPARATOR", ".");
  EXPECT_EQ(regional("sShortDate"), "dd.MM.yyyy");
  EXPECT_EQ(regional("sDate"), ".");
  // No source is set for this name, and the two variables above do not answer for it.
  EXPECT_EQ(regional("sLongDate"), std::nullopt);
  EXPECT_EQ(regional(nullptr), std::nullopt);
  osplat::pinRegionalSetting("sShortDate", "M/d/yy");
  osplat::pinRegionalSetting("sDate", std::nullopt);
  EXPECT_EQ(regional("sShortDate"), "M/d/yy");
  EXPECT_EQ(regional("sDate"), std::nullopt);
  osplat::unpinRegionalSetting("sDate");
  EXPECT_EQ(regional("sDate"), ".");
}

TEST_F(OsplatTest, ShortDateFormatsTheSampleDate) {
  // Passing null only queries the locale. The exact text is known for the C locale alone, so
  // elsewhere it is enough that a date comes back.
  if (std::strcmp(std::setlocale(LC_TIME, nullptr), "C") == 0) {
    EXPECT_EQ(shortDate(1998, 5, 11), "05/11/98");  // the C locale's short date
  } else {
    EXPECT_TRUE(shortDate(1998, 5, 11).has_value());
  }
  osplat::pinShortDateFormat("%Y/%m/%d");
  EXPECT_EQ(shortDate(1998, 5, 11), "1998/05/11");
  osplat::pinShortDateFormat(std::nullopt);
  EXPECT_EQ(shortDate(1998, 5, 11), std::nullopt);
  osplat::unpinShortDateFormat();
  // The pin is gone by now, so it is the month 13, and below it the day 0, that makes the call
  // fail.
  EXPECT_EQ(shortDate(1998, 13, 11), std::nullopt);
  EXPECT_EQ(shortDate(1998, 5, 0), std::nullopt);
}

TEST_F(OsplatTest, MessageWindowWritesToStandardErrorAndBeepIsCounted) {
  ::testing::internal::CaptureStderr();
  osMessageWindow("Zentrova", "Unable to load Resource File : 'KD7EN_US.DLL'!");
  // Title and text are joined by a colon and a space and end in a line feed. The same call is also
  // recorded in messages().
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Zentrova: Unable to load Resource File : 'KD7EN_US.DLL'!\n");
  osBeep();
  ASSERT_EQ(osplat::messages().size(), 1u);
  EXPECT_EQ(osplat::messages()[0].title, "Zentrova");
  EXPECT_EQ(osplat::beepCount(), 1);
}

}  // namespace
