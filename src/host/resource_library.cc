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
  // Texts are short in practice: the first try reads into a buffer on the
  // stack, and only a longer text grows a buffer until the whole text fits.
  char first[1024] = {};
  const int32_t firstLength = kd7Text(handle_, number, first, sizeof first);
  if (firstLength <= 0)
    return "";
  if (static_cast<size_t>(firstLength) < sizeof first - 1) {
    first[sizeof first - 1] = '\0';
    return std::string(first);
  }
  std::vector<char> buffer(sizeof first * 4);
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
