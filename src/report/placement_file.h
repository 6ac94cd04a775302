// The rack placement file (report base name + ".pqd") of the first proposed
// product that asks for a placement report.
//
// For now no placement file is written and result bit 0x800 is never set.
#ifndef REPORT_PLACEMENT_FILE_H_
#define REPORT_PLACEMENT_FILE_H_

#include <vector>

#include "model/configured_system.h"

namespace zentrova {

class GeneratorContext;
class OrderInformation;

void writePlacementReportFile(GeneratorContext& context, const OrderInformation& order,
                              const std::vector<PqdNodeInfo>& rackNodes);

}  // namespace zentrova

#endif  // REPORT_PLACEMENT_FILE_H_
