/*
 * Turns the units of a frame into printable blocks: a grid of the containees by row and side, a
 * switch line and a power supply line. addFrameBlock finds the frame units, places the units they
 * own in the grid through their placement texts, and renders the rows to text at once. The
 * finished blocks hold only text and a frame number, so sorting and writing need no access to the
 * product.
 */
#include "report/placement_frame_block.h"

#include <array>
#include <cmath>

#include "common/text.h"
#include "model/item.h"
#include "model/item_list.h"
#include "model/placement.h"
#include "model/unique_item.h"
#include "model/unique_item_list.h"
#include "report/stable_sort.h"

namespace zentrova {
namespace {

constexpr int kGridModulus = 16;
constexpr int32_t kFullWidthUnits = 32;

// Grid columns (counted from 1) of the row number, the two codes and the two
// names.
constexpr std::size_t kRowColumn = 1;
constexpr std::size_t kLeftCodeColumn = 3;
constexpr std::size_t kRightCodeColumn = 8;
constexpr std::size_t kLeftNameColumn = 15;
constexpr std::size_t kRightNameColumn = 36;

constexpr const char* kGridHeading = "Drawer\\Node   Left                 Right";

// Index 0 is the left side and 1 the right, matching the side of a GridCell. Texts left empty
// print as blanks.
struct GridRow {
  std::array<std::string, 2> code;  // left, right
  std::array<std::string, 2> name;
};

// Writes the text whole over the line from the column on; a text that runs
// past the end of the line makes the line longer.
void overlay(std::string& line, std::size_t column, std::string_view text) {
  // Columns count from 1 and string positions from 0.
  const std::size_t start = column - 1;
  if (line.size() < start + text.size())
    line.resize(start + text.size(), ' ');
  line.replace(start, text.size(), text);
}

std::string gridLine(int row, const GridRow& cells) {
  std::string line(kPlacementLineWidth, ' ');
  // The order matters where texts overlap, as the later one wins: a left code of six characters
  // fills columns 3 to 8, and a right code then replaces its last character.
  overlay(line, kRowColumn, std::to_string(row + 1));
  overlay(line, kLeftCodeColumn, cells.code[0]);
  overlay(line, kRightCodeColumn, cells.code[1]);
  overlay(line, kLeftNameColumn, cells.name[0]);
  overlay(line, kRightNameColumn, cells.name[1]);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// One copy of the power supply type per started unit of the quantity, at
// most as many as fit the line; a quantity that is not a finite number above
// 0 gives none. The line keeps its 256 characters.
std::string powerSupplyLine(const PqdNodeInfo* node) {
  std::string line(kPlacementLineWidth, ' ');
  if (node == nullptr)
    return line;
  const float quantity = node->powerSupplyQuantity;
  // The finite check also turns away NaN and infinity, which have no meaningful number of copies.
  if (!std::isfinite(quantity) || !(quantity > 0.0f))
    return line;
  const std::string copy = leftJustify(node->powerSupplyType, kPowerSupplyWidth);
  // A quantity of 2.5 passes for k = 0, 1 and 2 and so gives three copies; exactly 2 gives two.
  for (int k = 0; k < kMaxPowerSupplyCopies && static_cast<float>(k) < quantity; ++k)
    line.replace(static_cast<std::size_t>(k) * kPowerSupplyWidth, kPowerSupplyWidth, copy);
  return line;
}

}  // namespace

std::optional<GridCell> placementRowAndSide(const Placement& placement) {
  // Positions repeat every 16, so 17 lands where 1 does. A multiple of 16 leaves 0 and a negative
  // number leaves 0 or less, and both are refused below.
  const int r = leadingInteger(placement.zPosition()) % kGridModulus;
  if (r < 1 || r > kGridModulus - 1)
    return std::nullopt;
  // Odd positions are left and even ones right, two to a row: 1 is row 0 left, 2 is row 0 right, 3
  // is row 1 left and 15 is row 7 left.
  return GridCell{(r - 1) / 2, r % 2 == 0 ? 1 : 0};
}

bool isFullWidthPlacement(const Placement& placement) {
  return leadingInteger(placement.xUnits()) == kFullWidthUnits;
}

int32_t placementFrameNumber(const Placement& placement) {
  return leadingInteger(placement.tPosition());
}

// The kind is compared as text, so only exactly "16" or "8" names a switch; a missing node reads
// the same as an unknown kind.
std::string switchKindText(const PqdNodeInfo* node) {
  if (node != nullptr) {
    if (node->switchKind == "16")
      return "Switch (16-port)";
    if (node->switchKind == "8")
      return "Switch (8-port)";
  }
  return "No Switch";
}

// The first node with the id wins. The result points into the vector, so it holds only while the
// vector lives and is not changed.
const PqdNodeInfo* findPqdNodeInfo(const std::vector<PqdNodeInfo>& nodes, const UniqueItemId& id) {
  for (const PqdNodeInfo& node : nodes) {
    if (node.unitId == id)
      return &node;
  }
  return nullptr;
}

void addFrameBlock(const Item& frameItem, const UniqueItemList& units, const ItemList& featureItems,
                   std::vector<FrameBlock>& blocks, const std::vector<PqdNodeInfo>& nodes) {
  for (const UniqueItem& frame : units) {
    // A feature may stand for several units; each unit carrying its sequence number gets a block
    // of its own.
    if (frame.id().sequence != frameItem.sequenceNumber())
      continue;
    FrameBlock block;
    // A frame unit without placement stands for frame 0.
    if (frame.placement)
      block.frameNumber = placementFrameNumber(*frame.placement);

    std::array<GridRow, kFrameGridRows> grid;
    for (const UniqueItem& containee : units) {
      // The whole unit list is searched for each frame, so the units may come in any order.
      if (containee.owner() != frame.id())
        continue;
      const Item* item = findItemBySequence(featureItems, containee.id().sequence);
      if (item == nullptr || item->kind != kItemRackedContainee || !containee.placement)
        continue;
      const std::optional<GridCell> cell = placementRowAndSide(*containee.placement);
      if (!cell)
        continue;
      // When two containees claim the same cell, the one later in the unit list replaces the
      // earlier.
      grid[cell->row].code[cell->side] = item->code();
      grid[cell->row].name[cell->side] = containee.description;
      // A full-width containee also shows its code one row up on the same side, without its name.
      // In the last row there is no further row, and the check keeps the index inside the grid.
      if (isFullWidthPlacement(*containee.placement) && cell->row + 1 < kFrameGridRows)
        grid[cell->row + 1].code[cell->side] = item->code();
    }

    // Rows are added from the highest down, so row 1 prints at the bottom of the grid.
    for (int row = kFrameGridRows - 1; row >= 0; --row)
      block.lines.push_back(gridLine(row, grid[row]));
    // The node may be null; the two lines are added even then, as "No Switch" and a blank line,
    // which keeps the line count of each block the same.
    const PqdNodeInfo* node = findPqdNodeInfo(nodes, frame.id());
    block.lines.push_back(switchKindText(node));
    block.lines.push_back(powerSupplyLine(node));
    block.feature = frameItem.code();
    blocks.push_back(std::move(block));
  }
}

// Comparing instead of subtracting avoids overflow when the numbers lie far apart.
int compareFrameNumbers(const FrameBlock& a, const FrameBlock& b) {
  if (a.frameNumber < b.frameNumber)
    return -1;
  return a.frameNumber > b.frameNumber ? 1 : 0;
}

void sortFrameBlocks(std::vector<FrameBlock>& blocks) {
  stableSort(blocks, [](const FrameBlock& x, const FrameBlock& y) {
    return compareFrameNumbers(x, y) < 0;
  });
}

// Forty pairs make 80 characters, the last of them a blank.
std::string placementRuleLine() {
  std::string rule;
  for (int i = 0; i < 40; ++i)
    rule += "- ";
  return rule;
}

// Four heading lines come before the stored ones; a change in their number must be matched in
// kFrameBlockLines, from which the reported line count is worked out.
void writeFrameBlock(std::string& out, const FrameBlock& block) {
  out += placementRuleLine() + "\n";
  out += "Frame: " + std::to_string(block.frameNumber) + "\n";
  out += "Feature: " + block.feature + "\n";
  out += std::string(kGridHeading) + "\n";
  for (const std::string& line : block.lines)
    out += line + "\n";
}

void writeFrameBlocks(std::string& out, const std::vector<FrameBlock>& blocks) {
  for (const FrameBlock& block : blocks)
    writeFrameBlock(out, block);
}

}  // namespace zentrova
