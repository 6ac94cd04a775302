/*
 * Checks how one product pair's units are resolved by a single feature class. Exchanges match
 * proposed against installed units by weight, and conversions match them by counterpart. Each test
 * adds units to an installed and a proposed product, runs the processor with a class built from
 * "code" or "code,weight" texts, and reads back each unit's action and match value. The processor
 * writes its result into the units themselves, so a second call on the same products sees what the
 * first one decided, and several tests rely on that order. The last two tests look at the log text
 * written along the way.
 */
#include "npt/exchange_resolution.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "npt/exchange_fixture.h"
#include "npt/exchange_processing.h"

namespace zentrova::testing {
namespace {

using Processor = ExchangeConversionProcessor;

// Gives "action/match" for each unit in the order of the pointers passed, not in product order, so
// an expected list must follow the order of the call. A unit that was not taken keeps match 0, as
// in "U/0".
std::vector<std::string> actions(const std::vector<UniqueItem*>& units) {
  std::vector<std::string> out;
  for (const UniqueItem* unit : units)
    out.push_back(unit->upgradeAction() + "/" + std::to_string(unit->matchValue));
  return out;
}

class ExchangeResolution : public ExchangeTest {};

// The balance b is the proposed weight taken so far minus the installed weight taken. While b is
// above 0 the installed side has to give the next unit, and below 0 the proposed side does. For
// {2} against {1, 1}, taking the 2 and the first 1 leaves b = 1, so the second 1 is taken as well
// and b is 0. For {3} against {1}, b stays at 2 because nothing is left to take, yet both units
// keep their new actions.
TEST_F(ExchangeResolution, ExchangesBalanceTheWeightsOfBothSides) {
  struct Case {
    std::vector<int> proposed;  // weights, in unit order
    std::vector<int> installed;
    std::vector<std::string> proposedAfter;
    std::vector<std::string> installedAfter;
  } cases[] = {
      // b: 0 -> 1 -> 0
      {{2}, {1, 1}, {"ET/3"}, {"EF/3", "EF/3"}},
      // b: 0 -> -1 -> 0
      {{1, 1}, {2}, {"ET/3", "ET/3"}, {"EF/3"}},
      // The loop stops at b = 0 with one installed candidate left.
      {{1}, {1, 1}, {"ET/3"}, {"EF/3", "U/0"}},
      // Both taken, b ends at 2.
      {{3}, {1}, {"ET/3"}, {"EF/3"}},
      // One side without candidates takes nothing: b starts at 0.
      {{2}, {}, {"U/0"}, {}},
      {{}, {1}, {}, {"U/0"}},
      {{0}, {1}, {"ET/3"}, {"EF/3"}},
      // Sorted by weight first: the lighter proposed unit pairs, the heavier stays.
      {{3, 1}, {1}, {"U/0", "ET/3"}, {"EF/3"}},
      // Equal weights keep the unit order.
      {{1, 1}, {1}, {"ET/3", "U/0"}, {"EF/3"}},
      {{1, 2}, {2, 1}, {"ET/3", "ET/3"}, {"EF/3", "EF/3"}},
  };
  for (const Case& c : cases) {
    // A fresh order for each row, because taken units keep their action and would no longer be
    // candidates in the next row.
    OrderInformation order;
    Product& i = addProduct(order.installedProducts(), "1234-ABC", 1, "F", 10);
    Product& p = addProduct(order.proposedProducts(), "5678-XYZ", 50, "F", 10);
    std::vector<std::string> codes;
    std::vector<UniqueItem*> proposedUnits;
    std::vector<UniqueItem*> installedUnits;
    for (std::size_t k = 0; k < c.proposed.size(); ++k) {
      const std::string code = "P" + std::to_string(k);
      // The class entry carries the weight after a comma: the first unit of {3, 1} becomes "P0,3".
      // The unit itself knows only its code.
      codes.push_back(code + "," + std::to_string(c.proposed[k]));
      // The address is kept while further units are added, so the product must store its units
      // where adding one does not move the others. The counterpart is 0 here and 100 upwards on
      // the installed side, which shows that exchanges do not pair by counterpart.
      proposedUnits.push_back(&addUnit(p, code, 60 + static_cast<uint32_t>(k), "U", "ALL", 0));
    }
    for (std::size_t k = 0; k < c.installed.size(); ++k) {
      const std::string code = "I" + std::to_string(k);
      codes.push_back(code + "," + std::to_string(c.installed[k]));
      installedUnits.push_back(&addUnit(i, code, 2 + static_cast<uint32_t>(k), "U", "ALL",
                                        100 + static_cast<uint32_t>(k)));
    }
    // The 3 passed as match value comes back in each taken unit as "ET/3" or "EF/3". The call
    // returns 1 even in the rows where nothing is taken.
    EXPECT_EQ(Processor::processExchanges(i, p, exchangeClass("W", codes), 3, context_,
                                          ExchangeLevel::kMachine),
              1);
    // Both weight lists are printed on failure, since the rows have no names of their own.
    const std::string row =
        ::testing::PrintToString(c.proposed) + " | " + ::testing::PrintToString(c.installed);
    EXPECT_EQ(actions(proposedUnits), c.proposedAfter) << row;
    EXPECT_EQ(actions(installedUnits), c.installedAfter) << row;
  }
}

// One proposed and one installed exchange candidate; each row changes one
// thing and says whether the pair is still taken.
TEST_F(ExchangeResolution, AdmitsOnlyUnitsThatMeetEveryConditionOfTheirSide) {
  // Hands a row's change the objects built for that row. All but the id are references, so the
  // change acts on the very units the processor sees afterwards.
  struct Setup {
    Product& installed;
    Product& proposed;
    UniqueItem& from;        // installed unit 4711
    UniqueItem& to;          // proposed unit 4712
    UniqueItemId containee;  // a proposed racked containee unit
  };
  // A row starts from a pair that would be taken at the machine level and applies its change
  // before the processor runs. The level belongs to the row because the same owner can admit a
  // unit at one level and exclude it at the other: a proposed unit inside the containee is refused
  // at the machine level and taken at the feature level.
  struct Case {
    const char* what;
    std::function<void(Setup&)> change;
    ExchangeLevel level;
    bool taken;
  } cases[] = {
      {"every condition met", [](Setup&) {}, ExchangeLevel::kMachine, true},
      {"proposed not nettable", [](Setup& s) { s.to.nettable = 0; }, ExchangeLevel::kMachine,
       false},
      {"proposed conversion pricing",
       [](Setup& s) { s.to.item(s.proposed)->specialPricing = "CONVERSION"; },
       ExchangeLevel::kMachine, false},
      {"proposed code not in the class, pricing ALL",
       [](Setup& s) {
         // Code and pricing change together, as the unit starts with "EX". The row therefore
         // settles only the case of "ALL" pricing with a code outside the class.
         s.to.item(s.proposed)->setCode("9999");
         s.to.item(s.proposed)->specialPricing = "ALL";
       },
       ExchangeLevel::kMachine, false},
      {"proposed pure add", [](Setup& s) { s.to.setUpgradeAction("A"); }, ExchangeLevel::kMachine,
       true},
      {"proposed undecided", [](Setup& s) { s.to.setUpgradeAction(""); }, ExchangeLevel::kMachine,
       false},
      {"proposed unchanged", [](Setup& s) { s.to.setUpgradeAction("N"); }, ExchangeLevel::kMachine,
       false},
      {"installed not yet decided", [](Setup& s) { s.from.setUpgradeAction(""); },
       ExchangeLevel::kMachine, true},
      {"installed added", [](Setup& s) { s.from.setUpgradeAction("A"); }, ExchangeLevel::kMachine,
       false},
      {"installed conversion pricing",
       [](Setup& s) { s.from.item(s.installed)->specialPricing = "CO"; }, ExchangeLevel::kMachine,
       false},
      {"installed not nettable", [](Setup& s) { s.from.nettable = 0; }, ExchangeLevel::kMachine,
       false},
      {"machine level, proposed inside a racked containee",
       [](Setup& s) { s.to.setOwner(s.containee); }, ExchangeLevel::kMachine, false},
      {"machine level, installed inside a racked containee",
       [](Setup& s) {
         // Only the feature line with number 30 is added, with no unit for the rack. The owner id
         // (30, 1) has to lead to that line, whose kind then keeps the unit out at the machine
         // level.
         Item& rack = s.installed.findOrAddFeature("RC", 30);
         rack.kind = kItemRackedContainee;
         s.from.setOwner(UniqueItemId(30, 1));
       },
       ExchangeLevel::kMachine, false},
      // The installed side is not restricted by owner at the feature level.
      {"feature level, proposed of the owner, installed on the machine",
       [](Setup& s) { s.to.setOwner(s.containee); }, ExchangeLevel::kFeature, true},
      {"feature level, proposed of another owner", [](Setup&) {}, ExchangeLevel::kFeature, false},
      {"proposed unit without a feature line", [](Setup& s) { s.proposed.commonItems.clear(); },
       ExchangeLevel::kMachine, false},
      {"installed unit without a feature line", [](Setup& s) { s.installed.commonItems.clear(); },
       ExchangeLevel::kMachine, false},
  };
  for (const Case& c : cases) {
    OrderInformation order;
    Product& i = addProduct(order.installedProducts(), "1234-ABC", 1, "F", 10);
    Product& p = addProduct(order.proposedProducts(), "5678-XYZ", 50, "F", 10);
    UniqueItem& from = addUnit(i, "4711", 2, "U", "ALL", 100);
    // The rack exists in every row, but the proposed unit lies outside it unless the row sets the
    // owner. That is why the feature-level row with an empty change expects no pair.
    Item& rack = p.findOrAddFeature("RC", 60);
    rack.kind = kItemRackedContainee;
    UniqueItem& containee = addUnit(p, "RC", 60, "N", "", 300);
    UniqueItem& to = addUnit(p, "4712", 61, "U", "EX", 100);
    Setup setup{i, p, from, to, containee.id()};
    c.change(setup);
    // For a pair that must not be taken, the expected value is a snapshot made after the change
    // and before processing. The row "installed added" thus expects "U/0" and "A/0": a refused
    // pair has to stay exactly as it was, on both sides.
    const std::vector<std::string> expected =
        c.taken ? std::vector<std::string>{"ET/1", "EF/1"} : actions({&to, &from});
    Processor::processExchanges(i, p, exchangeClass("EXA", {"4711,1", "4712,1"}), 1, context_,
                                c.level, containee.id());
    EXPECT_EQ(actions({&to, &from}), expected) << c.what;
  }
}

// Both units would also suit the later calls: their codes are in both classes, their pricing is
// "ALL" and they share counterpart 100. Only the actions set by the first call keep them out, so
// match 1 must survive the calls with 2 and 3.
TEST_F(ExchangeResolution, AResolvedUnitIsNotTakenAgainByALaterClass) {
  Product& i = installed();
  Product& p = proposed();
  UniqueItem& from = addUnit(i, "4711", 2, "U", "ALL", 100);
  UniqueItem& to = addUnit(p, "4712", 60, "U", "ALL", 100);
  const NPTFeatureClass exa = exchangeClass("EXA", {"4711,1", "4712,1"});
  const NPTFeatureClass conv = conversionClass("CONV", {"4711", "4712"});
  Processor::processExchanges(i, p, exa, 1, context_, ExchangeLevel::kMachine);
  Processor::processExchanges(i, p, exa, 2, context_, ExchangeLevel::kMachine);
  Processor::processConversions(i, p, conv, 3, context_, ExchangeLevel::kMachine);
  EXPECT_EQ(actions({&to, &from}), (std::vector<std::string>{"ET/1", "EF/1"}));
}

TEST_F(ExchangeResolution, ConversionsPairUndecidedUnitsOfTheSameCounterpart) {
  Product& i = installed();
  Product& p = proposed();
  // The installed side needs neither nettable nor pricing.
  UniqueItem& old100 = addUnit(i, "5001", 2, "U", "", 100);
  // The same value on an installed unit rules out an exchange, so this line marks a difference
  // between the two kinds of class.
  old100.nettable = 0;
  UniqueItem& old200 = addUnit(i, "5002", 3, "U", "ALL", 200);
  UniqueItem& old300 = addUnit(i, "9999", 4, "U", "ALL", 300);
  // Pairs with 100 although the codes differ.
  UniqueItem& new100 = addUnit(p, "5002", 60, "U", "CO", 100);
  // Its counterpart was converted just before: stays undecided.
  UniqueItem& again100 = addUnit(p, "5001", 61, "U", "ALL", 100);
  // No installed unit of counterpart 400.
  UniqueItem& new400 = addUnit(p, "5001", 61, "U", "ALL", 400);
  // The installed unit's code is not in the class.
  UniqueItem& new300 = addUnit(p, "5002", 60, "U", "ALL", 300);
  // Exchange pricing and pure adds are no conversion candidates.
  UniqueItem& exchange200 = addUnit(p, "5003", 62, "U", "EX", 200);
  // With this unit and the one before it, counterpart 200 has two proposed units whose codes are
  // in the class, yet neither qualifies. The installed unit 5002 therefore has to stay "U/0".
  UniqueItem& added200 = addUnit(p, "5001", 61, "A", "ALL", 200);
  EXPECT_EQ(Processor::processConversions(i, p, conversionClass("CONV", {"5001", "5002", "5003"}),
                                          2, context_, ExchangeLevel::kMachine),
            1);
  // Only the first proposed unit of counterpart 100 finds a partner. The others keep "U" or "A"
  // with match 0, so the call leaves unpaired units as they were.
  EXPECT_EQ(actions({&new100, &again100, &new400, &new300, &exchange200, &added200}),
            (std::vector<std::string>{"CN/2", "U/0", "U/0", "U/0", "U/0", "A/0"}));
  EXPECT_EQ(actions({&old100, &old200, &old300}), (std::vector<std::string>{"CO/2", "U/0", "U/0"}));
}

// Both proposed units have an installed partner, 100 and 200, so only the owner decides which one
// is converted. The installed units have no owner set and are still accepted, so the owner
// condition applies to the proposed side alone.
TEST_F(ExchangeResolution, ConversionsAtTheFeatureLevelTakeOnlyUnitsOfTheProposedOwner) {
  Product& i = installed();
  Product& p = proposed();
  UniqueItem& old100 = addUnit(i, "5001", 2, "U", "", 100);
  UniqueItem& old200 = addUnit(i, "5001", 2, "U", "", 200);
  Item& rack = p.findOrAddFeature("RC", 60);
  rack.kind = kItemRackedContainee;
  UniqueItem& owner = addUnit(p, "RC", 60, "N", "", 900);
  UniqueItem& other = addUnit(p, "RC", 60, "N", "", 901);
  UniqueItem& inside = addUnit(p, "5002", 61, "U", "ALL", 100, owner.id());
  UniqueItem& elsewhere = addUnit(p, "5002", 61, "U", "ALL", 200, other.id());
  Processor::processConversions(i, p, conversionClass("CONV", {"5001", "5002"}), 1, context_,
                                ExchangeLevel::kFeature, owner.id());
  EXPECT_EQ(actions({&inside, &elsewhere, &old100, &old200}),
            (std::vector<std::string>{"CN/1", "U/0", "CO/1", "U/0"}));
  // At the machine level the units inside the containee are passed by.
  Processor::processConversions(i, p, conversionClass("CONV", {"5001", "5002"}), 1, context_,
                                ExchangeLevel::kMachine);
  // The installed unit of counterpart 200 is still "U" at this point, so a partner was available.
  // The unit is left out because its owner's line is a racked containee.
  EXPECT_EQ(elsewhere.upgradeAction(), "U");
}

// Two installed units of weight 1 are on offer. Once the first is taken the balance is 1 - 1 = 0
// and the second stays; a weight of 2 would have taken both.
TEST_F(ExchangeResolution, AnEntryWithoutWeightCountsOneForOne) {
  Product& i = installed();
  Product& p = proposed();
  UniqueItem& to = addUnit(p, "4712", 60, "U", "ALL", 0);
  UniqueItem& first = addUnit(i, "4711", 2, "U", "ALL", 100);
  UniqueItem& second = addUnit(i, "4711", 2, "U", "ALL", 101);
  // "4712" carries no weight: it weighs 1 and takes one installed unit.
  Processor::processExchanges(i, p, exchangeClass("EXA", {"4711,1", "4712"}), 1, context_,
                              ExchangeLevel::kMachine);
  EXPECT_EQ(actions({&to, &first, &second}), (std::vector<std::string>{"ET/1", "EF/1", "U/0"}));
}

TEST_F(ExchangeResolution, WritesItsDebuggingLinesStraightToTheLog) {
  Product& i = installed();
  Product& p = proposed();
  addUnit(i, "4711", 2, "U", "ALL", 100);
  addUnit(p, "4712", 60, "A", "ALL", 0);
  addUnit(i, "5001", 3, "U", "ALL", 200);
  addUnit(p, "5002", 61, "U", "ALL", 200);
  Processor::processExchanges(i, p, exchangeClass("EXA", {"4711,1", "4712,1"}), 1, context_,
                              ExchangeLevel::kMachine);
  Processor::processConversions(i, p, conversionClass("CONV", {"5001", "5002"}), 2, context_,
                                ExchangeLevel::kMachine);
  // The whole log is compared, including the blank before each line end and the order of proposed
  // before installed. Conversion lines give the match value and exchange lines do not. The line
  // for 4712 names "U" although that unit was added with "A".
  EXPECT_EQ(logText(),
            "processExchanges() entry for NPT feature class : 'EXA'\n"
            "4712 : upgradeAction \"U\" set to \"ET\" in Proposed Product. \n"
            "4711 : upgradeAction \"U\" set to \"EF\" in Installed Product. \n"
            "processConversions() entry for NPT feature class : 'CONV'\n"
            "5002 match : 2 : upgradeAction \"U\" set to \"CN\" in Proposed Product. \n"
            "5001 match : 2 : upgradeAction \"U\" set to \"CO\" in Installed Product. \n");
  EXPECT_EQ(log_.noteCount(), 0);
}

// The switch affects the log alone: the exchange is still carried out, and no log file exists
// afterwards.
TEST_F(ExchangeResolution, WritesNoDebuggingLinesWithLoggingOff) {
  qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "OFF");
  Product& i = installed();
  Product& p = proposed();
  UniqueItem& from = addUnit(i, "4711", 2, "U", "ALL", 100);
  addUnit(p, "4712", 60, "U", "ALL", 0);
  Processor::processExchanges(i, p, exchangeClass("EXA", {"4711,1", "4712,1"}), 1, context_,
                              ExchangeLevel::kMachine);
  EXPECT_EQ(from.upgradeAction(), "EF");
  EXPECT_FALSE(log_.hasLogFile());
}

}  // namespace
}  // namespace zentrova::testing
