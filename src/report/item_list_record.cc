/*
 * Reads and edits the items of an order line directly in the record's text. The layout fixes the
 * head length, and item counts and columns are worked out from it and the current length, so no
 * separate count has to be kept in step. Item readers check the index first, while adding and
 * cutting work at the boundary of a whole item.
 */
#include "report/item_list_record.h"

namespace zentrova {
namespace {

constexpr std::size_t headLengthOf(ItemListLayout layout) {
  return layout == ItemListLayout::kSoftware ? 10 : 17;
}

// The division drops a partial item: with a head of 17, a length of 45 gives 28 / 13 = 2 items. A
// record shorter than its head gives 0 instead of a wrapped subtraction.
std::size_t itemsHeld(const ReportRecord& record, std::size_t head) {
  return record.length() > head ? (record.length() - head) / kItemLength : 0;
}

}  // namespace

ItemListRecord::ItemListRecord(ItemListLayout layout, const ReportRecord& record)
    : layout_(layout) {
  if (record.recordNumber() == static_cast<int>(layout)) {
    // Replaces only the base part; layout_ is already set by the initializer list.
    ReportRecord::operator=(record);
    return;
  }
  std::size_t head = headLengthOf(layout);
  ReportRecord::operator=(ReportRecord(' ', head + itemsHeld(record, head) * kItemLength));
  setRecordNumber(static_cast<int>(layout));
}

ItemListRecord::ItemListRecord(ItemListLayout layout)
    : ReportRecord(' ', headLengthOf(layout)), layout_(layout) {
  setRecordNumber(static_cast<int>(layout));
}

std::size_t ItemListRecord::headLength() const {
  return headLengthOf(layout_);
}

std::size_t ItemListRecord::itemCount() const {
  return itemsHeld(*this, headLength());
}

int ItemListRecord::itemAt(std::size_t i, std::string& code, uint32_t& quantity, char& flag) const {
  if (i >= itemCount())
    return 0;
  // Columns count from 1: item 0 of a software line has its code in 11-17, quantity in 18-22 and
  // flag in 23.
  std::size_t column = itemColumn(i);
  code = trimmedFieldView(column, kItemCodeWidth);
  quantity =
      parseNumber(fieldView(column + kItemCodeWidth, kItemQuantityWidth), kItemQuantityWidth, 10);
  flag = characterAt(column + kItemLength - 1);
  return 1;
}

std::optional<std::string> ItemListRecord::itemCode(std::size_t i) const {
  if (i >= itemCount())
    return std::nullopt;
  return trimmedField(itemColumn(i), kItemCodeWidth);
}

std::optional<uint32_t> ItemListRecord::itemQuantity(std::size_t i) const {
  if (i >= itemCount())
    return std::nullopt;
  return parseNumber(fieldView(itemColumn(i) + kItemCodeWidth, kItemQuantityWidth),
                     kItemQuantityWidth, 10);
}

std::optional<char> ItemListRecord::itemFlag(std::size_t i) const {
  if (i >= itemCount())
    return std::nullopt;
  return characterAt(itemColumn(i) + kItemLength - 1);
}

void ItemListRecord::addItem(std::string_view code, int64_t quantity, char flag) {
  constexpr int64_t kMaxQuantity = 99999;
  // Clamped while still signed, so that a negative quantity does not become a huge unsigned
  // number.
  uint64_t value = static_cast<uint64_t>(quantity < 0              ? 0
                                         : quantity > kMaxQuantity ? kMaxQuantity
                                                                   : quantity);
  // The item goes right after the last whole item, so that it is read back as
  // the last item even when the record is shorter than its head or ends in a
  // partial item.
  std::size_t column = itemColumn(itemCount());
  // Drops a partial item: a software line of 40 characters holds two whole items ending at 36, so
  // the new one starts at column 37.
  truncate(column - 1);
  setText(column, std::string(kItemLength, ' '));
  setLeft(column, kItemCodeWidth, code);
  setNumber(column + kItemCodeWidth, kItemQuantityWidth, value);
  setCharacter(column + kItemLength - 1, flag);
}

int ItemListRecord::keepFirstItems(std::size_t n) {
  // An n equal to the count also returns 0, since there is nothing to cut.
  if (n >= itemCount())
    return 0;
  truncate(headLength() + n * kItemLength);
  return 1;
}

int ItemListRecord::findItem(std::string_view code, char flag) const {
  for (std::size_t i = 0, count = itemCount(); i < count; ++i) {
    // The flag is compared first, so a code is trimmed only for items whose flag matches.
    if (characterAt(itemColumn(i) + kItemLength - 1) == flag &&
        trimmedFieldView(itemColumn(i), kItemCodeWidth) == code)
      return 1;
  }
  return 0;
}

int ItemListRecord::hasCode(std::string_view code) const {
  for (std::size_t i = 0, count = itemCount(); i < count; ++i) {
    if (trimmedFieldView(itemColumn(i), kItemCodeWidth) == code)
      return 1;
  }
  return 0;
}

char ItemListRecord::actionCharacter() const {
  // With columns counted from 1, the head length is also the column of the head's last character.
  return characterAt(headLength());
}

void ItemListRecord::setActionCharacter(char c) {
  setCharacter(headLength(), c);
}

}  // namespace zentrova
