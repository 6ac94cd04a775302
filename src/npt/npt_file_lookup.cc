/*
 * Resolves a table path to the file that exists on disk, and tells whether a compiled path lands
 * on its source. sameTableFile sends only the compiled path through findTableFile; the source path
 * is used as given.
 */
#include "npt/npt_file_lookup.h"

#include <vector>

#include "common/text.h"
#include "zfile/zfile.h"

namespace zentrova {

std::string findTableFile(const std::string& path) {
  zfile::FileSystem& files = zfile::current();
  zfile::FileInfo info;
  if (files.status(path, info) == 0)
    return path;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  if (name.empty())
    return path;
  std::vector<std::string> names;
  if (files.list(folder.empty() ? "." : folder, names) != 0)
    return path;
  const std::string wanted = upperCase(name);
  const std::string* found = nullptr;
  int matches = 0;
  for (const std::string& candidate : names) {
    // The count rises only on equal names and found stays at the first; "upg.npt" beside "Upg.Npt"
    // gives 2, so the path comes back unchanged.
    if (upperCase(candidate) == wanted && ++matches == 1)
      found = &candidate;
  }
  return matches == 1 ? folder + *found : path;
}

bool sameTableFile(const std::string& source, const std::string& compiled) {
  if (upperCase(source) == upperCase(compiled))
    return true;
  zfile::FileSystem& files = zfile::current();
  zfile::FileInfo a;
  zfile::FileInfo b;
  // When no compiled file exists yet its status call fails, and paths that differ by name count as
  // distinct.
  return files.status(source, a) == 0 && files.status(findTableFile(compiled), b) == 0 &&
         a.device == b.device && a.identity == b.identity;
}

}  // namespace zentrova
