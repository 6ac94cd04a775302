// The exchange and conversion processing of an upgrade. The reader marks
// with "U" the installed and proposed units whose feature changed; with the
// compiled net price table that the model names, this decides which of them
// are exchanges (proposed "ET", installed "EF") and which conversions
// (proposed "CN", installed "CO"), giving both units of a pair the same
// match value, and turns every unit still "U" afterwards into an add ("A",
// proposed side) or a remove ("D", installed side).
//
// Match values are the numbers of the feature classes within one search
// (1 for the first class a search meets), so they are unique only within
// the search that gave them; the report brings the two sides of a pair
// together by them.
//
// The processor holds no data: every operation takes what it needs. Lines
// written "for debugging" go straight to the log file when logging is on and
// are not counted.
#ifndef ZENTROVA_NPT_EXCHANGE_PROCESSING_H_
#define ZENTROVA_NPT_EXCHANGE_PROCESSING_H_

#include <cstdint>
#include <string_view>

#include "common/unique_item_id.h"
#include "npt/exchange_resolution.h"

namespace zentrova {

class GeneratorContext;
class NPTCodeList;
class NPTFeatureClass;
class NPTable;
class OrderInformation;
class Product;
class ProductList;

class ExchangeConversionProcessor {
 public:
  // Loads the order's net price table (none when its path is empty) and
  // searches it for every undecided unit that asks for it in the installed
  // products of a machine or feature change, then marks the units still
  // undecided. 1 when every step succeeded, 0 otherwise (each failure is
  // logged). A missing proposed counterpart ends the processing at once,
  // before the marking.
  static int ProcessExchangesConversions(OrderInformation& order, GeneratorContext& context);

  // The machine-level search of one installed product and its proposed
  // counterpart: the nine machine key pairs, each feature class handled once
  // and numbered in the order first met. Returns 1.
  static int processMachineUpgrade(Product& installed, Product& proposed, const NPTable& table,
                                   const OrderInformation& order, GeneratorContext& context);

  // The feature-level search inside a racked containee: the 25 feature key
  // pairs of the installed and proposed owner codes, each record found
  // taken only when its machine codes match one of the nine machine key
  // pairs. Returns 1.
  static int processFeatureMachineUpgrade(Product& installed, Product& proposed,
                                          std::string_view installedOwnerCode,
                                          std::string_view proposedOwnerCode,
                                          const UniqueItemId& proposedOwnerId, const NPTable& table,
                                          const OrderInformation& order, GeneratorContext& context);

  // 1 when the class applies to the order: its date window holds the
  // requested arrival date, the GU code passes the Region list and the
  // country code the Country list (which, once a GU code passed, is asked
  // only when negated); else 0.
  static int isFeatureClassApplicable(const NPTFeatureClass& featureClass,
                                      const OrderInformation& order);

  // Every "U" unit of the installed products becomes "D", every "U" unit of
  // the proposed list "A".
  static void markRemainingUniqueItems(OrderInformation& order, ProductList& proposed,
                                       GeneratorContext& context);

  // Pairs the exchange candidates of the two products by weight; the units
  // taken become "ET" (proposed) and "EF" (installed) with the match value
  // n. At the feature level only proposed units owned by the proposed owner
  // unit are candidates. Returns 1.
  static int processExchanges(Product& installed, Product& proposed,
                              const NPTFeatureClass& featureClass, uint32_t classNumber,
                              GeneratorContext& context, ExchangeLevel level,
                              const UniqueItemId& proposedOwnerId = UniqueItemId());

  // Converts each proposed candidate into the undecided installed unit of
  // its counterpart id when the class lists that unit's code: "CN" and "CO"
  // with the match value n. Returns 1.
  static int processConversions(Product& installed, Product& proposed,
                                const NPTFeatureClass& featureClass, uint32_t classNumber,
                                GeneratorContext& context, ExchangeLevel level,
                                const UniqueItemId& proposedOwnerId = UniqueItemId());

 private:
  // The feature classes named by one record found: each class that the
  // table defines and that this search has not handled yet takes the next
  // number and, when it applies, is resolved at the level.
  static void handleFeatureClasses(const NPTCodeList& names, NPTCodeList& handled,
                                   uint32_t& classNumber, Product& installed, Product& proposed,
                                   const NPTable& table, const OrderInformation& order,
                                   GeneratorContext& context, ExchangeLevel level,
                                   const UniqueItemId& proposedOwnerId);
  // A line straight to the log file, with its line end, when logging is on.
  static void debug(GeneratorContext& context, std::string_view text);
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_EXCHANGE_PROCESSING_H_
