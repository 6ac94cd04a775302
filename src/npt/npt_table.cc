/*
 * Finds records by scanning the vectors from the front and empties them again; there is no index
 * that has to be kept in step when records are added.
 */
#include "npt/npt_table.h"

namespace zentrova {

const NPTFeatureClass* NPTable::findFeatureClass(std::string_view name) const {
  for (const NPTFeatureClass& featureClass : featureClasses) {
    if (featureClass.name == name)
      return &featureClass;
  }
  return nullptr;
}

const NPTMachineUpgrade* NPTable::findMachineUpgrade(std::string_view installed,
                                                     std::string_view proposed) const {
  for (const NPTMachineUpgrade& upgrade : machineUpgrades) {
    if (upgrade.installed == installed && upgrade.proposed == proposed)
      return &upgrade;
  }
  return nullptr;
}

// Of two records with equal feature codes but different machine codes, this lookup reaches just
// the earlier one.
const NPTFeatureMachineUpgrade* NPTable::findFeatureMachineUpgrade(
    std::string_view installed, std::string_view proposed) const {
  for (const NPTFeatureMachineUpgrade& upgrade : featureMachineUpgrades) {
    if (upgrade.featureInstalled == installed && upgrade.featureProposed == proposed)
      return &upgrade;
  }
  return nullptr;
}

// errorText is emptied too, so a caller that still needs the reason of a failed load must copy it
// first.
void NPTable::freeTables() {
  featureClasses.clear();
  featureMachineUpgrades.clear();
  machineUpgrades.clear();
  errorText.clear();
  createDate.clear();
  modelLevel.clear();
  modelName.clear();
}

}  // namespace zentrova
