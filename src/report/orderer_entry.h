// One item of an order transaction: the changed units of one feature of a
// product, gathered by sequence number, action and match value, with what
// the order line and its "96" detail line print of the feature.
//
// The orderer list of a changed product is a vector of entries in which no
// two entries are equal; addOrderer keeps it so.
#ifndef ZENTROVA_REPORT_ORDERER_ENTRY_H_
#define ZENTROVA_REPORT_ORDERER_ENTRY_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

struct OrdererEntry {
  uint32_t sequenceNumber = 0;  // of the feature line the units belong to
  std::string marketingName;    // the feature's code
  int32_t quantity = 0;         // number of units gathered into the entry
  std::string action;           // the units' upgrade action
  std::string description;      // the feature's description
  uint32_t match = 0;           // the units' match value
  char type = ' ';              // the feature's price flag

  // The sequence number as sequence text (base 36, "0"-padded to 3).
  std::string sequenceCode() const;

  // Equal sequence numbers, actions and match values; names, quantities,
  // descriptions and types do not count.
  friend bool operator==(const OrdererEntry& a, const OrdererEntry& b) {
    return a.sequenceNumber == b.sequenceNumber && a.match == b.match && a.action == b.action;
  }
};

// When an equal entry is in the list, its quantity grows by the entry's and
// the result is 1; otherwise the entry is appended and the result is 0.
int addOrderer(std::vector<OrdererEntry>& orderers, const OrdererEntry& entry);

// The debugging list of the orderers: "\nOrderers:", then one line per entry
// with its sequence text, name, quantity, action, match value and
// description. Every line end flushes the stream.
void printOrderers(const std::vector<OrdererEntry>& orderers, std::ostream& out);

// The order digit of an action: "A" '1', "D" '2', "CO" '3', "CN" and "F"
// '4', "M" '5', "ET" '6', "EF" '7', any other '0'.
char orderActionDigit(std::string_view action);

// 1 when a goes before b in an order line: the lower match value first; with
// equal match values the lower action text; with equal actions too the
// greater marketing name. Otherwise 0.
int orderersBefore(const OrdererEntry& a, const OrdererEntry& b);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_ORDERER_ENTRY_H_
