/*
 * Reports values of a product list that are too large for their report fields, through error
 * messages only; no value is changed here. Each oversized quantity of a product, feature or RPO
 * code gets its own message, while sequence numbers get a single one for the whole list.
 */
#include "report/report_field_limits.h"

#include <string>

#include "host/generator_log.h"
#include "model/item.h"
#include "model/item_list.h"
#include "model/product.h"
#include "model/product_list.h"
#include "model/rpo_code.h"

namespace zentrova {
namespace {

// The message gives both the real quantity and the limit written in its place.
void logClampedQuantity(GeneratorLog& log, int32_t quantity, std::string_view what,
                        const Product& product) {
  log.write(kLogError, "Quantity " + std::to_string(quantity) + " of " + std::string(what) +
                           " of " + product.code() + " is written as " +
                           std::to_string(kMaxQuantityInField) +
                           ", the most its report field holds.\n");
}

}  // namespace

void logReportFieldOverflows(const ProductList& list, std::string_view listName,
                             GeneratorLog& log) {
  bool sequencePassed = false;
  for (const Product& product : list) {
    if (product.fromBaseChanges != 0)
      continue;
    // Once true, the flag stays true, so the message after the loop appears at most once however
    // many numbers are too high.
    sequencePassed = sequencePassed || product.sequenceNumber() > kMaxSequenceInField;
    // A quantity equal to the limit still fits and is not logged.
    if (product.quantity > kMaxQuantityInField)
      logClampedQuantity(log, product.quantity, "product", product);
    for (const Item& feature : product.commonItems) {
      sequencePassed = sequencePassed || feature.sequenceNumber() > kMaxSequenceInField;
      if (feature.orderableQuantity > kMaxQuantityInField)
        logClampedQuantity(log, feature.orderableQuantity, "feature " + feature.code(), product);
    }
    for (const RPOCode& code : product.rpoCodes) {
      if (code.quantity > kMaxQuantityInField)
        logClampedQuantity(log, code.quantity, "RPO feature " + code.code, product);
    }
  }
  if (sequencePassed) {
    log.write(kLogError, "Sequence numbers of the " + std::string(listName) +
                             " products pass \"zzz\": their three-character report fields no "
                             "longer tell them apart.\n");
  }
}

}  // namespace zentrova
