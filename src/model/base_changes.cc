// The walk over the base changes and the dispatch of each product and
// feature by its state.
#include "model/base_changes.h"

#include <string>
#include <string_view>
#include <utility>

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/base_change_listing.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"

namespace zentrova {
namespace {

// A debugging line straight to the log file, only when logging is on.
void debugLine(GeneratorContext& context, std::string_view text) {
  GeneratorLog& log = context.log();
  if (log.isLoggingOn())
    log.writeDirect(text);
}

// The states that change something; features in any other state are only listed. The switch in
// processFeatures handles the same four, so a new state has to be added in both places.
bool isApplied(uint8_t state) {
  return state == DIF_FEATURE_RPO_ADD || state == DIF_FEATURE_RPO_REMOVE ||
         state == DIF_FEATURE_ADDED || state == DIF_FEATURE_REMOVED;
}

// Lists one base change and applies it to the installed products according to its state. A change
// whose product is not found still gets its product line, but no feature lines.
void processProduct(BaseChangeRun& run, ProductList& installed,
                    const BaseChangeProductValues& change) {
  // Has to come first: it sets run.vxlHandle, which createBaseChangeProduct and the feature lines
  // read.
  const std::string line = formatBaseChangeProductLine(run.vxlHandle, run.context, change);
  run.order.baseChangeListing.push_back(line);
  debugLine(run.context, line + "\n");
  debugLine(run.context, "\nbasechangeproduct : " + change.typeModel + "\n");
  debugLine(run.context, "\nstate : " + std::to_string(change.state) + "\n");

  switch (change.state) {
    case DIF_PRODUCT_UPDATED:
    case DIF_PRODUCT_CORRECTED:
      if (Product* product = installed.findByTypeModelSerial(change.typeModel, change.serial))
        processFeatures(run, *product, change, false);
      break;
    case DIF_PRODUCT_NEW:
      // The product is already in the installed list when its features are applied, so they land
      // on the listed product and not on a temporary one.
      processFeatures(run, createBaseChangeProduct(run, installed, change), change, false);
      break;
    case DIF_PRODUCT_REMOVED:
      if (Product* product = installed.findByTypeModelSerial(change.typeModel, change.serial)) {
        // The features are only listed, since the product goes away next. The order matters:
        // processFeatures still reads the product, so the removal must follow it.
        processFeatures(run, *product, change, true);
        installed.removeProduct(product);
      }
      break;
    default: {
      Product* product = installed.findByTypeModelSerial(change.typeModel, change.serial);
      // An RPO item takes its type-model, serial number and counterpart from a product, so one is
      // created when an RPO feature has none to refer to. Without such a feature an unknown
      // product is left out.
      if (product == nullptr && hasRPOFeature(change)) {
        debugLine(run.context,
                  "product count b4 creating " + std::to_string(installed.size()) + "\n");
        product = &createBaseChangeProduct(run, installed, change);
        product->fromBaseChanges = 1;
        debugLine(run.context,
                  "product count after creating " + std::to_string(installed.size()) + "\n");
      }
      if (product != nullptr)
        processFeatures(run, *product, change, false);
      break;
    }
  }
  // An empty entry separates this product's lines from those of the next.
  run.order.baseChangeListing.emplace_back();
}

// A quantity no feature change can carry. A quantity of 0 or less of an RPO
// feature simply makes no RPO item; units added or removed need a count
// that is not negative. Above kMaxBaseChangeQuantity the quantity is taken
// as broken for every state, so that no run appends a million items.
bool isQuantityOutOfRange(const BaseChangeFeatureValues& feature) {
  if (feature.quantity > kMaxBaseChangeQuantity)
    return true;
  const bool unitsChange =
      feature.state == DIF_FEATURE_ADDED || feature.state == DIF_FEATURE_REMOVED;
  return unitsChange && feature.quantity < 0;
}

// Takes the units or RPO items a feature change makes out of what the
// generation may still make; false when that is not enough.
bool takeUnitsOf(OrderInformation& order, const BaseChangeFeatureValues& feature) {
  // Removals and quantities of 0 or less make no new units or items, so they leave the allowance
  // untouched.
  if (feature.state == DIF_FEATURE_REMOVED || feature.quantity <= 0)
    return true;
  return order.takeUnits(feature.quantity);
}

}  // namespace

int processBaseCHanges(uint32_t& vxlHandle, OrderInformation& order, GeneratorContext& context,
                       ProductList& installed, ConfiguredSystem& system) {
  // The lambda holds system by reference; that is enough because the reader is kept only in the
  // run object, which ends with the call.
  return processBaseCHanges(vxlHandle, order, context, installed,
                            [&system](Item& item) { system.readPriceFlag(item); });
}

int processBaseCHanges(uint32_t& vxlHandle, OrderInformation& order, GeneratorContext& context,
                       ProductList& installed, PriceFlagReader readPriceFlag) {
  BaseChangeRun run{vxlHandle, order, context, std::move(readPriceFlag)};
  BaseChangeWalk walk;
  walk.load(context.reportFileName());
  std::optional<BaseChangeProductValues> change = walk.first();
  // Remembered before the loop, because change is empty once the walk ends. The result 1 therefore
  // says that base changes were present, not that any was applied.
  const bool found = change.has_value();

  debugLine(context, "\n====== Checking for base changes ======\n\n");
  debugLine(context, "Looking for .dif file in " + context.reportFileName() + "\n");
  debugLine(context, found ? "Base changes to be processed:" : "No base changes");
  debugLine(context, "\n");

  for (; change; change = walk.next()) {
    // A malformed product is logged and skipped whole: it gets no listing line, and the walk goes
    // on with the next one.
    if (!change->problem.empty()) {
      context.log().write(kLogError, change->problem);
      continue;
    }
    processProduct(run, installed, *change);
  }
  return found ? 1 : 0;
}

// Lists each usable feature and then, unless listingOnly is set, applies it. The line is added
// before the quantity is checked, so a refused feature still appears in the listing, with the
// refusal in the log. A feature marked with a problem is neither listed nor applied.
void processFeatures(BaseChangeRun& run, Product& product, const BaseChangeProductValues& change,
                     bool listingOnly) {
  debugLine(run.context, "\nprocessFeatures for basechangeproduct : " + change.typeModel +
                             " and installed Product : " + product.code() + "\n");
  for (const BaseChangeFeatureValues& feature : change.features) {
    if (!feature.problem.empty()) {
      run.context.log().write(kLogError, feature.problem);
      continue;
    }
    const std::string line = formatBaseChangeFeatureLine(run.vxlHandle, run.context, feature);
    run.order.baseChangeListing.push_back(line);
    debugLine(run.context, line + "\n");
    if (listingOnly || !isApplied(feature.state))
      continue;
    // The range is tested first, so a broken quantity is refused before it can draw on the units
    // the generation may still make. Both refusals give the same log line.
    if (isQuantityOutOfRange(feature) || !takeUnitsOf(run.order, feature)) {
      run.context.log().write(kLogError, "Quantity " + std::to_string(feature.quantity) +
                                             " of base change feature " + feature.code + " of " +
                                             product.code() + " is out of range; not applied.\n");
      continue;
    }
    switch (feature.state) {
      case DIF_FEATURE_RPO_ADD:
      case DIF_FEATURE_RPO_REMOVE:
        createBaseChangeRPO(run, product, feature);
        break;
      case DIF_FEATURE_ADDED:
        addBaseChangeFeature(run, product, feature);
        break;
      case DIF_FEATURE_REMOVED:
        removeBaseChangeFeature(run, product, feature);
        break;
    }
  }
}

// Features marked with a problem do not count, since processFeatures would skip them; otherwise a
// product could be created for an RPO change that is never applied.
int hasRPOFeature(const BaseChangeProductValues& change) {
  for (const BaseChangeFeatureValues& feature : change.features)
    if (feature.problem.empty() &&
        (feature.state == DIF_FEATURE_RPO_ADD || feature.state == DIF_FEATURE_RPO_REMOVE))
      return 1;
  return 0;
}

}  // namespace zentrova
