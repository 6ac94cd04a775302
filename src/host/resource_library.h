// A language resource library: message texts by number, loaded by name
// ("KD7EN_US"). Building one for a library that is missing throws
// ResourceLibraryMissing.
#ifndef HOST_RESOURCE_LIBRARY_H_
#define HOST_RESOURCE_LIBRARY_H_

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zentrova {

class ResourceLibraryMissing : public std::runtime_error {
 public:
  explicit ResourceLibraryMissing(const std::string& libraryName);
  const std::string& libraryName() const { return libraryName_; }

 private:
  std::string libraryName_;
};

class ResourceLibrary {
 public:
  // Loads the library of that name; throws ResourceLibraryMissing when it
  // cannot be loaded.
  explicit ResourceLibrary(const std::string& name);
  ~ResourceLibrary();
  ResourceLibrary(const ResourceLibrary&) = delete;
  ResourceLibrary& operator=(const ResourceLibrary&) = delete;

  const std::string& name() const { return name_; }
  // Text number n; "" when the library has no such text.
  std::string text(uint32_t number) const;

 private:
  std::string name_;
  uint32_t handle_;
};

}  // namespace zentrova

#endif  // HOST_RESOURCE_LIBRARY_H_
