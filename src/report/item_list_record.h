// The order lines of the report: a head followed by 13-character items.
//
//   "50" (software), head of 10: 1-2 "50"; 3-6 machine type; 7-9 model;
//        10 action character.
//   "19" (hardware), head of 17: 1-2 "19"; 3-6 machine type; 7-9 model;
//        10-16 the counterpart's type and model or blanks; 17 action
//        character.
//
// Each item, counted from the end of the head: 1-7 code left-justified;
// 8-12 quantity right-justified with blanks; 13 flag character (for RPO
// lines the action digit, "1" add or "2" remove). A partial item at the end
// of a line does not count.
#ifndef ZENTROVA_REPORT_ITEM_LIST_RECORD_H_
#define ZENTROVA_REPORT_ITEM_LIST_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/report_record.h"

namespace zentrova {

// The two order-line layouts, by record number.
enum class ItemListLayout : int {
  kSoftware = 50,
  kHardware = 19,
};

inline constexpr std::size_t kItemLength = 13;
inline constexpr std::size_t kItemCodeWidth = 7;
inline constexpr std::size_t kItemQuantityWidth = 5;

class ItemListRecord : public ReportRecord {
 public:
  // A copy of the record when its record number is the layout's; otherwise a
  // record of blanks as long as the layout's head plus 13 characters for each
  // item the record holds (counted with this layout's head), with the
  // layout's record number.
  ItemListRecord(ItemListLayout layout, const ReportRecord& record);
  // A head of blanks with the layout's record number and no items.
  explicit ItemListRecord(ItemListLayout layout);

  ItemListLayout layout() const { return layout_; }
  // 10 for "50", 17 for "19".
  std::size_t headLength() const;

  std::size_t itemCount() const;
  // Item i (from 0): its trimmed code, its quantity (the five quantity
  // characters read in base 10) and its flag. Returns 1, or 0 and leaves the
  // outputs alone when there is no item i.
  int itemAt(std::size_t i, std::string& code, uint32_t& quantity, char& flag) const;
  std::optional<std::string> itemCode(std::size_t i) const;
  std::optional<uint32_t> itemQuantity(std::size_t i) const;
  std::optional<char> itemFlag(std::size_t i) const;

  // Appends an item after the last whole item (a shorter record is first
  // padded to its head, characters of a partial item are replaced): code
  // left-justified to 7, quantity right-justified to 5 with blanks (clamped
  // to 0 .. 99999), flag.
  void addItem(std::string_view code, int64_t quantity, char flag);
  // When item n exists, cuts the record to its head and first n items and
  // returns 1; otherwise leaves it as it is and returns 0.
  int keepFirstItems(std::size_t n);
  // 1 when some item's trimmed code equals `code` (exactly) and its flag is
  // `flag`, else 0.
  int findItem(std::string_view code, char flag) const;
  // 1 when some item's trimmed code equals `code`, else 0.
  int hasCode(std::string_view code) const;

  // Column 10 ("50") or 17 ("19"); '\0' when the record is shorter.
  char actionCharacter() const;
  void setActionCharacter(char c);
  // Columns 3-6 and 7-9, trimmed.
  std::string machineType() const { return trimmedField(3, 4); }
  std::string model() const { return trimmedField(7, 3); }

 private:
  std::size_t itemColumn(std::size_t i) const { return headLength() + i * kItemLength + 1; }

  ItemListLayout layout_;
};

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_ITEM_LIST_RECORD_H_
