// A loaded net price table: the file description, the feature classes, the
// machine upgrades and the feature machine upgrades, with the lookups the
// exchange and conversion processing queries them by.
//
// Lookups walk the records in file order and the first match wins; they
// compare exactly and case-sensitively and give "*" no special meaning, so a
// wildcard code is found only by a key with the same tail. Pointers they
// return stay valid until the next load, freeTables or the table's end.
#ifndef ZENTROVA_NPT_NPT_TABLE_H_
#define ZENTROVA_NPT_NPT_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "npt/npt_feature_class.h"
#include "npt/npt_feature_machine_upgrade.h"
#include "npt/npt_file_base.h"
#include "npt/npt_machine_upgrade.h"

namespace zentrova {

class NPTable : public NPTFileBase {
 public:
  NPTable() = default;
  ~NPTable() override = default;

  // The first feature class of that name, or null.
  const NPTFeatureClass* findFeatureClass(std::string_view name) const;
  // The first machine upgrade with these installed and proposed codes, or null.
  const NPTMachineUpgrade* findMachineUpgrade(std::string_view installed,
                                              std::string_view proposed) const;
  // The first feature machine upgrade with these feature codes, or null; its
  // machine codes are not compared (see machinesMatch).
  const NPTFeatureMachineUpgrade* findFeatureMachineUpgrade(std::string_view installed,
                                                            std::string_view proposed) const;

  uint32_t featureClassCount() const { return static_cast<uint32_t>(featureClasses.size()); }
  uint32_t machineUpgradeCount() const { return static_cast<uint32_t>(machineUpgrades.size()); }
  uint32_t featureMachineUpgradeCount() const {
    return static_cast<uint32_t>(featureMachineUpgrades.size());
  }

  // Drops every record and empties the error text and the description.
  void freeTables();

  std::string modelName;
  std::string modelLevel;
  std::string errorText;  // why the last load failed
  std::string createDate;
  std::vector<NPTFeatureClass> featureClasses;
  std::vector<NPTFeatureMachineUpgrade> featureMachineUpgrades;
  std::vector<NPTMachineUpgrade> machineUpgrades;
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_TABLE_H_
