/*
 * Checks the vxl lookup calls against an in-memory index that the fixture fills in anew for every
 * test. A test opens a handle on a product base, turns keys into entry numbers with the find
 * calls, and passes those numbers to the calls that read descriptions, fields, dates and
 * conversions. The indexes, the forced open statuses and the open and close counters outlive a
 * single test, so they are reset on both sides of it. An entry number of 0 means nothing was
 * found, and a handle has to be closed even when its open failed.
 */
#include "ivxl/ivxl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ivxl/ivxl_fill.h"

namespace {

// The fixture files its index under this number. Bases 7 and 8 in the open test stand for one with
// a forced status and one without an index.
constexpr uint32_t kBase = 42;

class IvxlTest : public ::testing::Test {
 protected:
  // Builds one product that has something for every lookup and one that has only a key, so the
  // tests can tell an answer that is empty from one that is missing.
  void SetUp() override {
    ivxl::reset();
    ivxl::Product server;
    server.key = "2107-A01";
    server.description = "Storage server";
    server.fields = {{"Category", "Hardware"}, {"zor_siu_state", "CPUSIU"}};
    // Dates are yyyymmdd integers in the order vxlDates returns them, and a 0 comes back as 0.
    server.dates.dates = {20200101, 20200301, 20301231, 20990101};
    // Differs from the default dates in all four places, so the values alone show which set
    // answered.
    server.dates.byCountry["DE"] = {20210101, 20210301, 20291231, 0};
    ivxl::Feature disk;
    disk.code = "3401";
    disk.description = "Disk drive";
    disk.fields = {{"zor_price_flag_S", "PRICED"}};
    disk.dates.dates = {20200101, 20200201, 0, 0};
    server.features = {disk};
    // The two targets differ in their third date, 20250101 against 0, which is the one the
    // conversion walk compares.
    server.conversions = {{"2107-A02", {{20200101, 20200201, 20250101, 0}, {}}},
                          {"2107-B01", {{20210101, 20210201, 0, 0}, {}}}};
    ivxl::Product bare;
    bare.key = "9999-000";
    ivxl::Index index;
    index.today = 20240615;
    // Names listed here are numbered before those met in the products. This one becomes id 1
    // although the first product's fields begin with "Category".
    index.fieldNames = {"zor_price_flag_S"};
    index.products = {server, bare};
    ivxl::setIndex(kBase, index);
  }
  void TearDown() override { ivxl::reset(); }

  // A failed open is reported but does not stop the test. The caller owns the handle and has to
  // close it.
  uint32_t open(uint32_t base = kBase) {
    uint32_t handle = 0;
    EXPECT_EQ(vxlOpen(base, &handle), VXL_OPEN_OK);
    return handle;
  }

  // The buffer starts with text in it, so a call that leaves it alone returns "garbage" and cannot
  // pass for an empty description.
  static std::string description(uint32_t handle, uint32_t entry) {
    char buffer[64] = "garbage";
    vxlDescription(handle, entry, buffer, sizeof buffer);
    return buffer;
  }
};

TEST_F(IvxlTest, OpenStatusFollowsTheIndexOfTheProductBase) {
  // Base 7 does have an index, yet its open answers the forced status 2, so the forced status wins
  // over the presence of data.
  ivxl::setIndex(7, ivxl::Index{});
  ivxl::setOpenStatus(7, 2);
  uint32_t ok = 0, missing = 0, version = 0;
  EXPECT_EQ(vxlOpen(kBase, &ok), VXL_OPEN_OK);
  EXPECT_EQ(vxlOpen(8, &missing), VXL_OPEN_NOT_FOUND);
  EXPECT_EQ(vxlOpen(7, &version), 2);
  // Every open hands out a distinct live handle, failed or not.
  EXPECT_NE(ok, 0u);
  EXPECT_NE(missing, 0u);
  EXPECT_NE(version, 0u);
  EXPECT_NE(ok, missing);
  EXPECT_EQ(ivxl::openHandleCount(), 3);
  EXPECT_EQ(vxlClose(ok), 1);
  EXPECT_EQ(vxlClose(missing), 1);
  EXPECT_EQ(vxlClose(version), 1);
  EXPECT_EQ(vxlClose(version), 0);  // already released
  EXPECT_EQ(vxlClose(0), 0);
  EXPECT_EQ(ivxl::openHandleCount(), 0);
  EXPECT_EQ(ivxl::openCount(), 3);
  // Five closes were tried, but the repeated one and the one of handle 0 released nothing and are
  // not counted.
  EXPECT_EQ(ivxl::closeCount(), 3);
}

TEST_F(IvxlTest, EveryLookupOnAFailedOpenAnswersNotFound) {
  ivxl::setOpenStatus(kBase, VXL_OPEN_VERSION_ERROR);  // data present, open fails
  uint32_t failed = 0;
  ASSERT_EQ(vxlOpen(kBase, &failed), VXL_OPEN_VERSION_ERROR);
  // A handle whose open failed, the null handle and a number that no open returned must all give
  // the same answers.
  for (uint32_t handle : {failed, 0u, 12345u}) {
    SCOPED_TRACE(handle);
    // Outputs start at 99, so a 0 afterwards proves that the failing call cleared them.
    uint32_t entry = 99, id = 99;
    EXPECT_EQ(vxlFindProduct(handle, "2107-A01", &entry), 0);
    EXPECT_EQ(entry, 0u);
    entry = 99;
    EXPECT_EQ(vxlFindFeature(handle, 1, "3401", &entry), 0);
    EXPECT_EQ(entry, 0u);
    EXPECT_EQ(vxlFieldId(handle, "Category", &id), 0);
    EXPECT_EQ(id, 0u);
    char text[16] = "garbage";
    vxlFieldValue(handle, 1, 1, text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(description(handle, 1), "");
    EXPECT_EQ(vxlToday(handle, kBase), 0);
    int32_t a = 9, v = 9, w = 9, m = 9;
    EXPECT_EQ(vxlDates(handle, 1, &a, &v, &w, &m), 0);
    // Untouched, the four would add up to 36, and a single one left out would still leave 9.
    EXPECT_EQ(a + v + w + m, 0);
    char target[16] = "garbage";
    EXPECT_EQ(vxlFirstConversion(handle, 1, target, sizeof target, &a, &v, &w, &m), 0);
    EXPECT_STREQ(target, "");
  }
  vxlClose(failed);
}

TEST_F(IvxlTest, ProductsAndFeaturesAreFoundByExactKey) {
  uint32_t h = open();
  uint32_t product = 0, feature = 0;
  ASSERT_EQ(vxlFindProduct(h, "2107-A01", &product), 1);
  EXPECT_NE(product, 0u);
  EXPECT_EQ(description(h, product), "Storage server");
  // Keys are neither folded to one case, trimmed nor matched by prefix, and an empty key matches
  // nothing.
  for (const char* key : {"2107-a01", "2107-A01 ", "2107-A0", ""}) {
    uint32_t entry = 99;
    EXPECT_EQ(vxlFindProduct(h, key, &entry), 0) << key;
    EXPECT_EQ(entry, 0u);
  }
  ASSERT_EQ(vxlFindFeature(h, product, "3401", &feature), 1);
  EXPECT_EQ(description(h, feature), "Disk drive");
  uint32_t other = 0;
  ASSERT_EQ(vxlFindProduct(h, "9999-000", &other), 1);
  EXPECT_EQ(vxlFindFeature(h, other, "3401", &feature), 0);    // feature of another product
  EXPECT_EQ(vxlFindFeature(h, feature, "3401", &feature), 0);  // a feature is no product
  EXPECT_EQ(description(h, other), "");
  vxlClose(h);
}

TEST_F(IvxlTest, FieldIdsAreStableAndFieldsReadPerEntry) {
  uint32_t h = open();
  uint32_t price = 0, category = 0, state = 0, unknown = 99;
  ASSERT_EQ(vxlFieldId(h, "zor_price_flag_S", &price), 1);
  ASSERT_EQ(vxlFieldId(h, "Category", &category), 1);
  ASSERT_EQ(vxlFieldId(h, "zor_siu_state", &state), 1);
  EXPECT_EQ(vxlFieldId(h, "category", &unknown), 0);
  EXPECT_EQ(unknown, 0u);
  EXPECT_EQ(price, 1u);  // named first in the index
  EXPECT_NE(category, price);
  EXPECT_NE(state, category);

  uint32_t product = 0, feature = 0;
  vxlFindProduct(h, "2107-A01", &product);
  vxlFindFeature(h, product, "3401", &feature);
  // The buffer is not initialised, so this relies on vxlFieldValue to terminate it. "Hardware"
  // needs nine bytes with its terminator and so loses its last letter in eight.
  auto value = [h](uint32_t entry, uint32_t id) {
    char text[8];
    vxlFieldValue(h, entry, id, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(value(product, category), "Hardwar");  // cut to the buffer, terminated
  EXPECT_EQ(value(product, state), "CPUSIU");
  // A field the entry does not carry reads as an empty text, even though its id is valid.
  EXPECT_EQ(value(product, price), "");
  EXPECT_EQ(value(feature, price), "PRICED");

  uint32_t again = 0;
  // Ids belong to the index and not to the handle, so a second open gives the same number.
  uint32_t h2 = open();
  vxlFieldId(h2, "Category", &again);
  EXPECT_EQ(again, category);
  vxlClose(h);
  vxlClose(h2);
}

TEST_F(IvxlTest, DatesAnswerForTheCountryOfTheHandle) {
  // Both handles are on one base. The second never gets a country and shows that the setting of
  // the first does not leak into it.
  uint32_t h = open(), other = open();
  uint32_t product = 0;
  vxlFindProduct(h, "2107-A01", &product);
  auto dates = [product](uint32_t handle) {
    int32_t a = 0, v = 0, w = 0, m = 0;
    EXPECT_EQ(vxlDates(handle, product, &a, &v, &w, &m), 1);
    return std::vector<int32_t>{a, v, w, m};
  };
  EXPECT_EQ(dates(h), (std::vector<int32_t>{20200101, 20200301, 20301231, 20990101}));
  setRegionCountry(h, "GU1", "DE", "", 0);
  EXPECT_EQ(dates(h), (std::vector<int32_t>{20210101, 20210301, 20291231, 0}));
  EXPECT_EQ(dates(other), (std::vector<int32_t>{20200101, 20200301, 20301231, 20990101}));
  setRegionCountry(h, "GU1", "FR", "X", 0);  // no override: the default dates
  EXPECT_EQ(dates(h)[0], 20200101);
  ivxl::RegionCountry region = ivxl::regionCountry(h);
  EXPECT_TRUE(region.set);
  EXPECT_EQ(region.guCode, "GU1");
  EXPECT_EQ(region.countryCode, "FR");
  EXPECT_EQ(region.countrySuffix, "X");
  EXPECT_EQ(vxlToday(h, kBase), 20240615);
  vxlClose(h);
  vxlClose(other);
}

TEST_F(IvxlTest, ConversionWalkDeliversEachTargetInOrderThenEnds) {
  uint32_t h = open();
  uint32_t product = 0, bare = 0;
  vxlFindProduct(h, "2107-A01", &product);
  vxlFindProduct(h, "9999-000", &bare);
  // First already delivers a target, so it is stored before Next is asked for another. A return of
  // 0 ends the walk, at once for an entry without conversions.
  auto walk = [h](uint32_t entry) {
    std::vector<std::pair<std::string, int32_t>> seen;
    char target[32];
    int32_t a = 0, v = 0, w = 0, m = 0;
    for (int32_t more = vxlFirstConversion(h, entry, target, sizeof target, &a, &v, &w, &m);
         more != 0; more = vxlNextConversion(h, entry, target, sizeof target, &a, &v, &w, &m))
      seen.emplace_back(target, w);
    return seen;
  };
  std::vector<std::pair<std::string, int32_t>> expected = {{"2107-A02", 20250101}, {"2107-B01", 0}};
  EXPECT_EQ(walk(product), expected);
  EXPECT_EQ(walk(product), expected);  // First starts the walk over
  EXPECT_TRUE(walk(bare).empty());

  char target[32];
  int32_t a, v, w, m;
  ASSERT_EQ(vxlFirstConversion(h, product, target, sizeof target, &a, &v, &w, &m), 1);
  // A walk belongs to the entry it was started for. Asked about another entry, Next answers 0 and
  // does not go on to "2107-B01".
  EXPECT_EQ(vxlNextConversion(h, bare, target, sizeof target, &a, &v, &w, &m), 0);
  vxlClose(h);
}

TEST_F(IvxlTest, IncrementalFillingAddsEntriesToAnOpenIndex) {
  // Opened before anything is added: the lookups below find the new entries without a second open.
  uint32_t h = open();
  EXPECT_EQ(ivxl::addFeature(kBase, 9999, ivxl::Feature{}), 0u);  // no such product
  ivxl::Product added;
  added.key = "3906-100";
  added.fields = {{"zor_new_field", "x"}};
  uint32_t entry = ivxl::addProduct(kBase, added);
  ivxl::Feature feature;
  feature.code = "0001";
  feature.description = "Added later";
  uint32_t featureEntry = ivxl::addFeature(kBase, entry, feature);
  EXPECT_TRUE(ivxl::addConversion(kBase, entry, {"3906-200", {}}));
  // Conversions hang on products, so the entry number of a feature is refused.
  EXPECT_FALSE(ivxl::addConversion(kBase, featureEntry, {"3906-200", {}}));

  uint32_t found = 0, foundFeature = 0, id = 0;
  EXPECT_EQ(vxlFindProduct(h, "3906-100", &found), 1);
  EXPECT_EQ(found, entry);
  EXPECT_EQ(vxlFindFeature(h, found, "0001", &foundFeature), 1);
  EXPECT_EQ(description(h, foundFeature), "Added later");
  EXPECT_EQ(vxlFieldId(h, "zor_new_field", &id), 1);
  ivxl::setToday(kBase, 20250101);
  EXPECT_EQ(vxlToday(h, kBase), 20250101);
  // Takes the index away under an open handle. The handle then finds nothing but still has to be
  // closed.
  ivxl::removeIndex(kBase);
  EXPECT_EQ(vxlFindProduct(h, "3906-100", &found), 0);
  uint32_t after = 0;
  EXPECT_EQ(vxlOpen(kBase, &after), VXL_OPEN_NOT_FOUND);
  vxlClose(h);
  vxlClose(after);
}

}  // namespace
