/*
 * Holds a product's units in one linked list and finds them through pointers into it, kept in four
 * indexes and a set of ownerless units. A unit enters these in attach and leaves them in detach,
 * and both read the keys stored in the unit, so a key may change only between unitChanging and
 * unitChanged. Operations that can alter the primary unit read its counterpart id first and hand
 * it to primaryMayHaveChanged last, which tells the product when the value differs.
 */
#include "model/unique_item_list.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>

#include "common/text.h"
#include "common/upgrade_action.h"
#include "model/product.h"

namespace zentrova {

UniqueItemList::UniqueItemList(const UniqueItemList& other) {
  copyUnits(other);
}

UniqueItemList::UniqueItemList(UniqueItemList&& other) noexcept
    : units_(std::move(other.units_)), nextPosition_(other.nextPosition_) {
  // The moved nodes keep their addresses, so the pointers still in the other list's indexes stay
  // readable until clear drops them. nextPosition_ was taken above, before clear sets it back to
  // 1.
  other.clear();
  adoptAll(true);
}

UniqueItemList& UniqueItemList::operator=(const UniqueItemList& other) {
  if (this == &other)
    return *this;
  const std::optional<uint32_t> before = primaryCounterpart();
  units_.clear();
  // After units_.clear() the indexes point at destroyed units; re-indexing the empty list drops
  // those pointers and restarts the positions at 1 before the copies come in.
  reindex();
  copyUnits(other);
  primaryMayHaveChanged(before);
  return *this;
}

UniqueItemList& UniqueItemList::operator=(UniqueItemList&& other) noexcept {
  if (this == &other)
    return *this;
  const std::optional<uint32_t> before = primaryCounterpart();
  units_ = std::move(other.units_);
  nextPosition_ = other.nextPosition_;
  other.clear();
  adoptAll(true);
  primaryMayHaveChanged(before);
  return *this;
}

void UniqueItemList::copyUnits(const UniqueItemList& other) {
  byId_.reserve(other.size());
  bySequence_.reserve(other.size());
  byCounterpart_.reserve(other.size());
  byCounterpartAction_.reserve(other.size());
  for (const UniqueItem& unit : other.units_) {
    units_.push_back(unit);
    adopt(std::prev(units_.end()), false);
  }
}

void UniqueItemList::adoptAll(bool keepPositions) {
  byId_.clear();
  bySequence_.clear();
  byCounterpart_.clear();
  byCounterpartAction_.clear();
  primaries_.clear();
  if (!keepPositions)
    nextPosition_ = 1;
  for (auto it = units_.begin(); it != units_.end(); ++it)
    adopt(it, keepPositions);
}

void UniqueItemList::adopt(iterator it, bool keepPosition) {
  it->list_ = this;
  // The position must be set before attach, because primaries_ sorts by it.
  if (!keepPosition)
    it->position_ = nextPosition_++;
  it->node_ = it;
  attach(*it);
}

// After a sort, units at positions 3, 1, 2 are renumbered 1, 2, 3, so that the first match is
// again the first in list order.
void UniqueItemList::reindex() {
  adoptAll(false);
}

UniqueItem& UniqueItemList::add(const UniqueItem& unit) {
  const std::optional<uint32_t> before = primaryCounterpart();
  units_.push_back(unit);
  adopt(std::prev(units_.end()), false);
  primaryMayHaveChanged(before);
  return units_.back();
}

UniqueItem* UniqueItemList::findById(const UniqueItemId& id) {
  return byId_.first(id);
}

const UniqueItem* UniqueItemList::findById(const UniqueItemId& id) const {
  return byId_.first(id);
}

UniqueItem* UniqueItemList::findBySequence(uint32_t sequence) {
  return bySequence_.first(sequence);
}

const UniqueItem* UniqueItemList::findBySequence(uint32_t sequence) const {
  return bySequence_.first(sequence);
}

UniqueItem* UniqueItemList::findByCounterpart(uint32_t counterpartId,
                                              std::optional<std::string_view> action) {
  // Without an action, units of any action match; an empty action that is given matches just the
  // units whose action is empty.
  if (!action)
    return byCounterpart_.first(counterpartId);
  return byCounterpartAction_.first(CounterpartAction{counterpartId, *action});
}

const UniqueItem* UniqueItemList::findByCounterpart(uint32_t counterpartId,
                                                    std::optional<std::string_view> action) const {
  if (!action)
    return byCounterpart_.first(counterpartId);
  return byCounterpartAction_.first(CounterpartAction{counterpartId, *action});
}

UniqueItem* UniqueItemList::findUndecidedByCounterpart(uint32_t counterpartId,
                                                       const UniqueItem& unit) {
  return byCounterpartAction_.findIf(
      CounterpartAction{counterpartId, kActionUndecided},
      [this, &unit](const UniqueItem* candidate) {
        // The value is absent when the candidate's owner is not in this list, so such a candidate
        // fails even if the unit's counterpart id is 0.
        const std::optional<uint32_t> ownerCounterpart = candidate->ownerCounterpartId(*this);
        return ownerCounterpart && *ownerCounterpart == unit.counterpartId();
      });
}

uint32_t UniqueItemList::highestUnitNumber(uint32_t sequence) const {
  // Relies on ids being ordered by sequence, then unit number. With ids (3,1), (3,4) and (5,1),
  // sequence 3 finds (3,4) and gives 4; sequence 4 finds (3,4) too, but its sequence differs, so
  // the result is 0.
  const UniqueItem* last = byId_.lastNotAbove(UniqueItemId(sequence, UINT32_MAX));
  return last != nullptr && last->id_.sequence == sequence ? last->id_.unit : 0;
}

UniqueItem* UniqueItemList::primary() {
  return primaries_.empty() ? nullptr : *primaries_.begin();
}

const UniqueItem* UniqueItemList::primary() const {
  return primaries_.empty() ? nullptr : *primaries_.begin();
}

int UniqueItemList::removeBySequence(uint32_t sequence) {
  return remove(bySequence_.first(sequence)) ? 1 : 0;
}

bool UniqueItemList::remove(const UniqueItem* unit) {
  if (unit == nullptr || unit->list_ != this)
    return false;
  const std::optional<uint32_t> before = primaryCounterpart();
  iterator it = unit->node_;
  // detach reads the unit's keys, so it has to run before the erase destroys the unit.
  detach(*it);
  units_.erase(it);
  primaryMayHaveChanged(before);
  return true;
}

void UniqueItemList::clear() {
  const std::optional<uint32_t> before = primaryCounterpart();
  units_.clear();
  adoptAll(false);
  primaryMayHaveChanged(before);
}

int UniqueItemList::markUndecidedDeleted() {
  int marked = 0;
  // The setter takes the unit out of the indexes and puts it back, which does not disturb this
  // walk over the list itself. The result is a flag: three marked units still give 1.
  for (UniqueItem& unit : units_) {
    if (unit.upgradeAction().empty()) {
      unit.setUpgradeAction(kActionRemoved);
      marked = 1;
    }
  }
  return marked;
}

int UniqueItemList::hasConversionOrExchange() const {
  for (const UniqueItem& unit : units_) {
    if (unit.upgradeAction() == kActionConversionNew || unit.upgradeAction() == kActionExchangeTo)
      return 1;
  }
  return 0;
}

void UniqueItemList::resolveLabels(const InstanceLabelTable& labels) {
  if (labels.empty())
    return;
  for (UniqueItem& unit : units_) {
    if (unit.placement && unit.placement->placedIn != 0) {
      if (const InstanceLabel* entry = labels.find(unit.placement->placedIn))
        unit.placement->setText(Placement::kPlacedInLabel, entry->label);
    }
    if (unit.connections) {
      for (Connection& connection : unit.connections->connections) {
        if (connection.instance == 0)
          continue;
        if (const InstanceLabel* entry = labels.find(connection.instance))
          connection.label = entry->label;
      }
    }
  }
}

void UniqueItemList::print(std::ostream& out) const {
  out << "UniqueItems:\n";
  for (const UniqueItem& unit : units_) {
    out << "\tID: " << unit.id().text() << "\tOwner: " << unit.owner().text()
        << "\tAction: " << unit.upgradeAction() << "\tMatch: " << unit.matchValue
        << "\tComp/Ctrpart ID: " << rightJustify(std::to_string(unit.counterpartId()), 10)
        << "\tPlacement address: ";
    if (unit.placement)
      out << "@" << unit.placement->placedIn;
    else
      out << "0";
    out << "\n";
  }
}

void UniqueItemList::unitChanging(UniqueItem& unit) {
  // There is one pending value for the whole list, so a change must end in unitChanged before the
  // next unit's change begins. The unit is detached while it still has its old keys, by which the
  // indexes find it.
  pendingPrimary_ = primaryCounterpart();
  detach(unit);
}

void UniqueItemList::unitChanged(UniqueItem& unit) {
  attach(unit);
  primaryMayHaveChanged(pendingPrimary_);
}

void UniqueItemList::attach(UniqueItem& unit) {
  byId_.insert(&unit);
  bySequence_.insert(&unit);
  byCounterpart_.insert(&unit);
  byCounterpartAction_.insert(&unit);
  if (unit.owner_.isNone())
    primaries_.insert(&unit);
}

void UniqueItemList::detach(UniqueItem& unit) {
  byId_.erase(&unit);
  bySequence_.erase(&unit);
  byCounterpart_.erase(&unit);
  byCounterpartAction_.erase(&unit);
  // The set compares positions, which are unique within the list, so erasing a unit that has an
  // owner finds nothing and does no harm.
  primaries_.erase(&unit);
}

std::optional<uint32_t> UniqueItemList::primaryCounterpart() const {
  const UniqueItem* unit = primary();
  if (unit == nullptr)
    return std::nullopt;
  return unit->counterpartId_;
}

void UniqueItemList::primaryMayHaveChanged(std::optional<uint32_t> before) {
  if (product_ == nullptr)
    return;
  const std::optional<uint32_t> after = primaryCounterpart();
  // No primary unit and a primary unit with counterpart id 0 are different values here, so going
  // from one to the other is reported.
  if (after != before)
    product_->primaryCounterpartChanged(before);
}

}  // namespace zentrova
