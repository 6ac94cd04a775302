/*
 * Settles the units of an upgrade whose action is still "U". With a net price table loaded,
 * undecided units of changed installed products start a search, at machine level or at the level
 * of the racked containee that owns them. Both searches try key pairs from exact to wildcard and
 * pass the feature classes they find to handleFeatureClasses, which numbers them and hands the
 * applicable ones to exchange or conversion processing. Units still "U" at the end become "D" on
 * the installed side and "A" on the proposed side.
 */
#include "npt/exchange_processing.h"

#include <string>

#include "common/upgrade_action.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/item.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "model/unique_item.h"
#include "npt/exchange_keys.h"
#include "npt/npt_code_list.h"
#include "npt/npt_table.h"
#include "npt/special_pricing.h"

namespace zentrova {
namespace {

// The message number of the processing's user messages.
constexpr uint32_t kNetPriceMessage = 118;

// The special-pricing text of the unit's item; "" when the unit has none.
std::string_view specialPricingOf(const UniqueItem& unit, const Product& product) {
  const Item* line = unit.item(product);
  return line == nullptr ? std::string_view() : std::string_view(line->specialPricing);
}

// Whether the units of the search lie inside a racked containee: the owner
// item is a feature line other than the product's own, of that kind. A unit
// whose owner line is missing is searched at the machine level.
bool ownedByRackedContainee(const UniqueItem& unit, const Product& product) {
  const Item* owner = unit.ownerItem(product);
  return owner != nullptr && owner->sequenceNumber() != product.sequenceNumber() &&
         owner->kind == kItemRackedContainee;
}

// Every unit of the products of the list whose action is "U" takes the
// action; each gets a debugging line with the text after its codes.
void markUndecided(ProductList& list, std::string_view action, std::string_view lineTail,
                   GeneratorContext& context, void (*debug)(GeneratorContext&, std::string_view)) {
  for (Product& product : list) {
    for (UniqueItem& unit : product.uniqueItems) {
      // Units that a search has resolved no longer have this action and are left alone. The setter
      // re-indexes the unit, which does not affect this walk, as it follows the list and not an
      // index.
      if (unit.upgradeAction() != kActionUndecidedChange)
        continue;
      debug(context, product.code() + ":" + unit.itemCode(product) + std::string(lineTail));
      unit.setUpgradeAction(action);
    }
  }
}

}  // namespace

void ExchangeConversionProcessor::debug(GeneratorContext& context, std::string_view text) {
  GeneratorLog& log = context.log();
  // Checked before the line is copied, so nothing is built here while logging is off; the caller
  // has built its text by then.
  if (!log.isLoggingOn())
    return;
  std::string line(text);
  line += '\n';
  log.writeDirect(line);
}

// Gives 1 when all went well, also when the order names no table, and 0 when the table did not
// load or a matching proposed product or owner was not found.
int ExchangeConversionProcessor::ProcessExchangesConversions(OrderInformation& order,
                                                             GeneratorContext& context) {
  GeneratorLog& log = context.log();
  NPTable table;
  int result = 1;
  bool loaded = false;
  if (!order.nptPath.empty()) {
    // A result of 0 from fLoad means failure. The run still goes on to the final marking, only
    // without any search.
    if (table.fLoad(order.nptPath, {}, 0) == 0) {
      result = 0;
      log.write(kLogUserError, context.messageText(kNetPriceMessage) +
                                   "'Unable to load Net Price Table " + order.nptPath +
                                   "' Error: '" + table.errorText + "'\n");
    } else {
      loaded = true;
    }
  }

  if (loaded) {
    ProductList& proposedList = order.proposedProducts();
    for (Product& installed : order.installedProducts()) {
      const std::string machine = installed.type + installed.model;
      const std::string_view action = installed.action();
      debug(context, "Processing Conversions/Exchanges for Product: " + machine +
                         " upgrade action : " + std::string(action));
      if (action != kActionChanged && action != kActionFeatureChange)
        continue;
      debug(context, "Processing Conversions/Exchanges for Product: " + machine);

      for (UniqueItem& unit : installed.uniqueItems) {
        // Units that an earlier search of this product resolved are no
        // longer undecided and start none.
        if (unit.upgradeAction() != kActionUndecidedChange ||
            !startsNetPriceSearch(specialPricingOf(unit, installed)))
          continue;
        // Looked up only once a unit starts a search, so a changed product without such units
        // needs no proposed product.
        Product* proposed = proposedList.findByCounterpartId(installed.counterpartId());
        if (proposed == nullptr) {
          log.write(kLogUserError, context.messageText(kNetPriceMessage) +
                                       "'Problem finding matching proposed product during "
                                       "conversion/exchange processing'\n");
          // This ends the whole run before the final marking, so units not yet resolved keep "U".
          // A missing proposed owner below only skips its unit.
          return 0;
        }
        if (!ownedByRackedContainee(unit, installed)) {
          // The search works on the whole product pair, not on this unit alone. The &= keeps an
          // earlier 0 from being replaced by a later 1.
          result &= processMachineUpgrade(installed, *proposed, table, order, context);
          continue;
        }
        // The owner's counterpart id leads to the other side: if the installed owner has
        // counterpart id 40, the first proposed unit with counterpart id 40 is taken as the
        // proposed owner.
        const UniqueItem* owner = installed.uniqueItems.findById(unit.owner());
        const UniqueItem* proposedOwner =
            owner == nullptr ? nullptr
                             : proposed->uniqueItems.findByCounterpart(owner->counterpartId());
        if (proposedOwner == nullptr) {
          log.write(kLogUserError, context.messageText(kNetPriceMessage) +
                                       "'Problem finding matching proposed owner node for "
                                       "conversion/exchange processing'\n");
          result = 0;
          continue;
        }
        // ownerItem cannot be null here, because ownedByRackedContainee was true for this unit.
        result &= processFeatureMachineUpgrade(
            installed, *proposed, unit.ownerItem(installed)->code(),
            proposedOwner->itemCode(*proposed), proposedOwner->id(), table, order, context);
      }
    }
  }

  // Must follow the searches, which start only from units that are still "U".
  markRemainingUniqueItems(order, order.proposedProducts(), context);
  if (result == 0)
    log.write(kLogError, " A Method of ProcessExchangesConversions reported Not OK.\n ");
  return result;
}

int ExchangeConversionProcessor::processMachineUpgrade(Product& installed, Product& proposed,
                                                       const NPTable& table,
                                                       const OrderInformation& order,
                                                       GeneratorContext& context) {
  // The handled names and the class number run on across all nine pairs. A match does not end the
  // search; a class met first under an exact key is just not processed again under a wildcard one.
  // Both start afresh with each call.
  NPTCodeList handled(0, '|');
  uint32_t classNumber = 0;
  for (const KeyPair& keys : machineKeyPairs(machineCode(installed), machineCode(proposed))) {
    const NPTMachineUpgrade* upgrade = table.findMachineUpgrade(keys.first, keys.second);
    if (upgrade == nullptr)
      continue;
    handleFeatureClasses(upgrade->featureClasses, handled, classNumber, installed, proposed, table,
                         order, context, ExchangeLevel::kMachine, UniqueItemId());
  }
  return 1;
}

int ExchangeConversionProcessor::processFeatureMachineUpgrade(
    Product& installed, Product& proposed, std::string_view installedOwnerCode,
    std::string_view proposedOwnerCode, const UniqueItemId& proposedOwnerId, const NPTable& table,
    const OrderInformation& order, GeneratorContext& context) {
  NPTCodeList handled(0, '|');
  uint32_t classNumber = 0;
  // Built once, since the machine pairs are the same for each of the 25 feature pairs.
  const std::array<KeyPair, 9> machines =
      machineKeyPairs(machineCode(installed), machineCode(proposed));
  for (const KeyPair& keys : featureKeyPairs(installedOwnerCode, proposedOwnerCode)) {
    const NPTFeatureMachineUpgrade* upgrade =
        table.findFeatureMachineUpgrade(keys.first, keys.second);
    if (upgrade == nullptr)
      continue;
    // One matching machine pair out of the nine is enough. An entry that matches none is passed
    // over before its classes are noted as handled, so a later, more general feature pair can
    // still bring them in.
    bool machinesMatch = false;
    for (const KeyPair& machine : machines) {
      if (upgrade->machinesMatch(machine.first, machine.second) != 0) {
        machinesMatch = true;
        break;
      }
    }
    if (!machinesMatch)
      continue;
    handleFeatureClasses(upgrade->featureClasses, handled, classNumber, installed, proposed, table,
                         order, context, ExchangeLevel::kFeature, proposedOwnerId);
  }
  return 1;
}

void ExchangeConversionProcessor::handleFeatureClasses(
    const NPTCodeList& names, NPTCodeList& handled, uint32_t& classNumber, Product& installed,
    Product& proposed, const NPTable& table, const OrderInformation& order,
    GeneratorContext& context, ExchangeLevel level, const UniqueItemId& proposedOwnerId) {
  const uint32_t count = names.count();
  // Entries are counted from 1. If one call brings classes X and Y and the next Y and Z, then X
  // gets 1, Y gets 2 and Z gets 3, the second Y being skipped. A name without a class in the table
  // takes no number.
  for (uint32_t k = 1; k <= count; ++k) {
    const std::string name = names.entry(k);
    const NPTFeatureClass* featureClass = table.findFeatureClass(name);
    if (featureClass == nullptr)
      continue;
    if (handled.add(featureClass->name) == 0)
      continue;
    // A class that does not apply still takes its number.
    ++classNumber;
    if (level == ExchangeLevel::kMachine) {
      debug(context, " dates. crad : " + order.orderDate.text() +
                         " begin date : " + std::to_string(featureClass->beginDate) +
                         " featureclass : " + featureClass->name);
    }
    if (isFeatureClassApplicable(*featureClass, order) != 1)
      continue;
    // Any value other than 1 is handled as a conversion.
    if (featureClass->exchange == 1) {
      processExchanges(installed, proposed, *featureClass, classNumber, context, level,
                       proposedOwnerId);
    } else {
      processConversions(installed, proposed, *featureClass, classNumber, context, level,
                         proposedOwnerId);
    }
  }
}

// A date of 0 leaves that end open, and both limits are inclusive: an order dated on beginDate or
// endDate itself passes.
int ExchangeConversionProcessor::isFeatureClassApplicable(const NPTFeatureClass& featureClass,
                                                          const OrderInformation& order) {
  const int32_t crad = order.orderDate.number();
  if (featureClass.beginDate != 0 && featureClass.beginDate > crad)
    return 0;
  if (featureClass.endDate != 0 && crad > featureClass.endDate)
    return 0;
  // With a GU code the region decides, and a country list that is not negated is ignored even if
  // it lacks the order's country. Without a GU code that same list rejects the order. With neither
  // code, only the dates count.
  if (!order.guCode.empty()) {
    if (featureClass.region.matches(order.guCode) == 0)
      return 0;
    // Once the GU code passed, only a negated Country list is asked.
    if (!order.countryCode.empty() && featureClass.country.negated() != 0 &&
        featureClass.country.matches(order.countryCode) == 0)
      return 0;
    return 1;
  }
  if (!order.countryCode.empty() && featureClass.country.matches(order.countryCode) == 0)
    return 0;
  return 1;
}

// What no exchange or conversion claimed is a plain removal on the installed side and a plain
// addition on the proposed side.
void ExchangeConversionProcessor::markRemainingUniqueItems(OrderInformation& order,
                                                           ProductList& proposed,
                                                           GeneratorContext& context) {
  context.log().write(
      kLogNote, "Mark remaining UniqueItems with upgradeActions of \"U\" to \"A\" or \"D\" \n");
  markUndecided(order.installedProducts(), kActionRemoved,
                " : upgradeAction \"U\" set to  \"D\"  in Installed Product. ", context, &debug);
  markUndecided(proposed, kActionAdded,
                " : upgradeAction \"U\" set to \"A\"  in Proposed Product. ", context, &debug);
}

}  // namespace zentrova
