// The report records of one unit of a product, written when the order asks
// for placement and connections or for identification:
//
//   "54" identification  3-8 unit id (right-justified), 9 instance type code,
//                        10-13 product type, 14-20 product model (right-
//                        justified), 21-27 feature plant (right-justified,
//                        blank for the product's own unit), 28-36 serial
//                        number, 51-53 action ("CO"/"EF" as "D", "CN"/"ET"
//                        as "A", "N" as a blank); 111 characters
//   "55" placement       3-8 unit id, 9 instance type code, 14-19 label of
//                        the container (right-justified), 20-83 per axis x,
//                        y, z, t: position (4), units (4), unit name (8)
//   "56" connections     3-8 unit id, 9 instance type code, then the connect
//                        type, 4 blanks and per connection 30 characters:
//                        label of the connected unit (right-justified to 6),
//                        qualifier (16), 8 blanks
//   "59" racked node     3-8 unit id (left-justified), 9-28 unit description
//                        or "NODE " + the item's sequence number, 36-42 item
//                        code, 43-49 item plant (both right-justified)
//
// Each builder gives the record without its line end.
#ifndef ZENTROVA_REPORT_UNIT_RECORDS_H_
#define ZENTROVA_REPORT_UNIT_RECORDS_H_

#include <string>
#include <string_view>

namespace zentrova {

class Item;
class Product;
class UniqueItem;

// The action of a unit as the "54" record prints it.
std::string_view printedUnitAction(std::string_view action);

// "54" record of the unit; `feature` is the unit's feature line, or null for
// the product's own unit.
std::string unitIdentificationRecord(const Product& product, const Item* feature,
                                     const UniqueItem& unit);
// "55" record of the unit (blank placement fields when it has none).
std::string unitPlacementRecord(const UniqueItem& unit);
// "56" record of the unit (30 blanks after column 9 when it has no
// connection list).
std::string unitConnectionRecord(const UniqueItem& unit);
// "59" record of a unit of a containee placed in a rack, `item` its line.
std::string rackedContaineeRecord(const UniqueItem& unit, const Item& item);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_UNIT_RECORDS_H_
