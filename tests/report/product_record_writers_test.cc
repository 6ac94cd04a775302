/*
 * Checks the fixed-column text lines that ReportWriter produces from a product, mostly by
 * comparing them with literal expected lines. Most tests build a product with makeProduct, add
 * features with addFeature, call one writer with a Lines collector, and compare the result with
 * text assembled field by field. Writers append to the collector, so a test that calls several of
 * them clears it whenever it needs to see one result alone. The tests of the "95" record share a
 * fixture that supplies the order. Some writers also change the product itself, by sorting its
 * features or stripping its text, and the tests check that too.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/upgrade_action.h"
#include "model/item.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"
#include "report/report_writer.h"
#include "support/feature_codes.h"
#include "support/record_lines.h"

namespace zentrova {
namespace {

using testing::blanks;
using testing::featureCodes;
using testing::fields;
using testing::Lines;

// A product of type 1234, model 567, sequence number 1, with its own unit.
Product makeProduct(uint8_t category = kCategoryOther, int32_t quantity = 1) {
  Product product;
  product.setCode("1234-567");
  product.setSequenceNumber(1);
  product.setType("1234");
  product.setModel("567");
  product.setCategory(category);
  product.setSiuState(kSiuStateCpuSiu);
  product.quantity = quantity;
  product.orderableQuantity = quantity;
  // The unit's first argument equals the product's sequence number, which makes it the primary
  // unit. Tests dereference primaryUniqueItem() without a check, so they depend on this line.
  product.addUniqueItem(1, 1).setInstanceType("I");
  return product;
}

// Sets quantity and orderable quantity to the same value; zero or less keeps the feature out of
// the records. With partNumber set, the product's part-number width is widened to fit the code, so
// "PN1" gives 3 and "PN123456" gives 8. Without it, a longer code leaves the width alone and may
// be cut.
Item& addFeature(Product& product, const std::string& code, uint32_t sequence, int32_t orderable,
                 bool partNumber = false) {
  Item& feature = product.findOrAddFeature(code, sequence);
  feature.quantity = orderable;
  feature.orderableQuantity = orderable;
  if (partNumber) {
    feature.partNumberFlag = 1;
    product.widenPartNumberWidth(feature);
  }
  return feature;
}

// --- Kind record ---------------------------------------------------------------

TEST(KindRecord, RecordNumberFollowsCategoryAndSection) {
  // Each row gives the expected record number for sections 1 to 4, so section s is read at index s
  // - 1. Hardware and software repeat their section 1 number in section 4.
  struct Case {
    uint8_t category;
    const char* numbers[4];  // sections 1 to 4
  } cases[] = {
      {kCategoryOther, {"08", "25", "26", "08"}},
      {kCategorySoftware, {"47", "49", "48", "47"}},
      {kCategoryServices, {"38", "38", "38", "38"}},
      // A category that is none of the three writes as hardware.
      {0, {"08", "25", "26", "08"}},
  };
  for (const auto& c : cases) {
    // The plain numbers match the named constants used elsewhere: proposed is 1, installed 2,
    // proposed upgrade 3 and order transactions 4.
    for (int section = 1; section <= 4; ++section) {
      Product product = makeProduct(c.category);
      Lines lines;
      // The result is not a line count: it is 0 although one line is written. The later tests show
      // 1 when only a part-number record comes out, and 2 when both records do.
      EXPECT_EQ(ReportWriter::writeKindRecord(product, section, lines), 0);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].substr(0, 2), c.numbers[section - 1])
          << "category " << int(c.category) << " section " << section;
    }
  }
}

TEST(KindRecord, HardwareListsOrderableFeaturesSortedByCode) {
  Product product = makeProduct(kCategoryOther, 1);
  // Features are added out of code order, so the expected line proves that the writer sorts. CD34
  // has nothing orderable and is missing from the line, yet it stays in the product and takes part
  // in the sort.
  addFeature(product, "ZZ99", 2, 3);
  addFeature(product, "CD34", 3, 0);  // nothing to order
  addFeature(product, "AB12", 4, 2);
  Lines lines;
  EXPECT_EQ(ReportWriter::writeKindRecord(product, kSectionInstalled, lines), 0);
  EXPECT_EQ(
      lines,
      Lines{fields({"25", "1234 567", "    1", "AB12   ", "    2", "ZZ99   ", "    3", "\n"})});
  // The product keeps its features in code order.
  EXPECT_EQ(featureCodes(product), (std::vector<std::string>{"AB12", "CD34", "ZZ99"}));
}

TEST(KindRecord, SoftwareHeadHasNoBlankBetweenTypeAndModel) {
  // The two-digit quantity shows the right-justified five-column field, "   12". The type and
  // model take seven columns here, against eight with the blank in a hardware record.
  Product product = makeProduct(kCategorySoftware, 12);
  addFeature(product, "S001", 2, 1);
  Lines lines;
  ReportWriter::writeKindRecord(product, kSectionProposed, lines);
  EXPECT_EQ(lines, Lines{fields({"47", "1234567", "   12", "S001   ", "    1", "\n"})});
}

TEST(KindRecord, QuantitiesAreClampedToTheirFiveColumns) {
  // Both quantities need six digits, and writing them in full would shift every later column. The
  // product's 100000 and the feature's 123456 therefore both become 99999, while the negative
  // product quantity below becomes 0.
  Product product = makeProduct(kCategorySoftware, 100000);
  addFeature(product, "S001", 2, 123456);
  Lines lines;
  ReportWriter::writeKindRecord(product, kSectionProposed, lines);
  EXPECT_EQ(lines, Lines{fields({"47", "1234567", "99999", "S001   ", "99999", "\n"})});

  Product negative = makeProduct(kCategorySoftware, -3);
  lines.clear();
  ReportWriter::writeKindRecord(negative, kSectionProposed, lines);
  EXPECT_EQ(lines, Lines{fields({"47", "1234567", "    0", "\n"})});
}

// After the type and model come the action digit, the quantity, the category code and 19 blanks.
// Each feature then takes its code, its quantity and a closing "1". The rows vary section, action
// and service type together, so a failure message names the section and service type.
TEST(KindRecord, ServicesCarryActionDigitCategoryCodeAndAOnePerFeature) {
  struct Case {
    int section;
    std::string_view action;
    const char* serviceType;
    std::string expected;
  } cases[] = {
      {kSectionProposedUpgrade, kActionRemoved, "KQ",
       fields({"38", "1234567", "2", "    1", "1", blanks(19), "SV01   ", "    1", "1", "\n"})},
      // The service type is compared case-sensitively.
      {kSectionInstalled, kActionRemoved, "kq",
       fields({"38", "1234567", "2", "    1", " ", blanks(19), "SV01   ", "    1", "1", "\n"})},
      {kSectionInstalled, kActionUnchanged, "BYF",
       fields({"38", "1234567", "1", "    1", "5", blanks(19), "SV01   ", "    1", "1", "\n"})},
      // Outside sections 2 and 3 the action digit is always 1.
      {kSectionProposed, kActionRemoved, "HMT",
       fields({"38", "1234567", "1", "    1", "3", blanks(19), "SV01   ", "    1", "1", "\n"})},
      {kSectionOrderTransactions, kActionRemoved, "WOLX",
       fields({"38", "1234567", "1", "    1", "4", blanks(19), "SV01   ", "    1", "1", "\n"})},
  };
  for (const auto& c : cases) {
    Product product = makeProduct(kCategoryServices);
    // The action has to sit on the primary unit, because the action digit is read from there and
    // not from the product or a feature unit.
    product.primaryUniqueItem()->setUpgradeAction(c.action);
    product.serviceType = c.serviceType;
    addFeature(product, "SV01", 2, 1);
    Lines lines;
    ReportWriter::writeKindRecord(product, c.section, lines);
    EXPECT_EQ(lines, Lines{c.expected}) << c.section << " " << c.serviceType;
  }
}

TEST(KindRecord, ProductNeedingAPartNumberGivesOnlyItsPartNumberRecord) {
  Product product = makeProduct(kCategoryOther, 2);
  product.partNumberFlag = 1;
  // The width comes from the product's own code here, since no feature asks for a part number.
  // AB12 is therefore padded to eight columns, and CD34 is dropped because its orderable quantity
  // is 0.
  product.widenPartNumberWidth(product);  // "1234-567": width 8
  addFeature(product, "AB12", 2, 3);
  addFeature(product, "CD34", 3, 0);
  Lines lines;
  EXPECT_EQ(ReportWriter::writeKindRecord(product, kSectionProposed, lines), 1);
  // Columns 5-11 stay blank; the product's own code comes first.
  EXPECT_EQ(lines, Lines{fields({"78", "1", "1", blanks(7), "    2", "  8", "1234-567", "    2",
                                 "AB12    ", "    3", "\n"})});
}

TEST(KindRecord, FeatureNeedingAPartNumberIsLeftOutAndListedInAPartNumberRecord) {
  Product product = makeProduct(kCategorySoftware, 1);
  // The feature flagged for a part number is added first, yet the "78" record lists AB12 before
  // it: both records are written from features already in code order. Only AB12 remains in the
  // "49" record, while the "78" record repeats it beside PN123456.
  addFeature(product, "PN123456", 2, 1, /*partNumber=*/true);
  addFeature(product, "AB12", 3, 2);
  Lines lines;
  EXPECT_EQ(ReportWriter::writeKindRecord(product, kSectionInstalled, lines), 2);
  EXPECT_EQ(lines, (Lines{
                       fields({"49", "1234567", "    1", "AB12   ", "    2", "\n"}),
                       // Both features, in code order, in columns of the part-number width.
                       fields({"78", "2", "1", "1234567", "    1", "  8", "AB12    ", "    2",
                               "PN123456", "    1", "\n"}),
                   }));
}

TEST(PartNumberRecord, CodesLongerThanTheWidthAreCutAndQuantitiesClamped) {
  Product product = makeProduct(kCategoryOther, 1);
  // Only this feature widens the width, so all codes are fitted to three columns and AB12 becomes
  // "AB1". Called directly, the part-number writer keeps the order in which features were added:
  // PN1 stays ahead of AB1, whereas writeKindRecord would list them by code.
  addFeature(product, "PN1", 2, 123456, /*partNumber=*/true);  // width 3
  addFeature(product, "LONGCODE", 3, -4);                      // not orderable
  addFeature(product, "AB12", 4, 1);
  Lines lines;
  ReportWriter::writePartNumberRecord(product, lines);
  EXPECT_EQ(lines, Lines{fields({"78", "1", "1", "1234567", "    1", "  3", "PN1", "99999", "AB1",
                                 "    1", "\n"})});
}

// --- "95" product record ---------------------------------------------------------

class ProductRecordTest : public ::testing::Test {
 protected:
  // "DE" stands for any GU code other than "US": serial numbers are left-justified with blanks and
  // order numbers right-justified with zeros. The date supplies the "20250301" expected in the
  // record.
  ProductRecordTest() {
    order_.setGuCode("DE");
    order_.orderDate = CalendarDate{2025, 3, 1};
  }

  // Returns the single "95" line for a product. A non-fatal EXPECT is needed because ASSERT macros
  // only work in functions returning void, and the empty check keeps lines[0] from being read when
  // nothing was written.
  std::string record(const Product& product, int section, const Product* first = nullptr) {
    Lines lines;
    ReportWriter::writeProductRecord(product, section, order_, lines, first);
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? std::string() : lines[0];
  }

  // Tests change this order freely, since GoogleTest builds a new fixture object for each test.
  OrderInformation order_;
};

TEST_F(ProductRecordTest, InstalledProductLine) {
  Product product = makeProduct();
  product.setSerialNumber("123");
  product.orderNumber = "45";
  product.originalOrderNumber = "ORIG1";
  product.frameNumber = "F";
  product.priceFlag = 'Y';
  product.systemType = "SYS";
  product.systemNumber = "12345";
  product.setCustomerNumber("CUST");
  product.install = "20240101";
  product.productStatus = "AB";
  product.sourceFlag = "Z";
  product.setMtmSequenceNumber("7");
  product.parentSequenceNumber = "3";  // names no proposed product
  product.setDescription("Server line");
  // The fields before the description add up to 142 columns. Counting from 0, as the substr calls
  // in the later tests do, the serial number starts at 19, the order number at 28, the system
  // character is at 49, the customer number starts at 75 and the parent's type and model at 129.
  // The status "AB" is cut to its first character.
  const std::string expected = fields(
      {"95",       "1234567",  blanks(8),  "F ",       "123      ",    "000000045", "ORIG1    ",
       "  ",       "Y",        "S",        "SYS ",     "12345  ",      "1",         blanks(13),
       "CUST   ",  "20250301", "20240101", "A",        blanks(3),      blanks(3),   "Z",
       blanks(17), "  7",      "  3",      blanks(13), "Server line\n"});
  EXPECT_EQ(record(product, kSectionInstalled), expected);
}

TEST_F(ProductRecordTest, SerialAndOrderNumbersAreJustifiedByGuCode) {
  Product product = makeProduct();
  product.setSerialNumber("123");
  product.orderNumber = "45";
  // Switching to "US" swaps both rules at once: the serial "123" gets leading zeros, and the order
  // number "45" moves to the left with trailing blanks.
  order_.setGuCode("US");
  std::string line = record(product, kSectionInstalled);
  EXPECT_EQ(line.substr(19, 9), "000000123");
  EXPECT_EQ(line.substr(28, 9), "45       ");
  order_.setGuCode("us");  // only "US" exactly
  line = record(product, kSectionInstalled);
  EXPECT_EQ(line.substr(19, 9), "123      ");
  EXPECT_EQ(line.substr(28, 9), "000000045");
}

TEST_F(ProductRecordTest, SectionOneNamesTheFirstProductWritten) {
  struct Case {
    uint8_t siuState;
    const char* columns50To62;
  } cases[] = {
      {kSiuStateCpuSiu, "T9999NEW CPU1"},
      {kSiuStateSiu, "T9999NEW SIU1"},
      {kSiuStateOther, "T9999NON-SIU1"},
  };
  for (const auto& c : cases) {
    Product first = makeProduct();
    first.setType("9999");
    first.setSiuState(c.siuState);
    Product product = makeProduct();
    product.systemNumberFlag = "X";  // not read in section 1
    // Offset 49 is column 50 counted from one. The 13 characters are "T", the first product's
    // four-column type, a seven-column text chosen by its SIU state, and the "1" that also ends
    // this stretch in other sections.
    EXPECT_EQ(record(product, kSectionProposed, &first).substr(49, 13), c.columns50To62);
  }
  // Without a first product only the "T" is known.
  EXPECT_EQ(record(makeProduct(), kSectionProposed).substr(49, 13), "T" + blanks(11) + "1");
}

// The first character of the system number flag is used when there is one. Otherwise "NEW"
// anywhere in the system number or serial gives "T", and a system type or number gives "S". The
// row with both TYP and NEW shows that "T" wins over "S", and the lowercase "new" shows that case
// matters.
TEST_F(ProductRecordTest, SystemCharacterOutsideSectionOne) {
  struct Case {
    const char* flag;
    const char* systemType;
    const char* systemNumber;
    const char* serial;
    char expected;
  } cases[] = {
      {"X1", "", "", "", 'X'},     {"", "", "NEW12", "", 'T'}, {"", "", "", "ANEWB", 'T'},
      {"", "", "", "new", ' '},    {"", "TYP", "", "", 'S'},   {"", "", "77", "", 'S'},
      {"", "TYP", "NEW", "", 'T'}, {"", "", "", "", ' '},
  };
  for (const auto& c : cases) {
    Product product = makeProduct();
    product.systemNumberFlag = c.flag;
    product.systemType = c.systemType;
    product.systemNumber = c.systemNumber;
    product.setSerialNumber(c.serial);
    for (int section : {kSectionInstalled, kSectionProposedUpgrade, kSectionOrderTransactions}) {
      EXPECT_EQ(record(product, section)[49], c.expected)
          << c.flag << "/" << c.systemType << "/" << c.systemNumber << "/" << c.serial;
    }
  }
}

TEST_F(ProductRecordTest, InterfaceThreeWritesFrameAndPlacementRow) {
  order_.interface3 = 1;
  Product product = makeProduct();
  std::string line = record(product, kSectionInstalled);
  EXPECT_EQ(line.substr(17, 2), "0 ");  // no frame number
  EXPECT_EQ(line.substr(46, 2), "0 ");  // primary unit without placement
  product.frameNumber = "12";
  // The placement is optional and has to be created before its text can be set. Its Y position
  // "305" is then cut to the two columns at offset 46, giving "30".
  product.primaryUniqueItem()->placement.emplace();
  product.primaryUniqueItem()->placement->setText(Placement::kYPosition, "305");
  line = record(product, kSectionInstalled);
  EXPECT_EQ(line.substr(17, 2), "12");
  EXPECT_EQ(line.substr(46, 2), "30");
  order_.interface3 = 0;
  EXPECT_EQ(record(product, kSectionInstalled).substr(46, 2), "  ");
}

TEST_F(ProductRecordTest, SoftwareCarriesTheDesignatedCpu) {
  Product product = makeProduct(kCategorySoftware);
  product.designatedCpuType = "9406";
  product.designatedCpuSerial = "10ABCDE";
  // Four columns of type and seven of serial leave two blanks in the 13-column field. The same
  // product recategorised as hardware writes blanks, so the category decides and not whether the
  // values are filled.
  EXPECT_EQ(record(product, kSectionInstalled).substr(62, 13), "940610ABCDE  ");
  product.setCategory(kCategoryOther);
  EXPECT_EQ(record(product, kSectionInstalled).substr(62, 13), blanks(13));
}

TEST_F(ProductRecordTest, SequenceTextMarksAProductWithTexts) {
  Product product = makeProduct();
  // Sequence texts are in base 36 with three digits: 46 is 1 * 36 + 10, hence "01a".
  product.setSequenceNumber(46);  // "01a"
  EXPECT_EQ(record(product, kSectionInstalled).substr(102, 3), blanks(3));
  SparseText Product::*const texts[] = {&Product::comments, &Product::featureComments,
                                        &Product::publications};
  for (SparseText Product::*text : texts) {
    // Working on a copy keeps the texts apart, so each of the three has to trigger the sequence
    // text by itself.
    Product marked = product;
    marked.*text = " ";  // any text at all
    EXPECT_EQ(record(marked, kSectionInstalled).substr(102, 3), "01a");
  }
}

TEST_F(ProductRecordTest, ParentOfTheProposedListIsNamed) {
  Product parent = makeProduct();
  parent.setType("8888");
  parent.setModel("AB");
  // The parent is found by its MTM sequence number, not by its product sequence number. "3"
  // matches and yields type and model at offset 129, while "4" matches nothing and leaves all 13
  // columns blank.
  parent.setMtmSequenceNumber("3");
  order_.proposedProducts().addProduct(parent);
  Product product = makeProduct();
  product.parentSequenceNumber = "3";
  product.setDescription("D");
  EXPECT_EQ(record(product, kSectionProposedUpgrade).substr(129), "8888AB " + blanks(6) + "D\n");
  product.parentSequenceNumber = "4";
  EXPECT_EQ(record(product, kSectionProposedUpgrade).substr(129), blanks(13) + "D\n");
}

TEST_F(ProductRecordTest, OverlongFieldsAreCutToTheirColumns) {
  Product product = makeProduct();
  product.setSerialNumber("1234567890AB");
  product.orderNumber = "ORDER-NUMBER";
  product.setCustomerNumber("CUSTOMER-NUMBER");
  product.setMtmSequenceNumber("12345");
  const std::string line = record(product, kSectionInstalled);
  EXPECT_EQ(line.size(), 143u);  // 142 columns, no description, "\n"
  EXPECT_EQ(line.substr(19, 9), "123456789");
  EXPECT_EQ(line.substr(28, 9), "ORDER-NUM");
  EXPECT_EQ(line.substr(75, 7), "CUSTOME");
  // The date still starts at offset 82, which shows that the overlong customer number before it
  // did not push later fields to the right.
  EXPECT_EQ(line.substr(82, 8), "20250301");
  EXPECT_EQ(line.substr(123, 3), "123");
}

// --- "07" group record and the tagged product lines -------------------------------

TEST(GroupRecord, Layout) {
  Product product = makeProduct();
  // In base 36, 37 is 1 * 36 + 1, hence "011". The description field is 40 columns wide: 11
  // characters of text and 29 blanks.
  product.setSequenceNumber(37);  // "011"
  product.setSerialNumber("10-12345");
  Lines lines;
  ReportWriter::writeGroupRecord(product, 'G', lines, "Main system");
  EXPECT_EQ(lines, Lines{fields({"07", "011", "Main system", blanks(29), blanks(8), "1234567",
                                 "10-12345 ", "G", blanks(15), "\n"})});
}

TEST(GroupRecord, PartNumberProductLeavesTypeModelBlankAndLongTextIsCut) {
  Product product = makeProduct();
  // The flag alone blanks the seven type and model columns; both values are still set on the
  // product. The 50-character text is cut to 40.
  product.partNumberFlag = 1;
  Lines lines;
  ReportWriter::writeGroupRecord(product, 'N', lines, std::string(50, 'd'));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], fields({"07", "001", std::string(40, 'd'), blanks(8), blanks(7), blanks(9),
                              "N", blanks(15), "\n"}));
}

TEST(XmlLine, WritesTheStrippedCcn) {
  Product product = makeProduct();
  // Blanks around the CCN are removed in the product as well as in the line. The stamp is "06", a
  // four-digit length, the three-digit sequence text and a three-letter tag. The length counts
  // everything except the newline: 12 for the stamp plus 9 for "CCN^CCN-1" gives 0021.
  product.ccn = "  CCN-1 ";
  Lines lines;
  EXPECT_EQ(ReportWriter::writeXmlLine(product, lines), 1);
  EXPECT_EQ(lines, Lines{"060021001XMLCCN^CCN-1\n"});
  EXPECT_EQ(product.ccn, "CCN-1");

  Product blank = makeProduct();
  blank.ccn = "   ";
  lines.clear();
  EXPECT_EQ(ReportWriter::writeXmlLine(blank, lines), 0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(blank.ccn, "");
}

TEST(StampedLines, BedOutAndTkp) {
  Product product = makeProduct();
  product.setSiuId("S1");
  product.uniqueCompareId = "UC";
  // This value is above the signed 32-bit maximum of 2147483647, so it would come out negative if
  // it were formatted as a signed number.
  product.engineInstance = 4000000000u;
  product.orderAttributesInstance = 7;
  Lines lines;
  ReportWriter::writeBedLine(product, lines);
  EXPECT_EQ(lines, Lines{"060030001BEDS1^UC^4000000000^7\n"});

  lines.clear();
  EXPECT_EQ(ReportWriter::writeOutLines(product, lines), 0);
  EXPECT_EQ(ReportWriter::writeTkpLine(product, lines), 0);
  EXPECT_TRUE(lines.empty());

  // An empty entry still produces a line, just the stamp with length 0012, and counts towards the
  // returned 3.
  product.reportOutputData = {"a=1", "", "bb=22"};
  product.tolkplusSeqNumber = "T9";
  EXPECT_EQ(ReportWriter::writeOutLines(product, lines), 3);
  EXPECT_EQ(ReportWriter::writeTkpLine(product, lines), 1);
  EXPECT_EQ(lines, (Lines{"060015001OUTa=1\n", "060012001OUT\n", "060017001OUTbb=22\n",
                          "060014001TKPT9\n"}));
}

TEST(StampedLines, OverlongOutLineIsStamped9999) {
  Product product = makeProduct();
  // The true length would be 10012, which does not fit four digits. The stamped length stops at
  // 9999, but the text is written whole, so a reader cannot rely on that stamp to find the end of
  // the line.
  product.reportOutputData = {std::string(10000, 'x')};
  Lines lines;
  ReportWriter::writeOutLines(product, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 12), "069999001OUT");
  EXPECT_EQ(lines[0].size(), 12u + 10000u + 1u);
}

// --- Small helpers ------------------------------------------------------------------

TEST(CategoryCode, FiveServiceTypes) {
  // The match is exact: lowercase letters, a blank on either side or a mere prefix such as "K" all
  // give a blank code.
  struct Case {
    const char* type;
    char code;
  } cases[] = {{"KQ", '1'}, {"VRD", '2'}, {"HMT", '3'}, {"WOLX", '4'}, {"BYF", '5'},
               {"kq", ' '}, {"KQ ", ' '}, {" KQ", ' '}, {"", ' '},     {"K", ' '}};
  for (const auto& c : cases) {
    Product product;
    product.serviceType = c.type;
    EXPECT_EQ(ReportWriter::categoryCode(product), c.code) << c.type;
  }
}

TEST(ServiceActionDigit, RemovedPrimaryUnitGivesTwo) {
  Product product = makeProduct(kCategoryServices);
  EXPECT_EQ(ReportWriter::serviceActionDigit(product), '1');
  product.primaryUniqueItem()->setUpgradeAction(kActionRemoved);
  EXPECT_EQ(ReportWriter::serviceActionDigit(product), '2');
  // A feature unit's action does not count.
  Product other = makeProduct(kCategoryServices);
  // The first argument 2 differs from the product's sequence number 1, so this unit is not the
  // primary one.
  other.addUniqueItem(2, 1).setUpgradeAction(kActionRemoved);
  EXPECT_EQ(ReportWriter::serviceActionDigit(other), '1');
  EXPECT_EQ(ReportWriter::serviceActionDigit(Product()), '1');  // no unit at all
}

// The result is 1 only when the first code sorts strictly after the second, and 0 for both equal
// and smaller, so it is not a three-way comparison. "\xe9" is 233 as an unsigned byte and sorts
// after "z" at 122; as a signed char it would be negative and sort before it.
TEST(CompareItemCodes, ComparesBytesAsUnsigned) {
  struct Case {
    const char* a;
    const char* b;
    int result;
  } cases[] = {{"B", "A", 1},  {"A", "B", 0},    {"A", "A", 0}, {"AB", "A", 1},
               {"A", "AB", 0}, {"\xe9", "z", 1}, {"a", "Z", 1}, {"0001", "0001 ", 0}};
  for (const auto& c : cases) {
    Item a;
    a.setCode(c.a);
    Item b;
    b.setCode(c.b);
    EXPECT_EQ(ReportWriter::compareItemCodes(a, b), c.result) << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace zentrova
