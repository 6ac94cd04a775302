// The validation of one proposed system against the product index for the
// customer's region and country, the index's current date (Today) and the
// customer requested arrival date (CRAD). The validation step fills one of
// the two queues, runs the validation once and reads the result code, the
// report text and the two report sections.
#ifndef GEOVAL_GEO_VALIDATOR_H_
#define GEOVAL_GEO_VALIDATOR_H_

#include <cstdint>
#include <string>

#include "common/named_text_list.h"
#include "geoval/date_override_table.h"
#include "geoval/invalid_item.h"
#include "geoval/national_language.h"
#include "geoval/validation_queue.h"
#include "geoval/vxl_index.h"

namespace zentrova {

// Result codes of a validation.
enum : uint8_t {
  kValidationNothingListed = 0,
  kValidationInvalidCrad = 1,
  kValidationInternalError = 2,
  kValidationInvalidItems = 3,
  kValidationWithdrawnOnly = 4,
};

// The product kind as item records keep it: anything but software and
// services counts as hardware.
uint8_t itemKind(uint8_t productKind);

class GeoValidator {
 public:
  // Loads the named language resource library at once when a name is given
  // (the outcome is not kept).
  explicit GeoValidator(const char* resourceLibraryName = nullptr);
  ~GeoValidator();
  GeoValidator(const GeoValidator&) = delete;
  GeoValidator& operator=(const GeoValidator&) = delete;

  // The whole run: prepares it and, when that succeeds, checks the queued
  // products and then the queued upgrades. `crad` is the requested arrival
  // date as "%Y%m%d"; productBase and system are the engine handles of the
  // proposed system; the named language resource library is loaded (null:
  // none). Returns the result code.
  uint8_t validate(const std::string& crad, uint32_t productBase, uint32_t system,
                   const char* resourceLibraryName);

  // Starts from an empty report text, empty sections and Today 0 (the queues
  // and the result code stay), reads the date overrides "ztvval.tst" of the
  // model folder, applies the trace switch (trace file "ztvval.log" of the
  // model folder), opens the index, loads the texts, checks the CRAD and
  // sets the region and country of the index from the proposed system's
  // ZOR_Gu. True when the checks may run (result code still 0).
  bool prepare(const std::string& crad, uint32_t productBase, uint32_t system,
               const char* resourceLibraryName);

  // Opens the index of the product base (result code 2 when it does not
  // open), loads the named language resource library (2 when it does not
  // load), takes Today from the index and checks the CRAD (1 when it is not
  // valid). True when the result code is 0 afterwards.
  bool vxlLoad(const std::string& crad, const char* resourceLibraryName, uint32_t productBase);

  // The CRAD is valid when it and Today are real dates YYYYMMDD and Today is
  // not after it; only then is the CRAD member set, from the first eight
  // digits of the text.
  bool checkCRAD(const std::string& crad);

  // Checks every queued product and its features; lists what fails in the
  // report text and the sections and sets the result code 3 (invalid items)
  // or 4 (withdrawn hardware and software only).
  void validateProducts();

  // Checks every queued upgrade: added products, upgrade paths, and the
  // features each upgrade orders (also when the product or path failed);
  // lists what fails and sets the result code 3 or 4 like validateProducts.
  void validateUpgrades();

  // The feature checks of one queued upgrade. With productEntry 0 the
  // proposed product is looked up in the index first.
  void validateUpgradeFeatures(InvalidUpgradeItemList& items, InvalidItemList& withdrawn,
                               const QueuedUpgrade& upgrade, uint32_t productEntry);

  // The dates of a product or feature from the override table, else from the
  // index (date checks); true when it fails.
  bool checkDates(const std::string& key, uint32_t entry, std::string& failingDate,
                  uint8_t& status) const;
  // The dates of the upgrade path between two product keys; true when it
  // fails.
  bool checkUpgradePath(const std::string& fromKey, const std::string& toKey,
                        std::string& failingDate, uint8_t& status);

  ProductsQueue& productsQueue() { return productsQueue_; }
  UpgradesQueue& upgradesQueue() { return upgradesQueue_; }
  uint8_t resultCode() const { return resultCode_; }
  const std::string& reportText() const { return reportText_; }
  const NamedTextList& invalidItemsSection() const { return invalidItemsSection_; }
  const NamedTextList& withdrawnSection() const { return withdrawnSection_; }
  int32_t today() const { return today_; }
  int32_t crad() const { return crad_; }
  const DateOverrideTable& dateOverrides() const { return overrides_; }

 protected:
  ProductsQueue productsQueue_;
  UpgradesQueue upgradesQueue_;
  uint8_t resultCode_ = kValidationNothingListed;
  std::string reportText_;
  NamedTextList invalidItemsSection_;
  NamedTextList withdrawnSection_;
  DateOverrideTable overrides_;
  int32_t today_ = 0;
  int32_t crad_ = 0;
  // Destroyed first: the index closes before the rest goes.
  NationalLanguage language_;
  VxlIndex index_;
};

}  // namespace zentrova

#endif  // GEOVAL_GEO_VALIDATOR_H_
