/*
 * Runs the exchange and conversion step on small orders and checks what it leaves in the units,
 * the logs and the return value. The tests go from the applicability check of one class, through
 * the machine and feature searches with tables built in memory, to the whole processing, which
 * loads its table from disk. Undecided units carry the action U. A search turns matched pairs into
 * ET and EF or CN and CO with a common match number, and the final marking turns the rest into A
 * or D.
 */
#include "npt/exchange_processing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "npt/exchange_fixture.h"
#include "npt/npt_source_fixture.h"

namespace zentrova::testing {
namespace {

using Processor = ExchangeConversionProcessor;

// Joins action and match number, so ET/1 is a unit exchanged under number 1 and U/0 one that no
// class took.
std::vector<std::string> actions(const std::vector<const UniqueItem*>& units) {
  std::vector<std::string> out;
  for (const UniqueItem* unit : units)
    out.push_back(unit->upgradeAction() + "/" + std::to_string(unit->matchValue));
  return out;
}

// A date of 0 leaves that end of the period open, and both ends belong to the period: 20050615 to
// 20050615 accepts an order of 20050615. The region list is compared with the GU code. An empty
// country code is not rejected by the list DE or by a negated FR.
TEST(FeatureClassApplicability, DatesRegionAndCountryDecide) {
  struct Case {
    int32_t begin;
    int32_t end;
    std::vector<std::string> region;
    int regionNegated;
    std::vector<std::string> country;
    int countryNegated;
    const char* crad;
    const char* gu;
    const char* countryCode;
    int applies;
  } cases[] = {
      {20050101, 20051231, {}, 0, {}, 0, "20050615", "", "", 1},
      {20050616, 0, {}, 0, {}, 0, "20050615", "", "", 0},
      {0, 20050614, {}, 0, {}, 0, "20050615", "", "", 0},
      {20050615, 20050615, {}, 0, {}, 0, "20050615", "", "", 1},
      {20050101, 0, {}, 0, {}, 0, "20991231", "", "", 1},
      // Once the GU code passed, a Country list that is not negated is not asked.
      {0, 0, {"EMEA"}, 0, {"DE"}, 0, "20050615", "EMEA", "FR", 1},
      {0, 0, {"EMEA"}, 0, {"DE"}, 0, "20050615", "", "FR", 0},
      {0, 0, {"EMEA"}, 0, {"FR"}, 1, "20050615", "EMEA", "FR", 0},
      {0, 0, {"EMEA"}, 0, {"FR"}, 1, "20050615", "EMEA", "US", 1},
      {0, 0, {"EMEA"}, 0, {"FR"}, 1, "20050615", "EMEA", "", 1},
      {0, 0, {"EMEA"}, 0, {}, 0, "20050615", "AP", "", 0},
      {0, 0, {}, 0, {}, 0, "20050615", "AP", "", 1},
      {0, 0, {"EMEA"}, 1, {}, 0, "20050615", "AP", "", 1},
      {0, 0, {}, 0, {"DE"}, 0, "20050615", "", "", 1},
      {0, 0, {}, 0, {"DE"}, 0, "20050615", "", "DE", 1},
      {0, 0, {}, 0, {"DE"}, 1, "20050615", "", "DE", 0},
  };
  int row = 0;
  for (const Case& c : cases) {
    ++row;
    NPTFeatureClass featureClass("C", 1);
    featureClass.beginDate = c.begin;
    featureClass.endDate = c.end;
    featureClass.region = codeList(c.region, c.regionNegated);
    featureClass.country = codeList(c.country, c.countryNegated);
    OrderInformation order;
    // ASSERT stops the test here, since the expected result means nothing if the order refuses the
    // date.
    ASSERT_TRUE(order.setOrderDate(c.crad));
    order.setGuCode(c.gu);
    order.setCountryCode(c.countryCode);
    EXPECT_EQ(Processor::isFeatureClassApplicable(featureClass, order), c.applies) << "row " << row;
  }
}

// An installed 1234-ABC and a proposed 5678-XYZ with an exchange pair
// (4711 -> 4712), a conversion pair (5001 -> 5002), a pair of class EXC
// (6001 -> 6002) and one of class EXD (7001 -> 7002).
class MachineSearch : public ExchangeTest {
 protected:
  // The base class has already built order_, so the products can be made in the initialiser list.
  // Pairs are listed proposed unit first, which is also the order of the expected texts. The
  // exchange pairs carry different counterpart ids (0 and 100), the conversion pair a common one
  // (200). The pointers are taken while more units are added, so this relies on a product not
  // moving its stored units.
  MachineSearch() : i_(installed()), p_(proposed()) {
    units_ = {&addUnit(p_, "4712", 60, "U", "ALL", 0),   &addUnit(i_, "4711", 2, "U", "ALL", 100),
              &addUnit(p_, "5002", 61, "U", "ALL", 200), &addUnit(i_, "5001", 3, "U", "ALL", 200),
              &addUnit(p_, "6002", 62, "U", "ALL", 0),   &addUnit(i_, "6001", 4, "U", "ALL", 300),
              &addUnit(p_, "7002", 63, "U", "ALL", 0),   &addUnit(i_, "7001", 5, "U", "ALL", 400)};
    table_.featureClasses = {
        exchangeClass("EXA", {"4711,1", "4712,1"}), conversionClass("CONV", {"5001", "5002"}),
        exchangeClass("EXC", {"6001,1", "6002,1"}), exchangeClass("EXD", {"7001,1", "7002,1"})};
  }
  std::vector<std::string> after() const {
    return actions(std::vector<const UniqueItem*>(units_.begin(), units_.end()));
  }

  Product& i_;
  Product& p_;
  std::vector<UniqueItem*> units_;
  NPTable table_;
};

TEST_F(MachineSearch, NumbersEachClassOnceInTheOrderFirstMetAcrossAllNineSearches) {
  table_.machineUpgrades = {
      // Search 1: an undefined name takes no number; EXA is handled once.
      machineUpgrade("1234ABC", "5678XYZ", {"NOPE", "EXA", "CONV", "EXA"}),
      // Search 8: CONV was handled by search 1; EXC takes the next number.
      machineUpgrade("1234A**", "5678***", {"CONV", "EXC"}),
      // No search uses a key with this tail.
      machineUpgrade("1234AB*", "5678XYZ", {"EXD"}),
  };
  // Numbers run on over the nine searches: EXA gets 1, CONV 2 and EXC 3, although EXC comes from a
  // later record. EXD stays at U/0 because the installed forms are 1234ABC, 1234A** and 1234***.
  EXPECT_EQ(Processor::processMachineUpgrade(i_, p_, table_, order_, context_), 1);
  EXPECT_EQ(after(), (std::vector<std::string>{"ET/1", "EF/1", "CN/2", "CO/2", "ET/3", "EF/3",
                                               "U/0", "U/0"}));
}

TEST_F(MachineSearch, AClassThatDoesNotApplyStillTakesItsNumber) {
  table_.featureClasses[0].beginDate = 20050616;  // after the order date
  // Both keys are the shortest forms, so the ninth search meets the record. EXA uses up number 1
  // though its period begins a day after the order date, so CONV gets 2.
  table_.machineUpgrades = {machineUpgrade("1234***", "5678***", {"EXA", "CONV"})};
  Processor::processMachineUpgrade(i_, p_, table_, order_, context_);
  EXPECT_EQ(after(),
            (std::vector<std::string>{"U/0", "U/0", "CN/2", "CO/2", "U/0", "U/0", "U/0", "U/0"}));
  // Both classes get a date line, but CONV alone gets an entry line: EXA is refused before the
  // exchange step. An unset begin date shows as 0.
  EXPECT_EQ(logText(),
            " dates. crad : 20050615 begin date : 20050616 featureclass : EXA\n"
            " dates. crad : 20050615 begin date : 0 featureclass : CONV\n"
            "processConversions() entry for NPT feature class : 'CONV'\n"
            "5002 match : 2 : upgradeAction \"U\" set to \"CN\" in Proposed Product. \n"
            "5001 match : 2 : upgradeAction \"U\" set to \"CO\" in Installed Product. \n");
}

// A racked containee AB12 in the installed product and CD99 in the proposed
// one, each holding one unit of a conversion pair.
class FeatureSearch : public ExchangeTest {
 protected:
  // The lines get their kind first; addUnit then finds the same line by its code, so the kind
  // stays. The owners come before the inner units, which need their ids. Owners have action F and
  // no pricing, which leaves 5001 and 5002 as the units to decide.
  FeatureSearch() : i_(installed()), p_(proposed()) {
    i_.findOrAddFeature("AB12", 5).kind = kItemRackedContainee;
    p_.findOrAddFeature("CD99", 60).kind = kItemRackedContainee;
    installedOwner_ = &addUnit(i_, "AB12", 5, "F", "", 500);
    proposedOwner_ = &addUnit(p_, "CD99", 60, "F", "", 500);
    from_ = &addUnit(i_, "5001", 6, "U", "ALL", 501, installedOwner_->id());
    to_ = &addUnit(p_, "5002", 61, "U", "ALL", 501, proposedOwner_->id());
    table_.featureClasses = {conversionClass("CONV", {"5001", "5002"}),
                             exchangeClass("EXA", {"5001,1", "5002,1"})};
  }

  Product& i_;
  Product& p_;
  UniqueItem* installedOwner_;
  UniqueItem* proposedOwner_;
  UniqueItem* from_;
  UniqueItem* to_;
  NPTable table_;
};

// AB1* and CD** are the feature pair at index 5 * 2 + 1 = 11, so the feature keys fit in all four
// cases and the machine codes decide. 1234A** and 1234*** are forms of 1234ABC; 9999*** and
// 1234AB* are not.
TEST_F(FeatureSearch, FindsWildcardFeatureRecordsWhoseMachinesMatch) {
  struct Case {
    const char* machineInstalled;
    const char* machineProposed;
    std::vector<std::string> after;
  } cases[] = {
      {"1234A**", "5678XYZ", {"CN/1", "CO/1"}},
      {"1234***", "5678***", {"CN/1", "CO/1"}},
      {"9999***", "5678XYZ", {"U/0", "U/0"}},
      {"1234AB*", "5678XYZ", {"U/0", "U/0"}},
  };
  for (const Case& c : cases) {
    // The cases share these units, so the CN and CO left by an earlier case must be put back to
    // undecided.
    from_->setUpgradeAction("U");
    to_->setUpgradeAction("U");
    from_->matchValue = to_->matchValue = 0;
    table_.featureMachineUpgrades = {
        featureMachineUpgrade("AB1*", "CD**", c.machineInstalled, c.machineProposed, {"CONV"})};
    // The result is 1 without a match too: finding no record is not an error.
    EXPECT_EQ(Processor::processFeatureMachineUpgrade(i_, p_, "AB12", "CD99", proposedOwner_->id(),
                                                      table_, order_, context_),
              1);
    EXPECT_EQ(actions({to_, from_}), c.after) << c.machineInstalled << " " << c.machineProposed;
  }
}

TEST_F(FeatureSearch, NumbersClassesAcrossTheTwentyFiveSearchesWithoutDateLines) {
  table_.featureMachineUpgrades = {
      // Search 1 (AB12, CD99): EXA first, but it finds no exchange candidates.
      featureMachineUpgrade("AB12", "CD99", "1234ABC", "5678XYZ", {"EXA"}),
      // Search 25: CONV takes number 2.
      featureMachineUpgrade("****", "****", "1234ABC", "5678XYZ", {"EXA", "CONV"}),
  };
  // The exchange class takes nothing: the proposed unit lies in the owner
  // but the pricing of both is conversion only.
  i_.findFeature("5001")->specialPricing = "CO";
  // Pricing belongs to the feature line, so changing it here reaches the units added in the
  // constructor. CO admits them to conversions and keeps them out of exchanges.
  p_.findFeature("5002")->specialPricing = "CO";
  Processor::processFeatureMachineUpgrade(i_, p_, "AB12", "CD99", proposedOwner_->id(), table_,
                                          order_, context_);
  EXPECT_EQ(actions({to_, from_}), (std::vector<std::string>{"CN/2", "CO/2"}));
  // EXA has one entry line though both records list it, so its second mention is passed over. It
  // used up number 1 without changing a unit.
  EXPECT_EQ(logText(),
            "processExchanges() entry for NPT feature class : 'EXA'\n"
            "processConversions() entry for NPT feature class : 'CONV'\n"
            "5002 match : 2 : upgradeAction \"U\" set to \"CN\" in Proposed Product. \n"
            "5001 match : 2 : upgradeAction \"U\" set to \"CO\" in Installed Product. \n");
}

// The whole processing with the compiled table of the test source in the
// model folder ("model/UPG.NPC" for the table "model/upg.npt").
class WholeProcessing : public ExchangeTest {
 protected:
  // The folder must exist before the file is written; both lie in the fresh current folder of the
  // base class. The order gives the source name, while the processing opens the upper-case name
  // ending in NPC, so that file must be there before the run.
  WholeProcessing() {
    std::filesystem::create_directory("model");
    writeFile("model/UPG.NPC", compiledText());
    order_.setNptPath("model/upg.npt");
  }
  std::string message118() const { return context_.messageText(118); }
};

TEST_F(WholeProcessing, ResolvesExchangesAndConversionsAndMarksTheRest) {
  Product& i = installed();
  Product& p = proposed();
  const UniqueItem& ef = addUnit(i, "4711", 2, "U", "ALL", 100);
  const UniqueItem& co = addUnit(i, "5001", 3, "U", "CO", 200);
  // Still undecided when the walk reaches it: a second search that finds
  // nothing left to take.
  const UniqueItem& removed = addUnit(i, "6000", 4, "U", "ALL", 300);
  // Pricing need not be equal within a pair: ALL on 4711 and EX on 4712 both admit exchanges. 6001
  // has no pricing and still becomes A, because the final marking does not ask for it.
  const UniqueItem& et = addUnit(p, "4712", 60, "U", "EX", 100);
  const UniqueItem& cn = addUnit(p, "5002", 61, "U", "CO", 200);
  const UniqueItem& added = addUnit(p, "6001", 62, "U", "", 999);

  // The first search settles both pairs: EXA gives 1 to the exchange, CONV 2 to the conversion.
  // 5001 is then CO and starts no search of its own, so the log shows two passes over the classes,
  // the second for 6000.
  EXPECT_EQ(Processor::ProcessExchangesConversions(order_, context_), 1);
  EXPECT_EQ(actions({&ef, &co, &removed, &et, &cn, &added}),
            (std::vector<std::string>{"EF/1", "CO/2", "D/0", "ET/1", "CN/2", "A/0"}));
  // The whole log is compared, so order and blanks count. Within a pair the proposed unit is
  // written first. Conversion lines carry the match number, exchange lines do not.
  EXPECT_EQ(logText(),
            "Processing Conversions/Exchanges for Product: 1234ABC upgrade action : F\n"
            "Processing Conversions/Exchanges for Product: 1234ABC\n"
            " dates. crad : 20050615 begin date : 20050101 featureclass : EXA\n"
            "processExchanges() entry for NPT feature class : 'EXA'\n"
            "4712 : upgradeAction \"U\" set to \"ET\" in Proposed Product. \n"
            "4711 : upgradeAction \"U\" set to \"EF\" in Installed Product. \n"
            " dates. crad : 20050615 begin date : 0 featureclass : CONV\n"
            "processConversions() entry for NPT feature class : 'CONV'\n"
            "5002 match : 2 : upgradeAction \"U\" set to \"CN\" in Proposed Product. \n"
            "5001 match : 2 : upgradeAction \"U\" set to \"CO\" in Installed Product. \n"
            " dates. crad : 20050615 begin date : 20050101 featureclass : EXA\n"
            "processExchanges() entry for NPT feature class : 'EXA'\n"
            " dates. crad : 20050615 begin date : 0 featureclass : CONV\n"
            "processConversions() entry for NPT feature class : 'CONV'\n"
            "Mark remaining UniqueItems with upgradeActions of \"U\" to \"A\" or \"D\" \n"
            "1234-ABC:6000 : upgradeAction \"U\" set to  \"D\"  in Installed Product. \n"
            "5678-XYZ:6001 : upgradeAction \"U\" set to \"A\"  in Proposed Product. \n");
  EXPECT_EQ(log_.messageCount(), 0);
  EXPECT_EQ(log_.errorCount(), 0);
  const std::string trace = traceText();
  EXPECT_NE(trace.find("]: NPTable::fLoad('model/upg.npt','') Entry.\n"), std::string::npos)
      << trace;
  EXPECT_NE(trace.find("]: Loading compiled file 'model/UPG.NPC'\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("]: fLoad(): successful. Elapsed time: "), std::string::npos) << trace;
}

TEST_F(WholeProcessing, AClassThatDoesNotApplyLeavesItsUnitsToBeAddedAndRemoved) {
  order_.setCountryCode("FR");  // in the exchange class's negated Country list
  Product& i = installed();
  Product& p = proposed();
  const UniqueItem& from = addUnit(i, "4711", 2, "U", "ALL", 100);
  const UniqueItem& to = addUnit(p, "4712", 60, "U", "EX", 100);
  EXPECT_EQ(Processor::ProcessExchangesConversions(order_, context_), 1);
  EXPECT_EQ(actions({&from, &to}), (std::vector<std::string>{"D/0", "A/0"}));
}

TEST_F(WholeProcessing, WithoutATableEveryUndecidedUnitIsAddedOrRemoved) {
  order_.setNptPath("");
  Product& i = installed();
  Product& p = proposed();
  const UniqueItem& from = addUnit(i, "4711", 2, "U", "ALL", 100);
  // Has no action, so the final marking, which changes U alone, must pass it by.
  const UniqueItem& kept = addUnit(i, "4713", 3, "", "ALL", 101);
  const UniqueItem& to = addUnit(p, "4712", 60, "U", "EX", 100);
  EXPECT_EQ(Processor::ProcessExchangesConversions(order_, context_), 1);
  EXPECT_EQ(actions({&from, &kept, &to}), (std::vector<std::string>{"D/0", "/0", "A/0"}));
  // The log begins with the marking: without a table no product line is written.
  EXPECT_EQ(logText(),
            "Mark remaining UniqueItems with upgradeActions of \"U\" to \"A\" or \"D\" \n"
            "1234-ABC:4711 : upgradeAction \"U\" set to  \"D\"  in Installed Product. \n"
            "5678-XYZ:4712 : upgradeAction \"U\" set to \"A\"  in Proposed Product. \n");
  EXPECT_EQ(log_.messageCount(), 0);
  EXPECT_EQ(log_.errorCount(), 0);
  EXPECT_EQ(traceText(), "");
}

TEST_F(WholeProcessing, ATableThatCannotBeLoadedIsAUserMessageAndUnitsAreStillMarked) {
  order_.setNptPath("model/missing.npt");
  Product& i = installed();
  Product& p = proposed();
  const UniqueItem& from = addUnit(i, "4711", 2, "U", "ALL", 100);
  const UniqueItem& to = addUnit(p, "4712", 60, "U", "EX", 100);
  // A failed load gives 0, but the units are still marked, unlike the case of a missing proposed
  // product, which stops before the marking.
  EXPECT_EQ(Processor::ProcessExchangesConversions(order_, context_), 0);
  EXPECT_EQ(actions({&from, &to}), (std::vector<std::string>{"D/0", "A/0"}));
  // ASSERT, because with an empty text 118 the comparison below would pass without checking the
  // opening words.
  ASSERT_FALSE(message118().empty());
  const std::string message = message118() +
                              "'Unable to load Net Price Table model/missing.npt' Error: ' Unable "
                              "to get the required 3 file description words'\n";
  EXPECT_EQ(messageText(), message);
  const std::string log = logText();
  EXPECT_EQ(log.rfind("ERROR: " + message, 0), 0u) << log;
  EXPECT_NE(log.find("Mark remaining UniqueItems"), std::string::npos) << log;
  const std::string notOk = "ERROR:  A Method of ProcessExchangesConversions reported Not OK.\n ";
  // The log must end with this line, including the blank after the line break, so it is written
  // after the marking.
  EXPECT_EQ(log.substr(log.size() - notOk.size()), notOk) << log;
  EXPECT_EQ(log_.messageCount(), 1);
  // The user message counts as a message and as an error, the Not OK line as an error alone.
  EXPECT_EQ(log_.errorCount(), 2);
  const std::string trace = traceText();
  EXPECT_NE(trace.find("]: Loading compiled file 'model/MISSING.NPC'\n"), std::string::npos);
  EXPECT_NE(trace.find("]: reported error ' Unable to get the required 3 file description "
                       "words'\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("]: fLoad(): UNsuccessful."), std::string::npos) << trace;
}

TEST_F(WholeProcessing, AMissingProposedProductEndsTheProcessingAtOnce) {
  // The SIU ids keep this product ahead of the second one. The single proposed product shares its
  // SIU id and counterpart id with the second, so the first has no partner under either, and the
  // processing stops before it reaches the complete pair.
  Product& first = addProduct(order_.installedProducts(), "1234-ABC", 1, "F", 10, "1");
  Product& second = addProduct(order_.installedProducts(), "1234-ABC", 2, "F", 20, "2");
  Product& p = addProduct(order_.proposedProducts(), "5678-XYZ", 50, "F", 20, "2");
  const UniqueItem& lost = addUnit(first, "4711", 3, "U", "ALL", 100);
  const UniqueItem& later = addUnit(second, "4711", 4, "U", "ALL", 200);
  const UniqueItem& to = addUnit(p, "4712", 60, "U", "ALL", 200);
  EXPECT_EQ(Processor::ProcessExchangesConversions(order_, context_), 0);
  EXPECT_EQ(actions({&lost, &later, &to}), (std::vector<std::string>{"U/0", "U/0", "U/0"}));
  EXPECT_EQ(messageText(), message118() +
                               "'Problem finding matching proposed product during "
                               "conversion/exchange processing'\n");
  // Ending at once also skips the final marking and the Not OK line, so the user message is the
  // one error and the units stay at U.
  const std::string log = logText();
  EXPECT_EQ(log.find("Mark remaining"), std::string::npos) << log;
  EXPECT_EQ(log.find("Not OK"), std::string::npos) << log;
  EXPECT_EQ(log_.errorCount(), 1);
}

TEST_F(WholeProcessing, AMissingProposedOwnerSkipsTheUnitAndTheWalkGoesOn) {
  Product& i = installed();
  Product& p = proposed();
  i.findOrAddFeature("AB12", 5).kind = kItemRackedContainee;
  i.findOrAddFeature("AB13", 7).kind = kItemRackedContainee;
  p.findOrAddFeature("CD99", 60).kind = kItemRackedContainee;
  const UniqueItem& owner = addUnit(i, "AB12", 5, "F", "", 500);
  addUnit(p, "CD99", 60, "F", "", 999);  // not the counterpart of the installed owner
  // Inside the owner whose proposed counterpart is missing.
  const UniqueItem& noProposedOwner = addUnit(i, "5001", 6, "U", "ALL", 501, owner.id());
  // Inside a racked containee line that has no unit in the product.
  const UniqueItem& noOwner = addUnit(i, "5003", 8, "U", "ALL", 502, UniqueItemId(7, 1));
  // A later machine-level unit is still searched.
  const UniqueItem& from = addUnit(i, "4711", 2, "U", "ALL", 100);
  const UniqueItem& to = addUnit(p, "4712", 61, "U", "EX", 100);
  // The result 0 reports the two skipped units, yet the rest of the work is done: 4711 is
  // exchanged, and the skipped units fall to the final marking and become D.
  EXPECT_EQ(Processor::ProcessExchangesConversions(order_, context_), 0);
  EXPECT_EQ(actions({&noProposedOwner, &noOwner, &from, &to}),
            (std::vector<std::string>{"D/0", "D/0", "EF/1", "ET/1"}));
  const std::string line = message118() +
                           "'Problem finding matching proposed owner node for conversion/exchange "
                           "processing'\n";
  EXPECT_EQ(messageText(), line + line);
  const std::string log = logText();
  EXPECT_NE(log.find("ERROR:  A Method of ProcessExchangesConversions reported Not OK.\n "),
            std::string::npos)
      << log;
}

TEST_F(WholeProcessing, OnlyUndecidedUnitsWithSearchPricingOfChangedProductsStartASearch) {
  // An unchanged product: logged and passed by; its undecided unit is removed.
  Product& unchanged = addProduct(order_.installedProducts(), "1234-ABC", 1, "N", 10, "1");
  // The unchanged product has a partner and its unit has pricing ALL, so the action N is what
  // keeps it from being searched.
  addProduct(order_.proposedProducts(), "5678-XYZ", 50, "F", 10, "1");
  const UniqueItem& unchangedUnit = addUnit(unchanged, "4711", 2, "U", "ALL", 100);
  // A product without units has no action.
  Product bare;
  // This product has no proposed partner, yet the result is 1: a product passed by for its action
  // is not reported as missing one. SIU id 2 places it between the two others in the log.
  bare.setType("2222");
  bare.setModel("BBB");
  bare.setCode("2222-BBB");
  bare.setSiuId("2");
  order_.installedProducts().addProduct(bare);
  // A changed product whose units carry no search pricing, or no feature line.
  Product& changed = addProduct(order_.installedProducts(), "1234-ABC", 3, "M", 30, "3");
  Product& p = addProduct(order_.proposedProducts(), "5678-XYZ", 51, "M", 30, "3");
  const UniqueItem& blank = addUnit(changed, "4711", 4, "U", "ALL ", 300);
  const UniqueItem& lower = addUnit(changed, "5001", 5, "U", "all", 301);
  // Added directly, because addUnit would make a feature line. Without a line for sequence 77
  // there is no pricing to start a search and no code to print, so the marking line shows a blank
  // after the colon.
  UniqueItem& lineless = changed.addUniqueItem(77, 1);
  lineless.setOwner(UniqueItemId(3, 1));
  lineless.nettable = 1;
  lineless.setUpgradeAction("U");
  const UniqueItem& to = addUnit(p, "4712", 60, "U", "ALL", 300);
  EXPECT_EQ(Processor::ProcessExchangesConversions(order_, context_), 1);
  // The marking goes by the action U alone, so it also takes units whose product, pricing or line
  // kept them out of the search.
  EXPECT_EQ(actions({&unchangedUnit, &blank, &lower, &lineless, &to}),
            (std::vector<std::string>{"D/0", "D/0", "D/0", "D/0", "A/0"}));
  const std::string log = logText();
  // Searched as one text, so nothing may lie between the lines. The second line for 1234ABC
  // belongs to the changed product, and no date line follows it, so no class was tried.
  EXPECT_NE(log.find("Processing Conversions/Exchanges for Product: 1234ABC upgrade action : N\n"
                     "Processing Conversions/Exchanges for Product: 2222BBB upgrade action : \n"
                     "Processing Conversions/Exchanges for Product: 1234ABC upgrade action : M\n"
                     "Processing Conversions/Exchanges for Product: 1234ABC\n"
                     "Mark remaining"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("1234-ABC: : upgradeAction \"U\" set to  \"D\"  in Installed Product. \n"),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace zentrova::testing
