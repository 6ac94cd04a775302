/*
 * Checks the list that holds a product's units in order, and the lookups it answers by id,
 * sequence, counterpart, action and owner. The tests fill a list through one small helper, keep
 * the references that add returns, then change, remove, sort or copy units and ask again. Most
 * lookups are compared by address, so the very unit stored must answer, not an equal one. Changes
 * made through a kept reference have to show in later lookups with no refresh call. Where several
 * units match, the first in list order is expected.
 */
#include "model/unique_item_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <vector>

namespace zentrova {
namespace {

// The defaults give a unit without owner, with counterpart 0 and an empty action. The empty action
// is what the undecided lookups search for.
UniqueItem unit(UniqueItemId id, UniqueItemId owner = {}, uint32_t counterpart = 0,
                std::string_view action = "") {
  UniqueItem u(id);
  u.setOwner(owner);
  u.setCounterpartId(counterpart);
  u.setUpgradeAction(action);
  return u;
}

// Collects the actions in list order, so a test can tell which position changed and not just how
// many did.
std::vector<std::string> actions(const UniqueItemList& list) {
  std::vector<std::string> out;
  for (const UniqueItem& u : list)
    out.push_back(u.upgradeAction());
  return out;
}

TEST(UniqueItemList, RemoveBySequenceTakesTheFirstUnitEachTime) {
  UniqueItemList list;
  list.add(unit({5, 1}));
  list.add(unit({5, 2}));
  UniqueItem& other = list.add(unit({6, 1}));
  // The result is the number of units removed, at most one per call: {5, 1} goes first, {5, 2}
  // with the next call, and the third call finds nothing and returns 0.
  EXPECT_EQ(list.removeBySequence(5), 1);
  EXPECT_EQ(list.findById({5, 1}), nullptr);
  EXPECT_EQ(list.findBySequence(5)->id(), UniqueItemId(5, 2));
  EXPECT_EQ(list.removeBySequence(5), 1);
  EXPECT_EQ(list.removeBySequence(5), 0);
  ASSERT_EQ(list.size(), 1u);
  // The reference taken before the removals must still name the stored unit.
  EXPECT_EQ(&list.front(), &other);
  EXPECT_EQ(list.findBySequence(6), &other);
}

// The highest unit number of a sequence, whatever the order the units came
// in and after the highest one is gone; sequences beside it do not count.
TEST(UniqueItemList, HighestUnitNumberOfASequence) {
  UniqueItemList list;
  // A sequence without units answers 0. Sequences 3 and 7 below check the same just outside the
  // stored range 4 to 6.
  EXPECT_EQ(list.highestUnitNumber(5), 0u);
  list.add(unit({4, 9}));
  list.add(unit({5, 3}));
  UniqueItem& highest = list.add(unit({5, 7}));
  list.add(unit({5, 2}));
  list.add(unit({6, 1}));
  EXPECT_EQ(list.highestUnitNumber(5), 7u);
  EXPECT_EQ(list.highestUnitNumber(4), 9u);
  EXPECT_EQ(list.highestUnitNumber(6), 1u);
  EXPECT_EQ(list.highestUnitNumber(3), 0u);
  EXPECT_EQ(list.highestUnitNumber(7), 0u);
  // Sequence 5 now holds 3 and 2, so the answer falls back to 3. A maximum that was merely
  // remembered would still say 7.
  list.remove(&highest);
  EXPECT_EQ(list.highestUnitNumber(5), 3u);
  // The largest value the type can hold must be found too; a search bound of unit number plus one
  // would wrap to 0 here.
  list.add(unit({5, UINT32_MAX}));
  EXPECT_EQ(list.highestUnitNumber(5), UINT32_MAX);
}

TEST(UniqueItemList, FindByCounterpartHonoursTheAction) {
  UniqueItemList list;
  UniqueItem& unchanged = list.add(unit({2, 1}, {1, 1}, 77, "N"));
  UniqueItem& added = list.add(unit({2, 2}, {1, 1}, 77, "A"));
  // With an action, only units carrying it qualify, so the earlier "N" unit is passed over.
  // Without one, the first unit of the counterpart answers, whatever its action.
  EXPECT_EQ(list.findByCounterpart(77, "A"), &added);
  EXPECT_EQ(list.findByCounterpart(77), &unchanged);
  // An empty action is a value to match, not a wildcard: both units are decided, so neither is
  // found.
  EXPECT_EQ(list.findByCounterpart(77, ""), nullptr);
  EXPECT_EQ(list.findByCounterpart(78), nullptr);
  // The index follows action and counterpart changes.
  unchanged.setUpgradeAction("A");
  // Both units now carry "A" and the one added first wins, so a changed unit keeps its place in
  // list order rather than joining at the end.
  EXPECT_EQ(list.findByCounterpart(77, "A"), &unchanged);
  EXPECT_EQ(list.findByCounterpart(77, "N"), nullptr);
  unchanged.setCounterpartId(90);
  EXPECT_EQ(list.findByCounterpart(77), &added);
  EXPECT_EQ(list.findByCounterpart(90, "A"), &unchanged);
}

TEST(UniqueItemList, FindUndecidedByCounterpartMatchesTheOwnersCounterpart) {
  UniqueItemList list;
  list.add(unit({1, 1}, {}, 10));           // owner with counterpart 10
  list.add(unit({3, 1}, {}, 11));           // owner with counterpart 11
  list.add(unit({2, 1}, {1, 1}, 77, "N"));  // decided already
  UniqueItem& otherOwner = list.add(unit({2, 2}, {3, 1}, 77));
  UniqueItem& wanted = list.add(unit({2, 3}, {1, 1}, 77));
  list.add(unit({2, 4}, {9, 9}, 77));  // owner not in the list

  // This unit is not added to the list, and its id matches no owner there. The match goes through
  // counterparts: 10 is also the counterpart of {1, 1}, which owns {2, 3}.
  UniqueItem proposedOwner = unit({40, 1}, {}, 10);
  EXPECT_EQ(list.findUndecidedByCounterpart(77, proposedOwner), &wanted);
  proposedOwner.setCounterpartId(11);
  EXPECT_EQ(list.findUndecidedByCounterpart(77, proposedOwner), &otherOwner);
  // No owner in the list has counterpart 12. The unit whose owner {9, 9} is absent must not be
  // returned as a substitute.
  proposedOwner.setCounterpartId(12);
  EXPECT_EQ(list.findUndecidedByCounterpart(77, proposedOwner), nullptr);
  proposedOwner.setCounterpartId(10);
  // Any action that is not empty counts as decided. {2, 1} already has "N", so owner counterpart
  // 10 has no candidate left.
  wanted.setUpgradeAction("M");
  EXPECT_EQ(list.findUndecidedByCounterpart(77, proposedOwner), nullptr);
}

TEST(UniqueItemList, OwnerCounterpartIdIsMissingWithoutTheOwner) {
  UniqueItemList list;
  UniqueItem& primary = list.add(unit({1, 1}, {}, 10));
  UniqueItem& feature = list.add(unit({2, 1}, {1, 1}, 20));
  // The owner id {1, 1} is looked up in the list passed in and its counterpart 10 is returned. A
  // unit without owner yields no value, which differs from a counterpart of 0.
  EXPECT_EQ(feature.ownerCounterpartId(list), 10u);
  EXPECT_FALSE(primary.ownerCounterpartId(list).has_value());
}

TEST(UniqueItemList, MarkUndecidedDeletedOnlyTouchesEmptyActions) {
  UniqueItemList list;
  list.add(unit({1, 1}, {}, 0, ""));
  list.add(unit({2, 1}, {1, 1}, 0, "N"));
  list.add(unit({2, 2}, {1, 1}, 0, ""));
  // The result counts only the units changed by this call. The "D", "N", "D" below shows that the
  // decided unit in the middle keeps its action.
  EXPECT_EQ(list.markUndecidedDeleted(), 1);
  EXPECT_EQ(actions(list), (std::vector<std::string>{"D", "N", "D"}));
  // The bulk change must reach the counterpart index as well. {1, 1} and {2, 2} both have
  // counterpart 0 and "D" now, and the first one answers.
  EXPECT_EQ(list.findByCounterpart(0, "D")->id(), UniqueItemId(1, 1));

  UniqueItemList decided;
  decided.add(unit({1, 1}, {}, 0, "N"));
  decided.add(unit({2, 1}, {1, 1}, 0, "A"));
  EXPECT_EQ(decided.markUndecidedDeleted(), 0);
  EXPECT_EQ(actions(decided), (std::vector<std::string>{"N", "A"}));
  EXPECT_EQ(UniqueItemList().markUndecidedDeleted(), 0);
}

TEST(UniqueItemList, ConversionOrExchangeLooksForProposedSides) {
  // One matching unit is enough, even beside an "N" unit. "CN" and "ET" count, while "CO", "EF"
  // and the still open "U" do not.
  for (const auto& [action, expected] : {std::pair{"CN", 1}, std::pair{"ET", 1}, std::pair{"CO", 0},
                                         std::pair{"EF", 0}, std::pair{"U", 0}}) {
    UniqueItemList list;
    list.add(unit({1, 1}, {}, 0, "N"));
    list.add(unit({2, 1}, {1, 1}, 0, action));
    EXPECT_EQ(list.hasConversionOrExchange(), expected) << action;
  }
}

TEST(UniqueItemList, PrimaryIsTheFirstUnitWithoutOwner) {
  UniqueItemList list;
  EXPECT_EQ(list.primary(), nullptr);
  // List order decides, not the id, but a unit with an owner is skipped even when it comes first.
  list.add(unit({7, 1}, {5, 1}));
  UniqueItem& own = list.add(unit({5, 1}));
  EXPECT_EQ(list.primary(), &own);
  UniqueItem& later = list.add(unit({6, 1}));
  EXPECT_EQ(list.primary(), &own);
  // Giving the primary unit an owner passes the role to the next unit without one; once that is
  // removed, the only unit left has an owner and there is no primary.
  own.setOwner({6, 1});
  EXPECT_EQ(list.primary(), &later);
  list.remove(&later);
  EXPECT_EQ(list.primary(), nullptr);
}

TEST(UniqueItemList, ResolveLabelsFillsKnownInstancesOnly) {
  InstanceLabelTable labels;
  labels.add(500, "001001");
  labels.add(600, "002001");
  labels.add(600, "009009");  // the first entry of an instance answers
  labels.add(0, "00z001");    // instance 0 names no unit

  UniqueItemList list;
  UniqueItem& placed = list.add(unit({3, 1}, {1, 1}));
  placed.placement = Placement();
  placed.placement->placedIn = 500;
  placed.connections = ConnectionList();
  // Instance 700 is not in the table, so its label stays empty, while 600 takes "002001" from the
  // first of its two entries.
  placed.connections->connections = {{"a", 600}, {"b", 700}};
  UniqueItem& unknown = list.add(unit({3, 2}, {1, 1}));
  unknown.placement = Placement();
  unknown.placement->placedIn = 501;
  // A new placement has placedIn 0. The table does hold an entry for 0, and it must not end up as
  // this unit's label.
  UniqueItem& uncontained = list.add(unit({3, 3}, {1, 1}));
  uncontained.placement = Placement();

  // An empty table leaves the blank label of a placement as it is. Using a copy keeps the original
  // unresolved for the checks that follow.
  UniqueItemList untouched = list;
  untouched.resolveLabels(InstanceLabelTable());
  EXPECT_EQ(untouched.findById({3, 1})->placement->placedInLabel(), " ");

  list.resolveLabels(labels);
  EXPECT_EQ(placed.placement->placedInLabel(), "001001");
  EXPECT_EQ(placed.connections->connections[0].label, "002001");
  EXPECT_EQ(placed.connections->connections[1].label, "");
  EXPECT_EQ(unknown.placement->placedInLabel(), " ");
  EXPECT_EQ(uncontained.placement->placedInLabel(), " ");
}

TEST(UniqueItemList, PrintShowsOneLinePerUnit) {
  UniqueItemList list;
  list.add(unit({1, 1}, {}, 4711, "N"));
  // Ids print as three base 36 digits for the sequence and three for the unit number: 37 is 1 * 36
  // + 1, so "011", and 12 is "00c". The placement column shows "@" and the container's instance,
  // or 0 for a unit without placement.
  UniqueItem& placed = list.add(unit({37, 12}, {1, 1}, 0, "CN"));
  placed.matchValue = 2;
  placed.placement = Placement();
  placed.placement->placedIn = 500;
  std::ostringstream out;
  list.print(out);
  EXPECT_EQ(out.str(),
            "UniqueItems:\n"
            "\tID: 001001\tOwner: 000000\tAction: N\tMatch: 0\tComp/Ctrpart ID:       4711"
            "\tPlacement address: 0\n"
            "\tID: 01100c\tOwner: 001001\tAction: CN\tMatch: 2\tComp/Ctrpart ID:          0"
            "\tPlacement address: @500\n");
}

TEST(UniqueItemList, UnitsKeepTheirAddressesAndIndexesStayRight) {
  UniqueItemList list;
  UniqueItem& own = list.add(unit({1, 1}, {}, 1));
  // Pointers are collected while the list grows by 2000 units. Storage that moved its elements
  // would leave them dangling, so the lookups below compare against them.
  std::vector<UniqueItem*> kept;
  for (uint32_t i = 1; i <= 2000; ++i)
    kept.push_back(&list.add(unit({2, i}, {1, 1}, 1000 + i)));
  EXPECT_EQ(list.findById({1, 1}), &own);
  for (uint32_t i = 1; i <= 2000; i += 199) {
    EXPECT_EQ(list.findById({2, i}), kept[i - 1]);
    EXPECT_EQ(list.findByCounterpart(1000 + i), kept[i - 1]);
  }
  // An id change moves the unit in the id and sequence indexes.
  kept[0]->setId({3, 1});
  EXPECT_EQ(list.findById({2, 1}), nullptr);
  EXPECT_EQ(list.findById({3, 1}), kept[0]);
  // {2, 1} has left sequence 2, which makes {2, 2} its first unit.
  EXPECT_EQ(list.findBySequence(2), kept[1]);
  EXPECT_EQ(list.findBySequence(3), kept[0]);
  // Assigning a unit onto a stored one re-indexes it.
  *kept[1] = unit({4, 4}, {1, 1}, 55, "A");
  EXPECT_EQ(list.findById({2, 2}), nullptr);
  EXPECT_EQ(list.findById({4, 4}), kept[1]);
  EXPECT_EQ(list.findByCounterpart(55, "A"), kept[1]);
  // Sorting keeps the nodes and reorders "first" answers.
  list.sort([](const UniqueItem& a, const UniqueItem& b) {
    // Highest id first: {4, 4}, {3, 1}, {2, 2000} and so on down to {1, 1}. Sequence 2 is
    // therefore answered by its highest unit, and the primary is still found at the very end.
    return UniqueItemId::isGreater(a.id(), b.id());
  });
  EXPECT_EQ(&list.front(), kept[1]);
  EXPECT_EQ(list.findBySequence(2), kept[1999]);
  EXPECT_EQ(list.primary(), &own);
  // A copy is independent and indexes its own units.
  UniqueItemList copy = list;
  UniqueItem* copied = copy.findById({4, 4});
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, kept[1]);
  // The action changes in the copy only. Each list must find its own unit, so the copy's index may
  // not refer to nodes of the original.
  copied->setUpgradeAction("D");
  EXPECT_EQ(copy.findByCounterpart(55, "D"), copied);
  EXPECT_EQ(list.findByCounterpart(55, "A"), kept[1]);
}

// One feature line of 100,000 pieces sharing one counterpart: claiming the
// pieces one by one and removing them one by one each find their unit
// without walking the claimed or removed ones.
TEST(UniqueItemList, ClaimingAndRemovingManyUnitsOfOneLineStaysFast) {
  const auto start = std::chrono::steady_clock::now();
  constexpr uint32_t kUnits = 100000;
  UniqueItemList list;
  list.add(unit({1, 1}, {}, 5));
  for (uint32_t i = 1; i <= kUnits; ++i)
    list.add(unit({2, i}, {1, 1}, 77));
  // Each claim must drop the unit from the undecided ones at once, so that the next lookup gives
  // the following unit number. Stepping over claimed units instead would cost about 100,000 *
  // 100,000 / 2, or 5 billion steps.
  for (uint32_t i = 1; i <= kUnits; ++i) {
    UniqueItem* free = list.findByCounterpart(77, "");
    ASSERT_NE(free, nullptr);
    ASSERT_EQ(free->id(), UniqueItemId(2, i));
    free->setUpgradeAction("N");
  }
  EXPECT_EQ(list.findByCounterpart(77, ""), nullptr);
  for (uint32_t i = 1; i <= kUnits; ++i)
    ASSERT_EQ(list.removeBySequence(2), 1);
  EXPECT_EQ(list.removeBySequence(2), 0);
  EXPECT_EQ(list.size(), 1u);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 20.0);  // a walk per lookup would take minutes
}

}  // namespace
}  // namespace zentrova
