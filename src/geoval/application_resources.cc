#include "geoval/application_resources.h"

#include <memory>

#include "host/resource_library.h"

namespace zentrova {

namespace {

std::unique_ptr<ResourceLibrary>& installed() {
  static std::unique_ptr<ResourceLibrary> library;
  return library;
}

}  // namespace

void useApplicationResourceLibrary(const std::string& name) {
  // Load first, so that a missing library leaves the installed one in place.
  auto library = std::make_unique<ResourceLibrary>(name);
  installed() = std::move(library);
}

std::string applicationResourceLibraryName() {
  return installed() ? installed()->name() : std::string();
}

std::string applicationResourceText(uint32_t number) {
  return installed() ? installed()->text(number) : std::string();
}

void resetApplicationResourcesForTesting() {
  installed().reset();
}

}  // namespace zentrova
