/*
 * Checks the lookup of profile strings by section and name. A value set in memory wins over an
 * environment variable, whose name is built from section and name, and the caller's default comes
 * last. Nothing is cached between calls, so a change in either source shows at the next lookup.
 * The values set and the lookup count are shared state that the fixture resets around every test.
 */
#include "qtrfuncs/qtrfuncs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/environment_variable.h"
#include "qtrfuncs/qtrfuncs_fill.h"

namespace {

using zentrova::testing::EnvironmentVariable;

// Checks on every call that the returned length is that of the text actually stored, without the
// terminator.
std::string lookUp(const char* name, const char* section, const char* defaultText) {
  char result[64] = "garbage";
  int32_t length = qtrGetProfileString(result, sizeof result, name, section, defaultText);
  EXPECT_EQ(static_cast<size_t>(length), std::string(result).size());
  return result;
}

class QtrfuncsTest : public ::testing::Test {
 protected:
  void SetUp() override { qtrfuncs::reset(); }
  void TearDown() override { qtrfuncs::reset(); }
  // Keeps a value from the surrounding environment out of the tests that expect the default.
  EnvironmentVariable logging_{"ZENTROVA_PROFILE_ZENTROVA_LOGGING", std::nullopt};
};

TEST_F(QtrfuncsTest, SettingThenEnvironmentThenDefault) {
  EXPECT_EQ(lookUp("LOGGING", "ZENTROVA", ""), "");
  EXPECT_EQ(lookUp("LOGGING", "ZENTROVA", "fallback"), "fallback");
  {
    EnvironmentVariable on("ZENTROVA_PROFILE_ZENTROVA_LOGGING", "ON");
    EXPECT_EQ(lookUp("LOGGING", "ZENTROVA", ""), "ON");
    qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "OFF");
    EXPECT_EQ(lookUp("LOGGING", "ZENTROVA", ""), "OFF");  // the setting wins
    qtrfuncs::clearProfileString("ZENTROVA", "LOGGING");
    EXPECT_EQ(lookUp("LOGGING", "ZENTROVA", ""), "ON");  // read anew on every call
  }
  EXPECT_EQ(lookUp("LOGGING", "ZENTROVA", ""), "");
  qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "on");
  EXPECT_EQ(lookUp("LOGGING", "ZENTROVA", ""), "on");  // kept as written
  EXPECT_EQ(lookUp("logging", "ZENTROVA", ""), "");    // names compare exactly
  // Every lookup counts, whichever source answered it: four outside the inner block before and
  // after it count along with the ones inside.
  EXPECT_EQ(qtrfuncs::lookupCount(), 8);
}

TEST_F(QtrfuncsTest, EnvironmentNameIsUpperCasedWithOtherCharactersAsUnderscore) {
  EXPECT_EQ(qtrfuncs::environmentName("ZENTROVA", "LOGGING"), "ZENTROVA_PROFILE_ZENTROVA_LOGGING");
  // Dot and hyphen both turn into an underscore and digits stay, so different names can end up at
  // the same variable.
  EXPECT_EQ(qtrfuncs::environmentName("my.section", "Trace-Level2"),
            "ZENTROVA_PROFILE_MY_SECTION_TRACE_LEVEL2");
  EnvironmentVariable value("ZENTROVA_PROFILE_MY_SECTION_TRACE_LEVEL2", "3");
  EXPECT_EQ(lookUp("Trace-Level2", "my.section", ""), "3");
}

TEST_F(QtrfuncsTest, ResultIsCutToTheBufferAndAlwaysTerminated) {
  qtrfuncs::setProfileString("S", "N", "abcdef");
  // Filled without a terminator, so the text below can only end where the call ended it.
  char result[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(qtrGetProfileString(result, sizeof result, "N", "S", ""), 3);
  EXPECT_STREQ(result, "abc");
  // Without room for even a terminator nothing is written and the length is 0. A null buffer gives
  // the same answer whatever its size.
  EXPECT_EQ(qtrGetProfileString(result, 0, "N", "S", ""), 0);
  EXPECT_EQ(qtrGetProfileString(nullptr, 8, "N", "S", ""), 0);
  EXPECT_EQ(lookUp(nullptr, nullptr, nullptr), "");
}

}  // namespace
