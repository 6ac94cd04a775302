#include "scenario/folder_files.h"

#include <memory>

#include "scenario/scenario_loader.h"
#include "zfile/zfile.h"

namespace zentrova::scenario {
namespace {

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty())
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void writeFile(const std::string& path, const std::string& content) {
  zfile::FileSystem& files = zfile::current();
  const std::string temporary = path + ".partial";
  std::unique_ptr<zfile::WritableFile> file;
  if (int error = files.create(temporary, zfile::OpenMode::kReplace, file); error != 0)
    throw LoadError("cannot create " + temporary + ": " + zfile::errorText(error));
  int error = file->write(content);
  const int closed = file->close();
  if (error == 0)
    error = closed;
  if (error == 0)
    error = files.rename(temporary, path);
  if (error != 0) {
    files.remove(temporary);
    throw LoadError("cannot write " + path + ": " + zfile::errorText(error));
  }
}

}  // namespace

void writeFolderFiles(const std::string& folder, const std::vector<FileSpec>& files) {
  for (const FileSpec& file : files)
    writeFile(joined(folder, file.name), file.content);
}

}  // namespace zentrova::scenario
