/*
 * Checks the rack placement report from its small helpers up to the written file. ProductBuilder
 * assembles a product whose units point to their owners; the functions under test turn frame units
 * into fourteen-line grid blocks and racked containees into groups, and the tests compare the
 * resulting text. Frame blocks are sorted and written first, the groups follow. The RackProduct
 * fixture calls the report writer directly, while PlacementReportFile goes through an order and a
 * context, where the result bit and the log show how the writing ended.
 */
#include "report/placement_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/item.h"
#include "model/order_information.h"
#include "model/placement.h"
#include "model/product.h"
#include "model/product_list.h"
#include "model/unique_item.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "report/placement_containees.h"
#include "report/placement_frame_block.h"
#include "support/limited_child.h"
#include "support/temp_dir.h"
#include "zfile/faulty_file_system.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::readFile;

const std::string kRule =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - ";
const std::string kGridHeading = "Drawer\\Node   Left                 Right";
const std::string kColumnTitles = "  Product            Description             Qty";
// A power-supply line has a fixed width of 256 characters, room for 32 fields of eight, and keeps
// its trailing blanks, whereas the grid rows above it end at their last text.
const std::string kNoPowerSupply(256, ' ');

// A product under construction: its own item, feature lines and units.
class ProductBuilder {
 public:
  // Unit (sequence, 1) is the product's own unit. It has to exist because frameUnit() makes it the
  // owner of the frames through primary(). The placement report is requested by default, so a test
  // that wants none must clear the flag.
  explicit ProductBuilder(const std::string& code = "9999-AAA", uint32_t sequence = 1) {
    product_.setCode(code);
    product_.setSequenceNumber(sequence);
    product_.description = "Rack system";
    product_.setSiuId("SIU1");
    product_.placementReportRequired = 1;
    product_.addUniqueItem(sequence, 1);
  }

  // A unit finds its code, kind and description through the item with the same sequence number, so
  // the sequence given here must match the first half of the ids of its units. The kind decides
  // whether those units are frames, racked containees or plain contents.
  ProductBuilder& feature(const std::string& code, uint32_t sequence, uint8_t kind,
                          const std::string& description) {
    Item item;
    item.setCode(code);
    item.setSequenceNumber(sequence);
    item.kind = kind;
    item.description = description;
    product_.commonItems.add(item);
    return *this;
  }

  // A unit (sequence, unit) of `owner`; with a z position it is placed.
  UniqueItem& unit(UniqueItemId id, UniqueItemId owner, const std::string& description = "") {
    UniqueItem& u = product_.addUniqueItem(id.sequence, id.unit);
    u.setOwner(owner);
    u.description = description;
    return u;
  }
  ProductBuilder& frameUnit(UniqueItemId id, const std::string& tPosition) {
    UniqueItem& u = unit(id, primary());
    // The t position carries the frame number. A new unit has no placement, so emplace() must
    // create one before the text can be set.
    u.placement.emplace().setText(Placement::kTPosition, tPosition);
    return *this;
  }
  // The default width of "1" keeps a unit in its own half row; "32" makes it full width, which
  // also puts its code in the left half of the row above.
  ProductBuilder& placedUnit(UniqueItemId id, UniqueItemId frame, const std::string& name,
                             const std::string& zPosition, const std::string& xUnits = "1") {
    UniqueItem& u = unit(id, frame, name);
    Placement& p = u.placement.emplace();
    p.setText(Placement::kZPosition, zPosition);
    p.setText(Placement::kXUnits, xUnits);
    return *this;
  }
  // No placement is made, so such a unit shows up just as contents of its owner, in the counts of
  // the group lines.
  ProductBuilder& ownedUnit(UniqueItemId id, UniqueItemId owner) {
    unit(id, owner);
    return *this;
  }

  UniqueItemId primary() const { return UniqueItemId(product_.sequenceNumber(), 1); }
  Product& product() { return product_; }

 private:
  Product product_;
};

// The unit id ties the data to one frame unit, not to the frame feature, so two frames of the same
// feature can differ in switch and power supplies.
PqdNodeInfo node(UniqueItemId id, const std::string& switchKind, const std::string& type,
                 float quantity) {
  PqdNodeInfo info;
  info.unitId = id;
  info.switchKind = switchKind;
  info.powerSupplyType = type;
  info.powerSupplyQuantity = quantity;
  return info;
}

// The last line gets its newline too, and an empty list gives an empty text.
std::string lines(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& line : list)
    text += line + "\n";
  return text;
}

// Two frames of the feature FRM1 with t positions "2" and "1"; drawers DRW1
// and a node NODE placed in them; the first drawer holds two MEM8 and one
// CPU2, another drawer of the same name one MEM8.
class RackProduct : public ::testing::Test {
 protected:
  RackProduct() {
    b_.feature("FRM1", 2, kItemFrame, "Frame one")
        .feature("DRW1", 3, kItemRackedContainee, "Drawer")
        .feature("NODE", 4, kItemRackedContainee, "Compute node")
        .feature("MEM8", 5, kItemOrdinary, "Memory 8 GB")
        .feature("CPU2", 6, kItemOrdinary, "Processor");
    // Frame numbers run against the unit ids here: unit (2,1) has t position 2 and unit (2,2) has
    // 1. Blocks left in unit order would therefore come out the wrong way round.
    b_.frameUnit({2, 1}, "2").frameUnit({2, 2}, "1");
    b_.placedUnit({3, 1}, {2, 2}, "drawerA", "3", "32")    // frame 1, row 2 left, spills to row 3
        .placedUnit({3, 2}, {2, 2}, "drawerB", "18")       // frame 1, row 1 right
        .placedUnit({3, 3}, {2, 2}, "drawerC", "16")       // not in the grid
        .placedUnit({3, 4}, {2, 1}, "drawerA", "1")        // frame 2, row 1 left
        .placedUnit({4, 1}, {2, 1}, "node1", "15", "32");  // frame 2, row 8 left, no spill
    b_.ownedUnit({5, 1}, {3, 1}).ownedUnit({6, 1}, {3, 1}).ownedUnit({5, 2}, {3, 1});
    // This MEM8 belongs to the second drawerA. A group shows the contents of its first unit, so
    // its MEM8 line stays at 2 and does not become 3, while the quantity placed counts both
    // drawers.
    b_.ownedUnit({5, 3}, {3, 4});
    // A quantity of 2.5 counts as three started supplies; the long type is cut to its first eight
    // characters.
    nodes_ = {node({2, 1}, "16", "PS1", 2.5f), node({2, 2}, "8", "PWR-SUPPLY-LONG", 1.0f)};
  }

  int32_t write() { return writePlacementReport(result_, b_.product(), "r.pqd", nodes_); }

  testing::TempDir dir_;
  ProductBuilder b_;
  std::vector<PqdNodeInfo> nodes_;
  PlacementReportResult result_;
};

TEST_F(RackProduct, WritesFrameBlocksByFrameNumberThenTheContaineeGroups) {
  // The return value counts the lines of the frame blocks alone: a rule, three heading lines,
  // eight rows, a switch line and a power-supply line make 14, and two blocks make 28. The group
  // lines that follow are not included.
  EXPECT_EQ(write(), 28);
  EXPECT_EQ(result_.frameBlocks, 2);
  EXPECT_TRUE(result_.failure.empty());
  // Rows are printed from 8 down to 1. Counted from 0, the left code starts at column 2, the right
  // code at 7, the left name at 14 and the right name at 35.
  const std::string expected = lines({
      // Frame 1: unit (2,2).
      kRule,
      "Frame: 1",
      "Feature: FRM1",
      kGridHeading,
      "8",
      "7",
      "6",
      "5",
      "4",
      "3 DRW1",
      "2 DRW1        drawerA",
      "1      DRW1                        drawerB",
      "Switch (8-port)",
      "PWR-SUPP" + std::string(248, ' '),
      // Frame 2: unit (2,1).
      kRule,
      "Frame: 2",
      "Feature: FRM1",
      kGridHeading,
      "8 NODE        node1",
      "7",
      "6",
      "5",
      "4",
      "3",
      "2",
      "1 DRW1        drawerA",
      "Switch (16-port)",
      "PS1     PS1     PS1     " + std::string(232, ' '),
      // Containee groups in item and name order.
      kRule,
      "drawerA         : Drawer",
      "Quantity placed: 2",
      kColumnTitles,
      "     MEM8 Memory 8 GB                          2",
      "     CPU2 Processor                            1",
      kRule,
      "drawerB         : Drawer",
      "Quantity placed: 1",
      kColumnTitles,
      kRule,
      "drawerC         : Drawer",
      "Quantity placed: 1",
      kColumnTitles,
      kRule,
      "node1           : Compute node",
      "Quantity placed: 1",
      kColumnTitles,
  });
  EXPECT_EQ(readFile("r.pqd"), expected);
}

TEST_F(RackProduct, LeavesTheProductsUnitsInTheirOrder) {
  // Sorting by item and name moves the drawerA unit (3,4) ahead of the drawerB unit (3,2). The
  // report has to group that way without reordering the units of the product it was given.
  std::vector<UniqueItemId> before;
  for (const UniqueItem& u : b_.product().uniqueItems)
    before.push_back(u.id());
  write();
  std::vector<UniqueItemId> after;
  for (const UniqueItem& u : b_.product().uniqueItems)
    after.push_back(u.id());
  EXPECT_EQ(after, before);
}

TEST_F(RackProduct, ReplacesAnOlderFile) {
  // Ten thousand characters are longer than the report, so a file overwritten without being
  // truncated would still show an x behind the new text.
  testing::writeFile("r.pqd", std::string(10000, 'x'));
  write();
  EXPECT_EQ(readFile("r.pqd").find('x'), std::string::npos);
  EXPECT_EQ(readFile("r.pqd").compare(0, kRule.size(), kRule), 0);
}

// A group met after one with a higher unit id (the names sort the other way
// round) still lists the features of its own first unit.
TEST(PlacementContainees, EveryGroupListsTheFeaturesOfItsFirstUnit) {
  testing::TempDir dir;
  ProductBuilder b;
  b.feature("NODE", 2, kItemRackedContainee, "Node")
      .feature("MEMA", 3, kItemOrdinary, "Memory A")
      .feature("MEMZ", 4, kItemOrdinary, "Memory Z");
  // zeta is unit (2,1) and alpha unit (2,2), so the groups need the contents of unit 2 before
  // those of unit 1. A single forward pass over contents sorted by owner would already be beyond
  // the MEMZ units when zeta asks for them.
  b.unit({2, 1}, b.primary(), "zeta");
  b.unit({2, 2}, b.primary(), "alpha");
  b.ownedUnit({4, 1}, {2, 1}).ownedUnit({4, 2}, {2, 1}).ownedUnit({3, 1}, {2, 2});
  std::string text;
  writeContaineeGroups(b.product(), text);
  EXPECT_EQ(text, lines({
                      kRule,
                      "alpha           : Node",
                      "Quantity placed: 1",
                      kColumnTitles,
                      "     MEMA Memory A                             1",
                      kRule,
                      "zeta            : Node",
                      "Quantity placed: 1",
                      kColumnTitles,
                      "     MEMZ Memory Z                             2",
                  }));
}

TEST(PlacementContainees, GroupsByItemAndNameOnly) {
  ProductBuilder b;
  b.feature("NODE", 2, kItemRackedContainee, "Node")
      .feature("DISK", 3, kItemRackedContainee, "Disk drawer")
      .feature("MEM8", 4, kItemOrdinary, "Memory");
  // Unit 3 is added before unit 1 under the same name. Equal units must keep their order, because
  // the first one met gives the group its unit id.
  b.unit({2, 3}, b.primary(), "n");
  b.unit({2, 1}, b.primary(), "n");
  // Names are compared by case and by byte: N comes before n and forms a group of its own.
  b.unit({2, 2}, b.primary(), "N");
  // The name is the same but the item is not, so this unit forms the third group instead of
  // raising the count of the n nodes.
  b.unit({3, 1}, b.primary(), "n");
  b.unit({4, 1}, b.primary(), "n");  // not a containee
  b.unit({9, 1}, b.primary(), "n");  // no item
  std::vector<PlacedQuantity> groups = collectPlacedQuantities(b.product());
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].name, "N");
  EXPECT_EQ(groups[0].count, 1u);
  EXPECT_EQ(groups[1].name, "n");
  EXPECT_EQ(groups[1].unitId, UniqueItemId(2, 3));  // the first met in item and name order
  EXPECT_EQ(groups[1].count, 2u);
  EXPECT_EQ(groups[2].description, "Disk drawer");
}

TEST(PlacementContainees, UnitComparisonsAnswerGreater) {
  // Both comparisons answer 1 when the first unit belongs behind the second, the reverse of the
  // usual less-than. Unit a has the lower unit number but the greater name, so the first check
  // also shows that the name outranks the unit number.
  UniqueItem a({3, 1});
  UniqueItem b({3, 2});
  a.description = "b";
  b.description = "a";
  EXPECT_EQ(compareUnitsByItemAndName(a, b), 1);  // same sequence, greater name
  EXPECT_EQ(compareUnitsByItemAndName(b, a), 0);
  b.description = "\xe9";  // bytes compare unsigned
  EXPECT_EQ(compareUnitsByItemAndName(b, a), 1);
  UniqueItem c({4, 0});
  EXPECT_EQ(compareUnitsByItemAndName(c, a), 1);
  a.setOwner({1, 1});
  b.setOwner({1, 1});
  // Unit c has the highest id but the lowest owner, so the owner must decide before the id does.
  c.setOwner({0, 0});
  EXPECT_EQ(compareUnitsByOwner(b, a), 1);  // same owner, greater id
  EXPECT_EQ(compareUnitsByOwner(a, b), 0);
  EXPECT_EQ(compareUnitsByOwner(c, a), 0);
  EXPECT_EQ(compareUnitsByOwner(a, c), 1);
}

TEST(PlacementGrid, RowAndSideFollowTheZPositionModulo16) {
  struct Case {
    const char* z;
    bool valid;
    int row;
    int side;
  };
  // With m = z modulo 16, the row is (m - 1) / 2 and the side (m - 1) modulo 2, both counted from
  // 0. So 18 gives m = 2, row 0, right side, and 31 gives m = 15, row 7, left side. For 16, m is 0
  // and there is no cell, nor is there one for numbers below 1 or text without a leading number.
  const Case cases[] = {
      {"1", true, 0, 0},   {"2", true, 0, 1},   {"13", true, 6, 0},  {"14", true, 6, 1},
      {"15", true, 7, 0},  {"16", false, 0, 0}, {"17", true, 0, 0},  {"18", true, 0, 1},
      {"31", true, 7, 0},  {"0", false, 0, 0},  {"-3", false, 0, 0}, {" ", false, 0, 0},
      {"x7", false, 0, 0}, {" 5", true, 2, 0},
  };
  for (const Case& c : cases) {
    Placement p;
    p.setText(Placement::kZPosition, c.z);
    std::optional<GridCell> cell = placementRowAndSide(p);
    ASSERT_EQ(cell.has_value(), c.valid) << "z " << c.z;
    if (cell) {
      EXPECT_EQ(cell->row, c.row) << "z " << c.z;
      EXPECT_EQ(cell->side, c.side) << "z " << c.z;
    }
  }
}

TEST(PlacementGrid, FullWidthAndFrameNumberReadTheLeadingNumber) {
  Placement p;
  // An unset text counts as no number, giving no full width and frame 0; a word such as "frame" is
  // read the same way.
  EXPECT_FALSE(isFullWidthPlacement(p));
  EXPECT_EQ(placementFrameNumber(p), 0);
  p.setText(Placement::kXUnits, "32");
  p.setText(Placement::kTPosition, "12");
  EXPECT_TRUE(isFullWidthPlacement(p));
  EXPECT_EQ(placementFrameNumber(p), 12);
  p.setText(Placement::kXUnits, "16");
  p.setText(Placement::kTPosition, "frame");
  EXPECT_FALSE(isFullWidthPlacement(p));
  EXPECT_EQ(placementFrameNumber(p), 0);
}

TEST(PlacementGrid, SwitchKindTextComparesWholeTexts) {
  // Of these texts just "16" and "8" name a switch. A trailing blank is enough to miss, and the
  // null pointer returned for an unknown unit is accepted by switchKindText and means no switch.
  const std::vector<PqdNodeInfo> nodes = {node({2, 1}, "16", "", 0), node({2, 2}, "8", "", 0),
                                          node({2, 3}, "16 ", "", 0), node({2, 4}, "", "", 0),
                                          node({2, 5}, "8-port", "", 0)};
  EXPECT_EQ(switchKindText(findPqdNodeInfo(nodes, {2, 1})), "Switch (16-port)");
  EXPECT_EQ(switchKindText(findPqdNodeInfo(nodes, {2, 2})), "Switch (8-port)");
  EXPECT_EQ(switchKindText(findPqdNodeInfo(nodes, {2, 3})), "No Switch");
  EXPECT_EQ(switchKindText(findPqdNodeInfo(nodes, {2, 4})), "No Switch");
  EXPECT_EQ(switchKindText(findPqdNodeInfo(nodes, {2, 5})), "No Switch");
  EXPECT_EQ(findPqdNodeInfo(nodes, {2, 6}), nullptr);
  EXPECT_EQ(switchKindText(nullptr), "No Switch");
}

// The power-supply line of one frame with the rack-node data given.
std::string powerSupplyLineFor(float quantity, const std::string& type = "PS1") {
  ProductBuilder b;
  b.feature("FRM1", 2, kItemFrame, "Frame").frameUnit({2, 1}, "1");
  std::vector<FrameBlock> blocks;
  addFrameBlock(*b.product().findFeatureBySequence(2), b.product().uniqueItems,
                b.product().commonItems, blocks, {node({2, 1}, "", type, quantity)});
  return blocks.at(0).lines.at(9);
}

TEST(PlacementGrid, PowerSupplyLineHasOneCopyPerStartedUnitAndKeeps256Characters) {
  // The number of copies is the quantity rounded up: 0.1 gives one, 2.5 gives three, and zero or
  // less gives none. A copy takes eight characters, so three fill 24 and 232 blanks follow.
  EXPECT_EQ(powerSupplyLineFor(0.0f), kNoPowerSupply);
  EXPECT_EQ(powerSupplyLineFor(-1.0f), kNoPowerSupply);
  EXPECT_EQ(powerSupplyLineFor(1.0f), "PS1" + std::string(253, ' '));
  EXPECT_EQ(powerSupplyLineFor(0.1f), "PS1" + std::string(253, ' '));
  EXPECT_EQ(powerSupplyLineFor(2.5f, "ABCDEFGHIJ"),
            "ABCDEFGHABCDEFGHABCDEFGH" + std::string(232, ' '));
}

// More power supplies than fit, or a quantity that is no number, never writes
// past the line or loops without end.
TEST(PlacementGrid, PowerSupplyLineIsBoundedForHugeAndNonFiniteQuantities) {
  // 32 copies of eight characters fill the 256 exactly, so a 33rd is dropped. A type of full field
  // width leaves no blanks between the copies.
  std::string full;
  for (int k = 0; k < 32; ++k)
    full += "PSU-8CHR";
  EXPECT_EQ(powerSupplyLineFor(33.0f, "PSU-8CHR"), full);
  EXPECT_EQ(powerSupplyLineFor(1e30f, "PSU-8CHR"), full);
  // Infinity prints no supply, unlike the merely huge 1e30, which fills the line.
  EXPECT_EQ(powerSupplyLineFor(std::numeric_limits<float>::infinity()), kNoPowerSupply);
  EXPECT_EQ(powerSupplyLineFor(std::nanf("")), kNoPowerSupply);
}

TEST(PlacementGrid, LaterContaineeInACellWinsAndOnlyPlacedContaineesOfTheFrameCount) {
  ProductBuilder b;
  b.feature("FRM1", 2, kItemFrame, "Frame")
      .feature("DRWA", 3, kItemRackedContainee, "Drawer A")
      .feature("DRWB", 4, kItemRackedContainee, "Drawer B")
      .feature("CARD", 5, kItemOrdinary, "Card");
  b.frameUnit({2, 1}, "1").frameUnit({2, 2}, "2");
  // z 5 falls in row 3, since (5 - 1) / 2 is 2 counted from 0. Units are laid into the grid in
  // list order, so the next one takes over both the code and the name of this cell.
  b.placedUnit({3, 1}, {2, 1}, "first", "5");
  b.placedUnit({4, 1}, {2, 1}, "second", "5");      // same cell: replaces "first"
  // A full-width unit leaves its code in the row above but not its name. The unit named "over"
  // comes later in the list, so its DRWB stands in row 2 in place of the spilled DRWA.
  b.placedUnit({3, 2}, {2, 1}, "full", "1", "32");  // row 1 left, and row 2 left code
  b.placedUnit({4, 2}, {2, 1}, "right", "4");       // row 2 right
  b.placedUnit({4, 3}, {2, 1}, "over", "3");        // row 2 left: replaces the spilled code
  b.placedUnit({5, 1}, {2, 1}, "card", "7");        // not a containee
  b.placedUnit({3, 3}, {2, 2}, "other", "9");       // the other frame
  b.unit({3, 4}, {2, 1}, "unplaced");               // no placement
  b.placedUnit({1, 7}, {2, 1}, "own item", "11");   // the product's own item is not looked at
  std::vector<FrameBlock> blocks;
  // One call adds a block for each unit of the frame feature, here two; ordering them by frame
  // number is left to sortFrameBlocks. Empty rack-node data gives "No Switch" and a blank supply
  // line.
  addFrameBlock(*b.product().findFeatureBySequence(2), b.product().uniqueItems,
                b.product().commonItems, blocks, {});
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].frameNumber, 1);
  EXPECT_EQ(blocks[0].feature, "FRM1");
  EXPECT_EQ(blocks[0].lines, (std::vector<std::string>{
                                 "8",
                                 "7",
                                 "6",
                                 "5",
                                 "4",
                                 "3 DRWB        second",
                                 "2 DRWB DRWB   over                 right",
                                 "1 DRWA        full",
                                 "No Switch",
                                 kNoPowerSupply,
                             }));
  EXPECT_EQ(blocks[1].frameNumber, 2);
  EXPECT_EQ(blocks[1].lines[3], "5 DRWA        other");
}

TEST(PlacementGrid, FramesSortAscendingAndStably) {
  // A comparison by subtraction would overflow on these extremes. The two equal maxima show
  // stability: block 0 was added before block 2 and must stay ahead of it.
  const int32_t numbers[] = {std::numeric_limits<int32_t>::max(), -2,
                             std::numeric_limits<int32_t>::max(),
                             std::numeric_limits<int32_t>::min()};
  std::vector<FrameBlock> blocks;
  for (int i = 0; i < 4; ++i) {
    FrameBlock block;
    block.frameNumber = numbers[i];
    block.feature = std::to_string(i);
    blocks.push_back(block);
  }
  sortFrameBlocks(blocks);
  std::vector<std::string> order;
  for (const FrameBlock& block : blocks)
    order.push_back(block.feature);
  EXPECT_EQ(order, (std::vector<std::string>{"3", "1", "0", "2"}));
}

// A frame that is the product itself, without placement or rack-node data,
// stands for frame 0 with no switch and no power supplies.
TEST(PlacementFile, ProductThatIsAFrameWithoutPlacementIsFrameZero) {
  testing::TempDir dir;
  ProductBuilder b("7014-T42");
  // The product's own code and unit take the place of a frame feature. The drawer belongs to this
  // frame because it names primary() as its owner.
  b.product().kind = kItemFrame;
  b.feature("DRW1", 2, kItemRackedContainee, "Drawer");
  b.placedUnit({2, 1}, b.primary(), "d", "2");
  PlacementReportResult result;
  EXPECT_EQ(writePlacementReport(result, b.product(), "r.pqd", {}), 14);
  EXPECT_EQ(readFile("r.pqd"), lines({
                                   kRule,
                                   "Frame: 0",
                                   "Feature: 7014-T42",
                                   kGridHeading,
                                   "8",
                                   "7",
                                   "6",
                                   "5",
                                   "4",
                                   "3",
                                   "2",
                                   "1      DRW1                        d",
                                   "No Switch",
                                   kNoPowerSupply,
                                   kRule,
                                   "d               : Drawer",
                                   "Quantity placed: 1",
                                   kColumnTitles,
                               }));
}

TEST(PlacementFile, FrameItemWithoutUnitsGivesNoBlock) {
  testing::TempDir dir;
  ProductBuilder b;
  b.feature("FRM1", 2, kItemFrame, "Frame").feature("DRW1", 3, kItemRackedContainee, "Drawer");
  b.unit({3, 1}, b.primary(), "drawer");
  PlacementReportResult result;
  // A block stands for a unit of the frame feature, so a feature without units gives none. The
  // drawer sits in no frame but still gets its group, whose four lines do not count in the return
  // value.
  EXPECT_EQ(writePlacementReport(result, b.product(), "r.pqd", {}), 0);
  EXPECT_EQ(result.frameBlocks, 0);
  EXPECT_TRUE(result.failure.empty());
  EXPECT_EQ(readFile("r.pqd"),
            lines({kRule, "drawer          : Drawer", "Quantity placed: 1", kColumnTitles}));
}

TEST(PlacementFile, ProductWithoutFramesOrContaineesGetsAnEmptyFile) {
  testing::TempDir dir;
  ProductBuilder b;
  PlacementReportResult result;
  // The leftover value shows that the writer resets the result itself, so one result object can
  // serve several calls.
  result.frameBlocks = 7;
  EXPECT_EQ(writePlacementReport(result, b.product(), "r.pqd", {}), 0);
  EXPECT_EQ(result.frameBlocks, 0);
  EXPECT_TRUE(fileExists("r.pqd"));
  EXPECT_EQ(readFile("r.pqd"), "");
}

// Texts longer than their columns: grid texts are written whole (later
// columns overwrite them, a long last name makes the line longer), the group
// name and detail description are cut, a detail code is cut to its first 9
// characters, and a count is never cut.
TEST(PlacementFile, OverlongTextsAreWrittenWholeOrCutAsTheirColumnsSay) {
  testing::TempDir dir;
  const std::string longRight(300, 'R');
  ProductBuilder b;
  b.feature("FRAMEFEATURE", 2, kItemFrame, "Frame")
      .feature("LEFTCODE", 3, kItemRackedContainee, "Left drawer")
      .feature("RIGHTCODE", 4, kItemRackedContainee, "Right drawer")
      .feature("ABCDEFGHIJKL", 5, kItemOrdinary, std::string(40, 'd') + "END");
  b.frameUnit({2, 1}, "7");
  b.placedUnit({3, 1}, {2, 1}, "a-very-long-left-drawer-name", "1");
  b.placedUnit({4, 1}, {2, 1}, longRight, "2");
  for (uint32_t n = 1; n <= 1000; ++n)
    b.ownedUnit({5, n}, {3, 1});
  PlacementReportResult result;
  EXPECT_EQ(writePlacementReport(result, b.product(), "r.pqd", {}), 14);
  const std::string text = readFile("r.pqd");
  EXPECT_NE(text.find("\nFeature: FRAMEFEATURE\n"), std::string::npos);
  // Texts are laid into the row one after another. RIGHTCODE from column 7 cuts LEFTCODE to LEFTC,
  // the left name from column 14 cuts RIGHTCODE to RIGHTCO, and the right name from column 35
  // leaves 21 characters of the left one. Nothing follows the right name, so all its 300
  // characters remain.
  EXPECT_NE(text.find("\n1 LEFTCRIGHTCOa-very-long-left-draw" + longRight + "\n"),
            std::string::npos);
  EXPECT_NE(text.find("\na-very-long-lef : Left drawer\n"), std::string::npos);
  // The count column is three wide, so 1000 makes the line one character longer; code and
  // description keep to their 9 and 34.
  EXPECT_NE(text.find("\nABCDEFGHI " + std::string(34, 'd') + " 1000\n"), std::string::npos);
  EXPECT_NE(text.find("\n" + longRight.substr(0, 15) + " : Right drawer\n"), std::string::npos);
}

class PlacementReportFile : public ::testing::Test {
 protected:
  // reset() runs before and after each test so that settings made through qtrfuncs do not reach
  // the next one. The base name gives r.log, while the placement file takes the path of the report
  // file with the extension pqd.
  PlacementReportFile() {
    qtrfuncs::reset();
    log_.setBaseName("r");
    context_.setReportFileName("r.ztv");
  }
  ~PlacementReportFile() override { qtrfuncs::reset(); }

  // A proposed product of the SIU id with one frame of the frame feature,
  // asking for the placement file or not.
  Product& addProduct(const std::string& siuId, const std::string& frameCode, bool asks,
                      uint32_t sequence) {
    ProductBuilder b("9999-AAA", sequence);
    b.product().setSiuId(siuId);
    b.product().placementReportRequired = asks ? 1 : 0;
    b.feature(frameCode, sequence + 1, kItemFrame, "Frame");
    b.frameUnit({sequence + 1, 1}, "1");
    // The builder ends with this call, so a test that wants to change the product further must use
    // the reference returned here.
    return order_.proposedProducts().addProduct(b.product());
  }

  testing::TempDir dir_;
  GeneratorLog log_;
  GeneratorContext context_{&log_};
  OrderInformation order_;
};

TEST_F(PlacementReportFile, NoProductAskingWritesNoFileAndSetsNoBit) {
  addProduct("SIU1", "FRM1", false, 1);
  writePlacementReportFile(context_, order_, {});
  EXPECT_FALSE(fileExists("r.pqd"));
  EXPECT_FALSE(context_.hasBits(kResultPlacementWritten));
  EXPECT_EQ(log_.errorCount(), 0);
}

TEST_F(PlacementReportFile, OnlyTheFirstProductAskingInListOrderIsWritten) {
  // List order is not the order of adding: SIU3 goes in first, yet FRM2 is expected. SIU1 would
  // come before both but does not ask for the file.
  addProduct("SIU3", "FRM3", true, 30);
  addProduct("SIU1", "FRM1", false, 10);
  addProduct("SIU2", "FRM2", true, 20);
  // The dot in the folder name must survive when the extension is replaced: out.d/r.ztv becomes
  // out.d/r.pqd.
  context_.setReportFileName("out.d/r.ztv");
  std::filesystem::create_directory("out.d");
  writePlacementReportFile(context_, order_, {});
  EXPECT_TRUE(context_.hasBits(kResultPlacementWritten));
  const std::string text = readFile("out.d/r.pqd");
  EXPECT_NE(text.find("Feature: FRM2\n"), std::string::npos);
  EXPECT_EQ(text.find("FRM3"), std::string::npos);
  EXPECT_EQ(text.find("FRM1"), std::string::npos);
}

TEST_F(PlacementReportFile, ProductAskingWithoutFramesGetsAFileButNoBit) {
  ProductBuilder b;
  order_.proposedProducts().addProduct(b.product());
  // A report without frame blocks is no error, but the bit needs at least one block.
  writePlacementReportFile(context_, order_, {});
  EXPECT_TRUE(fileExists("r.pqd"));
  EXPECT_FALSE(context_.hasBits(kResultPlacementWritten));
  EXPECT_EQ(log_.errorCount(), 0);
}

TEST_F(PlacementReportFile, BitStaysSetFromAnEarlierCall) {
  // The order holds no product, so nothing is written; the call may set the bit but must not clear
  // it.
  context_.setBits(kResultPlacementWritten);
  writePlacementReportFile(context_, order_, {});
  EXPECT_TRUE(context_.hasBits(kResultPlacementWritten));
}

TEST_F(PlacementReportFile, MissingFolderGivesNoBitAndAnErrorLine) {
  addProduct("SIU1", "FRM1", true, 1);
  context_.setReportFileName("missing/r.ztv");
  writePlacementReportFile(context_, order_, {});
  EXPECT_FALSE(context_.hasBits(kResultPlacementWritten));
  EXPECT_FALSE(fileExists("missing/r.pqd"));
  // The failure counts as one error and no message, and its text names the path and the system's
  // reason. The log has its own base name, so it can be written although the report folder does
  // not exist.
  EXPECT_EQ(log_.errorCount(), 1);
  EXPECT_EQ(log_.messageCount(), 0);
  EXPECT_EQ(readFile("r.log"),
            "ERROR: The rack placement file could not be written: cannot create report file "
            "missing/r.pqd: No such file or directory\n");
}

// A folder that refuses the file (played by a refused create, since file
// permissions do not bind the super-user the suite may run as).
TEST_F(PlacementReportFile, UnwritableFolderGivesNoBitAndAnErrorLine) {
  addProduct("SIU1", "FRM1", true, 1);
  std::filesystem::create_directory("ro");
  context_.setReportFileName("ro/r.ztv");
  log_.openLogFile();  // on the disk, outliving the refusing file system
  zfile::FaultyFileSystem denied(zfile::plain());
  // EACCES is what the log shows as "Permission denied". The inner braces limit the installed file
  // system to the one call, so the files are examined after it has been taken out again.
  denied.reset({1, EACCES, false});
  {
    zfile::ScopedFileSystem installed(denied);
    writePlacementReportFile(context_, order_, {});
  }
  // Without this check, an error of another origin could go unnoticed as the cause of the missing
  // file.
  ASSERT_TRUE(denied.faulted());
  EXPECT_EQ(denied.operations().front().name, "ro/r.pqd");
  EXPECT_FALSE(context_.hasBits(kResultPlacementWritten));
  EXPECT_FALSE(fileExists("ro/r.pqd"));
  EXPECT_EQ(log_.errorCount(), 1);
  EXPECT_EQ(readFile("r.log"),
            "ERROR: The rack placement file could not be written: cannot create report file "
            "ro/r.pqd: Permission denied\n");
}

// A full disk, played by a file-size limit in a child process (SIGXFSZ
// ignored, so a write beyond the limit fails with EFBIG): the blocks were
// not all written, so no bit.
TEST_F(PlacementReportFile, FileCutShortByAFullDiskGivesNoBitAndAnErrorLine) {
  constexpr rlim_t kLimit = 1024;
  // The power-supply line of a block takes 257 bytes with its newline, so four blocks need more
  // than 4 * 257 = 1028 bytes and cannot fit into 1024.
  Product& product = addProduct("SIU1", "FRM1", true, 10);
  for (uint32_t n = 2; n <= 4; ++n) {
    UniqueItem& frame = product.addUniqueItem(11, n);
    frame.setOwner({10, 1});
    frame.placement.emplace().setText(Placement::kTPosition, std::to_string(n));
  }
  // The child works on its own copy of memory, so its context and log can be judged only there;
  // the lambda packs both answers into the exit code. 2 means one error and no bit, whereas 3
  // would mean the bit was set despite the error.
  const testing::ChildExit child = testing::runWithFileSizeLimit(kLimit, 0, [&] {
    writePlacementReportFile(context_, order_, {});
    return (context_.hasBits(kResultPlacementWritten) ? 1 : 0) | (log_.errorCount() == 1 ? 2 : 0);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.code, 2) << "1: 0x800 set, 2: one error logged";
  EXPECT_LE(readFile("r.pqd").size(), kLimit);
}

}  // namespace
}  // namespace zentrova
