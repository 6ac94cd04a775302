/*
 * Checks how dates are written in the user's regional form and how the library with the report
 * texts is loaded. Regional settings, beeps and messages come from osplat and the libraries from
 * kd7, both controlled by the tests. Constructing a NationalLanguage drops the date settings read
 * earlier, and the first formatted date reads them again, so a test must pin its settings before
 * that first date.
 */
#include "geoval/national_language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "geoval/application_resources.h"
#include "kd7/kd7_fill.h"
#include "osplat/osplat_fill.h"

namespace zentrova {
namespace {

using Setting = std::optional<std::string>;

// The settings, libraries and loaded texts are reached through free functions and outlive a single
// test. Resetting before and after each test keeps one test's pins out of the next.
class NationalLanguageTest : public ::testing::Test {
 protected:
  NationalLanguageTest() { resetAll(); }
  ~NationalLanguageTest() override { resetAll(); }

  static void resetAll() {
    resetApplicationResourcesForTesting();
    kd7::reset();
    osplat::reset();
  }

  // Pins all three regional sources: the two settings and the short-date
  // form of the fallback (a strftime pattern).
  static void pin(const Setting& shortDate, const Setting& separator, const Setting& fallback) {
    // An empty optional stands for a setting that does not exist, which differs from one that
    // exists but holds an empty string.
    osplat::pinRegionalSetting("sShortDate", shortDate);
    osplat::pinRegionalSetting("sDate", separator);
    osplat::pinShortDateFormat(fallback);
  }
};

TEST_F(NationalLanguageTest, DatesFollowTheUsersShortDateOrderAndSeparator) {
  struct Case {
    Setting shortDate, separator, fallback;
    const char* formatted;  // 11 May 1998
    int32_t order;
  };
  const Setting none;
  // With both settings present the fallback is ignored: d/M/yyyy and "/" win over %Y.%m.%d. If one
  // is missing, the other is dropped too, so dd.MM.yyyy without a separator follows %Y/%m/%d. An
  // empty separator counts as present: the day-first order stays and "-" fills in. Only the order
  // is taken from the pattern, so days and months have no leading zero and the year keeps four
  // digits even for M/d/yy.
  for (const Case& c : std::vector<Case>{
           {"dd.MM.yyyy", ".", none, "11.5.1998", kDateOrderDayFirst},
           {"M/d/yy", "/", none, "5/11/1998", kDateOrderMonthFirst},
           {"yyyy-MM-dd", "-", none, "1998-5-11", kDateOrderYearFirst},
           {"d/M/yyyy", "/", "%Y.%m.%d", "11/5/1998", kDateOrderDayFirst},
           // Without both settings the short-date form of 11 May 1998 decides.
           {none, none, "%Y/%m/%d", "1998/5/11", kDateOrderYearFirst},
           {none, none, "%d.%m.%Y", "11.5.1998", kDateOrderDayFirst},
           {none, none, "%m/%d/%y", "5/11/1998", kDateOrderMonthFirst},
           {"dd.MM.yyyy", none, "%Y/%m/%d", "1998/5/11", kDateOrderYearFirst},
           {none, "/", "%d-%m-%Y", "11-5-1998", kDateOrderDayFirst},
           // Defaults: "-" and month first.
           {none, none, none, "5-11-1998", kDateOrderMonthFirst},
           {none, none, "%Y%m%d", "5-11-1998", kDateOrderMonthFirst},
           {none, none, "%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d", "5-11-1998", kDateOrderMonthFirst},
           {"dd.MM.yyyy", "", none, "11-5-1998", kDateOrderDayFirst},
       }) {
    pin(c.shortDate, c.separator, c.fallback);
    // A new object is needed in each round; the order and separator read for the previous case
    // would otherwise still be in use.
    NationalLanguage language;
    EXPECT_EQ(language.formatDate(5, 11, 1998), c.formatted)
        << c.shortDate.value_or("-") << " " << c.separator.value_or("-") << " "
        << c.fallback.value_or("-");
    // The order is asked of the class, not the object, and is valid here because formatDate has
    // already read the settings.
    EXPECT_EQ(NationalLanguage::dateOrder(), c.order) << c.formatted;
    EXPECT_EQ(language.formattedDate(), c.formatted);
  }
}

TEST_F(NationalLanguageTest, SettingsAreReadOnceBetweenTwoConstructions) {
  pin("dd.MM.yyyy", ".", std::nullopt);
  NationalLanguage language;
  // The construction forgot the settings: the first date reads them anew.
  pin("yyyy/MM/dd", "/", std::nullopt);
  EXPECT_EQ(language.formatDate(12, 31, 2025), "2025/12/31");
  pin("M.d.yyyy", ".", std::nullopt);
  // The pattern pinned just before is not seen yet: year first and "/" are still in force from the
  // first date.
  EXPECT_EQ(language.formatDate(1, 2, 2026), "2026/1/2");

  NationalLanguage next;
  EXPECT_EQ(next.formatDate(1, 2, 2026), "1.2.2026");
}

TEST_F(NationalLanguageTest, LoadedLibraryServesTheReportTexts) {
  kd7::defineLibrary("KD7EN_US", {{100, "not announced"}});
  NationalLanguage language;
  // A successful load returns 1 and makes the library current for the object as well as for the
  // application-wide text look-up. The second argument asks for a message on failure, so nothing
  // beeps here.
  EXPECT_EQ(language.loadResourceLibrary("KD7EN_US", true), 1);
  EXPECT_EQ(language.resourceLibraryName(), "KD7EN_US");
  EXPECT_EQ(applicationResourceLibraryName(), "KD7EN_US");
  EXPECT_EQ(applicationResourceText(100), "not announced");
  // A number the library does not define gives an empty text, not an error.
  EXPECT_EQ(applicationResourceText(101), "");
  EXPECT_EQ(osplat::beepCount(), 0);
  EXPECT_TRUE(osplat::messages().empty());
}

TEST_F(NationalLanguageTest, MissingLibraryBeepsShowsItsNameAndKeepsThePreviousOne) {
  kd7::defineLibrary("KD7EN_US", {{100, "not announced"}});
  kd7::setLibraryMissing("KD7DE_DE", true);
  NationalLanguage language;
  ASSERT_EQ(language.loadResourceLibrary("KD7EN_US", true), 1);

  // The failed load returns 0 before anything is replaced, so the name and the texts of the first
  // library stay usable.
  EXPECT_EQ(language.loadResourceLibrary("KD7DE_DE", true), 0);
  EXPECT_EQ(osplat::beepCount(), 1);
  ASSERT_EQ(osplat::messages().size(), 1u);
  EXPECT_EQ(osplat::messages()[0].text, "Unable to load Resource File : 'KD7DE_DE.DLL'!");
  EXPECT_EQ(language.resourceLibraryName(), "KD7EN_US");
  EXPECT_EQ(applicationResourceText(100), "not announced");

  // Without the message: no beep, no window.
  EXPECT_EQ(language.loadResourceLibrary("KD7DE_DE", false), 0);
  EXPECT_EQ(osplat::beepCount(), 1);
  EXPECT_EQ(osplat::messages().size(), 1u);
}

TEST_F(NationalLanguageTest, NoLibraryInstalledGivesEmptyTexts) {
  kd7::setLibraryMissing("KD7EN_US", true);
  NationalLanguage language;
  // With no earlier library to keep, a failed load leaves the name empty, and looking up a text
  // still works but yields nothing.
  EXPECT_EQ(language.loadResourceLibrary("KD7EN_US", true), 0);
  EXPECT_EQ(language.resourceLibraryName(), "");
  EXPECT_EQ(applicationResourceLibraryName(), "");
  EXPECT_EQ(applicationResourceText(100), "");
}

}  // namespace
}  // namespace zentrova
