#include "report/placement_file.h"

namespace zentrova {

void writePlacementReportFile(GeneratorContext&, const OrderInformation&,
                              const std::vector<PqdNodeInfo>&) {}

}  // namespace zentrova
