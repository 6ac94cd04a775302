#include "host/resource_library.h"

#include <vector>

#include "kd7/kd7.h"

namespace zentrova {

ResourceLibraryMissing::ResourceLibraryMissing(const std::string& libraryName)
    : std::runtime_error("resource library " + libraryName + " is missing"),
      libraryName_(libraryName) {}

ResourceLibrary::ResourceLibrary(const std::string& name)
    : name_(name), handle_(kd7Load(name.c_str())) {
  if (handle_ == 0)
    throw ResourceLibraryMissing(name);
}

ResourceLibrary::~ResourceLibrary() {
  kd7Free(handle_);
}

std::string ResourceLibrary::text(uint32_t number) const {
  // Grow the buffer until the whole text fits; texts are short in practice.
  std::vector<char> buffer(1024);
  for (;;) {
    int32_t length = kd7Text(handle_, number, buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (length <= 0)
      return "";
    if (static_cast<size_t>(length) < buffer.size() - 1 || buffer.size() >= (1u << 20)) {
      buffer.back() = '\0';
      return std::string(buffer.data());
    }
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace zentrova
