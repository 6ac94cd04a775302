// The items the report's own order lines already order, indexed once so that
// the RPO side-file merge asks about each of its items in constant time.
//
// An order line ("19" or "50") orders each of its items with the item's flag
// when its action character is "C"; when it is "4" it orders only the items
// flagged "2". Machine type, model and code are compared trimmed, character
// for character; quantities do not matter.
#ifndef ZENTROVA_REPORT_ORDERED_ITEMS_H_
#define ZENTROVA_REPORT_ORDERED_ITEMS_H_

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zentrova {

class OrderedItems {
 public:
  // Indexes the order lines (each may end in "\n"); lines of other record
  // numbers or actions order nothing.
  explicit OrderedItems(const std::vector<std::string>& orderLines);

  // True when an order line for the machine type and model orders the code
  // with the flag.
  bool contains(std::string_view machineType, std::string_view model, std::string_view code,
                char flag) const;

 private:
  std::unordered_set<std::string> keys_;
};

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_ORDERED_ITEMS_H_
