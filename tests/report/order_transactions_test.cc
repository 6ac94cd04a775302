/*
 * Builds small upgrade orders and compares the order transaction lines written for them. A test
 * puts products with feature units or RPO codes on the installed side, the proposed side or both,
 * and writeTransactions returns the lines for one group. These start with a section line; an order
 * line with its items follows, then the product records and a "96" detail line per item. RPO codes
 * get such a block of their own after the features. The last tests cover added products, the
 * collecting of order lines and the place of these lines in a whole report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "common/upgrade_action.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"
#include "model/rpo_code.h"
#include "report/report_checks.h"
#include "report/report_writer.h"
#include "report/upgrade_order_fixture.h"

namespace zentrova::testing {
namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class OrderTransactionsTest : public UpgradeOrderTest {};

// Three units with the same code and action are combined: one item with quantity 3 and flag '2'
// for removed, and one detail line instead of three. The feature change shows as "4" in the head
// and leaves the counterpart columns blank.
TEST_F(OrderTransactionsTest, RemovedUnitsOfOneFeatureGiveOneItemWithTheirCount) {
  Product installed = product("1234", "567", "F", 100);
  addFeatureUnits(installed, "AB12", 2, 3, kActionRemoved);
  Product& p = addInstalled(installed);
  addProposed(product("1234", "567", "F", 100));

  EXPECT_EQ(
      writeTransactions(),
      (Lines{sectionLine(), line({"19", tm("1234", "567"), blanks(7), "4", item("AB12", 3, '2')}),
             productRecord(p), ordererDetail("AB12", 'Y', "Feature AB12")}));
  EXPECT_EQ(log_.noteCount(), 1) << "the note of creating the orderers";
}

// Added units come from the proposed product with flag '1', removed ones from the installed
// product with flag '2', and both end up on one order line. Because the machine itself changes,
// the head names both machines and a product record follows for each.
TEST_F(OrderTransactionsTest, MachineChangeNamesBothMachinesAndWritesBothProductRecords) {
  Product installed = product("1234", "567", "M", 100);
  addFeatureUnits(installed, "AB12", 2, 1, kActionRemoved);
  // Units that are not ordered: unchanged, paired, not orderable, not
  // nettable, and one whose feature line is missing.
  addFeatureUnits(installed, "KEEP", 3, 1, kActionUnchanged);
  addFeatureUnits(installed, "PAIR", 4, 1, kActionChanged);
  addFeatureUnits(installed, "NOORD", 5, 1, kActionRemoved);
  // back() is the unit added just before, so this line and the nettable one below must directly
  // follow the addFeatureUnits call they modify.
  installed.uniqueItems.back().setInstanceType("S");
  addFeatureUnits(installed, "NONET", 6, 1, kActionRemoved);
  installed.uniqueItems.back().nettable = 0;
  // In all else this unit qualifies: it is removed, nettable and has instance type "I". The
  // missing feature line is thus the one thing that can keep it off the order.
  UniqueItem& stray = installed.addUniqueItem(9, 1);
  stray.setOwner(UniqueItemId(1, 1));
  stray.setInstanceType("I");
  stray.nettable = 1;
  stray.setUpgradeAction(kActionRemoved);
  Product& p = addInstalled(installed);
  Product changed = product("5678", "001", "M", 100);
  addFeatureUnits(changed, "CD34", 2, 2, kActionAdded);
  Product& cp = addProposed(changed);

  EXPECT_EQ(writeTransactions(),
            (Lines{sectionLine(),
                   line({"19", tm("1234", "567"), tm("5678", "001"), "5", item("CD34", 2, '1'),
                         item("AB12", 1, '2')}),
                   productRecord(p), productRecord(cp), ordererDetail("CD34", 'Y', "Feature CD34"),
                   ordererDetail("AB12", 'Y', "Feature AB12")}));
}

// A "19" head has columns for a counterpart and fills them for a machine change alone. A "50" head
// has room for one machine: the counterpart for a change, blanks if there is none, and the product
// itself for a removal. The action character also depends on the category, as a machine change is
// "5" for hardware and "4" for software.
TEST_F(OrderTransactionsTest, OrderLineHeadByCategoryActionCounterpartAndRpoCodes) {
  struct Case {
    const char* name;
    uint8_t category;
    std::string_view action;
    bool counterpart;
    bool rpoCodes;
    std::string head;
  } cases[] = {
      {"hardware machine change", kCategoryOther, kActionChanged, true, false,
       "19" + tm("1234", "567") + tm("5678", "001") + "5"},
      {"hardware machine change without counterpart", kCategoryOther, kActionChanged, false, false,
       "19" + tm("1234", "567") + blanks(7) + "5"},
      {"hardware feature change", kCategoryOther, kActionFeatureChange, true, false,
       "19" + tm("1234", "567") + blanks(7) + "4"},
      {"hardware removal", kCategoryOther, kActionRemoved, true, false,
       "19" + tm("1234", "567") + blanks(7) + "2"},
      {"software machine change", kCategorySoftware, kActionChanged, true, false,
       "50" + tm("5678", "001") + "4"},
      {"software with RPO codes", kCategorySoftware, kActionChanged, true, true,
       "50" + tm("5678", "001") + "C"},
      {"software removal", kCategorySoftware, kActionRemoved, true, false,
       "50" + tm("1234", "567") + "2"},
      {"software without counterpart", kCategorySoftware, kActionFeatureChange, false, false,
       "50" + blanks(7) + "4"},
      {"services", kCategoryServices, kActionFeatureChange, true, false,
       "38" + tm("1234", "567") + "1" + "    2" + "1" + blanks(19)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so products of the previous case must go first or they would be
    // ordered again.
    order_.installedProducts().clear();
    order_.proposedProducts().clear();
    Product installed = product("1234", "567", c.action, 100, c.category);
    installed.serviceType = "KQ";
    addFeatureUnits(installed, "AB12", 2, 1, kActionRemoved);
    // The software product has a changed feature as well as this code. The code turns the action
    // of its feature order line from "4" into "C".
    if (c.rpoCodes)
      installed.addRPOCode(RPOCode("S1", kRpoAdd));
    addInstalled(installed);
    if (c.counterpart)
      addProposed(product("5678", "001", c.action, 100, c.category));
    Lines lines = writeTransactions();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.head + item("AB12", 1, '2') + "\n");
  }
}

// The order line for the removed feature is the same in both runs. Without a counterpart the RPO
// block follows, with action "C", its own copy of the product record and its own detail line.
TEST_F(OrderTransactionsTest, RemovedProductGetsItsRpoLinesOnlyWithoutCounterpart) {
  Product removed = product("1234", "567", "D", 100);
  addFeatureUnits(removed, "AB12", 2, 1, kActionRemoved);
  removed.addRPOCode(RPOCode("A1", kRpoRemove));
  const std::string orderLine =
      line({"19", tm("1234", "567"), blanks(7), "2", item("AB12", 1, '2')});
  const std::string rpoLine = line({"19", tm("1234", "567"), blanks(7), "C", item("A1", 1, '2')});

  Product& p = addInstalled(removed);
  addProposed(product("1234", "567", "N", 100));
  EXPECT_EQ(writeTransactions(), (Lines{sectionLine(), orderLine, productRecord(p),
                                        ordererDetail("AB12", 'Y', "Feature AB12")}));

  order_.proposedProducts().clear();
  EXPECT_EQ(writeTransactions(), (Lines{sectionLine(), orderLine, productRecord(p),
                                        ordererDetail("AB12", 'Y', "Feature AB12"), rpoLine,
                                        productRecord(p), rpoDetail("A1", "Remove A1")}));

  // A removed machine without changed features is ordered through its RPO
  // lines alone.
  order_.installedProducts().clear();
  // With no feature units there is nothing for a "2" line, so the RPO line directly follows the
  // section line.
  Product bare = product("1234", "567", "D", 100);
  bare.addRPOCode(RPOCode("A1", kRpoRemove));
  Product& q = addInstalled(bare);
  EXPECT_EQ(writeTransactions(),
            (Lines{sectionLine(), rpoLine, productRecord(q), rpoDetail("A1", "Remove A1")}));
}

// For an unchanged product, neither the removed feature nor the code "ZZ" on the installed side is
// ordered. The two C3 codes of the proposed side become one item with quantity 2 and one detail
// line, and A1 comes first although it was added after C3.
TEST_F(OrderTransactionsTest, UnchangedProductGetsOnlyTheRpoLinesOfItsCounterpart) {
  Product kept = product("1234", "567", "N", 100);
  addFeatureUnits(kept, "AB12", 2, 1, kActionRemoved);
  kept.addRPOCode(RPOCode("ZZ", kRpoAdd));
  addInstalled(kept);
  Product proposedSide = product("1234", "567", "N", 100);
  proposedSide.addRPOCode(RPOCode("C3", kRpoAdd));
  proposedSide.addRPOCode(RPOCode("A1", kRpoRemove));
  proposedSide.addRPOCode(RPOCode("C3", kRpoAdd));
  Product& cp = addProposed(proposedSide);

  EXPECT_EQ(writeTransactions(),
            (Lines{sectionLine(),
                   line({"19", tm("1234", "567"), blanks(7), "C", item("A1", 1, '2'),
                         item("C3", 2, '1')}),
                   productRecord(cp), rpoDetail("A1", "Remove A1"), rpoDetail("C3", "Old C3")}));
  EXPECT_EQ(log_.noteCount(), 0) << "no orderers are created for an unchanged product";
}

// Neither machine has feature units, so no "5" line is written. The RPO line still names the
// installed machine, although the codes and the product record belong to the proposed one.
TEST_F(OrderTransactionsTest, RpoDescriptionsAreLookedUpUnderTheMachineTheCodeBelongsTo) {
  addInstalled(product("1234", "567", "M", 100));
  Product changed = product("5678", "001", "M", 100);
  // The codes are added out of order on purpose, so the expected A1, B2, C3, D4 can come only from
  // sorting. B2 is described under the new machine, C3 falls back to the installed one, and D4 is
  // found under neither and gets the text for an unavailable description.
  for (const char* code : {"D4", "B2", "C3"})
    changed.addRPOCode(RPOCode(code, kRpoAdd));
  changed.addRPOCode(RPOCode("A1", kRpoRemove));
  changed.addRPOCode(RPOCode("A1", kRpoAdd));
  Product& cp = addProposed(changed);

  // Codes sorted by text, an add before a remove of the same code. A removed
  // code is looked up under the installed machine; an added one under the
  // new machine and, when the index has no description there, under the
  // installed one.
  EXPECT_EQ(
      writeTransactions(),
      (Lines{sectionLine(),
             line({"19", tm("1234", "567"), blanks(7), "C", item("A1", 1, '1'), item("A1", 1, '2'),
                   item("B2", 1, '1'), item("C3", 1, '1'), item("D4", 1, '1')}),
             productRecord(cp), rpoDetail("A1", "Remove A1"), rpoDetail("A1", "Remove A1"),
             rpoDetail("B2", "Add B2"), rpoDetail("C3", "Old C3"), rpoDetail("D4", kUnavailable)}));
}

// Software also takes its RPO codes from the proposed side when the product is unchanged. The "50"
// head has no counterpart columns, so the action follows the model directly.
TEST_F(OrderTransactionsTest, SoftwareRpoLineNamesTheProductThatCarriesTheCodes) {
  addInstalled(product("5678", "002", "N", 100, kCategorySoftware));
  Product proposedSide = product("5678", "002", "N", 100, kCategorySoftware);
  proposedSide.addRPOCode(RPOCode("S1", kRpoAdd));
  Product& cp = addProposed(proposedSide);
  EXPECT_EQ(writeTransactions(),
            (Lines{sectionLine(), line({"50", tm("5678", "002"), "C", item("S1", 1, '1')}),
                   productRecord(cp), rpoDetail("S1", "Soft S1")}));
}

// The last argument of addFeatureUnits is the match value, which keeps the two halves of an
// exchange or conversion side by side even though one is installed and the other proposed. Units
// without one come first, with ADD1 before the removed ZZ99 and AB00. The flags are '7' and '6'
// for the old and new side of an exchange, '3' and '4' for those of a conversion.
TEST_F(OrderTransactionsTest, ExchangesAndConversionsStandTogetherByMatchValue) {
  Product installed = product("1234", "567", "F", 100);
  addFeatureUnits(installed, "OLDX", 2, 1, kActionExchangeFrom, 1);
  addFeatureUnits(installed, "OLDC", 3, 1, kActionConversionOld, 2);
  addFeatureUnits(installed, "AB00", 4, 1, kActionRemoved);
  addFeatureUnits(installed, "ZZ99", 5, 1, kActionRemoved);
  addInstalled(installed);
  Product changed = product("1234", "567", "F", 100);
  addFeatureUnits(changed, "NEWX", 2, 1, kActionExchangeTo, 1);
  addFeatureUnits(changed, "NEWC", 3, 1, kActionConversionNew, 2);
  addFeatureUnits(changed, "ADD1", 4, 2, kActionAdded);
  addProposed(changed);

  Lines lines = writeTransactions();
  // Lower match values first; then actions in text order; then names in
  // descending order.
  ASSERT_EQ(lines.size(), 10u);
  // The count of 10 is the section line, this order line, one product record and seven details.
  EXPECT_EQ(lines[1], line({"19", tm("1234", "567"), blanks(7), "4", item("ADD1", 2, '1'),
                            item("ZZ99", 1, '2'), item("AB00", 1, '2'), item("OLDX", 1, '7'),
                            item("NEWX", 1, '6'), item("NEWC", 1, '4'), item("OLDC", 1, '3')}));
  std::vector<std::string> detailCodes;
  // Details start at index 3. The first six characters hold "96" and the four-character code,
  // enough to show that they follow the order of the items.
  for (std::size_t i = 3; i < lines.size(); ++i)
    detailCodes.push_back(lines[i].substr(0, 6));
  EXPECT_EQ(detailCodes, (std::vector<std::string>{"96ADD1", "96ZZ99", "96AB00", "96OLDX", "96NEWX",
                                                   "96NEWC", "96OLDC"}));
}

// The group id is built into the machine type, as in "11S1", so the line itself shows which group
// it came from. The second product names no group and is expected with S1, which gives two order
// lines.
TEST_F(OrderTransactionsTest, OnlyTheProductsOfTheGroupAreOrdered) {
  for (const char* siu : {"S0", "S1", "S2"}) {
    Product installed = product(std::string("11") + siu, "001", "F", 0, kCategoryOther, siu);
    addFeatureUnits(installed, "AB12", 2, 1, kActionRemoved);
    addInstalled(installed);
  }
  Product second = product("22S1", "002", "F", 0);
  addFeatureUnits(second, "CD34", 2, 1, kActionRemoved);
  second.setProductName("zz");
  addInstalled(second);

  std::vector<std::string> orderLines;
  for (const std::string& text : writeTransactions("S1")) {
    // Section, product and detail lines are left out; nine characters cover the record number,
    // type and model.
    if (text.starts_with("19"))
      orderLines.push_back(text.substr(0, 9));
  }
  EXPECT_EQ(orderLines, (std::vector<std::string>{"1911S1001", "1922S1002"}));
}

// Logging has to be on before the transactions are written. The orderers appear in the order of
// their items, match 0 before match 7. The third argument of addFeatureUnits is logged as the
// sequence number: 40 appears as 014, which is 40 in base 36 (36 + 4).
TEST_F(OrderTransactionsTest, OrderersGoToTheLogWhenLoggingIsOn) {
  setLoggingOn();
  Product installed = product("1234", "567", "F", 100);
  addFeatureUnits(installed, "AB12", 2, 3, kActionRemoved);
  addFeatureUnits(installed, "CD34", 40, 1, kActionExchangeFrom, 7);
  addInstalled(installed);
  writeTransactions();
  EXPECT_NE(readFile("r.log").find("\n====== Creating Order Transactions ======\n"
                                   "\nOrderers:\n"
                                   "Seq# 002\tMktg Name: AB12\tQty: 3\tAction: D\tMatch: 0"
                                   "\tDescription:   Feature AB12  \n"
                                   "Seq# 014\tMktg Name: CD34\tQty: 1\tAction: EF\tMatch: 7"
                                   "\tDescription:   Feature CD34  \n"),
            std::string::npos)
      << readFile("r.log");
}

// Of the five products, one qualifies. The first pair is not an addition, one added product is
// already marked as written and another belongs to group S2.
TEST_F(OrderTransactionsTest, AddedProductsOfTheGroupAreWrittenOnceInSectionFour) {
  addInstalled(product("1234", "567", "N", 100));
  addProposed(product("1234", "567", "N", 100));
  // The references to this product and the next are used after more products are added, so they
  // rely on the list keeping its elements in place.
  Product& added = addProposed(product("9999", "001", "A", 0));
  Product& earlier = addProposed(product("9999", "002", "A", 0));
  earlier.written = 1;
  addProposed(product("9999", "003", "A", 0, kCategoryOther, "S2"));

  // What the product group records give a fresh copy of the added product.
  Product copy = added;
  // A separate writer and a copy produce the expected lines, so that neither the state of writer_
  // nor the written mark of the real product is touched before the call under test.
  ReportWriter other;
  other.writeProductRecords(copy, kSectionOrderTransactions, order_, context_);
  const Lines expected = other.groupLines();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected[0].substr(0, 10), "089999 001");

  writer_.writeAddedProducts(order_.proposedProducts(), normalizeSiuId("S1"), order_, context_);
  EXPECT_EQ(takeLines(), expected);
  EXPECT_EQ(added.written, 1);
  // The first call set the written mark, so a second call with the same list adds nothing.
  writer_.writeAddedProducts(order_.proposedProducts(), normalizeSiuId("S1"), order_, context_);
  EXPECT_TRUE(takeLines().empty());
}

// A line is collected when it is a "19" with "C" or "4" in column 17, or a "50" with one of these
// in column 10. The "38" and "96" lines have a "C" in those columns too, so the record number
// alone rules them out. Items are not required, as the bare software "4" line shows, and lines
// that end before the action column are passed over.
TEST_F(OrderTransactionsTest, ChangeAndRpoOrderLinesAreCollected) {
  const std::string hardwareHead = "19" + tm("1234", "567") + blanks(7);
  const std::string softwareHead = "50" + tm("5678", "002");
  struct Case {
    std::string line;
    bool collected;
  } cases[] = {
      {hardwareHead + "C" + item("A1", 1, '1') + "\n", true},
      {hardwareHead + "4" + item("A1", 1, '2') + "\n", true},
      {hardwareHead + "5" + item("A1", 1, '1') + "\n", false},
      {hardwareHead + "2\n", false},
      {softwareHead + "C" + item("S1", 1, '1') + "\n", true},
      {softwareHead + "4\n", true},
      {softwareHead + "5" + item("S1", 1, '1') + "\n", false},
      {"38" + tm("1234", "567") + "C" + blanks(6) + "C\n", false},
      {"96" + blanks(14) + "C\n", false},
      {"19C\n", false},
      {"1\n", false},
      {"", false},
  };
  Lines groupLines;
  Lines expected{"earlier line"};
  for (const Case& c : cases) {
    groupLines.push_back(c.line);
    if (c.collected)
      expected.push_back(c.line);
  }
  Lines orderLines{"earlier line"};
  // The result counts the four lines collected now; the one already in the vector stays in front
  // and is not included.
  EXPECT_EQ(ReportWriter::collectOrderLines(groupLines, orderLines), 4);
  EXPECT_EQ(orderLines, expected);
}

TEST_F(OrderTransactionsTest, UpgradeReportEndsAGroupWithOrderTransactionsAndAddedProducts) {
  Product installed = product("1234", "567", "F", 100);
  addFeatureUnits(installed, "AB12", 2, 1, kActionRemoved);
  addInstalled(installed);
  addProposed(product("1234", "567", "F", 100));
  addProposed(product("9999", "001", "A", 0));

  const std::string text = writeReport();
  // The steps below search for one section and index into what follows, so an incomplete report
  // stops the test here.
  ASSERT_TRUE(isCompleteReport(text));
  Lines lines = reportLines(text);
  std::size_t section = 0;
  while (section < lines.size() && !lines[section].starts_with("014"))
    ++section;
  // If the section were missing, section + 1 would lie past the end and the range below would be
  // invalid.
  ASSERT_LT(section, lines.size());
  const Lines rest(lines.begin() + section + 1, lines.end());
  // The first three records are the order line, product record and detail line of the removed
  // feature. The "08" of the added product must come after them, and "98" and "99" end the report.
  EXPECT_EQ(recordNumbers(rest),
            (std::vector<std::string>{"19", "95", "96", "08", "95", "06", "98", "99"}));
  // Unlike the lines from writeTransactions, those from reportLines are compared without a
  // newline.
  EXPECT_EQ(rest[0], "19" + tm("1234", "567") + blanks(7) + "4" + item("AB12", 1, '2'));
  EXPECT_EQ(rest[3].substr(0, 10), "089999 001");
}

}  // namespace
}  // namespace zentrova::testing
