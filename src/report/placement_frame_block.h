// The frame blocks of the rack placement file: for one frame unit, a grid of
// the drawers and nodes placed in the frame (eight rows, a left and a right
// cell each), the frame's switch and its power supplies.
#ifndef ZENTROVA_REPORT_PLACEMENT_FRAME_BLOCK_H_
#define ZENTROVA_REPORT_PLACEMENT_FRAME_BLOCK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/unique_item_id.h"
#include "model/reader_lists.h"

namespace zentrova {

class Item;
class ItemList;
class UniqueItemList;
class Placement;

// Rows of a frame grid, and the most copies of the power supply type that
// fit the 256 characters of the power-supply line.
inline constexpr int kFrameGridRows = 8;
inline constexpr std::size_t kPlacementLineWidth = 256;
inline constexpr std::size_t kPowerSupplyWidth = 8;
inline constexpr int kMaxPowerSupplyCopies =
    static_cast<int>(kPlacementLineWidth / kPowerSupplyWidth);

struct FrameBlock {
  int32_t frameNumber = 0;         // from the frame unit's t position; 0 without one
  std::string feature;             // the frame item's code
  std::vector<std::string> lines;  // grid rows 8 down to 1, switch line, power-supply line
};

// A cell of a frame grid: row 0 to 7, side 0 left or 1 right.
struct GridCell {
  int row = 0;
  int side = 0;
};

// The grid cell of a placement: r := (number in the z position) remainder 16,
// sign kept; r of 1 to 15 is a cell with side 1 (right) for even r, else 0,
// and row (r - 1) / 2. Other remainders are no cell.
std::optional<GridCell> placementRowAndSide(const Placement& placement);
// True when the number in the x units text is 32 (the unit fills its row and
// the same side of the row above).
bool isFullWidthPlacement(const Placement& placement);
// The number in the t position text; 0 when it holds none.
int32_t placementFrameNumber(const Placement& placement);

// "Switch (16-port)" for the switch kind "16", "Switch (8-port)" for "8",
// otherwise (and without rack-node data) "No Switch".
std::string switchKindText(const PqdNodeInfo* node);
// The first rack-node data of the unit; null when none.
const PqdNodeInfo* findPqdNodeInfo(const std::vector<PqdNodeInfo>& nodes, const UniqueItemId& id);

// Adds one block per unit of the frame item (in unit list order). The cells
// hold the containees owned by the frame unit whose feature item has kind 2
// and whose placement gives a cell; a later containee in a cell wins.
void addFrameBlock(const Item& frameItem, const UniqueItemList& units, const ItemList& featureItems,
                   std::vector<FrameBlock>& blocks, const std::vector<PqdNodeInfo>& nodes);

// -1, 0 or 1 as a's frame number is below, equal to or above b's.
int compareFrameNumbers(const FrameBlock& a, const FrameBlock& b);
// Ascending by frame number; blocks of equal numbers keep their order.
void sortFrameBlocks(std::vector<FrameBlock>& blocks);

// The rule that opens every block of the file: "- " 40 times.
std::string placementRuleLine();

// Appends the 14 lines of the block, each ended by "\n".
void writeFrameBlock(std::string& out, const FrameBlock& block);
void writeFrameBlocks(std::string& out, const std::vector<FrameBlock>& blocks);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_PLACEMENT_FRAME_BLOCK_H_
