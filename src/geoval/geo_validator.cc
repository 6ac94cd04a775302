#include "geoval/geo_validator.h"

#include "geoval/date_checks.h"
#include "geoval/invalid_item.h"

namespace zentrova {

uint8_t itemKind(uint8_t productKind) {
  if (productKind == kKindSoftware || productKind == kKindServices)
    return productKind;
  return kKindHardware;
}

GeoValidator::GeoValidator(const char* resourceLibraryName) {
  if (resourceLibraryName != nullptr)
    language_.loadResourceLibrary(resourceLibraryName, true);
}

GeoValidator::~GeoValidator() = default;

bool GeoValidator::checkDates(const std::string& key, uint32_t entry, std::string& failingDate,
                              uint8_t& status) const {
  return zentrova::checkDates(overrides_, key, index_, entry, failingDate, today_, crad_, status);
}

}  // namespace zentrova
