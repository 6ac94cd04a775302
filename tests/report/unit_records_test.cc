/*
 * Checks the fixed-width records written for one unit: identification (54), placement (55),
 * connections (56) and racked containee (59). Each test sets up a unit, renders it and compares
 * the whole line with its columns listed one by one. Units are tied to the fixture's product and
 * feature through the first number of their id, 1 or 2. Several tests render the same unit twice,
 * before and after optional data is added, so the order of the steps matters.
 */
#include "report/unit_records.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/upgrade_action.h"
#include "model/item.h"
#include "model/product.h"
#include "model/unique_item.h"
#include "support/record_lines.h"

namespace zentrova {
namespace {

using testing::blanks;
using testing::fields;

class UnitRecordsTest : public ::testing::Test {
 protected:
  // The sequence numbers match the ids used below: (1, 1) is the product's own unit and (2, 1) the
  // first unit of the feature, printed as "001001" and "002001".
  UnitRecordsTest() {
    product_.setCode("9406-520");
    product_.setSequenceNumber(1);
    product_.setType("9406");
    product_.setModel("520");
    product_.setSerialNumber("10-ABCDE");
    feature_.setCode("5555");
    feature_.setSequenceNumber(2);
    feature_.plantName = "P1";
  }

  Product product_;
  Item feature_;
};

// An undecided action prints as an empty text, whereas an unchanged one prints as a blank.
TEST(PrintedUnitAction, SidesOfExchangesAndConversionsPrintAsRemoveOrAdd) {
  struct Case {
    std::string_view action;
    std::string_view printed;
  } cases[] = {
      {kActionConversionOld, "D"}, {kActionExchangeFrom, "D"},    {kActionConversionNew, "A"},
      {kActionExchangeTo, "A"},    {kActionUnchanged, " "},       {kActionUndecided, ""},
      {kActionAdded, "A"},         {kActionRemoved, "D"},         {kActionChanged, "M"},
      {kActionFeatureChange, "F"}, {kActionUndecidedChange, "U"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printedUnitAction(c.action), c.printed) << c.action;
}

// Model and plant name are right-justified in 7 columns, the serial number is left-justified in 9.
// A null feature marks the product's own unit and leaves the plant name columns blank.
TEST_F(UnitRecordsTest, IdentificationRecordOfAFeatureUnitAndOfTheProductsOwn) {
  UniqueItem unit(UniqueItemId(2, 1));
  unit.setInstanceType("S");
  unit.setUpgradeAction(kActionExchangeTo);
  EXPECT_EQ(unitIdentificationRecord(product_, &feature_, unit),
            fields({"54", "002001", "S", "9406", "    520", "     P1", "10-ABCDE ", blanks(14),
                    "A  ", blanks(58)}));

  UniqueItem own(UniqueItemId(1, 1));
  own.setInstanceType("I");
  own.setUpgradeAction(kActionUnchanged);
  EXPECT_EQ(unitIdentificationRecord(product_, nullptr, own),
            fields({"54", "001001", "I", "9406", "    520", blanks(7), "10-ABCDE ", blanks(14),
                    "   ", blanks(58)}));
}

TEST_F(UnitRecordsTest, OverlongValuesStayInTheirColumns) {
  // 46656 is 36 to the third power, the first number that needs four base-36 digits. The id text
  // is then seven characters long and loses its last one in the six-column field.
  UniqueItem unit(UniqueItemId(46656, 1));  // id text "1000001"
  product_.setType("TYPE-LONG");
  product_.setModel("MODEL-LONG");
  feature_.plantName = "PLANT-NAME";
  unit.setUpgradeAction("LONG");
  const std::string record = unitIdentificationRecord(product_, &feature_, unit);
  // The widths add up as 2 + 6 + 1 + 4 + 7 + 7 + 9 + 14 + 3 + 58 = 111; an overlong value that was
  // not cut would shift every column after it.
  EXPECT_EQ(record.size(), 111u);
  EXPECT_EQ(record.substr(0, 27), fields({"54", "100000", "I", "TYPE", "MODEL-L", "PLANT-N"}));
  // The action starts at offset 50: 27 columns up to the plant name, 9 of serial number and 14
  // blanks.
  EXPECT_EQ(record.substr(50, 3), "LON");
}

TEST_F(UnitRecordsTest, PlacementRecord) {
  UniqueItem unit(UniqueItemId(2, 1));
  unit.setInstanceType("I");
  // Without a placement the record keeps its size: 4 blanks, a 6-column label and four axes of 4 +
  // 4 + 8 columns make 74.
  EXPECT_EQ(unitPlacementRecord(unit), fields({"55", "002001", "I", blanks(74)}));

  Placement& placement = unit.placement.emplace();
  placement.setText(Placement::kPlacedInLabel, "001001");
  placement.setText(Placement::kXPosition, "1");
  placement.setText(Placement::kXUnits, "32");
  placement.setText(Placement::kYPosition, "12");
  placement.setText(Placement::kYUnits, "1");
  placement.setText(Placement::kYUnitName, "U");
  placement.setText(Placement::kZPosition, "0");
  placement.setText(Placement::kZUnits, "0");
  // The x unit name and the whole t axis are left unset on purpose, to show that missing texts
  // become blanks of full width. This name is cut to 8.
  placement.setText(Placement::kZUnitName, "SLOT-NAME-LONG");
  EXPECT_EQ(unitPlacementRecord(unit),
            fields({"55", "002001", "I", blanks(4), "001001", "1   ", "32  ", blanks(8),  // x
                    "12  ", "1   ", "U       ",                                           // y
                    "0   ", "0   ", "SLOT-NAM",                                           // z
                    "    ", "    ", blanks(8)}));                                         // t
}

// The record grows with its list: 5 columns for type and filler, then 6 + 16 + 8 = 30 per
// connection. A unit with no list gets 30 blanks, but an empty list gives only the 5 columns, with
// "L" when no type was set.
TEST_F(UnitRecordsTest, ConnectionRecord) {
  UniqueItem unit(UniqueItemId(2, 1));
  EXPECT_EQ(unitConnectionRecord(unit), fields({"56", "002001", "I", blanks(30)}));

  ConnectionList& list = unit.connections.emplace();
  EXPECT_EQ(unitConnectionRecord(unit), fields({"56", "002001", "I", "L", "    "}));

  list.connectType = "P";
  list.connections.emplace_back("PORT1", 30).label = "003001";
  list.connections.emplace_back("a-very-long-qualifier", 40);  // label not resolved
  EXPECT_EQ(unitConnectionRecord(unit),
            fields({"56", "002001", "I", "P", "    ",             //
                    "003001", "PORT1           ", blanks(8),      // first connection
                    blanks(6), "a-very-long-qual", blanks(8)}));  // second connection
}

TEST_F(UnitRecordsTest, RackedContaineeRecord) {
  UniqueItem unit(UniqueItemId(2, 1));
  // With no description the name column falls back to "NODE" and the number 2, padded to 20. A
  // description takes its place and is cut to 20.
  feature_.plantName = "PLANT";
  EXPECT_EQ(rackedContaineeRecord(unit, feature_),
            fields({"59", "002001", "NODE 2              ", blanks(7), "   5555", "  PLANT"}));
  unit.description = "Drawer in rack position 12";
  EXPECT_EQ(rackedContaineeRecord(unit, feature_),
            fields({"59", "002001", "Drawer in rack posit", blanks(7), "   5555", "  PLANT"}));
}

}  // namespace
}  // namespace zentrova
