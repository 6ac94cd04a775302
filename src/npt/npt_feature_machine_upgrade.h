// One feature machine upgrade of a net price table: an installed and a
// proposed feature code (possibly with a "*" tail), the installed and
// proposed machine codes it holds for, and the names of its feature classes.
#ifndef ZENTROVA_NPT_NPT_FEATURE_MACHINE_UPGRADE_H_
#define ZENTROVA_NPT_NPT_FEATURE_MACHINE_UPGRADE_H_

#include <iosfwd>
#include <string>
#include <string_view>

#include "npt/npt_code_list.h"

namespace zentrova {

class NPTFeatureMachineUpgrade {
 public:
  NPTFeatureMachineUpgrade() = default;
  // The two codes become both the feature codes and the machine codes.
  NPTFeatureMachineUpgrade(std::string_view installed, std::string_view proposed)
      : featureInstalled(installed),
        featureProposed(proposed),
        machineInstalled(installed),
        machineProposed(proposed) {}

  // 1 when the record's installed and proposed machine codes equal these.
  int machinesMatch(std::string_view installed, std::string_view proposed) const {
    return machineInstalled == installed && machineProposed == proposed ? 1 : 0;
  }

  // Reads "featureInstalled featureProposed machineInstalled machineProposed"
  // (exactly four words) and the line of feature class names.
  int read(std::istream& in);
  void write(std::ostream& out) const;

  std::string featureInstalled;
  std::string featureProposed;
  std::string machineInstalled;
  std::string machineProposed;
  NPTCodeList featureClasses;
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_FEATURE_MACHINE_UPGRADE_H_
