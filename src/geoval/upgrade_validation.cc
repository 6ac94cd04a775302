// The checks of an upgrade: every product the upgrade adds, every upgrade
// path from an installed product to its proposed successor, and the features
// that the upgrade orders on the proposed product.
#include "geoval/date_rules.h"
#include "geoval/geo_validator.h"
#include "geoval/invalid_item.h"
#include "geoval/validation_report_writer.h"
#include "host/trace_file.h"
#include "ivxl/ivxl.h"

namespace zentrova {

namespace {

constexpr const char* kTraceSource = "geoval2";

// These numbers must agree with the ones QueuedUpgrade carries in upgradeKind, since
// validateUpgrades compares the two directly. A number outside this set matches no branch there
// and is passed over.
enum : uint8_t {
  kUpgradeAddedProduct = 0,
  kUpgradeFeatures = 1,
  kUpgradeMachine = 2,
};

// The copy of a withdrawn thing for the withdrawn list, keyed by the
// proposed product.
InvalidItem withdrawnCopy(const QueuedUpgrade& upgrade, const std::string& featureCode,
                          const std::string& description, const std::string& failingDate,
                          uint8_t kind) {
  // The record carries the status kItemWithdrawnCopy instead of kItemWithdrawn, so a writer that
  // tests for kItemWithdrawn does not recognise it. An empty feature code marks a product or path,
  // not a feature.
  return InvalidItem(upgrade.machineType, upgrade.model, featureCode, description, failingDate,
                     kItemWithdrawnCopy, kind);
}

}  // namespace

// Walks the queue once and gathers failures in three lists: added products and features in
// `items`, upgrade paths in `paths`, and a second record of withdrawn things in `withdrawn`. No
// report text is written during the walk, because the lists must first be complete, marked and
// sorted.
void GeoValidator::validateUpgrades() {
  traceLine(kTraceSource, __LINE__,
            "GeoValidator::validateUpgrades() Entry. Today: %d. CRAD: %d with %d elements in the "
            "Upgrades Queue.\n",
            today_, crad_, static_cast<int>(upgradesQueue_.size()));
  const double start = traceClockSeconds();
  const uint32_t handle = index_.handle();
  InvalidUpgradeItemList items;
  InvalidUpgradeItemList paths;
  InvalidItemList withdrawn;
  // Both variables are outputs of the date and path checks and are reused from one upgrade to the
  // next. They are read only after a check has returned true, which here means that it failed.
  std::string failingDate;
  uint8_t status = kItemPassed;

  for (const QueuedUpgrade& upgrade : upgradesQueue_) {
    status = kItemPassed;
    const std::string toKey = upgrade.key();
    const uint8_t kind = itemKind(upgrade.productKind);
    if (upgrade.upgradeKind == kUpgradeAddedProduct) {
      uint32_t entry = upgrade.indexEntry;
      // An entry of 0 stands for "not looked up yet". The lookup needs an open index, and its
      // result counts only when the call returns 1; otherwise the entry stays 0.
      if (entry == 0 && handle != 0) {
        uint32_t found = 0;
        if (vxlFindProduct(handle, toKey.c_str(), &found) == 1)
          entry = found;
      }
      if (entry == 0) {
        traceLine(kTraceSource, __LINE__, "New Order Product '%s' has no VXL Entry.\n",
                  toKey.c_str());
        // Without an entry there is nothing to check dates against, so the product's features are
        // passed over too. The trace is the sole place where this shows.
        continue;
      }
      if (checkDates(toKey, entry, failingDate, status)) {
        items.add(InvalidUpgradeItem(upgrade.fromType, upgrade.fromModel, "", upgrade.description,
                                     failingDate, status, kind, upgrade.machineType,
                                     upgrade.model));
        traceLine(kTraceSource, __LINE__,
                  "New Order Product '%s' failed VXL validation: '%s' failed date: %s.\n",
                  toKey.c_str(), vxlStatusText(status), failingDate.c_str());
        // A withdrawn product is recorded twice: in `items` for the report text and in `withdrawn`
        // for the separate withdrawn section.
        if (status == kItemWithdrawn)
          withdrawn.add(withdrawnCopy(upgrade, "", upgrade.description, failingDate, kind));
      } else {
        traceLine(kTraceSource, __LINE__, "New Order Product '%s' itself passed VXL validation.\n",
                  toKey.c_str());
      }
      // Features are checked even when the product itself failed. Passing the entry found above
      // spares a second lookup.
      validateUpgradeFeatures(items, withdrawn, upgrade, entry);
    } else if (upgrade.upgradeKind == kUpgradeFeatures || upgrade.upgradeKind == kUpgradeMachine) {
      const std::string fromKey = upgrade.fromKey();
      // A path is judged by its two keys together and its failure goes to `paths`, while failures
      // of the features ordered with it go to `items`.
      if (checkUpgradePath(fromKey, toKey, failingDate, status)) {
        paths.add(InvalidUpgradeItem(upgrade.fromType, upgrade.fromModel, "", upgrade.description,
                                     failingDate, status, kind, upgrade.machineType,
                                     upgrade.model));
        traceLine(kTraceSource, __LINE__,
                  "Upgrade path '%s->%s' failed VXL validation: '%s' failed date: %s.\n",
                  fromKey.c_str(), toKey.c_str(), vxlStatusText(status), failingDate.c_str());
        if (status == kItemWithdrawn)
          withdrawn.add(withdrawnCopy(upgrade, "", upgrade.description, failingDate, kind));
      } else {
        traceLine(kTraceSource, __LINE__, "Upgrade path '%s->%s' itself passed VXL validation.\n",
                  fromKey.c_str(), toKey.c_str());
      }
      // The proposed product's entry is always looked up anew.
      validateUpgradeFeatures(items, withdrawn, upgrade, 0);
    }
    // Any other kind is skipped.
  }

  ValidationReportWriter writer(language_);
  if (!items.empty() || !paths.empty()) {
    // Marking must come before writing, because the writers divide the records by the summary
    // flag: the detail tables pass over flagged records and the summary tables take nothing else.
    items.markSummaries();
    paths.markSummaries();
    items.sort();
    paths.sort();
    const std::string cradText = std::to_string(crad_);
    // The order of these four calls is the order of the tables in the report: item details, path
    // details, item summary, path summary.
    int listed = writer.writeInvalidUpgradeItems(reportText_, invalidItemsSection_, items);
    listed += writer.writeInvalidPaths(reportText_, invalidItemsSection_, paths, cradText);
    int summarised = writer.writeUpgradeItemsSummary(reportText_, items, cradText);
    summarised += writer.writePathsSummary(reportText_, paths, cradText);
    // Detail records outrank summary records. With listed 0 and summarised 2 the code becomes
    // kValidationWithdrawnOnly, unless it already says kValidationInvalidItems. When both counts
    // are 0, as for a lone failed path that is neither hardware nor software, the code stays as it
    // was.
    if (listed > 0)
      resultCode_ = kValidationInvalidItems;
    else if (summarised > 0 && resultCode_ != kValidationInvalidItems)
      resultCode_ = kValidationWithdrawnOnly;
  }
  if (!withdrawn.empty()) {
    writer.writeWithdrawnList(withdrawnSection_, withdrawn);
    traceLine(kTraceSource, __LINE__, "creating w/d report for %d Upgrade items.\n",
              static_cast<int>(withdrawn.size()));
  }
  traceLine(kTraceSource, __LINE__,
            "validateUpgrades() returning after finding '%d' invalid items. Elapsed time: %f "
            "secs.\n",
            static_cast<int>(items.size() + paths.size()), traceClockSeconds() - start);
}

// Appends failures to the caller's lists, so they are reported together with the products. An
// entry of 0 makes the method look up the proposed product itself; if that fails, no feature is
// checked, because a feature can be looked up only within its product's entry.
void GeoValidator::validateUpgradeFeatures(InvalidUpgradeItemList& items,
                                           InvalidItemList& withdrawn, const QueuedUpgrade& upgrade,
                                           uint32_t productEntry) {
  const uint32_t handle = index_.handle();
  if (productEntry == 0) {
    uint32_t found = 0;
    if (handle != 0 && vxlFindProduct(handle, upgrade.key().c_str(), &found) == 1)
      productEntry = found;
    if (productEntry == 0) {
      traceLine(kTraceSource, __LINE__, "Proposed Product '%s-%s' has no VXL Entry.\n",
                upgrade.machineType.c_str(), upgrade.model.c_str());
      return;
    }
  }
  const uint8_t kind = itemKind(upgrade.productKind);
  std::string failingDate;
  for (const QueuedFeature& feature : upgrade.features) {
    uint32_t entry = feature.indexEntry;
    if (entry == 0 && handle != 0) {
      uint32_t found = 0;
      if (vxlFindFeature(handle, productEntry, feature.featureCode.c_str(), &found) == 1)
        entry = found;
    }
    if (entry == 0) {
      traceLine(kTraceSource, __LINE__, "Product Feature '%s-%s-%s' didn't have  a ivxl entry.\n",
                upgrade.machineType.c_str(), upgrade.model.c_str(), feature.featureCode.c_str());
      continue;
    }
    // A fresh status for each feature keeps the result of the previous one from leaking in.
    uint8_t status = kItemPassed;
    if (checkDates(feature.featureCode, entry, failingDate, status)) {
      items.add(InvalidUpgradeItem(upgrade.fromType, upgrade.fromModel, feature.featureCode,
                                   feature.description, failingDate, status, kind,
                                   upgrade.machineType, upgrade.model));
      traceLine(kTraceSource, __LINE__,
                "Product Feature '%s-%s-%s' failed validation: '%s' failed date: %s.\n",
                upgrade.machineType.c_str(), upgrade.model.c_str(), feature.featureCode.c_str(),
                vxlStatusText(status), failingDate.c_str());
      if (status == kItemWithdrawn)
        withdrawn.add(
            withdrawnCopy(upgrade, feature.featureCode, feature.description, failingDate, kind));
    } else {
      traceLine(kTraceSource, __LINE__, "Product Feature '%s-%s-%s' passed validation.\n",
                upgrade.machineType.c_str(), upgrade.model.c_str(), feature.featureCode.c_str());
    }
  }
}

}  // namespace zentrova
