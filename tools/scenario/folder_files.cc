#include "scenario/folder_files.h"

#include <memory>
#include <set>

#include "scenario/scenario_loader.h"
#include "zfile/zfile.h"

namespace zentrova::scenario {
namespace {

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty())
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The name a file is written under before it gets its own: its name with
// ".partial", lengthened until it is the name of no file of the folder, so
// that writing one file never replaces another the folder is given.
std::string temporaryName(const std::string& name, const std::set<std::string>& names) {
  std::string temporary = name + ".partial";
  while (names.count(temporary) != 0)
    temporary += '~';
  return temporary;
}

void writeFile(const std::string& path, const std::string& temporary, const std::string& content) {
  zfile::FileSystem& files = zfile::current();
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
  std::set<std::string> names;
  for (const FileSpec& file : files)
    names.insert(file.name);
  for (const FileSpec& file : files)
    writeFile(joined(folder, file.name), joined(folder, temporaryName(file.name, names)),
              file.content);
}

}  // namespace zentrova::scenario
