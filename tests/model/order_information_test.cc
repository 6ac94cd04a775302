/*
 * Covers the order-level data: initial values, the locking flag, comments, the two record lines,
 * the order date and the search for a proposed product. The locking flag has a stored value and a
 * value as read, which differ only while splitting is required, so the tests look at both. The
 * functions that add a record append to the caller's lines and return 1, or return 0 and leave the
 * lines alone.
 */
#include "model/order_information.h"

#include <gtest/gtest.h>

#include "model/product.h"
#include "model/product_list.h"
#include "osplat/osplat_fill.h"
#include "report/replication_table.h"

namespace zentrova {
namespace {

class OrderInformationTest : public ::testing::Test {
 protected:
  // A new order takes its date from the local time, so the clock has to be pinned before a test
  // constructs one.
  void SetUp() override { osplat::pinLocalTime(OsLocalTime{2026, 5, 17, 9, 0, 0}); }
  // Undoes the pinned time so that it does not carry over into later tests.
  void TearDown() override { osplat::reset(); }
};

TEST_F(OrderInformationTest, StartsEmptyWithTheDocumentedInitialValues) {
  OrderInformation order;
  EXPECT_EQ(order.sequenceCounter, 1u);
  EXPECT_EQ(order.orderDate, (CalendarDate{2026, 5, 17}));
  EXPECT_EQ(order.storedLockingFlag(), '0');
  EXPECT_EQ(order.lockingFlag(), '0');
  EXPECT_EQ(order.descriptionUse, "1");
  EXPECT_TRUE(order.installedProducts().empty());
  EXPECT_TRUE(order.proposedProducts().empty());
  EXPECT_TRUE(order.replicationTable().empty());
  EXPECT_TRUE(order.rpoItems.empty());
  EXPECT_TRUE(order.comments.empty());
  EXPECT_TRUE(order.invalidItems.empty());
  EXPECT_TRUE(order.invalidItems.title.empty());
}

TEST_F(OrderInformationTest, RaiseLockingFlagNeverLowersAndClearsPendingFlagsOnChange) {
  struct Case {
    char start;  // set through the lock status
    char raise;
    char after;
    // 1 when the flag changed. The cases rank blank and '0' lowest, then '2', then '1' on top, so
    // '2' can still be raised to '1' but '1' never falls back to '2'. The raise value 'x' acts
    // like '2'.
    int result;
  } cases[] = {
      {'0', '2', '2', 1}, {' ', '2', '2', 1}, {'2', '2', '2', 0}, {'1', '2', '1', 0},
      {'2', '1', '1', 1}, {'1', '1', '1', 0}, {' ', '1', '1', 1}, {'0', 'x', '2', 1},
  };
  for (const auto& c : cases) {
    OrderInformation order;
    // '0' has no branch because a new order already starts with it.
    if (c.start == '1')
      order.setLockingFlagFromStatus("Y");
    else if (c.start == '2')
      order.setLockingFlagFromStatus("P");
    else if (c.start == ' ')
      order.setLockingFlagFromStatus("N");
    order.lockPending = 1;
    order.lockedDueToPlaceholder = 1;
    SCOPED_TRACE(std::string("start '") + c.start + "' raise '" + c.raise + "'");
    EXPECT_EQ(order.raiseLockingFlag(c.raise), c.result);
    EXPECT_EQ(order.storedLockingFlag(), c.after);
    // The two pending flags are cleared only by a call that changes the flag. A call without
    // effect has to leave them set.
    const int pendingLeft = c.result == 1 ? 0 : 1;
    EXPECT_EQ(order.lockPending, pendingLeft);
    EXPECT_EQ(order.lockedDueToPlaceholder, pendingLeft);
  }
}

TEST_F(OrderInformationTest, LockingFlagFromStatus) {
  struct Case {
    const char* status;
    char flag;
  } cases[] = {{"Y", '1'}, {"y", '1'}, {"P", '2'}, {"p", '2'}, {"N", ' '}, {"", ' '}};
  for (const auto& c : cases) {
    OrderInformation order;
    order.setLockingFlagFromStatus(c.status);
    EXPECT_EQ(order.storedLockingFlag(), c.flag) << c.status;
  }
  OrderInformation order;
  // The overload for a single character takes the null character as no status and gives blank,
  // just as the empty text does.
  order.setLockingFlagFromStatus('\0');
  EXPECT_EQ(order.storedLockingFlag(), ' ');
  order.setLockingFlagFromStatus('y');
  EXPECT_EQ(order.storedLockingFlag(), '1');
}

TEST_F(OrderInformationTest, OpenFlagReadsAsTwoOnlyWhileSplittingIsRequired) {
  OrderInformation order;
  order.splittingRequired = 1;
  EXPECT_EQ(order.lockingFlag(), '0');  // not read yet: unchanged
  order.setLockingFlagFromStatus("N");
  EXPECT_EQ(order.lockingFlag(), '2');
  // The '2' is worked out on reading and is not stored, so blank comes back as soon as splitting
  // is no longer required.
  EXPECT_EQ(order.storedLockingFlag(), ' ');
  order.splittingRequired = 0;
  EXPECT_EQ(order.lockingFlag(), ' ');
  order.setLockingFlagFromStatus("Y");
  order.splittingRequired = 1;
  // Splitting affects only a blank flag; a lock set from the status is returned as it is.
  EXPECT_EQ(order.lockingFlag(), '1');
}

TEST_F(OrderInformationTest, AddCommentStartsWithoutLineEndThenEndsEveryLine) {
  OrderInformation order;
  order.addComment("A");
  EXPECT_EQ(order.comments, "A");
  order.addComment("B");
  // The second call first supplies the line end that the first comment lacks, then ends its own
  // line.
  EXPECT_EQ(order.comments, "A\nB\n");
  order.addComment("C");
  EXPECT_EQ(order.comments, "A\nB\nC\n");

  OrderInformation fromModel;
  // This text already ends its line, so the next comment must not put an empty line in between.
  fromModel.setComments("x\n");
  fromModel.addComment("B");
  EXPECT_EQ(fromModel.comments, "x\nB\n");
}

TEST_F(OrderInformationTest, BerLineNamesBothChangeFlags) {
  struct Case {
    int hardware;
    int software;
    int result;
    const char* line;
  } cases[] = {
      {1, 0, 1, "060038001BERchanged_hw=1^changed_sw=0^\n"},
      {0, 1, 1, "060038001BERchanged_hw=0^changed_sw=1^\n"},
      {1, 1, 1, "060038001BERchanged_hw=1^changed_sw=1^\n"},
      {0, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    OrderInformation order;
    order.hardwareChanged = c.hardware;
    order.softwareChanged = c.software;
    // The line already present shows that a record is appended at the end, and that nothing is
    // added when neither flag is set.
    std::vector<std::string> lines{"first\n"};
    EXPECT_EQ(order.addBerRecord(lines), c.result);
    if (c.line == nullptr) {
      EXPECT_EQ(lines.size(), 1u);
    } else {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1], c.line);
    }
  }
}

TEST_F(OrderInformationTest, VpdLineNeedsBothStampIds) {
  OrderInformation order;
  order.setVpdDateStampId("20250301");
  order.setVpdTimeStampId("120000");
  std::vector<std::string> lines;
  EXPECT_EQ(order.addVpdRecord(lines), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "060043001VPDDATE=20250301^TIMESTAMP=120000^\n");

  // With either id empty no partial record is written.
  for (const auto& [date, time] : {std::pair{"20250301", ""}, std::pair{"", "120000"}}) {
    OrderInformation partial;
    partial.setVpdDateStampId(date);
    partial.setVpdTimeStampId(time);
    std::vector<std::string> none;
    EXPECT_EQ(partial.addVpdRecord(none), 0);
    EXPECT_TRUE(none.empty());
  }
}

TEST_F(OrderInformationTest, SetOrderDateTakesEightDigitsOfARealDate) {
  OrderInformation order;
  EXPECT_TRUE(order.setOrderDate("20250301"));
  EXPECT_EQ(order.orderDate, (CalendarDate{2025, 3, 1}));
  // Anything else leaves the date as it was.
  for (const char* text : {"2025031", "20251301", "20250230", "2025-3-1", "", "202503011"}) {
    // The rejected texts have seven digits, month 13, 30 February, dashes, nothing at all and nine
    // digits. 2025-3-1 is eight characters long, so a check of the length alone would not be
    // enough.
    EXPECT_FALSE(order.setOrderDate(text)) << text;
    EXPECT_EQ(order.orderDate, (CalendarDate{2025, 3, 1})) << text;
  }
}

TEST_F(OrderInformationTest, FindProposedBySequenceLooksAtTheProposedList) {
  OrderInformation order;
  Product product;
  product.setCode("1234-567");
  product.setMtmSequenceNumber("7");
  order.installedProducts().addProduct(product);
  // The same product is already in the installed list, which this search must not look at.
  EXPECT_EQ(order.findProposedBySequence("7"), nullptr);
  Product& stored = order.proposedProducts().addProduct(product);
  // Blanks around the query are stripped. A query of nothing but blanks finds no product.
  EXPECT_EQ(order.findProposedBySequence(" 7 "), &stored);
  EXPECT_EQ(order.findProposedBySequence("   "), nullptr);
}

}  // namespace
}  // namespace zentrova
