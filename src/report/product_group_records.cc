// Every record of one product of a report group, in the order the report
// reads them: the kind record, the "05" text blocks, the "95" product record,
// the product's tagged lines and model data, one "96" line per orderable
// feature (or "97" lines for the lines that need a part number), and, when
// the order asks for placement or identification, the unit records.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/named_text_list.h"
#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/item.h"
#include "model/item_list.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/unique_item.h"
#include "report/model_data_table.h"
#include "report/report_record.h"
#include "report/report_writer.h"
#include "report/tagged_record.h"
#include "report/text_record.h"
#include "report/text_wrap.h"
#include "report/unit_records.h"

namespace zentrova {
namespace {

constexpr std::size_t kFeatureLineHead = 50;

void appendLine(const ReportRecord& record, std::vector<std::string>& lines) {
  lines.push_back(record.text() + "\n");
}

// The "05" lines of a text block: the text stripped of blanks at both ends
// and cut into pieces of at most 60 characters at blanks; nothing for an
// empty text. Each line carries the sequence text of the line whose text it
// is.
void writeTextBlock(std::string_view text, const std::string& sequence, char kind,
                    std::vector<std::string>& lines) {
  const std::string stripped = strip(text);
  if (stripped.empty())
    return;
  NamedTextList pieces;
  wrapText(pieces, stripped, kTextLineWidth, ' ');
  for (const std::string& piece : pieces.lines)
    writeTextLine(piece, sequence, kind, lines);
}

// "96" line of an orderable feature that needs no part number.
void writeFeatureLine(const Item& feature, std::vector<std::string>& lines) {
  ReportRecord record(' ', kFeatureLineHead);
  record.setText(1, "96");
  record.setLeft(3, 7, feature.code());
  if (!feature.comments.empty())
    record.setLeft(10, 3, feature.sequenceCode());
  record.setCharacter(29, feature.priceFlag);
  record.setCharacter(30, feature.pricingFlag);
  record.append(feature.description);
  appendLine(record, lines);
}

// "97" line of a line (the product or a feature) that needs a part number;
// its code is written in a column as wide as the product's longest
// part-number code.
void writePartNumberLine(const Item& item, std::size_t width, bool textMark,
                         std::vector<std::string>& lines) {
  ReportRecord record(' ', 23);
  record.setText(1, "97");
  if (textMark)
    record.setLeft(3, 3, item.sequenceCode());
  record.setCharacter(6, item.priceFlag);
  record.setCharacter(7, item.pricingFlag);
  record.setNumber(21, 3, width);
  record.append(leftJustify(item.code(), width));
  record.append(item.description);
  appendLine(record, lines);
}

// "06" XRK line of a rack and of a product with a height; the text ends with
// its own "\n", which the record's length counts.
void writeRackLine(const Product& product, std::vector<std::string>& lines) {
  std::string text;
  if (product.isRack != 0) {
    text += "RackName=";
    text += product.descriptionText.empty() ? "none" : product.descriptionText;
    text += "^";
  }
  if (!product.heightInEiaUnits.empty())
    text += "CompressHeight=" + product.heightInEiaUnits + "^";
  if (text.empty())
    return;
  text += "\n";
  lines.push_back(TaggedRecord("XRK", text).text());
}

// "06" PKG line of a product of a package; the text ends with its own "\n".
void writePackageLine(const Product& product, std::vector<std::string>& lines) {
  if (product.packetNumber.empty())
    return;
  std::string text = "Package=" + product.packetNumber + "^";
  if (product.generateRejoinFeatures != 0)
    text += "Rejoin=1^";
  text += "\n";
  lines.push_back(TaggedRecord("PKG", text).text());
}

// "06" EMA line of the maintenance values, when a maintenance level is
// requested; the "\n" follows the record.
void writeMaintenanceLine(const Product& product, std::vector<std::string>& lines) {
  if (strip(product.requestedMaintenanceLevel).empty())
    return;
  const std::string text =
      "product=" + product.type + "-" + product.model + ";" + product.descriptionText + ";" +
      product.extendedServicePriceFeature + ";" + product.maintenanceHierarchy + ";" +
      product.standardMaintenanceLevel + ";" + product.standardWarrantyDuration + ";" +
      product.requestedWarrantyDuration + ";" + product.requestedMaintenanceLevel + ";" +
      product.requestedWarrantyLevel + ";" + "^";
  appendLine(TaggedRecord("EMA", text), lines);
}

// "06" CCR line of a feature with a usage rate type; the text ends with its
// own "\n".
void writeUsageRateLine(const Item& feature, std::vector<std::string>& lines) {
  if (feature.usageRateType.empty())
    return;
  lines.push_back(TaggedRecord("CCR", "term=" + feature.usageRateType + "^\n").text());
}

// The "54" record of a unit, then its "55" and "56" records, when the line
// asks for identification or the unit is placed or connected. `feature` is
// null for the product's own unit.
void writeUnitRecords(const Product& product, const Item* feature, const UniqueItem& unit,
                      std::vector<std::string>& lines) {
  const Item& item = feature != nullptr ? *feature : product;
  if (item.identificationRequired == 0 && !unit.placement && !unit.connections)
    return;
  lines.push_back(unitIdentificationRecord(product, feature, unit) + "\n");
  if (unit.placement)
    lines.push_back(unitPlacementRecord(unit) + "\n");
  if (unit.connections)
    lines.push_back(unitConnectionRecord(unit) + "\n");
}

// The debugging aid of one product, to the log file.
void logProduct(const Product& product, std::ostream& out) {
  out << "\nProduct seq #" << product.sequenceCode() << ", MTM: " << product.code() << "\n seq #'"
      << product.mtmSequenceNumber() << "' parent seq # : '" << product.parentSequenceNumber
      << "\n service type : '" << product.serviceType << "' parent seq # : '"
      << product.parentSequenceNumber << ", SIU: " << product.siuId()
      << " SortOrder: " << product.mtmSortOrder << "\n";
  printCommonItems(product.commonItems, out);
  product.uniqueItems.print(out);
  out.flush();
}

}  // namespace

int ReportWriter::writeProductRecords(Product& product, int section, OrderInformation& order,
                                      GeneratorContext& context) {
  GeneratorLog& log = context.log();
  if (log.isLoggingOn())
    logProduct(product, log.logStream());

  std::vector<std::string>& lines = groupLines_;
  const std::string sequence = product.sequenceCode();
  // The kind record sorts the feature lines by code; every walk below sees
  // that order.
  const int kind = writeKindRecord(product, section, lines);
  if (section == kSectionProposed || section == kSectionOrderTransactions)
    product.written = 1;
  writeTextBlock(product.comments, sequence, '0', lines);
  if (kind != 1)
    writeProductRecord(product, section, order, lines, firstProductWritten_);
  writeRackLine(product, lines);
  writePackageLine(product, lines);
  writeMaintenanceLine(product, lines);
  writeTextBlock(product.featureComments, sequence, '0', lines);
  writeModelDataRecords(product.additionalData, lines);
  writeBedLine(product, lines);
  writeOutLines(product, lines);
  writeTkpLine(product, lines);

  if (kind != 1) {
    for (const Item& feature : product.commonItems) {
      writeTextBlock(feature.comments, feature.sequenceCode(), '0', lines);
      if (feature.orderableQuantity > 0 && feature.partNumberFlag == 0) {
        writeFeatureLine(feature, lines);
        writeModelDataRecords(feature.additionalData, lines);
        writeUsageRateLine(feature, lines);
      }
    }
  }
  if (kind != 0) {
    const std::size_t width = product.partNumberWidth;
    if (kind == 1) {
      const bool textMark = !product.featureComments.empty() || !product.publications.empty() ||
                            !product.comments.empty();
      writePartNumberLine(product, width, textMark, lines);
      writeModelDataRecords(product.additionalData, lines);
    }
    for (const Item& feature : product.commonItems) {
      writeTextBlock(feature.comments, feature.sequenceCode(), '0', lines);
      if (feature.orderableQuantity > 0 && feature.partNumberFlag != 0) {
        writePartNumberLine(feature, width, !feature.comments.empty(), lines);
        writeModelDataRecords(feature.additionalData, lines);
      }
    }
  }
  writeTextBlock(product.publications, sequence, 'P', lines);

  if (order.requiresPc == 0 && order.requiresIdentification == 0)
    return 0;
  if (const UniqueItem* own = product.uniqueItems.findBySequence(product.sequenceNumber()))
    writeUnitRecords(product, nullptr, *own, lines);
  product.commonItems.sort(
      [](const Item& a, const Item& b) { return a.sequenceNumber() < b.sequenceNumber(); });
  for (const UniqueItem& unit : product.uniqueItems) {
    if (unit.id().sequence == product.sequenceNumber())
      continue;
    const Item* feature = findItemBySequence(product.commonItems, unit.id().sequence);
    if (feature == nullptr)
      continue;
    if (feature->kind == kItemRackedContainee)
      lines.push_back(rackedContaineeRecord(unit, *feature) + "\n");
    writeUnitRecords(product, feature, unit, lines);
  }
  return 0;
}

}  // namespace zentrova
