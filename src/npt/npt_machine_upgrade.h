// One machine upgrade of a net price table: an installed and a proposed
// machine code (type and model, possibly with a "**" or "***" tail) and the
// names of the feature classes the upgrade allows.
#ifndef ZENTROVA_NPT_NPT_MACHINE_UPGRADE_H_
#define ZENTROVA_NPT_NPT_MACHINE_UPGRADE_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "npt/npt_code_list.h"

namespace zentrova {

class NPTMachineUpgrade {
 public:
  NPTMachineUpgrade() = default;
  NPTMachineUpgrade(std::string_view installed, std::string_view proposed)
      : installed(installed), proposed(proposed) {}

  // Reads "installed proposed DisplayStatus" (exactly three words) and the
  // line of feature class names.
  int read(std::istream& in);
  void write(std::ostream& out) const;

  std::string installed;
  std::string proposed;
  int32_t displayStatus = 0;
  NPTCodeList featureClasses;
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_MACHINE_UPGRADE_H_
