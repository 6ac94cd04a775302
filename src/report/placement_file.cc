/*
 * Builds the whole placement text in memory, frame blocks first and containee groups after them,
 * and writes it to the file in one go. The driver step picks the product, derives the file name
 * and turns the outcome into a result bit or a log line. A failure travels back as text in the
 * result, separately from the returned line count.
 */
#include "report/placement_file.h"

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/item.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "report/placement_containees.h"
#include "report/placement_frame_block.h"
#include "report/report_file.h"

namespace zentrova {

int32_t writePlacementReport(PlacementReportResult& result, const Product& product,
                             const std::string& fileName,
                             const std::vector<PqdNodeInfo>& rackNodes) {
  result.frameBlocks = 0;
  result.failure.clear();
  ReportFile file;
  if (!file.create(fileName)) {
    result.failure = file.failure();
    return 0;
  }

  std::vector<FrameBlock> blocks;
  // The product itself can be the frame, as can its features; both kinds of block land in one
  // list, which is why sorting waits until all are gathered.
  if (product.kind == kItemFrame)
    addFrameBlock(product, product.uniqueItems, product.commonItems, blocks, rackNodes);
  for (const Item& feature : product.commonItems) {
    if (feature.kind == kItemFrame)
      addFrameBlock(feature, product.uniqueItems, product.commonItems, blocks, rackNodes);
  }
  sortFrameBlocks(blocks);

  std::string text;
  writeFrameBlocks(text, blocks);
  writeContaineeGroups(product, text);
  file.write(text);
  file.close();
  // Asked after the close, so that an error met while closing counts too.
  if (file.failed()) {
    result.failure = file.failure();
    return 0;
  }
  result.frameBlocks = static_cast<int32_t>(blocks.size());
  // Three blocks give 42. Containee lines are not counted, so a file holding only those returns 0.
  return kFrameBlockLines * result.frameBlocks;
}

void writePlacementReportFile(GeneratorContext& context, const OrderInformation& order,
                              const std::vector<PqdNodeInfo>& rackNodes) {
  const std::string fileName = stripExtension(context.reportFileName()) + ".pqd";
  for (const Product& product : order.proposedProducts()) {
    if (product.placementReportRequired == 0)
      continue;
    PlacementReportResult result;
    if (writePlacementReport(result, product, fileName, rackNodes) > 0)
      context.setBits(kResultPlacementWritten);
    if (!result.failure.empty())
      context.log().write(kLogError,
                          "The rack placement file could not be written: " + result.failure + "\n");
    // Leaves after the first product that asks, even when its file failed.
    return;
  }
}

}  // namespace zentrova
