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

  // Checks every queued product and its features; lists what fails in the
  // report text and the sections and sets the result code 3 (invalid items)
  // or 4 (withdrawn hardware and software only).
  void validateProducts();

  // The dates of a product or feature from the override table, else from the
  // index (date checks); true when it fails.
  bool checkDates(const std::string& key, uint32_t entry, std::string& failingDate,
                  uint8_t& status) const;

  ProductsQueue& productsQueue() { return productsQueue_; }
  UpgradesQueue& upgradesQueue() { return upgradesQueue_; }
  uint8_t resultCode() const { return resultCode_; }
  const std::string& reportText() const { return reportText_; }
  const NamedTextList& invalidItemsSection() const { return invalidItemsSection_; }
  const NamedTextList& withdrawnSection() const { return withdrawnSection_; }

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
