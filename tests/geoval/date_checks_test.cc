/*
 * Checks how the dates of a product, feature or upgrade path are found and judged: a line of the
 * override file with the exact key comes first, then the index, and a key found in neither has no
 * dates. The fixture fills an index in memory and opens it, each test loads its own override
 * lines, and the calls under test read both. A call answers in three linked ways, compared
 * together here: the returned bool, the status and the failing date. Index data and trace are
 * process-wide, so they are reset around each test.
 */
#include "geoval/date_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geoval/date_override_table.h"
#include "geoval/date_rules.h"
#include "geoval/trace_masking.h"
#include "geoval/vxl_index.h"
#include "host/trace_file.h"
#include "ivxl/ivxl_fill.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

constexpr uint32_t kBase = 7;
constexpr int32_t kToday = 20250601;

// An index of two products, the first with the feature F123 and conversions
// to 2222-BBB and 3333-CCC, and an override file of its own lines.
class DateChecksTest : public ::testing::Test {
 protected:
  DateChecksTest() {
    traceResetForTesting();
    ivxl::reset();
    ivxl::Product first;
    first.key = "1111-AAA";
    // The dates stand in the order announced, available, withdrawn and a fourth one, and 0 means
    // no date. With these, an arrival date of 20250701 lies one day past the withdrawal of
    // 20250630.
    first.dates.dates = {20200101, 20200101, 20250630, 0};
    first.features = {{"F123", "Feature", {}, {{20200101, 0, 0, 0}, {}}}};
    // Neither conversion is stored in the opposite direction, and 3333-CCC exists just as a
    // target, without a product of its own.
    first.conversions = {{"2222-BBB", {{20200101, 20200101, 0, 0}, {}}},
                         {"3333-CCC", {{20200101, 20200101, 20250630, 0}, {}}}};
    ivxl::Product second;
    second.key = "2222-BBB";
    second.dates.dates = {20200101, 20250801, 0, 0};
    second.features = {{"F123", "Feature", {}, {{20200101, 0, 0, 0}, {}}}};
    ivxl::Index index;
    index.today = kToday;
    index.products = {first, second};
    // The data must be set before open(), which looks it up under the same number.
    ivxl::setIndex(kBase, index);
    EXPECT_TRUE(index_.open(kBase));
    // Entries are numbered in the order added: product, then its features.
    firstEntry_ = 1;
    firstFeature_ = 2;
    secondEntry_ = 3;
    secondFeature_ = 4;
  }
  ~DateChecksTest() override {
    index_.close();
    ivxl::reset();
    traceResetForTesting();
  }

  void loadOverrides(const std::string& content) {
    testing::writeFile("ztvval.tst", content);
    overrides_.load("ztvval.tst");
  }

  static std::string trace() {
    return testing::maskTrace(testing::readFile("allog.log"), "geoval2");
  }

  // Declared first, so the folder exists before the other members are built and outlives them.
  testing::TempDir dir_;
  VxlIndex index_;
  DateOverrideTable overrides_;
  uint32_t firstEntry_ = 0, firstFeature_ = 0, secondEntry_ = 0, secondFeature_ = 0;
};

TEST_F(DateChecksTest, OverrideLineDecidesForEveryArrivalDate) {
  // The index withdraws 1111-AAA on 2025-06-30; the override line keeps it
  // orderable from March 1, 2000 to December 31, 2030.
  loadOverrides("1111-AAA A20000101 V20000301 W20301231\n");
  struct Case {
    int32_t crad;
    uint8_t status;
    const char* failingDate;
  };
  // The limits themselves pass: 20000301 equals V and 20301231 equals W, while one day before V or
  // after W fails. An arrival date of 0 skips both comparisons.
  for (const Case& c : std::vector<Case>{{20000229, kItemNotYetAvailable, "20000301"},
                                         {20000301, kItemPassed, ""},
                                         {20250701, kItemPassed, ""},
                                         {20301231, kItemPassed, ""},
                                         {20310101, kItemWithdrawn, "20301231"},
                                         {0, kItemPassed, ""}}) {
    std::string failingDate;
    uint8_t status = kItemPassed;
    // The return value is true when the dates fail, the reverse of what the name may suggest.
    EXPECT_EQ(checkDates(overrides_, "1111-AAA", index_, firstEntry_, failingDate, kToday, c.crad,
                         status),
              c.status != kItemPassed)
        << c.crad;
    EXPECT_EQ(status, c.status) << c.crad;
    EXPECT_EQ(failingDate, c.failingDate) << c.crad;
  }
  // Today before the announcement fails even when the arrival date is after it.
  std::string failingDate;
  uint8_t status = kItemPassed;
  EXPECT_TRUE(checkDates(overrides_, "1111-AAA", index_, firstEntry_, failingDate, 19991231,
                         20250701, status));
  EXPECT_EQ(status, kItemNotAnnounced);
  EXPECT_EQ(failingDate, "20000101");
}

TEST_F(DateChecksTest, DatesComeFromTheIndexWithoutAnOverrideLine) {
  // Neither line has the key 1111-AAA, so that product keeps its index dates. The second line
  // would let the feature pass if it were used; the expected 20990101 shows that the plain feature
  // key decides.
  loadOverrides("F123 A20000101 V20990101\n1111-AAA-F123 A20000101\n");
  struct Case {
    const char* key;
    uint32_t entry;
    uint8_t status;
    const char* failingDate;
  };
  for (const Case& c : std::vector<Case>{
           {"1111-AAA", firstEntry_, kItemWithdrawn, "20250630"},
           {"2222-BBB", secondEntry_, kItemNotYetAvailable, "20250801"},
           // The feature's line applies under every product.
           {"F123", firstFeature_, kItemNotYetAvailable, "20990101"},
           {"F123", secondFeature_, kItemNotYetAvailable, "20990101"},
           // An entry the index does not know leaves the status as it was.
           {"9999-ZZZ", 999, kItemPassed, ""},
       }) {
    std::string failingDate;
    uint8_t status = kItemPassed;
    EXPECT_EQ(checkDates(overrides_, c.key, index_, c.entry, failingDate, kToday, 20250701, status),
              c.status != kItemPassed)
        << c.key;
    EXPECT_EQ(status, c.status) << c.key;
    EXPECT_EQ(failingDate, c.failingDate) << c.key;
  }

  // Without dates the thing fails exactly when the caller's status does.
  std::string failingDate;
  // Starting from a failing status shows that the call hands back what the caller had, not a fresh
  // result.
  uint8_t status = kItemNotAnnounced;
  EXPECT_TRUE(
      checkDates(overrides_, "9999-ZZZ", index_, 999, failingDate, kToday, 20250701, status));
  EXPECT_EQ(status, kItemNotAnnounced);

  // A closed index gives no dates either.
  index_.close();
  status = kItemPassed;
  EXPECT_FALSE(checkDates(overrides_, "1111-AAA", index_, firstEntry_, failingDate, kToday,
                          20250701, status));
}

TEST_F(DateChecksTest, UpgradePathsComeFromTheOverrideFileThenTheIndexInOneDirection) {
  // By its index dates this path would pass on 20250701, so the expected failure on 20990101 can
  // come from the override line alone.
  loadOverrides("1111-AAA->2222-BBB A20200101 V20990101\n");
  struct Case {
    const char* from;
    const char* to;
    uint8_t status;
    const char* failingDate;
  };
  for (const Case& c : std::vector<Case>{
           {"1111-AAA", "2222-BBB", kItemNotYetAvailable, "20990101"},
           {"1111-AAA", "3333-CCC", kItemWithdrawn, "20250630"},
           {"2222-BBB", "1111-AAA", kItemPassed, ""},
       }) {
    std::string failingDate;
    // The reverse path has no dates and still ends as passed, so checkUpgradePath clears the
    // earlier status, where checkDates would keep it.
    uint8_t status = kItemNotAnnounced;
    EXPECT_EQ(
        checkUpgradePath(overrides_, index_, c.from, c.to, failingDate, kToday, 20250701, status),
        c.status != kItemPassed)
        << c.from << "->" << c.to;
    EXPECT_EQ(status, c.status) << c.from << "->" << c.to;
    EXPECT_EQ(failingDate, c.failingDate) << c.from << "->" << c.to;
  }
  // The two paths with dates, failing or not, add nothing to the trace.
  EXPECT_EQ(trace(), "[geoval2(#)]: Conversion path '2222-BBB->1111-AAA' has no VXL Entry.\n");
}

}  // namespace
}  // namespace zentrova
