/*
 * Builds orders whose installed products hold units with chosen upgrade actions, runs the marking
 * pass and compares the actions left behind. An empty action means undecided and becomes "D"; the
 * product's own unit and the order's ordersPlaced then reflect that something changed.
 */
#include "host/upgrade_post_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"

namespace zentrova {
namespace {

// An installed product with its own unit and one feature unit.
Product& addInstalled(OrderInformation& order, const char* siuId, uint32_t sequence,
                      const char* ownAction, const char* featureAction) {
  Product product;
  product.setSiuId(siuId);
  // The list hands back its stored product, and the units must be added to that one, not to the
  // local object.
  Product& stored = order.installedProducts().addProduct(product);
  // A null action leaves out the own unit altogether, while an empty one makes an undecided unit.
  // The feature unit names (sequence,1) as its owner in both cases.
  if (ownAction != nullptr) {
    stored.addUniqueItem(sequence, 1).setUpgradeAction(ownAction);
  }
  UniqueItem& feature = stored.addUniqueItem(sequence + 1, 1);
  feature.setOwner(UniqueItemId(sequence, 1));
  feature.setUpgradeAction(featureAction);
  return stored;
}

std::vector<std::string> actions(const Product& product) {
  std::vector<std::string> result;
  for (const UniqueItem& unit : product.uniqueItems)
    result.push_back(unit.upgradeAction());
  return result;
}

using Actions = std::vector<std::string>;

// The references are used after later additions, so the list must keep its products in place.
TEST(UpgradePostPass, UndecidedUnitsAreRemovedAndTheirProductChanged) {
  OrderInformation order;
  Product& undecided = addInstalled(order, "S1", 10, "", "");
  Product& unchanged = addInstalled(order, "S2", 20, "N", "");
  Product& machineChange = addInstalled(order, "S3", 30, "M", "");
  Product& removed = addInstalled(order, "S4", 40, "D", "");
  Product& featureChange = addInstalled(order, "S5", 50, "F", "");
  markUndecidedInstalledUnits(order);
  // An own unit without action is marked "D" with the others and keeps it.
  EXPECT_EQ(actions(undecided), (Actions{"D", "D"}));
  // Only "N" on the own unit turns into "F" when a feature unit is marked; "M", "D" and "F" stay
  // as they were.
  EXPECT_EQ(actions(unchanged), (Actions{"F", "D"}));
  EXPECT_EQ(actions(machineChange), (Actions{"M", "D"}));
  EXPECT_EQ(actions(removed), (Actions{"D", "D"}));
  EXPECT_EQ(actions(featureChange), (Actions{"F", "D"}));
  // This is a flag, not a count: five products were marked and it is still 1.
  EXPECT_EQ(order.ordersPlaced, 1);
}

TEST(UpgradePostPass, DecidedUnitsLeaveTheOrderWithoutOrders) {
  OrderInformation order;
  Product& product = addInstalled(order, "S1", 10, "N", "N");
  markUndecidedInstalledUnits(order);
  EXPECT_EQ(actions(product), (Actions{"N", "N"}));
  EXPECT_EQ(order.ordersPlaced, 0);
}

TEST(UpgradePostPass, ProductWithoutOwnUnitIsMarkedWithoutCrash) {
  OrderInformation order;
  Product& product = addInstalled(order, "S1", 10, nullptr, "");
  // There is no own unit to turn into "F", yet the feature unit is marked and the order still
  // counts as changed.
  markUndecidedInstalledUnits(order);
  EXPECT_EQ(actions(product), (Actions{"D"}));
  EXPECT_EQ(order.ordersPlaced, 1);
}

}  // namespace
}  // namespace zentrova
