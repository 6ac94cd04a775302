// What the validation checks found failing: one record per product, feature
// or upgrade path, collected in lists that the validation report writers
// turn into tables and section lines.
#ifndef GEOVAL_INVALID_ITEM_H_
#define GEOVAL_INVALID_ITEM_H_

#include <cstdint>
#include <string>
#include <vector>

namespace zentrova {

// Product kinds of the validation.
enum : uint8_t {
  kKindHardware = 0,
  kKindSoftware = 1,
  kKindServices = 2,
};

struct InvalidItem {
  // A record without values: empty texts, status kItemUnavailable, hardware.
  InvalidItem();
  InvalidItem(std::string machineType, std::string model, std::string featureCode,
              std::string description, std::string failingDate, uint8_t status,
              uint8_t productKind);

  // Sets the summary flag: a withdrawn hardware or software thing is listed
  // in the summaries, not among the invalid items.
  void markSummary();

  // Machine type "-" model; the machine type and one blank when the model is
  // empty.
  std::string productKey() const;
  // The year, month and day of a failing-date text of exactly eight digits;
  // false (and all three 0) otherwise. The day need not be real.
  bool failedDateParts(int32_t& year, int32_t& month, int32_t& day) const;

  std::string machineType;
  std::string model;
  std::string featureCode;  // empty for a product
  std::string description;
  std::string failingDate;  // decimal digits
  uint8_t status;
  uint8_t productKind;
  bool summary = false;
};

// An upgrade record: machine type and model hold the installed (from) side.
struct InvalidUpgradeItem : InvalidItem {
  InvalidUpgradeItem() = default;
  InvalidUpgradeItem(std::string fromType, std::string fromModel, std::string featureCode,
                     std::string description, std::string failingDate, uint8_t status,
                     uint8_t productKind, std::string toType, std::string toModel);

  // To type "-" to model.
  std::string toKey() const;

  std::string toType;
  std::string toModel;
};

// Order of invalid items: machine type, model, feature code; texts compare
// byte by byte as unsigned characters, a prefix first. <0, 0 or >0.
int compareItems(const InvalidItem& a, const InvalidItem& b);
// Order of upgrade records: from type, from model, to type, to model,
// feature code.
int compareUpgradeItems(const InvalidUpgradeItem& a, const InvalidUpgradeItem& b);

class InvalidItemList {
 public:
  InvalidItemList();
  virtual ~InvalidItemList();

  // True when every two neighbours are in strictly ascending (or, with
  // ascending false, strictly descending) order.
  virtual bool isOrdered(bool ascending) const;
  void markSummaries();
  // Ascending; records with equal keys keep the order they were added in.
  void sort();

  void add(const InvalidItem& item) { items_.push_back(item); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  const std::vector<InvalidItem>& items() const { return items_; }

 private:
  std::vector<InvalidItem> items_;
};

class InvalidUpgradeItemList {
 public:
  InvalidUpgradeItemList();
  virtual ~InvalidUpgradeItemList();

  virtual bool isOrdered(bool ascending) const;
  void markSummaries();
  void sort();

  void add(const InvalidUpgradeItem& item) { items_.push_back(item); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  const std::vector<InvalidUpgradeItem>& items() const { return items_; }

 private:
  std::vector<InvalidUpgradeItem> items_;
};

}  // namespace zentrova

#endif  // GEOVAL_INVALID_ITEM_H_
