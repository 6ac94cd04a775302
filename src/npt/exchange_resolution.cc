// The two resolutions of one feature class for one pair of products: the
// exchange (pairing by weight) and the conversion (pairing by counterpart).
#include <string>
#include <vector>

#include "common/upgrade_action.h"
#include "model/item.h"
#include "model/product.h"
#include "model/unique_item.h"
#include "npt/exchange_processing.h"
#include "npt/npt_feature_class.h"
#include "npt/special_pricing.h"
#include "report/stable_sort.h"

namespace zentrova {
namespace {

enum class Side { kProposed, kInstalled };

std::string_view specialPricingOf(const UniqueItem& unit, const Product& product) {
  const Item* line = unit.item(product);
  return line == nullptr ? std::string_view() : std::string_view(line->specialPricing);
}

// A unit whose owner line is missing counts as not inside a racked
// containee.
bool ownerIsRackedContainee(const UniqueItem& unit, const Product& product) {
  const Item* owner = unit.ownerItem(product);
  return owner != nullptr && owner->kind == kItemRackedContainee;
}

// The owner rule of a proposed candidate: at the machine level no unit
// inside a racked containee, at the feature level only the units of the
// proposed owner unit.
bool ownerAdmits(const UniqueItem& unit, const Product& product, ExchangeLevel level,
                 const UniqueItemId& proposedOwnerId) {
  if (level == ExchangeLevel::kMachine)
    return !ownerIsRackedContainee(unit, product);
  return unit.owner() == proposedOwnerId;
}

// Whether the unit is an exchange candidate of the side; its weight is the
// one its code's entry in the class gives (the default when the entry has
// none). At the feature level installed units are not restricted by owner.
bool admitsExchangeCandidate(const UniqueItem& unit, const Product& product,
                             const NPTFeatureClass& featureClass, Side side, ExchangeLevel level,
                             const UniqueItemId& proposedOwnerId, int32_t& weight) {
  const std::string_view action = unit.upgradeAction();
  if (side == Side::kProposed) {
    if (action != kActionUndecidedChange && action != kActionAdded)
      return false;
  } else if (action != kActionUndecidedChange && action != kActionUndecided) {
    return false;
  }
  if (unit.nettable == 0 || !takesPartInExchanges(specialPricingOf(unit, product)))
    return false;
  if (side == Side::kProposed) {
    if (!ownerAdmits(unit, product, level, proposedOwnerId))
      return false;
  } else if (level == ExchangeLevel::kMachine && ownerIsRackedContainee(unit, product)) {
    return false;
  }
  weight = kDefaultExchangeWeight;
  return featureClass.codeWeight(unit.itemCode(product), &weight) == 1;
}

// Whether the proposed unit is a conversion candidate.
bool admitsConversionCandidate(const UniqueItem& unit, const Product& product,
                               const NPTFeatureClass& featureClass, ExchangeLevel level,
                               const UniqueItemId& proposedOwnerId) {
  return unit.upgradeAction() == kActionUndecidedChange && unit.nettable != 0 &&
         takesPartInConversions(specialPricingOf(unit, product)) &&
         ownerAdmits(unit, product, level, proposedOwnerId) &&
         featureClass.codeWeight(unit.itemCode(product)) == 1;
}

std::vector<ExchangeCandidate> exchangeCandidates(Product& product,
                                                  const NPTFeatureClass& featureClass, Side side,
                                                  ExchangeLevel level,
                                                  const UniqueItemId& proposedOwnerId) {
  std::vector<ExchangeCandidate> candidates;
  for (UniqueItem& unit : product.uniqueItems) {
    int32_t weight = kDefaultExchangeWeight;
    if (admitsExchangeCandidate(unit, product, featureClass, side, level, proposedOwnerId, weight))
      candidates.push_back(ExchangeCandidate{&unit, weight, 0});
  }
  // Equal weights keep the order of the units.
  stableSort(candidates, compareExchangeWeights);
  return candidates;
}

// Gives the unit the action of its side of a match and the class number;
// the debugging line that tells of it ("match" the text after the unit's
// code, "side" "Proposed" or "Installed").
std::string takeMatch(UniqueItem& unit, const Product& product, std::string_view match,
                      std::string_view action, std::string_view side, uint32_t classNumber) {
  std::string line = unit.itemCode(product) + std::string(match) +
                     " : upgradeAction \"U\" set to \"" + std::string(action) + "\" in " +
                     std::string(side) + " Product. ";
  unit.setUpgradeAction(action);
  unit.matchValue = classNumber;
  return line;
}

}  // namespace

int ExchangeConversionProcessor::processExchanges(Product& installed, Product& proposed,
                                                  const NPTFeatureClass& featureClass,
                                                  uint32_t classNumber, GeneratorContext& context,
                                                  ExchangeLevel level,
                                                  const UniqueItemId& proposedOwnerId) {
  debug(context, "processExchanges() entry for NPT feature class : '" + featureClass.name + "'");
  std::vector<ExchangeCandidate> proposedCandidates =
      exchangeCandidates(proposed, featureClass, Side::kProposed, level, proposedOwnerId);
  std::vector<ExchangeCandidate> installedCandidates =
      exchangeCandidates(installed, featureClass, Side::kInstalled, level, proposedOwnerId);

  // Balance the weights: at 0 one candidate of each side is taken, while the
  // proposed side weighs less only proposed ones, while it weighs more only
  // installed ones. Every pass takes at least one candidate.
  const int32_t match = static_cast<int32_t>(classNumber);
  int64_t balance = 0;
  auto p = proposedCandidates.begin();
  auto i = installedCandidates.begin();
  const auto pEnd = proposedCandidates.end();
  const auto iEnd = installedCandidates.end();
  while ((p != pEnd && i != iEnd) || (balance < 0 && p != pEnd) || (balance > 0 && i != iEnd)) {
    const int64_t old = balance;
    if (old <= 0 && p != pEnd) {
      balance += p->weight;
      p->match = match;
      ++p;
    }
    if (old >= 0 && i != iEnd) {
      balance -= i->weight;
      i->match = match;
      ++i;
    }
  }

  for (ExchangeCandidate& candidate : proposedCandidates) {
    if (candidate.match != 0)
      debug(context,
            takeMatch(*candidate.unit, proposed, "", kActionExchangeTo, "Proposed", classNumber));
  }
  for (ExchangeCandidate& candidate : installedCandidates) {
    if (candidate.match != 0)
      debug(context, takeMatch(*candidate.unit, installed, "", kActionExchangeFrom, "Installed",
                               classNumber));
  }
  return 1;
}

int ExchangeConversionProcessor::processConversions(Product& installed, Product& proposed,
                                                    const NPTFeatureClass& featureClass,
                                                    uint32_t classNumber, GeneratorContext& context,
                                                    ExchangeLevel level,
                                                    const UniqueItemId& proposedOwnerId) {
  debug(context, "processConversions() entry for NPT feature class : '" + featureClass.name + "'");
  const std::string match = " match : " + std::to_string(classNumber);
  for (UniqueItem& unit : proposed.uniqueItems) {
    if (!admitsConversionCandidate(unit, proposed, featureClass, level, proposedOwnerId))
      continue;
    UniqueItem* from =
        installed.uniqueItems.findByCounterpart(unit.counterpartId(), kActionUndecidedChange);
    if (from == nullptr || featureClass.codeWeight(from->itemCode(installed)) != 1)
      continue;
    debug(context, takeMatch(unit, proposed, match, kActionConversionNew, "Proposed", classNumber));
    debug(context,
          takeMatch(*from, installed, match, kActionConversionOld, "Installed", classNumber));
  }
  return 1;
}

}  // namespace zentrova
