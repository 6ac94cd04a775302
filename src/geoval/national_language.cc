#include "geoval/national_language.h"

#include <cctype>

#include "common/text.h"
#include "geoval/application_resources.h"
#include "host/resource_library.h"
#include "osplat/osplat.h"

namespace zentrova {

namespace {

// The process-wide date settings.
struct DateSettings {
  bool read = false;
  int32_t order = kDateOrderMonthFirst;
};

DateSettings& settings() {
  static DateSettings dateSettings;
  return dateSettings;
}

// A regional setting of the user; false when it is not set.
bool regionalSetting(const char* name, std::string& value) {
  char buffer[256];
  if (osRegionalSetting(name, buffer, sizeof buffer) != 1)
    return false;
  buffer[sizeof buffer - 1] = '\0';
  value = buffer;
  return true;
}

// A separator must be one plain ASCII character. One that is a control
// character, a digit or not ASCII (a byte of a multi-byte character alone)
// is not taken and "-" stays: it would garble every date or run into its
// digits.
bool usableSeparator(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x20 && u < 0x7f && !std::isdigit(u);
}

}  // namespace

NationalLanguage::NationalLanguage() {
  readDateFormat();
  settings() = DateSettings{};
}

NationalLanguage::~NationalLanguage() = default;

int32_t NationalLanguage::dateOrder() {
  return settings().order;
}

int NationalLanguage::readDateFormat() {
  DateSettings& process = settings();
  if (process.read)
    return 0;
  process.read = true;
  process.order = kDateOrderMonthFirst;
  dateSeparator_ = "-";

  std::string shortDate;
  std::string separator;
  if (regionalSetting("sShortDate", shortDate) && regionalSetting("sDate", separator)) {
    char first = shortDate.empty() ? '\0' : shortDate.front();
    if (first == 'M' || first == 'm')
      process.order = kDateOrderMonthFirst;
    else if (first == 'D' || first == 'd')
      process.order = kDateOrderDayFirst;
    else
      process.order = kDateOrderYearFirst;
    // An empty separator setting keeps "-", so dates never run together.
    if (!separator.empty() && usableSeparator(separator.front()))
      dateSeparator_ = std::string(1, separator.front());
    return 0;
  }

  char sample[256];
  if (osFormatShortDate(1998, 5, 11, sample, sizeof sample) != 1)
    return 0;
  sample[sizeof sample - 1] = '\0';
  std::string text(sample);
  std::size_t other = text.find_first_not_of("0123456789");
  if (other == std::string::npos || !usableSeparator(text[other]))
    return 0;
  dateSeparator_ = std::string(1, text[other]);
  int32_t leading = leadingInteger(text);
  process.order = leading == 5    ? kDateOrderMonthFirst
                  : leading == 11 ? kDateOrderDayFirst
                                  : kDateOrderYearFirst;
  return 0;
}

const std::string& NationalLanguage::formatDate(uint16_t month, uint16_t day, uint16_t year) {
  readDateFormat();
  std::string m = std::to_string(month);
  std::string d = std::to_string(day);
  std::string y = std::to_string(year);
  const std::string& s = dateSeparator_;
  switch (settings().order) {
    case kDateOrderDayFirst:
      formattedDate_ = d + s + m + s + y;
      break;
    case kDateOrderYearFirst:
      formattedDate_ = y + s + m + s + d;
      break;
    default:
      formattedDate_ = m + s + d + s + y;
      break;
  }
  return formattedDate_;
}

int NationalLanguage::loadResourceLibrary(const std::string& name, bool showMessage) {
  try {
    useApplicationResourceLibrary(name);
  } catch (const ResourceLibraryMissing&) {
    if (showMessage) {
      osBeep();
      std::string message = "Unable to load Resource File : '" + name + ".DLL'!";
      osMessageWindow(kMessageTitle, message.c_str());
    }
    return 0;
  }
  resourceLibraryName_ = name;
  return 1;
}

}  // namespace zentrova
