/*
 * Checks the fixed-column text records written for a product: which ones appear, in what order and
 * with what in their columns. makeProduct, addFeature and addUnit build the input, writeSide
 * passes it to the report writer as a group of one, and the lines are compared whole or reduced by
 * recordKinds to their record numbers. Writing also changes the product, as it may set the written
 * flag and reorder the features, so several tests look at the product afterwards. The writer
 * gathers its lines in one buffer, which takeLines empties between writes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/upgrade_action.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/item.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "report/report_group.h"
#include "report/report_writer.h"
#include "support/feature_codes.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::blanks;
using testing::featureCodes;
using testing::line;
using testing::Lines;

// An "05" line of a text block: kind, sequence text of its line, piece.
std::string textLine(char kind, std::string_view sequence, std::string_view piece) {
  return line({"05", blanks(9), "1", std::string(1, kind), sequence, leftJustify(piece, 60)});
}

// The record numbers of the lines, with the tag of "06" lines ("06BED").
std::vector<std::string> recordKinds(const Lines& lines) {
  std::vector<std::string> kinds;
  // In an "06" line the tag follows nine digits, the record number, a four-digit length and "001",
  // so it starts at offset 9. Other lines are told apart by their first two characters alone.
  for (const std::string& text : lines)
    kinds.push_back(text.starts_with("06") ? "06" + text.substr(9, 3) : text.substr(0, 2));
  return kinds;
}

// Product 9406-520, sequence 1, SIU id "S1", with its own unit (1,1).
Product makeProduct(uint8_t category = kCategoryOther) {
  Product product;
  product.setCode("9406-520");
  product.setSequenceNumber(1);
  product.setType("9406");
  product.setModel("520");
  product.setSiuId("S1");
  product.setSiuState(kSiuStateCpuSiu);
  product.setCategory(category);
  product.quantity = 1;
  product.orderableQuantity = 1;
  // Together with the SIU id these three values make up the line "S1^U1^100^101" that recurs in
  // the expected records.
  product.uniqueCompareId = "U1";
  product.engineInstance = 100;
  product.orderAttributesInstance = 101;
  product.addUniqueItem(1, 1).setInstanceType("I");
  return product;
}

// The plant name comes back in the unit records, as P2 for sequence 2. A feature with an orderable
// quantity of 0 stays out of the kind record and gets no "96" line, though its comments are still
// written.
Item& addFeature(Product& product, const std::string& code, uint32_t sequence, int32_t orderable) {
  Item& feature = product.findOrAddFeature(code, sequence);
  feature.quantity = orderable;
  feature.orderableQuantity = orderable;
  feature.plantName = "P" + std::to_string(sequence);
  return feature;
}

UniqueItem& addUnit(Product& product, uint32_t sequence, uint32_t unit) {
  UniqueItem& added = product.addUniqueItem(sequence, unit);
  added.setOwner(UniqueItemId(product.sequenceNumber(), 1));
  added.setInstanceType("I");
  return added;
}

class ProductGroupRecordsTest : public ::testing::Test {
 protected:
  // context_ is given the address of log_, so log_ is declared ahead of it. Clearing the settings
  // on both sides matters because one test turns logging on. The order date comes back as 20250301
  // in the "95" records.
  ProductGroupRecordsTest() : context_(&log_) {
    qtrfuncs::reset();
    order_.setGuCode("DE");
    order_.orderDate = CalendarDate{2025, 3, 1};
  }
  ~ProductGroupRecordsTest() override { qtrfuncs::reset(); }

  // Writes the product as the only member of a group side, as the report
  // writer does for sections 1 to 3, and hands back the group lines.
  Lines writeSide(Product& product, int section) {
    // The member holds a pointer, so the writer works on the caller's product and not on a copy;
    // the tests rely on this when they read the written flag or the feature order.
    std::vector<GroupMember> members{GroupMember(product.mtmSortOrder, &product)};
    writer_.writeGroupSide(section, members, product.siuId(), order_, context_);
    return takeLines();
  }
  Lines takeLines() {
    // The lines are copied before the buffer is cleared, so each write starts empty and line
    // indexes count from 0.
    Lines lines = writer_.groupLines();
    writer_.groupLines().clear();
    return lines;
  }

  GeneratorLog log_;
  GeneratorContext context_;
  OrderInformation order_;
  ReportWriter writer_;
};

// A proposed product of an initial order with features and placed and
// connected units, placement required by the order.
TEST_F(ProductGroupRecordsTest, InitialOrderProductWithFeaturesAndUnits) {
  Product product = makeProduct();
  product.priceFlag = 'Y';
  product.setDescription("Server");
  // The newline at the end yields a second, empty "05" line; the publications text has none and
  // gives just one line.
  product.comments = "Rush order\n";
  product.publications = "See manual";
  product.additionalData = {"k=v"};
  product.packetNumber = "3";
  product.generateRejoinFeatures = 1;
  Item& disk = addFeature(product, "5555", 2, 2);
  disk.description = "Disk unit";
  disk.priceFlag = 'Y';
  disk.comments = "Two disks\n";
  disk.kind = kItemRackedContainee;
  Item& cable = addFeature(product, "0001", 3, 1);
  cable.description = "Cable";
  cable.usageRateType = "MONTHLY";
  cable.additionalData = {"a=1"};
  Item& spare = addFeature(product, "7777", 4, 0);
  spare.comments = "Spare";

  Placement& own = product.primaryUniqueItem()->placement.emplace();
  own.setText(Placement::kPlacedInLabel, "00a001");
  own.setText(Placement::kYPosition, "10");
  // Placed units get a "55" record and the connected one a "56", each led by a "54". Units of a
  // racked containee are introduced by a "59" even when not placed, and unit (2,2), having no
  // description, is called "NODE 2" there. Unit (4,1), of type S and neither placed nor connected,
  // gives nothing.
  UniqueItem& drawer = addUnit(product, 2, 1);
  drawer.description = "Disk drawer";
  drawer.placement.emplace().setText(Placement::kPlacedInLabel, "001001");
  drawer.placement->setText(Placement::kYPosition, "12");
  addUnit(product, 2, 2);
  UniqueItem& cableUnit = addUnit(product, 3, 1);
  cableUnit.connections.emplace().connections.emplace_back("PORT", 100).label = "001001";
  addUnit(product, 4, 1).setInstanceType("S");
  // This makes the order ask for placement; the unit records at the end of the expected list
  // depend on it.
  order_.requiresPc = 1;

  const std::string ownPlacement = blanks(16) + "10  " + blanks(12) + blanks(32);
  const std::string drawerPlacement = blanks(16) + "12  " + blanks(12) + blanks(32);
  // The product's comments come before its "95" and a feature's before its "96", while
  // publications wait until the features are done. The three columns after a feature code carry
  // its sequence when it has comments, 002 for 5555, and are blank otherwise, as for 0001.
  EXPECT_EQ(
      writeSide(product, kSectionProposed),
      (Lines{
          line({"08", "9406 520", "    1", "0001   ", "    1", "5555   ", "    2"}),
          textLine('0', "001", "Rush order"),
          textLine('0', "001", ""),
          line({"95",       "9406520",  blanks(8), "  ",       blanks(9), "000000000", blanks(9),
                "  ",       "Y",        "T",       "9406",     "NEW CPU", "1",         blanks(13),
                blanks(7),  "20250301", blanks(8), " ",        blanks(3), "001",       " ",
                blanks(17), blanks(3),  blanks(3), blanks(13), "Server"}),
          "060032001PKGPackage=3^Rejoin=1^\n",
          "060015001MDDk=v\n",
          "060025001BEDS1^U1^100^101\n",
          // Features in code order.
          line({"96", "0001   ", blanks(3), blanks(16), " ", " ", blanks(20), "Cable"}),
          "060015001MDDa=1\n",
          "060026001CCRterm=MONTHLY^\n",
          textLine('0', "002", "Two disks"),
          textLine('0', "002", ""),
          line({"96", "5555   ", "002", blanks(16), "Y", " ", blanks(20), "Disk unit"}),
          textLine('0', "004", "Spare"),
          textLine('P', "001", "See manual"),
          // The product's own unit, then the feature units in list order.
          line({"54", "001001", "I", "9406", "    520", blanks(7), blanks(9), blanks(14), "   ",
                blanks(58)}),
          line({"55", "001001", "I", blanks(4), "00a001", ownPlacement}),
          line({"59", "002001", "Disk drawer         ", blanks(7), "   5555", "     P2"}),
          line({"54", "002001", "I", "9406", "    520", "     P2", blanks(9), blanks(14), "   ",
                blanks(58)}),
          line({"55", "002001", "I", blanks(4), "001001", drawerPlacement}),
          line({"59", "002002", "NODE 2              ", blanks(7), "   5555", "     P2"}),
          line({"54", "003001", "I", "9406", "    520", "     P3", blanks(9), blanks(14), "   ",
                blanks(58)}),
          line({"56", "003001", "I", "L", "    ", "001001", "PORT            ", blanks(8)}),
      }));
  EXPECT_EQ(product.written, 1);
  EXPECT_EQ(writer_.firstProductWritten(), &product);
  // The unit records leave the features in sequence order.
  EXPECT_EQ(featureCodes(product), (std::vector<std::string>{"5555", "0001", "7777"}));
}

// An installed software product of an installed-only system: placement not
// required, so no unit records and the features stay in code order.
TEST_F(ProductGroupRecordsTest, InstalledOnlySoftwareProduct) {
  // In this section the software product's kind record is "49"; the product of category other that
  // a later test writes to the same section gets "25".
  Product product = makeProduct(kCategorySoftware);
  product.setCode("5770-SS1");
  product.setType("5770");
  product.setModel("SS1");
  product.setSerialNumber("10ABCDE");
  product.systemType = "9406";
  product.systemNumber = "SYS0001";
  product.designatedCpuType = "9406";
  product.designatedCpuSerial = "10-12345";
  product.setCustomerNumber("C1");
  product.setDescription("Operating system");
  // A placement on the unit is not enough for unit records while the order does not ask for them.
  product.primaryUniqueItem()->placement.emplace();
  addFeature(product, "B002", 2, 1);
  addFeature(product, "A001", 3, 1).description = "Option";

  EXPECT_EQ(writeSide(product, kSectionInstalled),
            (Lines{
                line({"49", "5770SS1", "    1", "A001   ", "    1", "B002   ", "    1"}),
                line({"95",      "5770SS1",   blanks(8),
                      "  ",      "10ABCDE  ", "000000000",
                      blanks(9), "  ",        " ",
                      "S",       "9406",      "SYS0001",
                      "1",       "9406",      "10-12345 ",
                      "C1     ", "20250301",  blanks(8),
                      " ",       blanks(3),   blanks(3),
                      " ",       blanks(17),  blanks(3),
                      blanks(3), blanks(13),  "Operating system"}),
                "060025001BEDS1^U1^100^101\n",
                line({"96", "A001   ", blanks(3), blanks(16), " ", " ", blanks(20), "Option"}),
                line({"96", "B002   ", blanks(3), blanks(16), " ", " ", blanks(20)}),
            }));
  // The installed section leaves the written flag at 0. A001 stays ahead of B002 although its
  // sequence number is higher, because nothing puts the features back in sequence order when no
  // unit records are written.
  EXPECT_EQ(product.written, 0);
  EXPECT_EQ(featureCodes(product), (std::vector<std::string>{"A001", "B002"}));
}

TEST_F(ProductGroupRecordsTest, WrittenFlagIsSetInSectionsOneAndFour) {
  for (int section = 1; section <= 4; ++section) {
    // Each section gets a fresh product, since the flag set in section 1 would otherwise still be
    // there in section 2.
    Product product = makeProduct();
    writer_.writeProductRecords(product, section, order_, context_);
    EXPECT_EQ(product.written, section == 1 || section == 4 ? 1 : 0) << section;
    takeLines();
  }
}

// The product itself needs a part number: its "78" record stands for the
// kind record, no "95" and no "96"; its "97" follows the "060000001" lines
// and its model data is written twice.
TEST_F(ProductGroupRecordsTest, ProductNeedingAPartNumber) {
  Product product = makeProduct();
  product.partNumberFlag = 1;
  // The width grows to the longest code it is given, so both calls must come before writing:
  // 9406-520 asks for 8 columns, PN1234567 for 9, and shorter codes are padded to 9.
  product.widenPartNumberWidth(product);
  product.priceFlag = 'N';
  product.setDescription("Server");
  product.publications = "Doc";
  product.additionalData = {"k=v"};
  Item& plain = addFeature(product, "AB12", 2, 1);
  plain.comments = "Plain";
  Item& numbered = addFeature(product, "PN1234567", 3, 2);
  numbered.partNumberFlag = 1;
  numbered.description = "Numbered";
  product.widenPartNumberWidth(numbered);  // width 9

  // AB12 appears in the "78" record and through its comments but has no line of its own. The 001
  // in the product's "97" refers to its texts, which here are the publications alone.
  EXPECT_EQ(writeSide(product, kSectionProposed),
            (Lines{
                line({"78", "1", "1", blanks(7), "    1", "  9", "9406-520 ", "    1", "AB12     ",
                      "    1", "PN1234567", "    2"}),
                "060015001MDDk=v\n",
                "060025001BEDS1^U1^100^101\n",
                line({"97", "001", "N", " ", blanks(13), "  9", "9406-520 ", "Server"}),
                "060015001MDDk=v\n",
                textLine('0', "002", "Plain"),
                line({"97", blanks(3), " ", " ", blanks(13), "  9", "PN1234567", "Numbered"}),
                textLine('P', "001", "Doc"),
            }));
}

// A feature needs a part number: the kind record and a "78" record; the
// plain feature gets its "96", the numbered one its "97", and the comments
// of every feature appear twice.
TEST_F(ProductGroupRecordsTest, FeatureNeedingAPartNumber) {
  Product product = makeProduct();
  Item& numbered = addFeature(product, "PN12", 2, 1);
  numbered.partNumberFlag = 1;
  numbered.comments = "Marked";
  numbered.additionalData = {"n=1"};
  numbered.usageRateType = "HOURLY";  // no "CCR" line for a part-number line
  product.widenPartNumberWidth(numbered);
  Item& plain = addFeature(product, "AB12", 3, 1);
  plain.comments = "Plain";
  // This flag fills the second flag column of the "96" record; priceFlag fills the first.
  plain.pricingFlag = 'N';

  // The features are gone through twice, first for the plain lines and then for the part-number
  // lines. The "96" of AB12 belongs to the first pass, the "97" of PN12 and its additional data to
  // the second.
  const Lines lines = writeSide(product, kSectionProposed);
  EXPECT_EQ(recordKinds(lines), (std::vector<std::string>{
                                    "08", "78", "95", "06BED",  // the product
                                    "05", "96",                 // AB12, plain lines
                                    "05",                       // PN12, plain lines
                                    "05",                       // AB12, part-number lines
                                    "05", "97", "06MDD",        // PN12, part-number lines
                                }));
  EXPECT_EQ(lines[0], line({"08", "9406 520", "    1", "AB12   ", "    1"}));
  // The width is 4 here, the length of PN12. The product needs no part number itself and is
  // written as 9406520, without the dash it keeps in the previous test.
  EXPECT_EQ(lines[1],
            line({"78", "1", "1", "9406520", "    1", "  4", "AB12", "    1", "PN12", "    1"}));
  EXPECT_EQ(lines[4], textLine('0', "003", "Plain"));
  EXPECT_EQ(lines[5], line({"96", "AB12   ", "003", blanks(16), " ", "N", blanks(20)}));
  EXPECT_EQ(lines[8], textLine('0', "002", "Marked"));
  EXPECT_EQ(lines[9], line({"97", "002", " ", " ", blanks(13), "  4", "PN12"}));
  EXPECT_EQ(lines[10], "060015001MDDn=1\n");
}

TEST_F(ProductGroupRecordsTest, TaggedLinesOfARackWithMaintenance) {
  // A rack without a name is written as "none". The name is left out unless isRack is set, while a
  // height gives a line either way.
  struct Case {
    int32_t isRack;
    const char* descriptionText;
    const char* height;
    // The four digits after "06" must follow any change of the text. In XRK, PKG and CCR lines
    // they include the newline: "RackName=none^" is 14, plus 12 in front and 1 behind gives 27. In
    // MDD, BED, EMA, OUT and TKP lines they leave it out: "k=v" is 3, plus 12 gives 15.
    const char* rackLine;  // "" for none
  } cases[] = {
      {1, "", "", "060027001XRKRackName=none^\n"},
      {1, "Rack A", "", "060029001XRKRackName=Rack A^\n"},
      {1, "", "42", "060045001XRKRackName=none^CompressHeight=42^\n"},
      {0, "Rack A", "36", "060031001XRKCompressHeight=36^\n"},
      {0, "Rack A", "", ""},
  };
  for (const auto& c : cases) {
    Product product = makeProduct();
    product.isRack = c.isRack;
    product.descriptionText = c.descriptionText;
    product.heightInEiaUnits = c.height;
    Lines lines = writeSide(product, kSectionProposed);
    ASSERT_GE(lines.size(), 3u);
    // Without a rack line the BED line moves up to index 2, right behind the "08" and "95"
    // records.
    if (*c.rackLine == '\0')
      EXPECT_EQ(recordKinds(lines)[2], "06BED");
    else
      EXPECT_EQ(lines[2], c.rackLine) << c.isRack << " " << c.height;
  }
}

TEST_F(ProductGroupRecordsTest, MaintenanceOutputAndTolkplusLines) {
  Product product = makeProduct();
  // The product is no rack, so this text gives no XRK line and appears as the second part of the
  // EMA line instead.
  product.descriptionText = "Rack A";
  product.extendedServicePriceFeature = "ESP1";
  product.maintenanceHierarchy = "A!B!";
  product.standardMaintenanceLevel = "S1";
  product.standardWarrantyDuration = "12";
  product.requestedWarrantyDuration = "36";
  product.requestedMaintenanceLevel = "R1";
  product.requestedWarrantyLevel = "W1";
  // Each entry gives an OUT line of its own, in list order.
  product.reportOutputData = {"o=1", "o=2"};
  product.tolkplusSeqNumber = "77";
  product.featureComments = "Feature note";
  Lines lines = writeSide(product, kSectionProposed);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2], "060062001EMAproduct=9406-520;Rack A;ESP1;A!B!;S1;12;36;R1;W1;^\n");
  EXPECT_EQ(lines[3], textLine('0', "001", "Feature note"));
  EXPECT_EQ(lines[4], "060025001BEDS1^U1^100^101\n");
  EXPECT_EQ(lines[5], "060015001OUTo=1\n");
  EXPECT_EQ(lines[6], "060015001OUTo=2\n");
  EXPECT_EQ(lines[7], "060014001TKP77\n");

  // A requested maintenance level of blanks gives no "EMA" line.
  product.requestedMaintenanceLevel = "  ";
  // The same product is written a second time, and the flag set by the first write does not hold
  // it back. With the EMA line gone, the "05" of the feature comments moves up to index 2.
  EXPECT_EQ(recordKinds(writeSide(product, kSectionProposed))[2], "05");
}

TEST_F(ProductGroupRecordsTest, TextBlocksAreStrippedAndWrapped) {
  Product product = makeProduct();
  // Stripping the outer blanks leaves 65 characters. The first line takes 59 and a hyphen to reach
  // its 60, and the remaining 65 - 59 = 6 go on the next.
  product.comments = "  " + std::string(65, 'x') + "  ";
  Item& feature = addFeature(product, "AB12", 2, 0);
  feature.comments = "   ";  // blanks only: no line
  Lines lines = writeSide(product, kSectionInstalled);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], textLine('0', "001", std::string(59, 'x') + "-"));
  EXPECT_EQ(lines[2], textLine('0', "001", "xxxxxx"));
  EXPECT_EQ(recordKinds(lines), (std::vector<std::string>{"25", "05", "05", "95", "06BED"}));
  // The "95" record marks the product's texts even when no line comes of them.
  EXPECT_EQ(lines[3].substr(102, 3), "001");
}

TEST_F(ProductGroupRecordsTest, IdentificationAloneWritesIdentifiedUnits) {
  // A unit record needs both the order asking for identification and the product or feature being
  // marked for it. That leaves the product's own unit (1,1) and unit (3,1).
  order_.requiresIdentification = 1;
  Product product = makeProduct();
  product.identificationRequired = 1;
  Item& identified = addFeature(product, "ID01", 3, 1);
  identified.identificationRequired = 1;
  addFeature(product, "PL01", 2, 1);
  // The action shows up as D in the unit's "54" record.
  addUnit(product, 3, 1).setUpgradeAction(kActionConversionOld);
  addUnit(product, 2, 1);  // neither identified, placed nor connected
  addUnit(product, 9, 1);  // no feature line of that sequence
  Lines lines = writeSide(product, kSectionProposedUpgrade);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(recordKinds(lines),
            (std::vector<std::string>{"26", "95", "06BED", "96", "96", "54", "54"}));
  EXPECT_EQ(lines[5].substr(0, 9), "54001001I");
  EXPECT_EQ(lines[6], line({"54", "003001", "I", "9406", "    520", "     P3", blanks(9),
                            blanks(14), "D  ", blanks(58)}));
  // ID01 was added first and also sorts first by code, so PL01 in front shows that writing the
  // units put the features in sequence order.
  EXPECT_EQ(featureCodes(product), (std::vector<std::string>{"PL01", "ID01"}));
}

TEST_F(ProductGroupRecordsTest, NoUnitRecordsWithoutPlacementOrIdentification) {
  Product product = makeProduct();
  // The identification flag, the placements and the racked containee would all call for unit
  // records, but the order asks for neither placement nor identification and that decides.
  product.identificationRequired = 1;
  product.primaryUniqueItem()->placement.emplace();
  Item& containee = addFeature(product, "ZZ01", 2, 1);
  containee.kind = kItemRackedContainee;
  addFeature(product, "AA01", 3, 1);
  addUnit(product, 2, 1).placement.emplace();
  EXPECT_EQ(recordKinds(writeSide(product, kSectionProposed)),
            (std::vector<std::string>{"08", "95", "06BED", "96", "96"}));
  // ZZ01 has the lower sequence number, so AA01 in front shows that the code order of the "96"
  // lines was left standing.
  EXPECT_EQ(featureCodes(product), (std::vector<std::string>{"AA01", "ZZ01"}));
}

TEST_F(ProductGroupRecordsTest, DebuggingAidGoesToTheLogWhenLoggingIsOn) {
  testing::TempDir dir;
  // The setting is made before this test's own log is built, whereas the fixture's log_ was
  // constructed before it. The fixture's destructor clears the setting again.
  qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
  GeneratorLog log;
  log.setBaseName("r");
  GeneratorContext context(&log);
  Product product = makeProduct();
  product.setMtmSequenceNumber("7");
  product.parentSequenceNumber = "3";
  product.serviceType = "KQ";
  product.mtmSortOrder = 1.5f;
  addFeature(product, "AB12", 2, 1);
  writer_.writeProductRecords(product, kSectionProposed, order_, context);
  // The text is matched byte for byte: the SIU id is right-justified in 20 columns, 18 blanks and
  // S1, and the sort order prints as 1.5. Features are listed before units, and the sequence
  // numbers use the three-digit form.
  EXPECT_EQ(testing::readFile("r.log"),
            "\nProduct seq #001, MTM: 9406-520\n seq #'7' parent seq # : '3\n service type : "
            "'KQ' parent seq # : '3, SIU: " +
                blanks(18) +
                "S1 SortOrder: 1.5\n"
                "CommonItems:\n\tSeq: 002\tFC: AB12\tQty: 1\n"
                "UniqueItems:\n\tID: 001001\tOwner: 000000\tAction: \tMatch: 0\tComp/Ctrpart ID: "
                "         0\tPlacement address: 0\n");
  // The aid is no log entry: nothing is counted.
  EXPECT_EQ(log.noteCount(), 0);
}

}  // namespace
}  // namespace zentrova
