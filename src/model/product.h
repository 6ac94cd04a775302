// One installed or proposed product: an Item for the machine (code
// "TTTT-MMM"), extended by its feature lines, its units, its SIU id and state,
// its serial and order numbers and the values that the model gives for the
// report. A product owns its feature lines, its units (with their placements
// and connections) and its RPO codes; a copy owns copies of them.
//
// The fields that a product list sorts and finds products by (SIU id, SIU
// state, category, product name, serial number, MTM sequence number, code,
// and the primary unit's counterpart id) change only through their setters,
// which keep the holding list in key order and its indexes right.
#ifndef ZENTROVA_MODEL_PRODUCT_H_
#define ZENTROVA_MODEL_PRODUCT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sparse_text.h"
#include "model/item.h"
#include "model/item_list.h"
#include "model/product_key.h"
#include "model/rpo_code.h"
#include "model/unique_item.h"
#include "model/unique_item_list.h"

namespace zentrova {

class ProductList;

class Product : public Item {
 public:
  Product();
  // Copies every field and both lists element by element, and the RPO codes;
  // the copy belongs to no list.
  Product(const Product& other);
  // Takes the other's feature lines and units (their addresses stay) and
  // copies every other field; the other keeps no lines or units. The new
  // product belongs to no list.
  Product(Product&& other);
  // Copies every field; the product stays in its list, which moves it to
  // its key position when the key changed.
  Product& operator=(const Product& other);
  ~Product() = default;

  // --- Keys -----------------------------------------------------------------
  const ProductKey& key() const { return key_; }
  // The SIU id as stored: stripped of blanks and right-justified to 20
  // (normalizeSiuId). The key holds the same text.
  const std::string& siuId() const { return key_.siuId; }
  void setSiuId(std::string_view text);
  uint8_t siuState() const { return key_.siuState; }
  void setSiuState(uint8_t state);
  uint8_t category() const { return key_.category; }
  void setCategory(uint8_t category);
  const std::string& productName() const { return key_.productName; }
  void setProductName(std::string_view name);
  const std::string& serialNumber() const { return serialNumber_; }
  void setSerialNumber(std::string_view serial);
  // zor_mtm_sequence_number_F as text.
  const std::string& mtmSequenceNumber() const { return mtmSequenceNumber_; }
  void setMtmSequenceNumber(std::string_view text);

  // --- Plain setters ----------------------------------------------------------
  void setType(std::string_view text) { type = text; }
  void setModel(std::string_view text) { model = text; }
  void setDescription(std::string_view text) { description = text; }
  void setCustomerNumber(std::string_view text) { customerNumber = text; }

  // --- Units and feature lines --------------------------------------------------
  // The product's own unit: the first unit whose owner is (0,0); null when
  // there is none.
  UniqueItem* primaryUniqueItem() { return uniqueItems.primary(); }
  const UniqueItem* primaryUniqueItem() const { return uniqueItems.primary(); }
  // The primary unit's action and counterpart id; "" and 0 without one.
  std::string_view action() const;
  uint32_t counterpartId() const;
  // Appends a new unit (sequence, unit) with owner (0,0) and every other
  // field at its default, and gives the stored unit.
  UniqueItem& addUniqueItem(uint32_t sequence, uint32_t unit);
  // The feature line with the code, unchanged, when there is one (existed
  // true); otherwise a new line with the code and sequence number, appended.
  Item& findOrAddFeature(std::string_view code, uint32_t sequence, bool* existed = nullptr);
  // The feature line with the code; null when none.
  Item* findFeature(std::string_view code) { return commonItems.findByCode(code); }
  const Item* findFeature(std::string_view code) const { return commonItems.findByCode(code); }
  // The first feature line with the sequence number; null when none.
  Item* findFeatureBySequence(uint32_t sequence) { return commonItems.findBySequence(sequence); }
  const Item* findFeatureBySequence(uint32_t sequence) const {
    return commonItems.findBySequence(sequence);
  }
  // Widens the part-number width to the length of the line's code (at most
  // 255, the width being one byte).
  void widenPartNumberWidth(const Item& line);

  // --- RPO codes -------------------------------------------------------------------
  // Adds the code: an equal code (same code text and action) already there
  // counts up by 1 and gives 1; otherwise a copy is appended and gives 0.
  int addRPOCode(const RPOCode& code);
  // Adds one code (quantity 1, the action) per line of the text, a line
  // being the characters before each "\n"; text after the last "\n" is not
  // used. An empty line adds an empty code.
  void addRPOCodes(std::string_view text, uint8_t action);
  // The product has an RPO code list exactly when a code was added to it.
  bool hasRPOCodes() const { return !rpoCodes.empty(); }

  // --- Fields, in the order of the record ------------------------------------------
  ItemList commonItems;        // one line per feature code
  UniqueItemList uniqueItems;  // the units of the product and its features
  std::string type;            // 4 characters
  std::string model;           // 3 characters
  int32_t upgradeStatus = 0;
  SparseText featureComments;
  SparseText publications;
  SparseText ccn;
  SparseText subSiuId;
  std::string orderNumber;
  SparseText originalOrderNumber;
  SparseText systemType;
  SparseText systemNumber;
  SparseText systemNumberFlag;
  std::string customerNumber;
  std::string productStatus;
  SparseText sourceFlag;
  SparseText designatedCpuSerial;
  SparseText designatedCpuType;
  SparseText install;
  int32_t placementReportRequired = 0;
  int32_t fromBaseChanges = 0;
  std::vector<RPOCode> rpoCodes;  // in the order codes were first added
  int32_t written = 0;
  SparseText netPriceFcAdditions;
  uint8_t partNumberWidth = 0;
  uint32_t engineInstance = 0;
  uint32_t orderAttributesInstance = 0;
  std::string uniqueCompareId;
  SparseText frameNumber;
  SparseText designatedCpuDescription;
  std::vector<std::string> reportOutputData;
  SparseText tolkplusSeqNumber;
  float mtmSortOrder = 0.0f;
  SparseText serviceType;
  SparseText parentSequenceNumber;
  SparseText heightInEiaUnits;
  std::string descriptionText;
  int32_t isRack = 0;
  int32_t generateRejoinFeatures = 0;
  SparseText packetNumber;
  SparseText extendedServicePriceFeature;
  SparseText maintenanceHierarchy;
  SparseText standardWarrantyDuration;
  SparseText requestedWarrantyDuration;
  SparseText standardMaintenanceLevel;
  SparseText requestedMaintenanceLevel;
  SparseText requestedWarrantyLevel;

 private:
  friend class ProductList;
  friend class UniqueItemList;

  void copyProductFields(const Product& other);
  // Every field but the feature lines and the units.
  void copyProductValues(const Product& other);
  void primaryCounterpartChanged(std::optional<uint32_t> before);

  std::string serialNumber_;
  std::string mtmSequenceNumber_;
  ProductKey key_;
  // The list that holds the product; never copied.
  ProductList* list_ = nullptr;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_PRODUCT_H_
