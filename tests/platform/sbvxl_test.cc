/*
 * Checks an interface that hands out numeric handles for lists, walks and entries, against a small
 * product tree built afresh before each test. A walk is opened on a list or an entry, stepped with
 * sbvxlNext until that answers 0, and closed by the caller. Calls in the sbvxl namespace fill the
 * tree, look up handles directly and count what is open; the sbvxl-prefixed functions are the ones
 * under test. Those answer 1 or 0 and give results through pointers, with numeric results expected
 * to be 0 after a refused call.
 */
#include "sbvxl/sbvxl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sbvxl/sbvxl_fill.h"

namespace {

constexpr uint32_t kSystem = 500;

class SbvxlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sbvxl::reset();
    // A product whose first sub-entry is its bundle, then a feature whose
    // instance sits two levels down.
    sbvxl::Entry bundle{"bundle", 1, 0, {}, {{"product", 1, 11, {}, {}}, {"oa", 1, 12, {}, {}}}};
    // After the name come the quantity and the instance, then the named fields and the
    // sub-entries; "deepest" therefore has quantity 4 and instance 32, which the walk test reads
    // back.
    sbvxl::Entry deep{"node", 1, 0, {}, {{"leaf", 1, 31, {}, {{"deepest", 4, 32, {}, {}}}}}};
    sbvxl::Entry feature{"3401 Disk", 2, 0, {{"zor_s_prefixed_fc", "F3401"}}, {deep}};
    sbvxl::Entry server{"2107-A01",
                        1,
                        0,
                        {{"Category", "Hardware"}, {"zor_siu_state", "CPUSIU"}},
                        {bundle, feature}};
    list = sbvxl::addProductList(kSystem, {server, {"2107-B01", 3, 0, {}, {}}});
  }
  void TearDown() override {
    // Both counts are read before the reset, so a test that forgets to close a walk or an opened
    // list fails here even if its own checks passed.
    EXPECT_EQ(sbvxl::openWalkCount(), 0) << "a walk leaked";
    EXPECT_EQ(sbvxl::openListCount(), 0) << "a list was left open";
    sbvxl::reset();
  }

  // The names of the entries of a walk, which is closed afterwards.
  static std::vector<std::string> names(uint32_t walk) {
    std::vector<std::string> found;
    uint32_t entry = 0;
    char buffer[SBVXL_TEXT_SIZE];
    while (sbvxlNext(walk, &entry) != 0) {
      EXPECT_EQ(sbvxlName(entry, buffer, sizeof buffer), 1);
      found.push_back(buffer);
    }
    EXPECT_EQ(entry, 0u);  // the end gives no entry
    EXPECT_EQ(sbvxlCloseWalk(walk), 1);
    return found;
  }

  // The caller owns the walk returned and has to close it, which passing it to names() does.
  static uint32_t subWalk(uint32_t entry) {
    uint32_t walk = 0;
    EXPECT_EQ(sbvxlSubEntries(entry, &walk), 1);
    return walk;
  }

  static std::string field(uint32_t entry, const char* name) {
    // Filled beforehand so that an absent field has to be overwritten with an empty text rather
    // than left alone.
    char buffer[SBVXL_TEXT_SIZE] = "garbage";
    EXPECT_EQ(sbvxlField(entry, name, buffer, sizeof buffer), 1);
    return buffer;
  }

  uint32_t list = 0;
};

TEST_F(SbvxlTest, WalksReachEveryLevelOfSubEntries) {
  uint32_t walk = 0, count = 0;
  ASSERT_EQ(sbvxlProductWalk(list, &walk), 1);
  EXPECT_EQ(sbvxlCount(walk, &count), 1);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(names(walk), std::vector<std::string>({"2107-A01", "2107-B01"}));

  uint32_t server = sbvxl::productEntries(list)[0];
  EXPECT_EQ(names(subWalk(server)), std::vector<std::string>({"bundle", "3401 Disk"}));
  uint32_t feature = sbvxl::subEntries(server)[1];
  uint32_t node = sbvxl::subEntries(feature)[0];
  uint32_t leaf = sbvxl::subEntries(node)[0];
  uint32_t deepest = sbvxl::subEntries(leaf)[0];
  EXPECT_EQ(names(subWalk(leaf)), std::vector<std::string>({"deepest"}));
  // An entry without sub-entries still gets a walk that opens with 1; it just ends at the first
  // step.
  EXPECT_EQ(names(subWalk(deepest)), std::vector<std::string>());

  uint32_t instance = 9;
  int32_t quantity = 0;
  EXPECT_EQ(sbvxlInstance(deepest, &instance), 1);
  EXPECT_EQ(instance, 32u);
  EXPECT_EQ(sbvxlQuantity(deepest, &quantity), 1);
  EXPECT_EQ(quantity, 4);
  // The variable still holds 32 from the call above, so the 0 expected next must really have been
  // written.
  EXPECT_EQ(sbvxlInstance(node, &instance), 1);
  EXPECT_EQ(instance, 0u);  // stands for no instance

  EXPECT_EQ(field(server, "Category"), "Hardware");
  EXPECT_EQ(field(server, "zor_siu_state"), "CPUSIU");
  EXPECT_EQ(field(server, "category"), "");  // names are exact
  EXPECT_EQ(field(feature, "zor_s_prefixed_fc"), "F3401");
}

TEST_F(SbvxlTest, EntriesStayValidAfterTheirWalkIsClosed) {
  uint32_t walk = 0, entry = 0;
  sbvxlProductWalk(list, &walk);
  sbvxlNext(walk, &entry);
  EXPECT_EQ(sbvxlCloseWalk(walk), 1);
  EXPECT_EQ(sbvxlCloseWalk(walk), 0);  // already closed
  EXPECT_EQ(sbvxlNext(walk, &entry), 0);
  EXPECT_EQ(entry, 0u);

  // The refused sbvxlNext has set entry to 0, so a handle is fetched again before the entry is
  // read with no walk open.
  entry = sbvxl::productEntries(list)[0];
  char buffer[16];
  EXPECT_EQ(sbvxlName(entry, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "2107-A01");
  EXPECT_EQ(names(subWalk(entry)).size(), 2u);
}

TEST_F(SbvxlTest, WalksAreCountedUntilClosed) {
  uint32_t a = 0, b = 0;
  sbvxlProductWalk(list, &a);
  b = subWalk(sbvxl::productEntries(list)[0]);
  EXPECT_NE(a, b);
  EXPECT_EQ(sbvxl::openWalkCount(), 2);
  sbvxlCloseWalk(a);
  EXPECT_EQ(sbvxl::openWalkCount(), 1);
  sbvxlCloseWalk(b);
}

TEST_F(SbvxlTest, OpenGivesTheListOfTheSystemAndCloseAnswersOnlyForOpenLists) {
  // Adding a list does not count as opening it: SetUp adds one for each test, yet TearDown expects
  // no open lists. Only sbvxlOpen raises the count.
  uint32_t opened = 0;
  EXPECT_EQ(sbvxlOpen(kSystem, 77, 0, &opened), 1);
  EXPECT_EQ(opened, list);
  EXPECT_EQ(sbvxl::openListCount(), 1);
  EXPECT_EQ(sbvxlClose(opened), 1);
  EXPECT_EQ(sbvxlClose(opened), 0);
  EXPECT_EQ(sbvxlClose(0), 0);
  EXPECT_EQ(sbvxl::openListCount(), 0);

  opened = 5;
  EXPECT_EQ(sbvxlOpen(kSystem + 1, 0, 0, &opened), 0);
  EXPECT_EQ(opened, 0u);
  EXPECT_EQ(sbvxlOpen(kSystem, 0, 0, nullptr), 0);

  // A later list of the same system takes its place.
  uint32_t newer = sbvxl::addProductList(kSystem, {});
  EXPECT_EQ(sbvxlOpen(kSystem, 0, 0, &opened), 1);
  EXPECT_EQ(opened, newer);
  uint32_t walk = 0, count = 9;
  EXPECT_EQ(sbvxlProductWalk(opened, &walk), 1);
  EXPECT_EQ(sbvxlCount(walk, &count), 1);
  // Answer 1 with count 0 marks an empty list, as opposed to a refused call, which answers 0.
  EXPECT_EQ(count, 0u);
  sbvxlCloseWalk(walk);
  EXPECT_EQ(sbvxlClose(opened), 1);
}

TEST_F(SbvxlTest, UnknownHandlesGiveNothing) {
  uint32_t server = sbvxl::productEntries(list)[0];
  uint32_t walk = 5, count = 5, instance = 5;
  int32_t quantity = 5;
  char buffer[8] = "x";
  EXPECT_EQ(sbvxlProductWalk(server, &walk), 0);  // an entry is not a list
  EXPECT_EQ(walk, 0u);
  EXPECT_EQ(sbvxlSubEntries(list, &walk), 0);  // nor a list an entry
  EXPECT_EQ(walk, 0u);
  // These checks rely on 4711 not being the handle of anything SetUp created.
  EXPECT_EQ(sbvxlCount(4711, &count), 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(sbvxlInstance(4711, &instance), 0);
  EXPECT_EQ(instance, 0u);
  EXPECT_EQ(sbvxlQuantity(4711, &quantity), 0);
  EXPECT_EQ(quantity, 0);
  EXPECT_EQ(sbvxlName(4711, buffer, sizeof buffer), 0);
  // The entry is valid here, so it is the null field name alone that gets the call refused.
  EXPECT_EQ(sbvxlField(server, nullptr, buffer, sizeof buffer), 0);
  EXPECT_EQ(sbvxlCloseWalk(0), 0);
}

TEST_F(SbvxlTest, TextsAreCutToTheBufferAndAlwaysTerminated) {
  uint32_t server = sbvxl::productEntries(list)[0];
  // The size includes the terminator: size 5 gives "2107" and "Hard", size 1 gives an empty text,
  // and size 0 is refused.
  for (uint32_t size : {0u, 1u, 5u}) {
    char name[16], text[16];
    std::memset(name, '#', sizeof name);
    std::memset(text, '#', sizeof text);
    EXPECT_EQ(sbvxlName(server, name, size), size == 0 ? 0 : 1);
    EXPECT_EQ(sbvxlField(server, "Category", text, size), size == 0 ? 0 : 1);
    // This is the first byte past the size passed in, so it must keep its filler; for size 0 that
    // is the very first byte.
    EXPECT_EQ(name[size], '#');
    EXPECT_EQ(text[size], '#');
    // With size 0 the arrays hold no terminator to stop a string read, and size - 1 would wrap
    // round to a huge length.
    if (size > 0) {
      EXPECT_EQ(std::string(name), std::string("2107-A01").substr(0, size - 1));
      EXPECT_EQ(std::string(text), std::string("Hardware").substr(0, size - 1));
    }
  }
}

}  // namespace
