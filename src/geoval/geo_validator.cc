#include "geoval/geo_validator.h"

#include "geoval/date_checks.h"
#include "geoval/date_rules.h"
#include "geoval/engine_values.h"
#include "geoval/invalid_item.h"
#include "geoval/validation_log.h"
#include "host/trace_file.h"
#include "ivxl/ivxl.h"

namespace zentrova {

namespace {

constexpr const char* kTraceSource = "geoval2";
constexpr const char* kGuClass = "ZOR_Gu";
constexpr const char* kOverrideFileName = "ztvval.tst";
constexpr const char* kTraceFileName = "ztvval.log";

}  // namespace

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

uint8_t GeoValidator::validate(const std::string& crad, uint32_t productBase, uint32_t system,
                               const char* resourceLibraryName) {
  // These two lines go wherever the previous validation left the trace: the
  // switch of this run takes effect in prepare.
  traceLine(kTraceSource, __LINE__, "GeoValidator::validate() Entry.\n");
  const double start = traceClockSeconds();
  traceLine(kTraceSource, __LINE__,
            "Entry Parms: strCRAD: '%s' pszResource: '%s', PBID: '%u', SysID '%u'.\n", crad.c_str(),
            resourceLibraryName != nullptr ? resourceLibraryName : "", productBase, system);
  if (prepare(crad, productBase, system, resourceLibraryName)) {
    validateProducts();
    validateUpgrades();
  }
  traceLine(kTraceSource, __LINE__, "validate() returning '%d'. Elapsed time: %f secs.\n",
            static_cast<int>(resultCode_), traceClockSeconds() - start);
  return resultCode_;
}

bool GeoValidator::prepare(const std::string& crad, uint32_t productBase, uint32_t system,
                           const char* resourceLibraryName) {
  // The result code is not reset: it stays 0 from construction unless a
  // step sets it (one validator serves one validation).
  reportText_.clear();
  invalidItemsSection_ = NamedTextList();
  withdrawnSection_ = NamedTextList();
  today_ = 0;

  // Without a model folder both files are looked for in the current folder.
  std::string folder;
  if (getModelDirectory(productBase, folder) == 1) {
    if (folder.back() != '/')
      folder += '/';
  } else {
    folder.clear();
  }
  // The trace switch comes first, so that what the override file's loader
  // traces (a file it cannot read, a date word too large) follows the
  // switch: nothing with logging off. A missing file simply gives no
  // overrides.
  openValidationLog(folder + kTraceFileName);
  overrides_.load(folder + kOverrideFileName);

  if (!vxlLoad(crad, resourceLibraryName, productBase))
    return false;

  std::string country;
  if (getClassAttrString(productBase, system, kGuClass, "zor_s_country_code", country, 1) != 1) {
    resultCode_ = kValidationInternalError;
    traceLine(kTraceSource, __LINE__, "Unable to get '%s' class' '%s' attribute value!\n", kGuClass,
              "zor_s_country_code");
    return false;
  }
  // A suffix or GU code that cannot be read stays empty.
  std::string suffix;
  std::string guCode;
  getClassAttrString(productBase, system, kGuClass, "zor_s_country_code_suffix", suffix, 1);
  getClassAttrString(productBase, system, kGuClass, "zor_s_gu_code", guCode, 1);
  if (index_.handle() != 0)
    setRegionCountry(index_.handle(), guCode.c_str(), country.c_str(), suffix.c_str(), 0);
  traceLine(kTraceSource, __LINE__, "setRegionCountry('%s','%s','%s',%d)\n", guCode.c_str(),
            country.c_str(), suffix.c_str(), 0);
  return resultCode_ == kValidationNothingListed;
}

bool GeoValidator::vxlLoad(const std::string& crad, const char* resourceLibraryName,
                           uint32_t productBase) {
  const double start = traceClockSeconds();
  const bool opened = index_.open(productBase);
  traceLine(kTraceSource, __LINE__, "vxlLoad(): %ssuccessful. Elapsed time: %f secs.\n",
            opened ? "" : "UN", traceClockSeconds() - start);
  if (!opened) {
    resultCode_ = kValidationInternalError;
    return false;
  }
  // The library becomes the application resource library of the report
  // texts.
  if (resourceLibraryName != nullptr &&
      language_.loadResourceLibrary(resourceLibraryName, true) != 1) {
    resultCode_ = kValidationInternalError;
    return false;
  }
  today_ = vxlToday(index_.handle(), productBase);
  resultCode_ = checkCRAD(crad) ? kValidationNothingListed : kValidationInvalidCrad;
  return resultCode_ == kValidationNothingListed;
}

bool GeoValidator::checkCRAD(const std::string& crad) {
  int32_t month = 0, day = 0, year = 0;
  const std::string todayText = std::to_string(today_);
  bool valid = false;
  if (isValidDateText(crad.c_str(), month, day, year) &&
      isValidDateText(todayText.c_str(), month, day, year)) {
    // Only the eight date digits count: characters after them never make
    // the number larger (or overflow it).
    const int32_t number = std::stoi(crad.substr(0, 8));
    crad_ = number;
    valid = today_ <= number;
  }
  traceLine(kTraceSource, __LINE__,
            "GeoValidator::checkCRAD('%s'): %salid when compared to '%d'.\n", crad.c_str(),
            valid ? "V" : "Inv", today_);
  return valid;
}

bool GeoValidator::checkDates(const std::string& key, uint32_t entry, std::string& failingDate,
                              uint8_t& status) const {
  return zentrova::checkDates(overrides_, key, index_, entry, failingDate, today_, crad_, status);
}

bool GeoValidator::checkUpgradePath(const std::string& fromKey, const std::string& toKey,
                                    std::string& failingDate, uint8_t& status) {
  return zentrova::checkUpgradePath(overrides_, index_, fromKey, toKey, failingDate, today_, crad_,
                                    status);
}

}  // namespace zentrova
