// Pinning the operating-system services (tests, scenario loader, host tool).
//
// Each service answers, in this order: a pin set here, else its environment
// variable, else the system:
//   osLocalTime         ZENTROVA_NOW="YYYYMMDDHHMMSS", else the real clock
//   osUserName          ZENTROVA_USER, else the login name
//   osRegionalSetting   "sShortDate": ZENTROVA_SHORT_DATE,
//                       "sDate": ZENTROVA_DATE_SEPARATOR, else not set
//   osFormatShortDate   the C library's short-date format of the locale
// A ZENTROVA_NOW that is not fourteen digits of a time of day on a day 1-31
// of a month 1-12 is ignored. A pin of std::nullopt pins the service as
// failing (no user name, setting not set, formatting fails).
#ifndef PLATFORM_OSPLAT_OSPLAT_FILL_H_
#define PLATFORM_OSPLAT_OSPLAT_FILL_H_

#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "osplat/osplat.h"

namespace osplat {

// Removes every pin and forgets the shown messages and beeps.
void reset();

void pinLocalTime(const OsLocalTime& now);
void unpinLocalTime();
void pinUserName(const std::optional<std::string>& name);
void unpinUserName();
void pinRegionalSetting(const std::string& name, const std::optional<std::string>& value);
void unpinRegionalSetting(const std::string& name);
// A strftime pattern for osFormatShortDate ("%d.%m.%Y").
void pinShortDateFormat(const std::optional<std::string>& pattern);
void unpinShortDateFormat();

// Messages shown by osMessageWindow since the last reset (they also go to
// standard error), and the number of beeps.
struct Message {
  std::string title;
  std::string text;
};
std::vector<Message> messages();
int32_t beepCount();

}  // namespace osplat

#endif  // PLATFORM_OSPLAT_OSPLAT_FILL_H_
