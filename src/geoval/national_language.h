// The user's national-language environment as the validation needs it:
// calendar dates in the user's short-date order with the user's date
// separator, and the language resource library of the validation report
// texts, installed as the application's resource library.
//
// The date order is process-wide and read at most once between two
// constructions of a NationalLanguage; the date separator belongs to the
// object and is set whenever the settings are read. Nothing is locked: one
// generation at a time.
#ifndef GEOVAL_NATIONAL_LANGUAGE_H_
#define GEOVAL_NATIONAL_LANGUAGE_H_

#include <cstdint>
#include <string>

namespace zentrova {

// Process-wide date orders.
enum : int32_t {
  kDateOrderMonthFirst = 0,  // month, day, year
  kDateOrderDayFirst = 1,    // day, month, year
  kDateOrderYearFirst = 2,   // year, month, day
};

class NationalLanguage {
 public:
  // Title of the message window of a failed library load.
  static constexpr const char* kMessageTitle = "Zentrova";

  // Reads the date settings once, then forgets the process-wide ones again so
  // that the next formatting reads them anew.
  NationalLanguage();
  ~NationalLanguage();

  // Reads the user's date settings unless they have been read: the order
  // from the first character of the regional setting "sShortDate" ("M"/"m"
  // month first, "D"/"d" day first, else year first) and the separator from
  // the first character of "sDate"; without both settings from the short-date
  // form of 11 May 1998 (its first non-digit and its leading number 5 or 11).
  // Defaults: "-" and month first. Returns 0.
  int readDateFormat();

  // The three numbers in decimal without leading zeros, in the date order,
  // joined by the date separator; the year is written in full.
  const std::string& formatDate(uint16_t month, uint16_t day, uint16_t year);

  // Installs the named library as the application's resource library. 1 on
  // success (the name is kept). 0 when it cannot be loaded; with showMessage
  // set the user hears a beep and sees "Unable to load Resource File : '" +
  // name + ".DLL'!". The previous name and library stay then.
  int loadResourceLibrary(const std::string& name, bool showMessage);

  const std::string& dateSeparator() const { return dateSeparator_; }
  const std::string& resourceLibraryName() const { return resourceLibraryName_; }
  const std::string& formattedDate() const { return formattedDate_; }

  // The process-wide date order (for tests and diagnosis).
  static int32_t dateOrder();

 private:
  std::string dateSeparator_ = "-";
  std::string resourceLibraryName_;
  std::string formattedDate_;
};

}  // namespace zentrova

#endif  // GEOVAL_NATIONAL_LANGUAGE_H_
