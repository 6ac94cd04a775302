// One order line: the part that a product and each of its features have in
// common. A product begins with an Item for the machine (code "TTTT-MMM");
// each feature code of the product has one Item in its feature list.
//
// The code and the sequence number are the keys that the lists holding items
// find them by, so they are changed only through their setters (or by
// assignment), which keep those lists' indexes right.
#ifndef ZENTROVA_MODEL_ITEM_H_
#define ZENTROVA_MODEL_ITEM_H_

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/sparse_text.h"

namespace zentrova {

class Item;

// Item kinds.
inline constexpr uint8_t kItemOrdinary = 0;
inline constexpr uint8_t kItemFrame = 1;
inline constexpr uint8_t kItemRackedContainee = 2;  // a containee placed in a rack

// Told by an item before and after one of its keys (code, sequence number,
// and for products the fields a product list finds them by) changes. The
// list that holds the item is its observer.
class ItemObserver {
 public:
  virtual void itemChanging(Item& item) = 0;
  virtual void itemChanged(Item& item) = 0;

 protected:
  ~ItemObserver() = default;
};

class Item {
 public:
  Item() = default;
  // Copies every field; the copy belongs to no list.
  Item(const Item& other);
  // Copies every field; the item stays in its list (which re-indexes it).
  Item& operator=(const Item& other);
  ~Item() = default;

  const std::string& code() const { return code_; }
  void setCode(std::string_view code);
  uint32_t sequenceNumber() const { return sequenceNumber_; }
  void setSequenceNumber(uint32_t sequence);

  // Copies description, identification-required flag, kind, sequence number,
  // code, plant name, special pricing, comments, index entry, part-number
  // flag and price flag. Quantity, orderable quantity, unit counter, pricing
  // flag, usage rate type and additional data stay.
  void copyItemFields(const Item& from);
  // Sets the price flag from the price status of the line's index entry,
  // compared whole and case-sensitively: "N/C" 'N', "ALT" 'A', "PRICED" 'Y',
  // "U" 'U', " " and "" ' '. Anything else sets ' ' and gives false.
  bool setPriceFlag(std::string_view status);
  // The sequence number in base 36, right-justified to 3 with "0".
  std::string sequenceCode() const;

  // The element equality of item lists: equal codes (case-sensitive).
  static bool isSameKey(const Item& a, const Item& b) { return a.code_ == b.code_; }

  std::vector<std::string> additionalData;  // model texts for the report
  std::string description;
  SparseText specialPricing;
  int32_t identificationRequired = 0;
  uint8_t kind = kItemOrdinary;
  std::string plantName;
  int32_t quantity = 0;
  int32_t orderableQuantity = 0;  // units whose instance type contains "I"
  SparseText comments;            // lines ending in "\n"
  uint32_t indexEntry = 0;        // product index entry, 0 when none
  int32_t unitCounter = 0;        // unit numbers handed out for this line
  uint8_t partNumberFlag = 0;
  char priceFlag = ' ';
  char pricingFlag = ' ';  // 'N' when pricing ignores the feature
  SparseText usageRateType;

 protected:
  // Tell the observer (the list holding this item) around a change of a key.
  void notifyChanging() {
    if (observer_ != nullptr)
      observer_->itemChanging(*this);
  }
  void notifyChanged() {
    if (observer_ != nullptr)
      observer_->itemChanged(*this);
  }
  // Sets a key field, telling the observer around the change; a value equal
  // to the field's changes nothing.
  template <typename Field, typename Value>
  void setKeyField(Field& field, Value&& value) {
    if (field == value)
      return;
    notifyChanging();
    field = std::forward<Value>(value);
    notifyChanged();
  }
  // Copies every field of the item part without telling the observer.
  void assignItemFields(const Item& other);

 private:
  friend class ItemList;
  friend class ProductList;

  uint32_t sequenceNumber_ = 0;
  std::string code_;
  // Set by the list that holds the item; never copied.
  ItemObserver* observer_ = nullptr;
  uint64_t position_ = 0;           // the holding list's order stamp
  std::list<Item>::iterator node_;  // this item's node in an item list
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_ITEM_H_
