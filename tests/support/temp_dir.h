// A fresh temporary folder that becomes the current folder for the lifetime
// of the object; the previous current folder is restored and the folder
// removed at the end.
#ifndef SUPPORT_TEMP_DIR_H_
#define SUPPORT_TEMP_DIR_H_

#include <filesystem>
#include <string>

namespace zentrova::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a file in the folder.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The whole content of a file; "" when it cannot be read.
std::string readFile(const std::string& name);
bool fileExists(const std::string& name);
void writeFile(const std::string& name, const std::string& content);

}  // namespace zentrova::testing

#endif  // SUPPORT_TEMP_DIR_H_
