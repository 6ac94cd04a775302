// Filling the profile settings (tests, scenario loader, host tool).
//
// qtrGetProfileString answers, in this order: a setting set here (section and
// name compared exactly), else the environment variable
// ZENTROVA_PROFILE_<SECTION>_<NAME> (section and name upper-cased, every
// character other than a letter or digit turned into "_"), else the default.
#ifndef PLATFORM_QTRFUNCS_QTRFUNCS_FILL_H_
#define PLATFORM_QTRFUNCS_QTRFUNCS_FILL_H_

#include <stdint.h>

#include <string>

#include "qtrfuncs/qtrfuncs.h"

namespace qtrfuncs {

// Clears every setting and the lookup count.
void reset();
void setProfileString(const std::string& section, const std::string& name,
                      const std::string& value);
void clearProfileString(const std::string& section, const std::string& name);
// Calls of qtrGetProfileString since the last reset.
int32_t lookupCount();
// The environment variable consulted for a setting ("ZENTROVA_PROFILE_ZENTROVA_LOGGING").
std::string environmentName(const std::string& section, const std::string& name);

}  // namespace qtrfuncs

#endif  // PLATFORM_QTRFUNCS_QTRFUNCS_FILL_H_
