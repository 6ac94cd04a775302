#include "scenario/folder_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "scenario/scenario_loader.h"

namespace zentrova::scenario {
namespace {

void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::path temporary = path;
  temporary += ".partial";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr)
    throw LoadError("cannot create " + temporary.string() + ": " + std::strerror(errno));
  bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::remove(temporary.c_str());
    throw LoadError("cannot write " + path.string() + ": " + std::strerror(error));
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    std::remove(temporary.c_str());
    throw LoadError("cannot write " + path.string() + ": " + std::strerror(error));
  }
}

}  // namespace

void writeFolderFiles(const std::string& folder, const std::vector<FileSpec>& files) {
  for (const FileSpec& file : files)
    writeFile(std::filesystem::path(folder) / file.name, file.content);
}

}  // namespace zentrova::scenario
