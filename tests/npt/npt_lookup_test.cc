#include <gtest/gtest.h>

#include "npt/npt_table.h"

namespace zentrova {
namespace {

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
    table_.featureClasses = {NPTFeatureClass("Abc", 1), NPTFeatureClass("Abc", 0),
                             NPTFeatureClass("CONV", 0)};
    table_.machineUpgrades = {NPTMachineUpgrade("1234ABC", "5678***"),
                              NPTMachineUpgrade("1234A**", "5678***"),
                              NPTMachineUpgrade("1234ABC", "5678***")};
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
    const NPTMachineUpgrade* expected = c.index < 0 ? nullptr : &table_.machineUpgrades[c.index];
    EXPECT_EQ(found, expected) << c.installed << " " << c.proposed;
  }
  EXPECT_EQ(table_.findFeatureClass("Abc"), &table_.featureClasses[0]);
  EXPECT_EQ(table_.findFeatureClass("CONV"), &table_.featureClasses[2]);
  EXPECT_EQ(table_.findFeatureClass("ABC"), nullptr);
  EXPECT_EQ(table_.findFeatureClass(""), nullptr);
}

TEST_F(NPTableLookup, FeatureMachineUpgradeLookupIgnoresMachinesAndReturnsTheFirst) {
  const NPTFeatureMachineUpgrade* found = table_.findFeatureMachineUpgrade("AB1*", "CD**");
  ASSERT_EQ(found, &table_.featureMachineUpgrades[0]);
  EXPECT_EQ(found->machinesMatch("1234A**", "5678XYZ"), 1);
  EXPECT_EQ(found->machinesMatch("9999***", "5678XYZ"), 0);
  EXPECT_EQ(table_.featureMachineUpgrades[1].machinesMatch("9999***", "5678XYZ"), 1);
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
  EXPECT_EQ(table_.findFeatureClass("Abc"), nullptr);
}

TEST(NPTRecords, ConstructorsSetTheirFieldsAsDocumented) {
  NPTFeatureClass conversion("C", 0);
  EXPECT_EQ(conversion.displayStatus, 0);
  EXPECT_EQ(conversion.exchange, 0);
  EXPECT_EQ(conversion.beginDate, 0);
  EXPECT_EQ(conversion.sameOwner, "");
  NPTFeatureClass defaulted;
  EXPECT_EQ(defaulted.name, "");
  EXPECT_EQ(defaulted.exchange, 1);
  EXPECT_EQ(defaulted.codes.listText(), "|");
  NPTFeatureMachineUpgrade both("F1", "F2");
  EXPECT_EQ(both.machineInstalled, "F1");
  EXPECT_EQ(both.machineProposed, "F2");
  EXPECT_EQ(NPTMachineUpgrade("A", "B").displayStatus, 0);
}

}  // namespace
}  // namespace zentrova
