// The application's resource library: the language resource library that the
// validation installs and from which the validation report writers take their
// texts by number. It is process-wide and stays installed after whoever
// installed it is gone; installing another library replaces it.
#ifndef GEOVAL_APPLICATION_RESOURCES_H_
#define GEOVAL_APPLICATION_RESOURCES_H_

#include <cstdint>
#include <string>

namespace zentrova {

// Installs the library of that name. Throws ResourceLibraryMissing when it
// cannot be loaded; the library installed before stays then.
void useApplicationResourceLibrary(const std::string& name);
// The name of the installed library; "" when none is installed.
std::string applicationResourceLibraryName();
// Text number n of the installed library; "" when none is installed or the
// library has no such text.
std::string applicationResourceText(uint32_t number);

// Uninstalls the library (tests).
void resetApplicationResourcesForTesting();

}  // namespace zentrova

#endif  // GEOVAL_APPLICATION_RESOURCES_H_
