/*
 * Gathers order items into a list where equal entries are merged by adding their quantities, and
 * supplies the action digit and the ordering used to print them. The list is a plain vector
 * searched from the front, so merging relies on entries being added through addOrderer alone.
 */
#include "report/orderer_entry.h"

#include "common/text.h"
#include "common/upgrade_action.h"

namespace zentrova {

std::string OrdererEntry::sequenceCode() const {
  return sequenceText(sequenceNumber);
}

int addOrderer(std::vector<OrdererEntry>& orderers, const OrdererEntry& entry) {
  for (OrdererEntry& present : orderers) {
    if (present == entry) {
      // Only the quantity changes; the name, description and type of the entry added first stay.
      present.quantity += entry.quantity;
      return 1;
    }
  }
  orderers.push_back(entry);
  return 0;
}

void printOrderers(const std::vector<OrdererEntry>& orderers, std::ostream& out) {
  out << "\nOrderers:" << std::endl;
  for (const OrdererEntry& entry : orderers) {
    out << "Seq# " << entry.sequenceCode() << "\tMktg Name: " << entry.marketingName
        << "\tQty: " << entry.quantity << "\tAction: " << entry.action << "\tMatch: " << entry.match
        << "\tDescription: " << entry.description << std::endl;
  }
}

char orderActionDigit(std::string_view action) {
  if (action == kActionAdded)
    return '1';
  if (action == kActionRemoved)
    return '2';
  if (action == kActionConversionOld)
    return '3';
  if (action == kActionConversionNew || action == kActionFeatureChange)
    return '4';
  if (action == kActionChanged)
    return '5';
  if (action == kActionExchangeTo)
    return '6';
  if (action == kActionExchangeFrom)
    return '7';
  return '0';
}

// Entries alike in all three keys give 0 both ways round, so neither goes before the other.
int orderersBefore(const OrdererEntry& a, const OrdererEntry& b) {
  if (a.match != b.match)
    return a.match < b.match ? 1 : 0;
  if (a.action != b.action)
    return a.action < b.action ? 1 : 0;
  // Names run downwards, unlike the two keys above: "B" goes before "A".
  return a.marketingName > b.marketingName ? 1 : 0;
}

}  // namespace zentrova
