// The rack placement file (report base name + ".pqd") of the first proposed
// product that asks for a placement report: one block per frame unit of the
// product, sorted by frame number, then the groups of containees placed in a
// rack with the features they hold (placement_frame_block.h,
// placement_containees.h).
#ifndef ZENTROVA_REPORT_PLACEMENT_FILE_H_
#define ZENTROVA_REPORT_PLACEMENT_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "model/reader_lists.h"

namespace zentrova {

class GeneratorContext;
class OrderInformation;
class Product;

// Lines of one frame block in the file.
inline constexpr int32_t kFrameBlockLines = 14;

struct PlacementReportResult {
  // Frame blocks of the last writePlacementReport; 0 when its file could not
  // be written completely.
  int32_t frameBlocks = 0;
  // Why the file could not be created or written completely; empty when it
  // was.
  std::string failure;
};

// Writes the product's file, creating or replacing it, and returns 14 x the
// number of frame blocks written; 0 when the product has no frame unit or the
// file could not be written completely (result.failure then says why). The
// product's units are read in the orders the file needs; the product is not
// changed.
int32_t writePlacementReport(PlacementReportResult& result, const Product& product,
                             const std::string& fileName,
                             const std::vector<PqdNodeInfo>& rackNodes);

// The driver's step: the file of the first proposed product (in list order)
// that asks for one, and result bit 0x800 when it holds a frame block. No
// product asking: no file. A file that cannot be written completely gives no
// bit and an error line in the log.
void writePlacementReportFile(GeneratorContext& context, const OrderInformation& order,
                              const std::vector<PqdNodeInfo>& rackNodes);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_PLACEMENT_FILE_H_
