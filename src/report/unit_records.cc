/*
 * Formats one unit of a product as fixed-column report lines, each returned as a string. Three of
 * the four builders start from a shared blank record that already holds columns 1-9, then write
 * fields over the blanks, so a field that is skipped stays blank and the later columns do not
 * move. The connection record grows by appending instead, and the rack record lays out its own
 * columns because its id is left-justified.
 */
#include "report/unit_records.h"

#include <string>

#include "common/upgrade_action.h"
#include "model/item.h"
#include "model/product.h"
#include "model/unique_item.h"
#include "report/report_record.h"

namespace zentrova {
namespace {

constexpr std::size_t kIdentificationLength = 111;
constexpr std::size_t kPlacementLength = 83;
constexpr std::size_t kUnitHeadLength = 9;
constexpr std::size_t kConnectionLength = 30;
constexpr std::size_t kRackedNodeLength = 49;

// Columns 1-9 of every unit record: record number, unit id right-justified
// to 6, instance type code.
ReportRecord unitHead(std::string_view number, const UniqueItem& unit, std::size_t length) {
  ReportRecord record(' ', length);
  record.setText(1, number);
  record.setRight(3, 6, unit.id().text());
  record.setText(9, unit.instanceTypeCode());
  return record;
}

}  // namespace

// Folds both halves of a conversion or an exchange into a plain removal or addition. Any other
// action comes back as a view of the caller's own text, so the result must not outlive the
// argument.
std::string_view printedUnitAction(std::string_view action) {
  if (action == kActionConversionOld || action == kActionExchangeFrom)
    return kActionRemoved;
  if (action == kActionConversionNew || action == kActionExchangeTo)
    return kActionAdded;
  if (action == kActionUnchanged)
    return " ";
  return action;
}

std::string unitIdentificationRecord(const Product& product, const Item* feature,
                                     const UniqueItem& unit) {
  ReportRecord record = unitHead("54", unit, kIdentificationLength);
  record.setLeft(10, 4, product.type);
  record.setRight(14, 7, product.model);
  if (feature != nullptr)
    record.setRight(21, 7, feature->plantName);
  record.setLeft(28, 9, product.serialNumber());
  record.setLeft(51, 3, printedUnitAction(unit.upgradeAction()));
  return record.text();
}

std::string unitPlacementRecord(const UniqueItem& unit) {
  ReportRecord record = unitHead("55", unit, kPlacementLength);
  if (!unit.placement)
    return record.text();
  const Placement& placement = *unit.placement;
  record.setRight(14, 6, placement.placedInLabel());
  // Per axis the position, units and unit name, which follow one another.
  std::size_t column = 20;
  // The enumerators are walked three at a time, so each axis must keep its three values adjacent,
  // with kPlacedInLabel after the last axis. Four axes of 16 columns from column 20 end at 83, the
  // record's length.
  for (int axis = Placement::kXPosition; axis < Placement::kPlacedInLabel; axis += 3) {
    record.setLeft(column, 4, placement.text(static_cast<Placement::Text>(axis)));
    record.setLeft(column + 4, 4, placement.text(static_cast<Placement::Text>(axis + 1)));
    record.setLeft(column + 8, 8, placement.text(static_cast<Placement::Text>(axis + 2)));
    column += 16;
  }
  return record.text();
}

std::string unitConnectionRecord(const UniqueItem& unit) {
  // A missing list gives 9 + 30 = 39 characters, while a list without entries gives just the head,
  // the connect type and four blanks.
  if (!unit.connections)
    return unitHead("56", unit, kUnitHeadLength + kConnectionLength).text();
  ReportRecord record = unitHead("56", unit, kUnitHeadLength);
  const ConnectionList& list = *unit.connections;
  record.append(list.connectType);
  record.append("    ");
  for (const Connection& connection : list.connections) {
    ReportRecord entry(' ', kConnectionLength);
    entry.setRight(1, 6, connection.label);
    entry.setLeft(7, 16, connection.qualifier);
    record.append(entry);
  }
  return record.text();
}

std::string rackedContaineeRecord(const UniqueItem& unit, const Item& item) {
  ReportRecord record(' ', kRackedNodeLength);
  record.setText(1, "59");
  record.setLeft(3, 6, unit.id().text());
  if (unit.description.empty())
    record.setLeft(9, 20, "NODE " + std::to_string(item.sequenceNumber()));
  else
    record.setLeft(9, 20, unit.description);
  record.setRight(36, 7, item.code());
  record.setRight(43, 7, item.plantName);
  return record.text();
}

}  // namespace zentrova
