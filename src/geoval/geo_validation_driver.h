// The validation step of a generation: validates the proposed products of
// the order against the product index.
//
// For now validateSystem validates nothing: no section, comment, locking
// flag, validation file or result bit comes from it.
#ifndef GEOVAL_GEO_VALIDATION_DRIVER_H_
#define GEOVAL_GEO_VALIDATION_DRIVER_H_

namespace zentrova {

class GeneratorContext;
class OrderInformation;

class GeoValidationDriver {
 public:
  GeoValidationDriver(GeneratorContext& context, OrderInformation& order);
  ~GeoValidationDriver();
  GeoValidationDriver(const GeoValidationDriver&) = delete;
  GeoValidationDriver& operator=(const GeoValidationDriver&) = delete;

  void validateSystem();

 private:
  GeneratorContext& context_;
  OrderInformation& order_;
};

}  // namespace zentrova

#endif  // GEOVAL_GEO_VALIDATION_DRIVER_H_
