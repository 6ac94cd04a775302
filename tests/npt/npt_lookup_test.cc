/*
 * Checks the lookups of NPTable and the text form of its records, without compiling a source. The
 * fixture fills the three record vectors by hand, with repeated keys placed on purpose, so the
 * tests can tell the first match from a later one by its address. The record tests write one
 * record of each kind to a string stream and read it back from the same stream into an empty
 * object.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "npt/npt_table.h"

namespace zentrova {
namespace {

// The constructor takes just the feature pair, which is the lookup key; the machines are filled in
// afterwards as plain fields.
NPTFeatureMachineUpgrade featureUpgrade(const char* fi, const char* fp, const char* mi,
                                        const char* mp) {
  NPTFeatureMachineUpgrade upgrade(fi, fp);
  upgrade.machineInstalled = mi;
  upgrade.machineProposed = mp;
  return upgrade;
}

class NPTableLookup : public ::testing::Test {
 protected:
  NPTableLookup() {
    // The two "Abc" classes differ in their exchange flag, and machine upgrades 0 and 2 have equal
    // keys. A compile would have dropped such a repeated class, so the vectors are set directly.
    table_.featureClasses = {NPTFeatureClass("Abc", 1), NPTFeatureClass("Abc", 0),
                             NPTFeatureClass("CONV", 0)};
    table_.machineUpgrades = {NPTMachineUpgrade("1234ABC", "5678***"),
                              NPTMachineUpgrade("1234A**", "5678***"),
                              NPTMachineUpgrade("1234ABC", "5678***")};
    // Both records share the feature pair and differ only in the installed machine.
    table_.featureMachineUpgrades = {featureUpgrade("AB1*", "CD**", "1234A**", "5678XYZ"),
                                     featureUpgrade("AB1*", "CD**", "9999***", "5678XYZ")};
  }
  NPTable table_;
};

TEST_F(NPTableLookup, FindsTheFirstRecordWithExactCaseSensitiveKeys) {
  struct Case {
    const char* installed;
    const char* proposed;
    int index;  // -1 none
  } machineCases[] = {
      {"1234ABC", "5678***", 0},  {"1234A**", "5678***", 1}, {"1234ABC", "5678XYZ", -1},
      {"1234abc", "5678***", -1}, {"1234AB", "5678***", -1},
  };
  for (const Case& c : machineCases) {
    const NPTMachineUpgrade* found = table_.findMachineUpgrade(c.installed, c.proposed);
    // Addresses are compared, not contents: records 0 and 2 hold the same codes, and only the
    // pointer shows which one was found.
    const NPTMachineUpgrade* expected = c.index < 0 ? nullptr : &table_.machineUpgrades[c.index];
    EXPECT_EQ(found, expected) << c.installed << " " << c.proposed;
  }
  EXPECT_EQ(table_.findFeatureClass("Abc"), &table_.featureClasses[0]);
  EXPECT_EQ(table_.findFeatureClass("CONV"), &table_.featureClasses[2]);
  // Differs from "Abc" only in case, so the name is compared as it stands.
  EXPECT_EQ(table_.findFeatureClass("ABC"), nullptr);
  EXPECT_EQ(table_.findFeatureClass(""), nullptr);
}

TEST_F(NPTableLookup, FeatureMachineUpgradeLookupIgnoresMachinesAndReturnsTheFirst) {
  // The lookup takes no machines. A caller tests them afterwards with machinesMatch on the record
  // returned, and the second record, with 9999***, is not reached this way.
  const NPTFeatureMachineUpgrade* found = table_.findFeatureMachineUpgrade("AB1*", "CD**");
  ASSERT_EQ(found, &table_.featureMachineUpgrades[0]);
  EXPECT_EQ(found->machinesMatch("1234A**", "5678XYZ"), 1);
  EXPECT_EQ(found->machinesMatch("9999***", "5678XYZ"), 0);
  EXPECT_EQ(table_.featureMachineUpgrades[1].machinesMatch("9999***", "5678XYZ"), 1);
  // AB12 would fit the pattern AB1*, but the lookup compares the codes as text and does not expand
  // the "*".
  EXPECT_EQ(table_.findFeatureMachineUpgrade("AB12", "CD**"), nullptr);
  EXPECT_EQ(table_.findFeatureMachineUpgrade("CD**", "AB1*"), nullptr);
}

TEST_F(NPTableLookup, FreeTablesEmptiesRecordsAndTexts) {
  table_.modelName = "M";
  table_.errorText = "e";
  table_.freeTables();
  EXPECT_EQ(table_.featureClassCount(), 0u);
  EXPECT_EQ(table_.machineUpgradeCount(), 0u);
  EXPECT_EQ(table_.featureMachineUpgradeCount(), 0u);
  EXPECT_EQ(table_.modelName, "");
  EXPECT_EQ(table_.errorText, "");
  // Searching an emptied table gives a null pointer, just as an unknown name does.
  EXPECT_EQ(table_.findFeatureClass("Abc"), nullptr);
}

// Each record reads back what it writes, field for field: fields that
// differ from one another (a display status other than the exchange flag,
// four distinct codes) show that none is written or read in another's
// place. SameOwner is not part of the compiled record.
TEST(NPTRecords, RecordsReadBackWhatTheyWrite) {
  NPTFeatureClass exchange("EXA", 1);
  exchange.displayStatus = 0;
  // Set here so that the empty value after reading shows the field was not carried over.
  exchange.sameOwner = "Both";
  exchange.beginDate = 20050101;
  exchange.endDate = 2005;
  // The "!" after the keyword makes the list a negated one, which is written as the leading 1 in
  // "1 |EMEA|"; the other lists start with 0.
  exchange.region.parse("Region! = (EMEA);", ',');
  exchange.country.add("FR");
  exchange.conditional.add("R1");
  exchange.codes.append("4711,2");
  std::stringstream classLines;
  exchange.write(classLines);
  // The first line holds the name, display status, exchange flag, begin date and end date,
  // followed by one line each for region, country, conditional and codes. str() copies the text
  // without consuming it, so the read below still starts at the beginning.
  EXPECT_EQ(classLines.str(), "EXA 0 1 20050101 2005\n1 |EMEA|\n0 |FR|\n0 |R1|\n0 |4711,2|\n");
  NPTFeatureClass readClass;
  ASSERT_EQ(readClass.read(classLines), 1);
  EXPECT_EQ(readClass.name, "EXA");
  EXPECT_EQ(std::vector<int32_t>({readClass.displayStatus, readClass.exchange, readClass.beginDate,
                                  readClass.endDate}),
            std::vector<int32_t>({0, 1, 20050101, 2005}));
  EXPECT_EQ(readClass.sameOwner, "");
  EXPECT_EQ(readClass.region.negated(), 1);
  EXPECT_EQ(
      std::vector<std::string>({readClass.region.listText(), readClass.country.listText(),
                                readClass.conditional.listText(), readClass.codes.listText()}),
      std::vector<std::string>({"|EMEA|", "|FR|", "|R1|", "|4711,2|"}));

  NPTMachineUpgrade machine("1234ABC", "5678***");
  machine.displayStatus = 1;
  machine.featureClasses.add("EXA");
  std::stringstream machineLines;
  machine.write(machineLines);
  NPTMachineUpgrade readMachine;
  ASSERT_EQ(readMachine.read(machineLines), 1);
  // The two codes are joined so that one comparison also catches them being swapped.
  EXPECT_EQ(readMachine.installed + " " + readMachine.proposed, "1234ABC 5678***");
  EXPECT_EQ(readMachine.displayStatus, 1);
  EXPECT_EQ(readMachine.featureClasses.listText(), "|EXA|");

  // Unlike a machine upgrade, this record has no display status in its compiled line; its four
  // codes all differ, so an exchange of any two would show.
  NPTFeatureMachineUpgrade feature = featureUpgrade("AB1*", "CD**", "1234A**", "5678XYZ");
  feature.featureClasses.add("CONV");
  std::stringstream featureLines;
  feature.write(featureLines);
  NPTFeatureMachineUpgrade readFeature;
  ASSERT_EQ(readFeature.read(featureLines), 1);
  EXPECT_EQ(std::vector<std::string>({readFeature.featureInstalled, readFeature.featureProposed,
                                      readFeature.machineInstalled, readFeature.machineProposed,
                                      readFeature.featureClasses.listText()}),
            std::vector<std::string>({"AB1*", "CD**", "1234A**", "5678XYZ", "|CONV|"}));
}

}  // namespace
}  // namespace zentrova
