// Section 4 of an upgrade group, the order transactions: for each changed
// installed product an order line with one item per changed feature (the
// orderers), the "95" records of the products and one "96" detail line per
// orderer; for RPO codes an order line with one item per code, the "95"
// record and one "96" line per code; then the group's added proposed
// products. Every line goes to the group lines.
//
// Order lines, by the installed product's category:
//   "50" software  3-9 type-model (the installed product's when it is
//                  removed, else the counterpart's); 10 head action
//   "38" services  3-9 type-model; 10 "1"; 11-15 quantity; 16 category
//                  code; 17-35 blanks
//   "19" others    3-9 type-model; 10-16 the counterpart's type-model on a
//                  machine change, else blanks; 17 head action
// then one 13-character item per orderer: code (7), quantity (5), action
// digit (1).
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/upgrade_action.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/item.h"
#include "model/item_details.h"
#include "model/item_list.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"
#include "model/rpo_code.h"
#include "model/unique_item.h"
#include "report/orderer_entry.h"
#include "report/report_record.h"
#include "report/report_writer.h"
#include "report/stable_sort.h"

namespace zentrova {
namespace {

constexpr std::size_t kTypeModelWidth = 7;
constexpr std::size_t kDetailDescriptionWidth = 44;
constexpr std::size_t kRpoDetailGap = 41;

// Machine type left-justified to 4 followed by model left-justified to 3.
std::string typeModel(const Product& product) {
  return leftJustify(product.type, 4) + leftJustify(product.model, 3);
}

// The counterpart's type-model, blanks when there is none.
std::string typeModelOrBlanks(const Product* product) {
  return product != nullptr ? typeModel(*product) : std::string(kTypeModelWidth, ' ');
}

// Quantities are written as unsigned numbers; a negative one prints as 0
// (the number field clamps values wider than its columns).
std::string quantityField(int32_t quantity) {
  return numberField(quantity < 0 ? 0 : static_cast<uint64_t>(quantity), 5);
}

// One item of an order line.
std::string orderItem(std::string_view code, int32_t quantity, char digit) {
  return leftJustify(code, 7) + quantityField(quantity) + digit;
}

bool isOrderedChange(std::string_view action) {
  return action == kActionChanged || action == kActionFeatureChange || action == kActionRemoved;
}

// The head action character of the order line of a changed product.
char headActionCharacter(const Product& product) {
  const bool software = product.category() == kCategorySoftware;
  if (software && product.hasRPOCodes())
    return 'C';
  const char digit = orderActionDigit(product.action());
  return software && digit == '5' ? '4' : digit;
}

// 1 when the first code's text compares greater than the second's, or the
// texts are equal and the first's action is greater; otherwise 0.
int rpoCodeGreater(const RPOCode& a, const RPOCode& b) {
  if (a.code != b.code)
    return a.code > b.code ? 1 : 0;
  return a.action > b.action ? 1 : 0;
}

// Calls `handle` for each product of the list whose SIU id is `siuId`, in
// list order, found through the list's SIU id index.
template <typename Handle>
void forEachOfGroup(ProductList& list, std::string_view siuId, Handle handle) {
  for (Product* product : list.productsOfSiuId(siuId))
    handle(*product);
}

// Gives the orderable, nettable, changed units of the product's features to
// the orderer list; true when at least one was given.
bool gatherOrderers(const Product& product, std::vector<OrdererEntry>& orderers) {
  bool gathered = false;
  for (const UniqueItem& unit : product.uniqueItems) {
    const uint32_t sequence = unit.id().sequence;
    if (sequence == product.sequenceNumber())
      continue;
    const Item* feature = findItemBySequence(product.commonItems, sequence);
    if (feature == nullptr)
      continue;
    const std::string& action = unit.upgradeAction();
    if (action == kActionUnchanged || action == kActionChanged)
      continue;
    if (unit.isOrderable() == 0 || unit.nettable == 0)
      continue;
    OrdererEntry entry;
    entry.sequenceNumber = sequence;
    entry.marketingName = feature->code();
    entry.quantity = 1;
    entry.action = action;
    entry.description = feature->description;
    entry.match = unit.matchValue;
    entry.type = feature->priceFlag;
    addOrderer(orderers, entry);
    gathered = true;
  }
  return gathered;
}

}  // namespace

void ReportWriter::writeOrderTransactions(ProductList& installed, ProductList& proposed,
                                          std::string_view siuId, OrderInformation& order,
                                          GeneratorContext& context) {
  writeSectionLine(kSectionOrderTransactions, context);
  std::vector<OrdererEntry> orderers;
  orderers.reserve(100);
  forEachOfGroup(installed, siuId, [&](Product& product) {
    const std::string action(product.action());
    if (isOrderedChange(action)) {
      Product* counterpart = proposed.findByCounterpartId(product.counterpartId());
      if (createOrderers(product, counterpart, orderers, context) == 1) {
        writeOrderRecords(product, counterpart, orderers);
        writeProductRecord(product, kSectionOrderTransactions, order, groupLines_,
                           firstProductWritten_);
        if (action == kActionChanged && counterpart != nullptr)
          writeProductRecord(*counterpart, kSectionOrderTransactions, order, groupLines_,
                             firstProductWritten_);
        writeOrdererDetails(orderers);
      }
      if (action != kActionRemoved)
        writeRPORecords(product, counterpart, order, context);
      else if (counterpart == nullptr)
        writeRPORecords(product, &product, order, context);
    } else if (action == kActionUnchanged) {
      writeRPORecords(product, proposed.findByCounterpartId(product.counterpartId()), order,
                      context);
    }
  });
}

int ReportWriter::createOrderers(Product& installed, Product* counterpart,
                                 std::vector<OrdererEntry>& orderers, GeneratorContext& context) {
  GeneratorLog& log = context.log();
  log.write(kLogNote, "\n====== Creating Order Transactions ======\n");
  orderers.clear();
  bool gathered = gatherOrderers(installed, orderers);
  if (counterpart != nullptr && gatherOrderers(*counterpart, orderers))
    gathered = true;
  // A product's RPO code list exists only while it holds a code, so an
  // existing but empty list (which would also ask for an order line) cannot
  // occur.
  if (!gathered)
    return 0;
  stableSort(orderers, [](const OrdererEntry& a, const OrdererEntry& b) {
    return orderersBefore(a, b) == 1;
  });
  if (log.isLoggingOn())
    printOrderers(orderers, log.logStream());
  return 1;
}

void ReportWriter::writeOrderRecords(const Product& installed, const Product* counterpart,
                                     const std::vector<OrdererEntry>& orderers) {
  const bool removed = installed.action() == kActionRemoved;
  std::string line;
  switch (installed.category()) {
    case kCategoryServices:
      line = "38" + typeModel(installed) + "1" + quantityField(installed.quantity) +
             categoryCode(installed) + std::string(19, ' ');
      break;
    case kCategorySoftware:
      line = "50" + (removed ? typeModel(installed) : typeModelOrBlanks(counterpart)) +
             headActionCharacter(installed);
      break;
    default:
      line = "19" + typeModel(installed) +
             (installed.action() == kActionChanged ? typeModelOrBlanks(counterpart)
                                                   : std::string(kTypeModelWidth, ' ')) +
             headActionCharacter(installed);
      break;
  }
  for (const OrdererEntry& entry : orderers)
    line += orderItem(entry.marketingName, entry.quantity,
                      removed ? '2' : orderActionDigit(entry.action));
  line += '\n';
  groupLines_.push_back(std::move(line));
}

int ReportWriter::writeOrdererDetails(const std::vector<OrdererEntry>& orderers) {
  for (const OrdererEntry& entry : orderers) {
    std::string line = "96" + leftJustify(entry.marketingName, 7) + std::string(19, ' ') +
                       entry.type + std::string(21, ' ') +
                       leftJustify(strip(entry.description), kDetailDescriptionWidth) + "\n";
    groupLines_.push_back(std::move(line));
  }
  return static_cast<int>(orderers.size());
}

int ReportWriter::writeRPORecords(Product& installed, Product* rpoProduct, OrderInformation& order,
                                  GeneratorContext& context) {
  if (rpoProduct == nullptr || !rpoProduct->hasRPOCodes())
    return 0;
  Product& product = *rpoProduct;
  std::vector<RPOCode>& codes = product.rpoCodes;
  stableSort(codes, [](const RPOCode& a, const RPOCode& b) { return rpoCodeGreater(b, a) == 1; });

  std::string line = product.category() == kCategorySoftware
                         ? "50" + typeModel(product)
                         : "19" + typeModel(installed) + std::string(kTypeModelWidth, ' ');
  line += 'C';
  for (const RPOCode& code : codes)
    line += orderItem(code.code, code.quantity, code.actionDigit().front());
  line += '\n';
  groupLines_.push_back(std::move(line));

  writeProductRecord(product, kSectionOrderTransactions, order, groupLines_, firstProductWritten_);

  for (const RPOCode& code : codes) {
    // A removed code is looked up under the installed machine, an added one
    // under the product that carries it, falling back to the installed one.
    const std::string& key = code.action == kRpoRemove ? installed.code() : product.code();
    std::string description = featureDescriptionForProduct(context, code.code, key, nullptr);
    if (description.find("navailable") != std::string::npos && key != installed.code())
      description = featureDescriptionForProduct(context, code.code, installed.code(), nullptr);
    groupLines_.push_back("96" + leftJustify(code.code, 7) + std::string(kRpoDetailGap, ' ') +
                          description + "\n");
  }
  return static_cast<int>(2 + codes.size());
}

void ReportWriter::writeAddedProducts(ProductList& proposed, std::string_view siuId,
                                      OrderInformation& order, GeneratorContext& context) {
  forEachOfGroup(proposed, siuId, [&](Product& product) {
    if (product.action() == kActionAdded && product.written == 0)
      writeProductRecords(product, kSectionOrderTransactions, order, context);
  });
}

int ReportWriter::collectOrderLines(const std::vector<std::string>& groupLines,
                                    std::vector<std::string>& orderLines) {
  int added = 0;
  for (const std::string& line : groupLines) {
    const ReportRecord record(line);
    const int number = record.recordNumber();
    char action = '\0';
    if (number == 19)
      action = record.characterAt(17);
    else if (number == 50)
      action = record.characterAt(10);
    if (action == 'C' || action == '4') {
      orderLines.push_back(line);
      ++added;
    }
  }
  return added;
}

}  // namespace zentrova
