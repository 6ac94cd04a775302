/*
 * Settles what is left open on the installed products of an order, one product at a time, in a
 * single pass.
 */
#include "host/upgrade_post_pass.h"

#include "common/upgrade_action.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "model/unique_item.h"

namespace zentrova {

void markUndecidedInstalledUnits(OrderInformation& order) {
  for (Product& product : order.installedProducts()) {
    // When nothing was marked, the product affects neither the order flag nor its own unit.
    if (!product.uniqueItems.markUndecidedDeleted())
      continue;
    order.ordersPlaced = 1;
    UniqueItem* own = product.primaryUniqueItem();
    if (own == nullptr)
      continue;  // a product without its own unit
    const std::string& action = own->upgradeAction();
    if (action != kActionChanged && action != kActionFeatureChange && action != kActionRemoved) {
      own->setUpgradeAction(kActionFeatureChange);
    }
  }
}

}  // namespace zentrova
