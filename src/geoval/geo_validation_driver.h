// The validation step of a generation: turns the proposed product list into
// the queues of the validator, validates with the order's requested arrival
// date, and brings the outcome back into the generation: log lines, the
// locking flag and order comments, the two validation sections of the order,
// the validation file (report base name + ".val") and the result bits 0x4
// (withdrawn only) and 0x8 (invalid items).
#ifndef GEOVAL_GEO_VALIDATION_DRIVER_H_
#define GEOVAL_GEO_VALIDATION_DRIVER_H_

#include <cstdint>
#include <string>

#include "geoval/geo_validator.h"

namespace zentrova {

class GeneratorContext;
class OrderInformation;
class Product;
class ProductList;

class GeoValidationDriver : public GeoValidator {
 public:
  // Loads the context's language resource library once (with its message
  // window when it cannot be loaded); validate loads it again.
  GeoValidationDriver(GeneratorContext& context, OrderInformation& order);
  ~GeoValidationDriver();

  // The whole step: fillQueues, validate, applyResult.
  void validateSystem();

  // An upgrade fills the upgrades queue with its added products ("A"),
  // feature upgrades ("F") and machine upgrades ("M") and the features they
  // add; any other run fills the products queue with every product ordered
  // at least once and its orderable features.
  void fillQueues();

  // Acts on the result code: 1 and 2 are logged as user messages; 3 raises
  // the locking flag (with message text 124 in the comments when it
  // changed), takes the invalid-items section, writes the validation file
  // and sets 0x8 (clearing 0x4); 4 writes the validation file and sets 0x4
  // (clearing 0x8). Every code takes the withdrawn section.
  void applyResult(uint8_t resultCode);

  // Creates or replaces the validation file with the report text and one
  // line end. A file that cannot be written is logged as an error.
  void writeValFile();

  // The validation file's name: the report's base name + ".val".
  std::string valFileName() const;

 private:
  void queueFeatures(const Product& product, bool upgradeMode, QueuedProduct& queued);
  void debug(const std::string& text);

  // Carried from one product to the queue element built for it.
  std::string fromType_;
  std::string fromModel_;
  uint8_t productKind_ = 0;
  uint8_t upgradeKind_ = 0;
  ProductList& proposedList_;
  GeneratorContext& context_;
  OrderInformation& order_;
};

}  // namespace zentrova

#endif  // GEOVAL_GEO_VALIDATION_DRIVER_H_
