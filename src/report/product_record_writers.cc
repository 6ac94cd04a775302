// The records that describe one product of a report group: the "07" group
// record, the kind record, the "78" part-number record, the "95" product
// record, the "06" XML line and the "060000001" BED, OUT and TKP lines.
//
// Every record is built in a ReportRecord, whose field setters cut texts to
// their columns and clamp numbers to their widths, so no value spills into
// the next field; each line ends with "\n".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/upgrade_action.h"
#include "model/item.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "report/report_record.h"
#include "report/report_writer.h"
#include "report/tagged_record.h"

namespace zentrova {
namespace {

constexpr std::size_t kGroupRecordLength = 85;
// The description is appended behind these 142 columns, so it begins at column 143 whichever of
// the fixed fields were filled.
constexpr std::size_t kProductRecordLength = 142;

// Quantities are written as unsigned numbers; a negative one prints as 0
// (the record's number fields clamp values above their width).
uint64_t quantityValue(int32_t quantity) {
  // The test comes before the cast because -1 turned into a uint64_t would be a huge number, which
  // the field would clamp to its highest value instead of showing 0.
  return quantity < 0 ? 0 : static_cast<uint64_t>(quantity);
}

// Machine type left-justified to 4 and model left-justified to 3.
std::string typeModel(const Product& product) {
  return leftJustify(product.type, 4) + leftJustify(product.model, 3);
}

bool isSoftware(const Product& product) {
  return product.category() == kCategorySoftware;
}

void appendLine(const ReportRecord& record, std::vector<std::string>& lines) {
  lines.push_back(record.text() + "\n");
}

// The text of the SIU state of the section-1 "95" record.
std::string_view siuStateName(uint8_t state) {
  switch (state) {
    case kSiuStateCpuSiu:
      return "NEW CPU";
    case kSiuStateSiu:
      return "NEW SIU";
    default:
      return "NON-SIU";
  }
}

char siuStateDigit(uint8_t state) {
  switch (state) {
    case kSiuStateCpuSiu:
      return '1';
    case kSiuStateSiu:
      return '2';
    default:
      return '0';
  }
}

// Column 50 of the "95" record outside section 1: the system number flag's
// first character, else "T" for a new system or serial, else "S" when a
// system is named, else a blank.
char systemCharacter(const Product& product) {
  // The order of the tests decides. The flag wins over everything, and "NEW" is looked for before
  // the test for a named system because a system number such as "NEW01" is not empty either and
  // would otherwise give "S".
  if (!product.systemNumberFlag.empty())
    return product.systemNumberFlag.str().front();
  if (product.systemNumber.str().find("NEW") != std::string::npos ||
      product.serialNumber().find("NEW") != std::string::npos)
    return 'T';
  if (!product.systemType.empty() || !product.systemNumber.empty())
    return 'S';
  return ' ';
}

// Record number of the kind record by category and section.
std::string_view kindRecordNumber(uint8_t category, int section) {
  // Services are settled before the section is looked at, so they get "38" in every section; the
  // default case below takes each section other than the two named.
  if (category == kCategoryServices)
    return "38";
  const bool software = category == kCategorySoftware;
  switch (section) {
    case kSectionInstalled:
      return software ? "49" : "25";
    case kSectionProposedUpgrade:
      return software ? "48" : "26";
    default:
      return software ? "47" : "08";
  }
}

// Appends a "060000001" line: its length (without the "\n") is stamped over
// columns 3-6.
void appendStampedLine(std::string_view tag, std::string_view data,
                       std::vector<std::string>& lines) {
  // Columns 3-6 start as "0000" and are overwritten by the stamp, so the stamp has to follow the
  // last append and precede the "\n". Tag "OUT" with data "ABCD" gives 9 + 3 + 4 = 16 as the
  // length.
  std::string line = "060000001";
  line += tag;
  line += data;
  setRecordLength(line);
  line += '\n';
  lines.push_back(std::move(line));
}

}  // namespace

// Fills fixed columns by position, then appends the description. Columns that no branch sets keep
// the blank the record was created with, so a skipped field never shifts the ones after it.
void ReportWriter::writeProductRecord(const Product& product, int section,
                                      const OrderInformation& order,
                                      std::vector<std::string>& lines,
                                      const Product* firstProductWritten) {
  const bool us = order.guCode == "US";
  const bool software = isSoftware(product);
  ReportRecord record(' ', kProductRecordLength);
  record.setText(1, "95");
  record.setText(3, typeModel(product));
  if (order.interface3 != 0 && product.frameNumber.empty())
    record.setLeft(18, 2, "0");
  else
    record.setLeft(18, 2, product.frameNumber);
  // The two numbers swap their justification by country. Serial "12345" becomes "000012345" for
  // "US" and "12345" followed by four blanks elsewhere, while the order number is zero-filled only
  // outside "US".
  if (us) {
    record.setRight(20, 9, product.serialNumber(), '0');
    record.setLeft(29, 9, product.orderNumber);
  } else {
    record.setLeft(20, 9, product.serialNumber());
    record.setRight(29, 9, product.orderNumber, '0');
  }
  record.setLeft(38, 9, product.originalOrderNumber);
  if (order.interface3 != 0) {
    // The product's own unit is the one carrying the product's sequence number; units of its
    // features carry the feature's. Without such a unit, or without a placement on it, the field
    // reads "0", and without interface3 it stays blank.
    const UniqueItem* unit = product.uniqueItems.findBySequence(product.sequenceNumber());
    if (unit != nullptr && unit->placement)
      record.setLeft(47, 2, unit->placement->yPosition());
    else
      record.setLeft(47, 2, "0");
  }
  record.setCharacter(49, product.priceFlag);
  if (section == kSectionProposed) {
    // A new system: named after the first product of the group side.
    record.setCharacter(50, 'T');
    // With no first product, columns 51-61 stay blank.
    if (firstProductWritten != nullptr) {
      record.setLeft(51, 4, firstProductWritten->type);
      record.setLeft(55, 7, siuStateName(firstProductWritten->siuState()));
    }
  } else {
    record.setCharacter(50, systemCharacter(product));
    record.setLeft(51, 4, product.systemType);
    record.setLeft(55, 7, product.systemNumber);
  }
  // This digit describes the product itself, whereas the state name in columns 55-61 of a proposed
  // record belongs to the first product.
  record.setCharacter(62, siuStateDigit(product.siuState()));
  if (software) {
    record.setLeft(63, 4, product.designatedCpuType);
    record.setLeft(67, 9, product.designatedCpuSerial);
  }
  record.setLeft(76, 7, product.customerNumber);
  record.setLeft(83, 8, order.orderDate.text());
  record.setLeft(91, 8, product.install);
  record.setLeft(99, 1, product.productStatus);
  // The sequence code appears only when the product has one of these texts; writeProductRecords
  // puts the same code on the "05" lines it writes for them.
  if (!product.featureComments.empty() || !product.publications.empty() ||
      !product.comments.empty())
    record.setLeft(103, 3, product.sequenceCode());
  record.setRight(106, 1, product.sourceFlag);
  record.setRight(124, 3, product.mtmSequenceNumber());
  record.setRight(127, 3, product.parentSequenceNumber);
  // The parent is looked up among the proposed products only. When it is not found, columns
  // 127-129 still hold its sequence number and its type and model stay blank.
  if (!product.parentSequenceNumber.empty()) {
    if (const Product* parent = order.findProposedBySequence(product.parentSequenceNumber))
      record.setText(130, typeModel(*parent));
  }
  record.append(product.description);
  appendLine(record, lines);
}

// Returns 1 when the product itself needs a part number and only the "78" record is written, 2
// when an orderable feature does and "78" follows the kind record, else 0. writeProductRecords
// relies on this: 1 suppresses the "95" record, and any value but 0 brings the "97" lines.
int ReportWriter::writeKindRecord(Product& product, int section, std::vector<std::string>& lines) {
  // This return comes before the sort below, so here the features keep the order they had.
  if (product.partNumberFlag != 0) {
    writePartNumberRecord(product, lines);
    return 1;
  }
  const uint8_t category = product.category();
  const bool services = category == kCategoryServices;
  ReportRecord record(kindRecordNumber(category, section));
  if (category == kCategorySoftware) {
    record.append(typeModel(product));
    record.append(numberField(quantityValue(product.quantity), 5));
  } else if (services) {
    // The action digit varies only in these two sections; elsewhere a service is written with "1".
    const bool installedSide = section == kSectionInstalled || section == kSectionProposedUpgrade;
    record.append(typeModel(product));
    record.append(std::string(1, installedSide ? serviceActionDigit(product) : '1'));
    record.append(numberField(quantityValue(product.quantity), 5));
    record.append(std::string(1, categoryCode(product)));
    record.append(std::string(19, ' '));
  } else {
    // Hardware, and any category that is neither software nor services.
    record.append(leftJustify(product.type, 4) + " " + leftJustify(product.model, 3));
    record.append(numberField(quantityValue(product.quantity), 5));
  }

  // The arguments are swapped on purpose: a goes first when b's code is the greater, which gives
  // ascending codes and false for equal ones, as a sort predicate must. The product's own list is
  // reordered, not a copy.
  product.commonItems.sort(
      [](const Item& a, const Item& b) { return compareItemCodes(b, a) == 1; });
  int result = 0;
  for (const Item& feature : product.commonItems) {
    // This test precedes the part-number test, so a feature with nothing to order cannot raise the
    // result to 2.
    if (feature.orderableQuantity <= 0)
      continue;
    if (feature.partNumberFlag != 0) {
      result = 2;
      continue;
    }
    // An entry takes 7 + 5 = 12 columns, or 13 for services with their trailing "1".
    record.append(leftJustify(feature.code(), 7));
    record.append(numberField(quantityValue(feature.orderableQuantity), 5));
    if (services)
      record.append("1");
  }
  appendLine(record, lines);
  if (result == 2)
    writePartNumberRecord(product, lines);
  return result;
}

// The head takes 2 + 1 + 1 + 7 + 5 + 3 = 19 columns and states the code width, from which the
// entries can be cut apart. With width 12 an entry takes 17 columns, so the first fills 20-36 and
// the next starts at 37.
void ReportWriter::writePartNumberRecord(const Product& product, std::vector<std::string>& lines) {
  const std::size_t width = product.partNumberWidth;
  const bool own = product.partNumberFlag != 0;
  ReportRecord record("78");
  record.append(isSoftware(product) ? "2" : "1");
  record.append("1");
  // A product with its own part number leaves these seven columns blank and is listed as the first
  // entry instead.
  record.append(own ? std::string(7, ' ') : typeModel(product));
  record.append(numberField(quantityValue(product.orderableQuantity), 5));
  record.append(numberField(width, 3));
  if (own) {
    record.append(leftJustify(product.code(), width));
    record.append(numberField(quantityValue(product.orderableQuantity), 5));
  }
  // Unlike the kind record, this takes each orderable feature whether or not it needs a part
  // number.
  for (const Item& feature : product.commonItems) {
    if (feature.orderableQuantity <= 0)
      continue;
    record.append(leftJustify(feature.code(), width));
    record.append(numberField(quantityValue(feature.orderableQuantity), 5));
  }
  appendLine(record, lines);
}

void ReportWriter::writeGroupRecord(const Product& product, char flag,
                                    std::vector<std::string>& lines, std::string_view text) {
  ReportRecord record(' ', kGroupRecordLength);
  record.setText(1, "07");
  record.setRight(3, 3, product.sequenceCode());
  record.setLeft(6, 40, text);
  // Columns 54-60 stay blank for a product identified by a part number.
  if (product.partNumberFlag == 0)
    record.setText(54, typeModel(product));
  record.setLeft(61, 9, product.serialNumber());
  record.setCharacter(70, flag);
  appendLine(record, lines);
}

int ReportWriter::writeXmlLine(Product& product, std::vector<std::string>& lines) {
  // The stripped value is stored back into the product, so later readers see it too; a text of
  // blanks becomes empty and gives no line.
  product.ccn = strip(product.ccn);
  if (product.ccn.empty())
    return 0;
  appendLine(TaggedRecord("XML", "CCN^" + product.ccn), lines);
  return 1;
}

void ReportWriter::writeBedLine(const Product& product, std::vector<std::string>& lines) {
  // The three "^" are written even around empty values, so each value keeps its place.
  const std::string data = strip(product.siuId()) + "^" + product.uniqueCompareId + "^" +
                           instanceText(product.engineInstance) + "^" +
                           instanceText(product.orderAttributesInstance);
  appendStampedLine("BED", data, lines);
}

int ReportWriter::writeOutLines(const Product& product, std::vector<std::string>& lines) {
  for (const std::string& text : product.reportOutputData)
    appendStampedLine("OUT", text, lines);
  return static_cast<int>(product.reportOutputData.size());
}

int ReportWriter::writeTkpLine(const Product& product, std::vector<std::string>& lines) {
  if (product.tolkplusSeqNumber.empty())
    return 0;
  appendStampedLine("TKP", product.tolkplusSeqNumber, lines);
  return 1;
}

// An unlisted service type gives a blank rather than nothing, which keeps the columns behind it in
// place.
char ReportWriter::categoryCode(const Product& product) {
  const std::string& type = product.serviceType;
  if (type == "KQ")
    return '1';
  if (type == "VRD")
    return '2';
  if (type == "HMT")
    return '3';
  if (type == "WOLX")
    return '4';
  if (type == "BYF")
    return '5';
  return ' ';
}

char ReportWriter::serviceActionDigit(const Product& product) {
  return product.action() == kActionRemoved ? '2' : '1';
}

// This is a greater-than test, not a three-way comparison: a smaller code and an equal one both
// return 0.
int ReportWriter::compareItemCodes(const Item& a, const Item& b) {
  // std::string compares its characters as unsigned bytes.
  return a.code() > b.code() ? 1 : 0;
}

}  // namespace zentrova
