#include "geoval/vxl_index.h"

#include <gtest/gtest.h>

#include <string>

#include "ivxl/ivxl_fill.h"

namespace zentrova {
namespace {

constexpr uint32_t kBase = 42;

// The dates are four consecutive numbers, so a mixed-up slot shows: announce 20230101 must come
// back with available 20230102 and withdrawn 20230103.
ivxl::Conversion conversion(const std::string& target, int32_t announce) {
  return {target, {{announce, announce + 1, announce + 2, announce + 3}, {}}};
}

class VxlIndexTest : public ::testing::Test {
 protected:
  VxlIndexTest() {
    ivxl::reset();
    ivxl::Product from;
    from.key = "1111-AAA";
    from.fields = {{"Category", "Software"}, {"zor_siu_state", "SIU"}};
    // The order matters. The other-case and longer targets stand before "2222-BBB", so a lookup
    // that ignored case would give 20200101 and a prefix match 20210101 instead of 20230101. The
    // second "2222-BBB" shows that the first equal target wins.
    from.conversions = {conversion("2222-bbb", 20200101), conversion("2222-BBBX", 20210101),
                        conversion("2222-BB", 20220101),  conversion("2222-BBB", 20230101),
                        conversion("2222-BBB", 20240101), conversion(std::string(300, 'X'), 1)};
    ivxl::Product bare;
    bare.key = "3333-CCC";
    ivxl::Index index;
    // Ids are given in the order names are met: the lookup must go by name.
    index.fieldNames = {"zor_siu_state", "Category", "zor_price_flag_S"};
    index.products = {from, bare};
    ivxl::setIndex(kBase, index);
  }
  // Runs after the test body's locals are destroyed, so a VxlIndex has had its chance to release
  // its handle. The count is read before the reset.
  ~VxlIndexTest() override {
    EXPECT_EQ(ivxl::openHandleCount(), 0) << "an index handle was left open";
    ivxl::reset();
  }
};

TEST_F(VxlIndexTest, OpenStatusGivesTheErrorWordAndTheFieldIds) {
  struct Case {
    const char* what;
    int32_t status;  // 0: no index for the product base
    bool open;
    std::string error;
  };
  const Case cases[] = {
      {"open", VXL_OPEN_OK, true, ""},
      {"no index", 0, false, "VXL_INDEX_FILE_NOT_FOUND)"},
      {"status 2", 2, false, "IVXL_INDEX_FILE_VERSION_ERROR"},
      {"status 4", VXL_OPEN_VERSION_ERROR, false, "IVXL_INDEX_FILE_VERSION_ERROR"},
  };
  // The cases share one fixture and the loop never registers the index again, so the case that
  // expects a successful open has to come before the one that removes it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.status == 0)
      ivxl::removeIndex(kBase);
    else
      ivxl::setOpenStatus(kBase, c.status);
    {
      VxlIndex index;
      EXPECT_EQ(index.open(kBase), c.open);
      EXPECT_EQ(index.errorText(), c.error);
      EXPECT_EQ(index.productBase(), kBase);
      EXPECT_NE(index.handle(), 0u);  // a failed open keeps the library's handle
      const VxlFieldIds& ids = index.fieldIds();
      // An id is the name's position in fieldNames counted from 1, which leaves 0 to mean no
      // field.
      EXPECT_EQ(ids.siuState, c.open ? 1u : 0u);
      EXPECT_EQ(ids.category, c.open ? 2u : 0u);
      EXPECT_EQ(ids.priceFlag, c.open ? 3u : 0u);
    }
    EXPECT_EQ(ivxl::openHandleCount(), 0);  // released by the destruction
  }
}

TEST_F(VxlIndexTest, FieldTheIndexLacksGetsIdZero) {
  ivxl::Index index;
  // Category is now the first name, so its id is 1 here and not the 2 of the fixture's index.
  index.fieldNames = {"Category"};
  ivxl::setIndex(kBase, index);
  VxlIndex vxl;
  ASSERT_TRUE(vxl.open(kBase));
  EXPECT_EQ(vxl.fieldIds().category, 1u);
  EXPECT_EQ(vxl.fieldIds().priceFlag, 0u);
  EXPECT_EQ(vxl.fieldIds().siuState, 0u);
}

TEST_F(VxlIndexTest, ReopenClosesTheOldHandleAndCloseIsIdempotent) {
  VxlIndex index;
  ASSERT_TRUE(index.open(kBase));
  uint32_t first = index.handle();
  ASSERT_TRUE(index.open(kBase));
  EXPECT_NE(index.handle(), first);
  EXPECT_EQ(ivxl::closeCount(), 1);
  EXPECT_EQ(ivxl::openHandleCount(), 1);
  EXPECT_EQ(vxlClose(first), 0);  // already released

  index.close();
  EXPECT_EQ(index.handle(), 0u);
  EXPECT_EQ(index.productBase(), kBase);  // kept after closing
  EXPECT_EQ(index.fieldIds().category, 0u);
  index.close();  // no library call
  // One close from the reopen and one from the first close(); neither the vxlClose of the released
  // handle nor the second close() adds to the count.
  EXPECT_EQ(ivxl::closeCount(), 2);
  int32_t a = 0, v = 0, w = 0;
  EXPECT_FALSE(index.findConversion("1111-AAA", "2222-BBB", a, v, w));
}

// Targets must equal the to-key exactly and as a whole; the first equal one
// gives its dates.
TEST_F(VxlIndexTest, FindConversionMatchesTheWholeTargetKey) {
  struct Case {
    const char* from;
    std::string to;
    bool found;
    int32_t announce;
  };
  const Case cases[] = {
      {"1111-AAA", "2222-BBB", true, 20230101},
      {"1111-AAA", "2222-bbb", true, 20200101},
      {"1111-AAA", "2222-BB", true, 20220101},
      {"1111-AAA", "2222-CCC", false, 0},
      {"1111-AAA", "2222-B", false, 0},
      {"1111-AAA", "", false, 0},
      {"1111-AAA", std::string(255, 'X'), false, 0},  // a cut target is no match
      {"3333-CCC", "2222-BBB", false, 0},             // no conversions
      {"9999-ZZZ", "2222-BBB", false, 0},             // no such product
      {"1111-aaa", "2222-BBB", false, 0},
  };
  VxlIndex index;
  ASSERT_TRUE(index.open(kBase));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "->" + c.to);
    // Starting at -1 keeps an output that was never written from passing as a date. The values are
    // checked only for a match.
    int32_t announce = -1, available = -1, withdrawn = -1;
    EXPECT_EQ(index.findConversion(c.from, c.to, announce, available, withdrawn), c.found);
    if (c.found) {
      EXPECT_EQ(announce, c.announce);
      EXPECT_EQ(available, c.announce + 1);
      EXPECT_EQ(withdrawn, c.announce + 2);
    }
  }
}

TEST_F(VxlIndexTest, FailedOpenFindsNoConversion) {
  // The index still holds the pair looked up below, so only the failed open can make the lookup
  // return false.
  ivxl::setOpenStatus(kBase, 2);
  VxlIndex index;
  EXPECT_FALSE(index.open(kBase));
  int32_t a = 0, v = 0, w = 0;
  EXPECT_FALSE(index.findConversion("1111-AAA", "2222-BBB", a, v, w));
}

TEST_F(VxlIndexTest, FieldTextNeedsAHandleAnEntryAndAFieldId) {
  ivxl::Product product;
  product.key = "4444-DDD";
  product.fields = {{"Category", std::string(2000, 'c')}};
  // Added before the open; the returned entry number is used directly below, without a lookup by
  // key.
  uint32_t longEntry = ivxl::addProduct(kBase, product);
  VxlIndex index;
  ASSERT_TRUE(index.open(kBase));
  uint32_t entry = 0;
  ASSERT_EQ(vxlFindProduct(index.handle(), "1111-AAA", &entry), 1);
  const VxlFieldIds& ids = index.fieldIds();
  EXPECT_EQ(indexFieldText(index.handle(), entry, ids.category), "Software");
  EXPECT_EQ(indexFieldText(index.handle(), entry, ids.siuState), "SIU");
  // The id is valid (3), but the product has no such field. The result is the same empty string as
  // for a zero id, entry or handle, so a caller can't tell these cases apart.
  EXPECT_EQ(indexFieldText(index.handle(), entry, ids.priceFlag), "");  // no text
  EXPECT_EQ(indexFieldText(index.handle(), entry, 0), "");
  EXPECT_EQ(indexFieldText(index.handle(), 0, ids.category), "");
  EXPECT_EQ(indexFieldText(0, entry, ids.category), "");
  // The text has 2000 characters: the first 1023 come back and the other 977 are dropped without
  // an error.
  EXPECT_EQ(indexFieldText(index.handle(), longEntry, ids.category), std::string(1023, 'c'));
}

}  // namespace
}  // namespace zentrova
