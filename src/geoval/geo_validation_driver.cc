#include "geoval/geo_validation_driver.h"

namespace zentrova {

GeoValidationDriver::GeoValidationDriver(GeneratorContext& context, OrderInformation& order)
    : context_(context), order_(order) {}

GeoValidationDriver::~GeoValidationDriver() = default;

void GeoValidationDriver::validateSystem() {
  (void)context_;
  (void)order_;
}

}  // namespace zentrova
