// The product checks of an initial order: every queued product and, when
// the product itself passes, its features.
#include "geoval/date_rules.h"
#include "geoval/geo_validator.h"
#include "geoval/invalid_item.h"
#include "geoval/validation_report_writer.h"
#include "host/trace_file.h"
#include "ivxl/ivxl.h"

namespace zentrova {

namespace {

constexpr const char* kTraceSource = "geoval2";

}  // namespace

// Walks the queue once, product by product and then feature by feature, collecting records; the
// reports are written only after the walk, since sorting and summary marking need the complete
// list. With neither failures nor withdrawals, report texts and result code keep the values they
// had on entry.
void GeoValidator::validateProducts() {
  traceLine(kTraceSource, __LINE__,
            "GeoValidator::validateProducts() Entry. Today: %d. CRAD: %d with %d elements in the "
            "Products Queue.\n",
            today_, crad_, static_cast<int>(productsQueue_.size()));
  double start = traceClockSeconds();
  const uint32_t handle = index_.handle();
  // A withdrawn thing goes into both lists, any other failure only into the first. One withdrawn
  // product and one failing otherwise give 2 invalid records and 1 withdrawn, and the closing
  // trace reports 2.
  InvalidItemList invalid;
  InvalidItemList withdrawn;
  std::string failingDate;
  uint8_t status = kItemPassed;

  for (const QueuedProduct& product : productsQueue_) {
    const std::string key = product.key();
    const uint8_t kind = itemKind(product.productKind);
    uint32_t entry = product.indexEntry;
    // Entry 0 means not found yet. An entry already in the queue is used without a lookup, and
    // handle 0 skips the lookup, so the product then ends at the next check.
    if (entry == 0 && handle != 0) {
      uint32_t found = 0;
      if (vxlFindProduct(handle, key.c_str(), &found) == 1)
        entry = found;
    }
    // This also passes over the product's features: their lookup needs the product's entry. No
    // record is made, so the product counts as neither passed nor failed.
    if (entry == 0) {
      traceLine(kTraceSource, __LINE__, "Product '%s' has no VXL Entry.\n", key.c_str());
      continue;
    }
    status = kItemPassed;
    const bool productFailed = checkDates(key, entry, failingDate, status);
    if (productFailed) {
      InvalidItem item(product.machineType, product.model, "", product.description, failingDate,
                       status, kind);
      invalid.add(item);
      traceLine(kTraceSource, __LINE__,
                "Product '%s' failed VXL validation: '%s' failed date: %s.\n", key.c_str(),
                vxlStatusText(status), failingDate.c_str());
      // The status changes only after the first list has taken its own copy, which therefore keeps
      // kItemWithdrawn.
      if (status == kItemWithdrawn) {
        item.status = kItemWithdrawnCopy;
        withdrawn.add(item);
      }
    } else {
      traceLine(kTraceSource, __LINE__, "Product '%s' passed VXL validation.\n", key.c_str());
    }

    for (const QueuedFeature& feature : product.features) {
      uint32_t featureEntry = feature.indexEntry;
      if (featureEntry == 0 && handle != 0) {
        uint32_t found = 0;
        if (vxlFindFeature(handle, entry, feature.featureCode.c_str(), &found) == 1)
          featureEntry = found;
      }
      if (featureEntry == 0)
        continue;
      // A failed product hides its features.
      if (productFailed)
        continue;
      // Reset so that the status of the item checked before cannot carry over into this one.
      status = kItemPassed;
      if (checkDates(feature.featureCode, featureEntry, failingDate, status)) {
        InvalidItem item(product.machineType, product.model, feature.featureCode,
                         feature.description, failingDate, status, kind);
        invalid.add(item);
        traceLine(kTraceSource, __LINE__,
                  "Product Feature '%s-%s-%s' failed validation: '%s' failed date: %s.\n",
                  product.machineType.c_str(), product.model.c_str(), feature.featureCode.c_str(),
                  vxlStatusText(status), failingDate.c_str());
        if (status == kItemWithdrawn) {
          item.status = kItemWithdrawnCopy;
          withdrawn.add(item);
        }
      } else {
        traceLine(kTraceSource, __LINE__, "Product Feature '%s-%s-%s' passed validation.\n",
                  product.machineType.c_str(), product.model.c_str(), feature.featureCode.c_str());
      }
    }
  }

  ValidationReportWriter writer(language_);
  if (!invalid.empty()) {
    // The flags must be set before writing, because they decide whether a record belongs to the
    // summaries or to the invalid items.
    invalid.markSummaries();
    invalid.sort();
    if (writer.writeInvalidProducts(reportText_, invalidItemsSection_, invalid) > 0)
      resultCode_ = kValidationInvalidItems;
    const std::string cradText = std::to_string(crad_);
    // Invalid items outrank withdrawals: counts of 1 and 2 leave kValidationInvalidItems, counts
    // of 0 and 2 give kValidationWithdrawnOnly, unless the code already stood at
    // kValidationInvalidItems on entry.
    if (writer.writeProductsSummary(reportText_, invalid, cradText) > 0 &&
        resultCode_ != kValidationInvalidItems)
      resultCode_ = kValidationWithdrawnOnly;
  }
  // These records are passed on unsorted, in queue order.
  if (!withdrawn.empty()) {
    writer.writeWithdrawnList(withdrawnSection_, withdrawn);
    traceLine(kTraceSource, __LINE__, "creating w/d report for %d items.\n",
              static_cast<int>(withdrawn.size()));
  }
  traceLine(kTraceSource, __LINE__,
            "validateProducts() returning after finding '%d' invalid items. Elapsed time: %f "
            "secs.\n",
            static_cast<int>(invalid.size()), traceClockSeconds() - start);
}

}  // namespace zentrova
