// The features of a product: one feature item per code and one unit per
// piece, features of features, racked containees that the model lists on an
// instance, features whose evaluation the model defers until the rest of the
// product is read (node features, made once per clone unit), units left to
// after the product (later items), and the rack-node data of frame units.
#include <map>
#include <string>

#include "common/text.h"
#include "common/upgrade_action.h"
#include "host/generator_log.h"
#include "model/configured_system.h"
#include "model/item.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/unique_item.h"
#include "sbeng/sbeng.h"

namespace zentrova {
namespace {

// Nesting deeper than this is taken as a cycle in the product list.
constexpr int kMaxNesting = 64;
// Units one feature entry may make; a larger count is taken as a broken
// quantity.
constexpr int64_t kMaxUnitsPerEntry = 1000000;

enum { kPartNumberSize = 512, kDescriptionSize = 1024 };

std::string partNumber(uint32_t instance) {
  char buffer[kPartNumberSize] = {};
  if (sb_GetInstancePartNumber(instance, buffer, sizeof buffer) == 0)
    return "";
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

std::string instanceDescription(uint32_t instance) {
  char buffer[kDescriptionSize] = {};
  if (sb_GetInstanceDescription(instance, buffer, sizeof buffer) == 0)
    return "";
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

}  // namespace

std::string featureCodeOfEntry(uint32_t entry) {
  const std::string name = entryName(entry);
  if (entryField(entry, "zor_s_prefixed_fc") == "YES") {
    std::size_t dash = name.rfind('-');
    return dash == std::string::npos ? name : name.substr(dash + 1);
  }
  std::size_t dash = name.find('-');
  return dash == std::string::npos ? name : name.substr(0, dash);
}

bool addOrderableQuantity(Item& item, const UniqueItem& unit, int32_t quantity) {
  if (!unit.isOrderable())
    return false;
  item.orderableQuantity += quantity;
  return true;
}

int ConfiguredSystem::findEngineInstance(uint32_t entry, uint32_t& instance,
                                         ProductListWalk& walk) {
  walk.close();
  instance = 0;
  uint32_t current = entry;
  for (int depth = 0; depth <= kMaxNesting; ++depth) {
    const uint32_t first = firstSubEntry(current);
    if (first == 0)
      return 1;  // nothing stands for an instance
    instance = entryInstance(first);
    if (instance != 0)
      return 1;
    // One level down: the first element gives the instance, searched the
    // same way; the rest of the first level descended are the node features.
    ProductListWalk level = ProductListWalk::subEntries(first);
    uint32_t element = 0;
    if (!level.next(element))
      return 1;
    if (depth == 0)
      walk = std::move(level);
    current = element;
  }
  log()->write(kLogError, "No engine instance within " + std::to_string(kMaxNesting) +
                              " levels of the product list entry " + entryName(entry) + ".\n");
  walk.close();
  return 1;
}

void ConfiguredSystem::processFeatureList(ProductListWalk& walk, Product& product,
                                          UniqueItem& owner, int pass, int64_t multiplier) {
  if (pass - 2 > kMaxNesting) {
    log()->write(kLogError, "Features of " + product.code() + " nested deeper than " +
                                std::to_string(kMaxNesting) + " levels.\n");
    return;
  }
  uint32_t entry = 0;
  while (walk.next(entry)) {
    auto tail = std::make_shared<FeatureTail>();
    uint32_t instance = 0;
    findEngineInstance(entry, instance, tail->walk);
    bool defer = false;
    if (isInterface2())
      defer = evalBoolean(instance, "?this.zor_defer_eval_in_ZTV_B()");
    if (defer && pass == 2) {
      deferredFeatures_.push_back(DeferredFeature{std::move(tail), instance, entry});
    } else {
      processFeature(entry, instance, std::move(tail), product, owner, pass, multiplier, false);
    }
  }
}

Item& ConfiguredSystem::findOrAddFeatureItem(Product& product, const std::string& code,
                                             bool& existed, uint32_t& unitNumber) {
  Item& item = product.findOrAddFeature(code, order_->sequenceCounter, &existed);
  if (existed) {
    unitNumber = static_cast<uint32_t>(item.quantity) + 1;
  } else {
    ++order_->sequenceCounter;
    unitNumber = 1;
  }
  return item;
}

void ConfiguredSystem::processFeature(uint32_t entry, uint32_t instance,
                                      std::shared_ptr<FeatureTail> tail, Product& product,
                                      UniqueItem& owner, int pass, int64_t multiplier,
                                      bool single) {
  const std::string code = featureCodeOfEntry(entry);
  log()->note([&] { return "    " + code; });
  log()->note([&] { return "  featureInstanceID=" + instanceText(instance); });

  bool existed = false;
  uint32_t unitNumber = 1;
  std::string action;
  const int64_t q = single ? 1 : entryQuantity(entry);
  // A feature makes units only when its quantity and its multiplier are both
  // at least 1: a negative product quantity times a negative feature quantity
  // is no order for units.
  int64_t count = multiplier < 1 || q < 1 ? 0 : multiplier * q;
  if (count > kMaxUnitsPerEntry) {
    log()->write(kLogError, "Quantity " + std::to_string(count) + " of feature " + code + " of " +
                                product.code() + " is out of range.\n");
    count = 0;
  } else if (count > 0 && !order_->takeUnits(count)) {
    log()->write(kLogError, "Quantity " + std::to_string(count) + " of feature " + code + " of " +
                                product.code() + " is out of range: the generation would make " +
                                "more than " + std::to_string(kMaxUnitsPerGeneration) +
                                " units.\n");
    count = 0;
  }
  if (tail != nullptr && tail->nestedMultiplier < 0)
    tail->nestedMultiplier = count > 0 ? count : 0;
  UniqueItem* lastUnit = nullptr;
  for (int64_t i = 1; i <= count; ++i) {
    Item* item = nullptr;
    bool later = false;
    if (role_ == kRoleUpgradeProposed) {
      currentFeatureInstance_ = instance;
      existed = matchFeatureInBase(product, instance, code, item, unitNumber, owner, action, later,
                                   single);
    } else {
      item = &findOrAddFeatureItem(product, code, existed, unitNumber);
    }
    if (later) {
      log()->write(kLogNote, "        *** To be processed later\n");
      laterItems_.push_back(
          LaterItem{entry, instance, tail, &product, &owner, pass, 1, /*containee=*/false});
      continue;
    }
    if (!existed)
      readItemDetails(product, instance, *item, false);
    log()->note([&] { return "  sequence_number=" + item->sequenceCode(); });
    log()->note([&] { return "  quantity=" + std::to_string(item->quantity) + "  "; });
    UniqueItem& unit = addFeatureUnit(*item, owner, unitNumber, product, instance);
    if (role_ == kRoleUpgradeProposed) {
      matchUnitInBase(unit, action);
      unit.setUpgradeAction(action);
      if (action == kActionUndecidedChange && currentInstalledUnit_ != nullptr)
        unit.setCounterpartId(currentInstalledUnit_->counterpartId());
    }
    if ((role_ == kRoleInitialProposed || role_ == kRoleUpgradeProposed) &&
        item->kind == kItemFrame && product.placementReportRequired != 0) {
      readPqdNodeInfo(unit, instance, rackNodes_);
    }
    lastUnit = &unit;
  }
  // The racked containees and the nested features belong to the last unit
  // made; a call that made none (every unit put off to the later items)
  // leaves them to the first replay that does. They are read once: the
  // nested features multiply with the units the first call counted, not
  // with the single unit of the replay that reads them.
  if (lastUnit == nullptr || tail == nullptr || tail->done)
    return;
  tail->done = true;
  processRackedContainees(instance, product, *lastUnit, false);
  if (tail->walk.isOpen())
    processFeatureList(tail->walk, product, *lastUnit, pass + 1, tail->nestedMultiplier);
}

UniqueItem& ConfiguredSystem::addFeatureUnit(Item& item, UniqueItem& owner, uint32_t unitNumber,
                                             Product& product, uint32_t instance) {
  UniqueItem& unit = product.addUniqueItem(item.sequenceNumber(), unitNumber);
  unit.setOwner(owner.id());
  log()->note([&] { return "\n          owner=" + unit.owner().text(); });
  readPlacement(instance, unit);
  addOrderableQuantity(item, unit, 1);
  ++item.quantity;
  switch (role_) {
    case kRoleUpgradeProposed:
      unit.setCounterpartId(findCounterpartInBase(instance));
      break;
    case kRoleUpgradeInstalled:
      unit.setCounterpartId(instance);
      break;
    default:
      unit.setCounterpartId(0);
      break;
  }
  return unit;
}

UniqueItem* ConfiguredSystem::processRackedContainees(uint32_t instance, Product& product,
                                                      UniqueItem& owner, bool single) {
  if (!isInterface2())
    return nullptr;
  MultiInstanceIterator containees(evaluate(instance, "?this.zor_racked_containees_mCI()"));
  UniqueItem* last = nullptr;
  uint32_t containee = 0;
  bool first = true;
  for (int more = containees.first(containee); more; more = containees.next(containee)) {
    if (first) {
      log()->write(kLogNote, "                zor_racked_containees_mCI():\n");
      first = false;
    }
    log()->write(kLogNote, "                    " + partNumber(containee));
    log()->write(kLogNote, " " + instanceText(containee) + " " + instanceDescription(containee));
    const uint32_t source = evalInstance(containee, "?this.zor_is_clone_of_CI()");
    log()->write(kLogNote, "    zor_is_clone_of_CI()=" + instanceText(source) + "\n");
    if (source == 0)
      continue;
    if (UniqueItem* unit = processRackedContainee(containee, source, product, owner, single))
      last = unit;
  }
  return last;
}

UniqueItem* ConfiguredSystem::processRackedContainee(uint32_t containee, uint32_t source,
                                                     Product& product, UniqueItem& owner,
                                                     bool single) {
  const std::string code = partNumber(source);
  log()->write(kLogNote, "                        " + code);
  const std::string description = instanceDescription(source);
  log()->write(kLogNote, " " + description);

  Item* item = nullptr;
  uint32_t unitNumber = 1;
  std::string action;
  bool existed = false;
  bool later = false;
  if (role_ == kRoleUpgradeProposed) {
    // The containee is matched with the current feature instance set to its
    // clone source, so that an installed item copied for it reads its plant
    // and data from the instance that describes the containee (the same one
    // its item details come from), not from the feature whose containees
    // these are. The current feature instance is restored afterwards.
    const uint32_t saved = currentFeatureInstance_;
    currentFeatureInstance_ = source;
    existed = matchFeatureInBase(product, containee, code, item, unitNumber, owner, action, later,
                                 single);
    currentFeatureInstance_ = saved;
  } else {
    item = &findOrAddFeatureItem(product, code, existed, unitNumber);
  }
  if (later) {
    log()->write(kLogNote, "        *** To be processed later:\n");
    laterItems_.push_back(
        LaterItem{source, containee, nullptr, &product, &owner, 0, 1, /*containee=*/true});
    return nullptr;
  }
  if (!existed) {
    item->kind = kItemRackedContainee;
    readItemDetails(product, source, *item, true);
  }
  UniqueItem& unit = addFeatureUnit(*item, owner, unitNumber, product, containee);
  if (role_ == kRoleUpgradeProposed) {
    matchUnitInBase(unit, action);
    unit.setUpgradeAction(action);
    if (action == kActionUndecidedChange && currentInstalledUnit_ != nullptr)
      unit.setCounterpartId(currentInstalledUnit_->counterpartId());
  }
  unit.description = description;
  instanceMap_.add(containee, &unit);
  return &unit;
}

void ConfiguredSystem::processClones(uint32_t instance, std::map<uint32_t, UniqueItem*>& localMap) {
  MultiInstanceIterator clones(evaluate(instance, "?this.zor_my_clones_mCI()"));
  uint32_t clone = 0;
  bool first = true;
  for (int more = clones.first(clone); more; more = clones.next(clone)) {
    if (first) {
      log()->write(kLogNote, "                zor_my_clones_mCI():\n");
      first = false;
    }
    log()->write(kLogNote, "                    " + partNumber(clone));
    log()->write(kLogNote, " " + instanceDescription(clone) + " " + instanceText(clone) + "\n");
    if (UniqueItem* unit = instanceMap_.find(clone)) {
      // A clone named twice still gets one copy of the node features.
      localMap.emplace(clone, unit);
    } else {
      log()->write(kLogError, "Clone instanceID " + instanceText(clone) +
                                  " not found for the current product.\n");
    }
  }
}

void ConfiguredSystem::processDeferredFeatures(Product& product) {
  log()->write(kLogNote, "        *** Deferred stuff.\n");
  // Replaying may not add deferred features (only pass 2 defers), but walk
  // by index all the same.
  for (std::size_t d = 0; d < deferredFeatures_.size(); ++d) {
    DeferredFeature& deferred = deferredFeatures_[d];
    std::map<uint32_t, UniqueItem*> localMap;
    processClones(deferred.instance, localMap);
    if (deferred.tail != nullptr && deferred.tail->walk.isOpen()) {
      uint32_t entry = 0;
      while (deferred.tail->walk.next(entry)) {
        uint32_t nodeInstance = 0;
        ProductListWalk dropped;
        findEngineInstance(entry, nodeInstance, dropped);
        for (auto& [clone, unit] : localMap) {
          processFeature(entry, nodeInstance, std::make_shared<FeatureTail>(), product, *unit, 3, 1,
                         false);
        }
      }
      deferred.tail->walk.close();
    }
  }
  deferredFeatures_.clear();
  instanceMap_.clear();
  log()->write(kLogNote, "        *** Deferred processing (node features) completed\n");
}

void ConfiguredSystem::processLaterItems() {
  log()->write(kLogNote, "        *** Process Later Items:\n");
  // A replay runs in single mode and is never put off again; walk by index
  // all the same, as a replay may append.
  for (std::size_t i = 0; i < laterItems_.size(); ++i) {
    LaterItem later = laterItems_[i];
    if (later.containee) {
      processRackedContainee(later.instance, later.entry, *later.product, *later.owner, true);
    } else {
      processFeature(later.entry, later.instance, later.tail, *later.product, *later.owner,
                     later.pass, later.multiplier, true);
    }
  }
  laterItems_.clear();
}

void ConfiguredSystem::readPqdNodeInfo(const UniqueItem& unit, uint32_t instance,
                                       std::vector<PqdNodeInfo>& list) {
  PqdNodeInfo node;
  node.switchKind = evalString(instance, "?this.zor_pqd_switch_kind_S()");
  node.powerSupplyType = evalString(instance, "?this.zor_pqd_power_supply_type_S()");
  node.powerSupplyQuantity = evalFloat(instance, "?this.zor_pqd_power_supply_quantity_F()");
  node.unitId = unit.id();
  list.push_back(node);
}

}  // namespace zentrova
