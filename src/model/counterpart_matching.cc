// Matching the proposed side of an upgrade against the installed system:
// every proposed product and feature unit is paired with its installed
// counterpart as the model names it, and both sides get their action ("A"
// added, "N" unchanged, "M" changed, "U" undecided, "F" on products whose
// features changed). Units without a free counterpart in the first pass are
// put off to the later items and matched again with looser rules.
#include <string>

#include "common/upgrade_action.h"
#include "host/generator_context.h"
#include "model/configured_system.h"
#include "model/item.h"
#include "model/item_details.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "model/unique_item.h"

namespace zentrova {

// A failed evaluation also gives 0, so callers treat it like an instance without a counterpart.
uint32_t ConfiguredSystem::findCounterpartInBase(uint32_t instance) {
  return evalInstance(instance, "?this.find_counterpart_in_base_CI()");
}

// Pairs the product and leaves its installed partner in currentInstalledCounterpart_, which the
// feature matching of the same product then relies on; products must therefore be matched before
// their features. Returns false only when partner and code both agree, true for an added or
// changed product.
bool ConfiguredSystem::matchProductInBase(Product& proposed, uint32_t productInstance,
                                          std::string& action) {
  const uint32_t counterpart = findCounterpartInBase(productInstance);
  // Cleared before the early returns, so that the features of an added product are not compared
  // with the partner of the product before it.
  currentInstalledCounterpart_ = nullptr;
  if (counterpart == 0) {
    action = kActionAdded;
    return true;
  }
  Product* installed = order_->installedProducts().findByCounterpartId(counterpart);
  currentInstalledCounterpart_ = installed;
  if (installed == nullptr) {
    action = kActionAdded;
    return true;
  }
  if (UniqueItem* unit = installed->primaryUniqueItem())
    unit->setUpgradeAction(kActionUnchanged);
  // The pair is tied together even when the codes differ: the installed side takes the proposed
  // SIU id and the proposed side the installed tolkplusSeqNumber. The sequence number is carried
  // over only for equal codes.
  installed->setSiuId(proposed.siuId());
  action = kActionUnchanged;
  proposed.tolkplusSeqNumber = installed->tolkplusSeqNumber;
  if (installed->code() == proposed.code()) {
    proposed.setSequenceNumber(installed->sequenceNumber());
    return false;
  }
  if (UniqueItem* unit = installed->primaryUniqueItem())
    unit->setUpgradeAction(kActionChanged);
  action = kActionChanged;
  return true;
}

// Asks the engine once per feature instance and keeps the answer, an empty group included. The
// main counterpart comes first, and the matching tries them in this order. References stay valid
// while groups are added, because map elements do not move.
CounterpartGroup& ConfiguredSystem::counterpartGroup(uint32_t featureInstance) {
  auto found = counterpartGroups_.find(featureInstance);
  if (found != counterpartGroups_.end())
    return found->second;
  CounterpartGroup group;
  group.featureInstance = featureInstance;
  const uint32_t main = findCounterpartInBase(featureInstance);
  if (main != 0) {
    group.counterparts.push_back(main);
    MultiInstanceIterator others(
        evaluate(featureInstance, "?this.zor_my_other_counterparts_in_base_mCI()"));
    uint32_t other = 0;
    for (int more = others.first(other); more; more = others.next(other))
      group.counterparts.push_back(other);
  }
  return counterpartGroups_.emplace(featureInstance, std::move(group)).first->second;
}

// Finds the item, unit number and provisional action for one feature unit. With later set, item is
// null and the caller has to put the unit off; that happens only when single is false. The return
// value tells whether the item was already known, in the proposed or in the installed product.
bool ConfiguredSystem::matchFeatureInBase(Product& product, uint32_t featureInstance,
                                          const std::string& code, Item*& item,
                                          uint32_t& unitNumber, const UniqueItem& owner,
                                          std::string& action, bool& later, bool single) {
  bool existed = false;
  later = false;
  currentInstalledUnit_ = nullptr;
  if (product.action() == kActionAdded) {
    item = &addFeatureItem(product, code, existed, unitNumber);
    action = kActionAdded;
    return existed;
  }
  const CounterpartGroup& group = counterpartGroup(featureInstance);
  if (group.counterparts.empty() || currentInstalledCounterpart_ == nullptr) {
    item = &addFeatureItem(product, code, existed, unitNumber);
    action = kActionAdded;
    markFeatureChange(product);
    return existed;
  }
  Product& installed = *currentInstalledCounterpart_;
  UniqueItem* paired = nullptr;
  for (uint32_t counterpart : group.counterparts) {
    // With single the owner plays no part in the search, which lets a unit pair up that found no
    // partner under its owner.
    paired = single ? installed.uniqueItems.findByCounterpart(counterpart, kActionUndecided)
                    : installed.uniqueItems.findUndecidedByCounterpart(counterpart, owner);
    if (paired != nullptr)
      break;
  }
  if (paired == nullptr) {
    if (single) {
      item = &addFeatureItem(product, code, existed, unitNumber);
      action = kActionAdded;
      markFeatureChange(product);
    } else {
      later = true;
      item = nullptr;
    }
    return existed;
  }
  // Taking the unit out of the undecided state reserves it. With two counterparts in the group, a
  // second proposed unit passes over the one taken here and goes on to the other.
  paired->setUpgradeAction(kActionUnchanged);
  const Item* installedItem = installed.findFeatureBySequence(paired->id().sequence);
  if (installedItem != nullptr && installedItem->code() == code) {
    unitNumber = paired->id().unit;
    existed = true;
    item = product.findFeatureBySequence(installedItem->sequenceNumber());
    if (item == nullptr) {
      Item copy;
      copy.copyItemFields(*installedItem);
      readPlantAndData(currentFeatureInstance_, copy);
      // Units without a partner are numbered from this counter. With an installed quantity of 3
      // the next one becomes unit 4 and cannot collide with the installed units 1 to 3.
      copy.unitCounter = installedItem->quantity;
      item = &product.commonItems.add(copy);
    }
    // Provisional: matchUnitInBase compares the finished unit with the paired one and lowers this
    // to unchanged when they are the same.
    action = kActionChanged;
    pairedInstalledUnit_ = paired;
  } else {
    // Another code (or a unit that is no feature unit): left to the
    // exchange/conversion processing.
    item = &addFeatureItem(product, code, existed, unitNumber);
    action = kActionUndecidedChange;
    paired->setUpgradeAction(kActionUndecidedChange);
    currentInstalledUnit_ = paired;
    markFeatureChange(product);
  }
  return existed;
}

// Gives the feature a new unit number, looking first in the proposed product, then in the
// installed partner, and only then making a new item. An item taken over from an installed
// quantity of 3 starts with unit 4; a new code starts with unit 1. Existed is true for a
// taken-over item too, although the proposed product gains it only now.
Item& ConfiguredSystem::addFeatureItem(Product& product, const std::string& code, bool& existed,
                                       uint32_t& unitNumber) {
  existed = false;
  if (Item* found = product.findFeature(code)) {
    existed = true;
    ++found->unitCounter;
    unitNumber = static_cast<uint32_t>(found->unitCounter);
    return *found;
  }
  const Item* installedItem = currentInstalledCounterpart_ != nullptr
                                  ? currentInstalledCounterpart_->findFeature(code)
                                  : nullptr;
  Item item;
  if (installedItem != nullptr) {
    existed = true;
    item.copyItemFields(*installedItem);
    item.unitCounter = installedItem->quantity + 1;
  } else {
    item.setCode(code);
    // Only a code that neither product has uses up a sequence number of the order; a taken-over
    // item keeps the installed one.
    item.setSequenceNumber(order_->sequenceCounter);
    ++order_->sequenceCounter;
    item.unitCounter = 1;
  }
  unitNumber = static_cast<uint32_t>(item.unitCounter);
  return product.commonItems.add(item);
}

// Marks both sides of the pair, but leaves a product that is already added or changed alone, since
// the weaker feature mark would hide that.
void ConfiguredSystem::markFeatureChange(Product& product) {
  const std::string_view action = product.action();
  if (action == kActionChanged || action == kActionAdded)
    return;
  if (UniqueItem* unit = product.primaryUniqueItem())
    unit->setUpgradeAction(kActionFeatureChange);
  if (currentInstalledCounterpart_ != nullptr) {
    if (UniqueItem* unit = currentInstalledCounterpart_->primaryUniqueItem())
      unit->setUpgradeAction(kActionFeatureChange);
  }
}

// Settles the provisional "changed" of a paired unit, so it has to run after the unit's values are
// read. Other actions pass through untouched, and without an installed unit to compare with the
// action stays "changed".
void ConfiguredSystem::matchUnitInBase(UniqueItem& unit, std::string& action) {
  if (action != kActionChanged)
    return;
  UniqueItem* installed = nullptr;
  if (currentInstalledCounterpart_ != nullptr)
    installed = currentInstalledCounterpart_->uniqueItems.findById(unit.id());
  // The unit took the id of the installed unit it was paired with; when the
  // installed product has no unit of that id, the paired one is compared.
  if (installed == nullptr)
    installed = pairedInstalledUnit_;
  // Dropped after one use, so that the next unit is not compared with a pair that is not its own.
  pairedInstalledUnit_ = nullptr;
  if (installed == nullptr)
    return;
  if (UniqueItem::isSameUnit(unit, *installed)) {
    action = kActionUnchanged;
  } else {
    // The installed unit was set to unchanged when it was paired, so only a difference needs a new
    // mark here.
    installed->setUpgradeAction(kActionChanged);
  }
}

// One added, removed or changed product is enough. The flag is only ever raised here, so a value
// set earlier survives a list without changes.
void ConfiguredSystem::checkOrdersPlaced(ProductList& list) {
  for (const Product& product : list) {
    const std::string_view action = product.action();
    if (action == kActionChanged || action == kActionFeatureChange || action == kActionRemoved ||
        action == kActionAdded) {
      order_->ordersPlaced = 1;
      return;
    }
  }
}

// Each code counts only up to its newline: "A\nB\n" gives A and then B, while text after the last
// newline is ignored. A product with a conversion or exchange gains one unit of quantity per code;
// any other product loses the feature altogether.
void ConfiguredSystem::applyNetPriceFcAdditions(ProductList& list) {
  for (Product& product : list) {
    const std::string& additions = product.netPriceFcAdditions;
    std::size_t start = 0;
    for (std::size_t end = additions.find('\n'); end != std::string::npos;
         end = additions.find('\n', start)) {
      const std::string code = additions.substr(start, end - start);
      start = end + 1;
      if (product.uniqueItems.hasConversionOrExchange()) {
        bool existed = false;
        Item& item = product.findOrAddFeature(code, order_->sequenceCounter, &existed);
        if (!existed) {
          // The counter moves on only when its number was really given to a new item.
          ++order_->sequenceCounter;
          item.description = featureDescriptionForProduct(*context_, code, product.code(), &item);
        }
        ++item.quantity;
        ++item.orderableQuantity;
        ++item.unitCounter;
      } else if (Item* item = product.findFeature(code)) {
        // The units go before the item, because both the loop's end and the sequence number are
        // read from it.
        for (int32_t i = 0; i < item->quantity; ++i)
          product.uniqueItems.removeBySequence(item->sequenceNumber());
        product.commonItems.remove(item);
      }
    }
  }
}

}  // namespace zentrova
