// The pairing of units within one feature class of the net price table:
// an exchange class pairs proposed and installed units by the weights of
// their codes, so that one proposed feature may replace several installed
// ones or the reverse; a conversion class turns each proposed unit into the
// installed unit it was derived from. ExchangeConversionProcessor
// (npt/exchange_processing.h) runs both; this file holds what they share.
#ifndef ZENTROVA_NPT_EXCHANGE_RESOLUTION_H_
#define ZENTROVA_NPT_EXCHANGE_RESOLUTION_H_

#include <cstdint>

namespace zentrova {

class UniqueItem;

// Where a search runs: over the units of the products (machine level) or
// over the units inside one racked containee (feature level).
enum class ExchangeLevel {
  kMachine,
  kFeature,
};

// One candidate unit of an exchange.
struct ExchangeCandidate {
  UniqueItem* unit = nullptr;  // not owned; a unit of the product searched
  int32_t weight = 0;          // the weight of the unit's code in the class
  int32_t match = 0;           // 0 while not taken, then the class number

  // Candidates of equal weight are equal.
  friend bool operator==(const ExchangeCandidate& a, const ExchangeCandidate& b) {
    return a.weight == b.weight;
  }
};

// The order of the candidate lists: a before b when a's weight is smaller.
inline bool compareExchangeWeights(const ExchangeCandidate& a, const ExchangeCandidate& b) {
  return a.weight < b.weight;
}

// The weight a candidate takes when its code's entry in the class carries
// none: one for one.
inline constexpr int32_t kDefaultExchangeWeight = 1;

}  // namespace zentrova

#endif  // ZENTROVA_NPT_EXCHANGE_RESOLUTION_H_
