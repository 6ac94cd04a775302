/*
 * Breaks each order line into its items and stores one text key per ordered item in a hash set, so
 * a lookup only builds the same key and looks for it. The constructor fills the set and nothing
 * changes it later. Both sides go through keyOf, which keeps stored and asked keys comparable.
 */
#include "report/ordered_items.h"

#include <cstddef>
#include <cstdint>

#include "report/item_list_record.h"
#include "report/report_record.h"

namespace zentrova {
namespace {

// One text per (type, model, code, flag); each part carries its length, so
// that no two different tuples give the same text.
std::string keyOf(std::string_view machineType, std::string_view model, std::string_view code,
                  char flag) {
  std::string key;
  key.reserve(machineType.size() + model.size() + code.size() + 16);
  for (std::string_view part : {machineType, model, code}) {
    // Types and models such as "AB", "C" give "2:AB1:C", while "A", "BC" give "1:A2:BC"; joined
    // without lengths both would read "ABC".
    key += std::to_string(part.size());
    key += ':';
    key += part;
  }
  key += flag;
  return key;
}

}  // namespace

OrderedItems::OrderedItems(const std::vector<std::string>& orderLines) {
  std::string code;
  uint32_t quantity = 0;
  char flag = ' ';
  for (const std::string& line : orderLines) {
    std::string_view text = line;
    if (!text.empty() && text.back() == '\n')
      text.remove_suffix(1);
    const ReportRecord record(text);
    const int number = record.recordNumber();
    // The number picks the layout below, so other records must be dropped before an ItemListRecord
    // is built.
    if (number != 19 && number != 50)
      continue;
    const ItemListRecord orderLine(
        number == 19 ? ItemListLayout::kHardware : ItemListLayout::kSoftware, record);
    const char action = orderLine.actionCharacter();
    if (action != 'C' && action != '4')
      continue;
    const std::string type = orderLine.machineType();
    const std::string model = orderLine.model();
    for (std::size_t i = 0, count = orderLine.itemCount(); i < count; ++i) {
      orderLine.itemAt(i, code, quantity, flag);
      // With action '4', an item flagged '1' is skipped and one flagged '2' is stored; the set
      // absorbs repeated items.
      if (action == 'C' || flag == '2')
        keys_.insert(keyOf(type, model, code, flag));
    }
  }
}

bool OrderedItems::contains(std::string_view machineType, std::string_view model,
                            std::string_view code, char flag) const {
  return keys_.count(keyOf(machineType, model, code, flag)) != 0;
}

}  // namespace zentrova
