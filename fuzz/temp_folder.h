// A temporary folder of the fuzz process, made on first use under the
// system's temporary folder and removed with everything in it at exit.
#ifndef ZENTROVA_FUZZ_TEMP_FOLDER_H_
#define ZENTROVA_FUZZ_TEMP_FOLDER_H_

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzcheck {

inline void removeTempFolder();

// Made on first use and never destroyed, so that the exit handler that
// removes the folder still has its name.
inline const std::string& tempFolder() {
  static const std::string* folder = [] {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    std::string pattern = (error ? std::string("/tmp") : base) + "/zentrova-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    const std::string* made = new std::string(pattern);
    std::atexit(removeTempFolder);
    return made;
  }();
  return *folder;
}

inline void removeTempFolder() {
  std::error_code error;
  std::filesystem::remove_all(tempFolder(), error);
}

}  // namespace fuzzcheck

#endif  // ZENTROVA_FUZZ_TEMP_FOLDER_H_
