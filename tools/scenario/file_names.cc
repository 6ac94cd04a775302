/*
 * Judges names by their text alone, without touching the file system. Each check returns the first
 * problem it finds as a message, and an empty string means that none was found.
 */
#include "scenario/file_names.h"

namespace zentrova::scenario {

std::string plainFileNameProblem(const std::string& name) {
  if (name.empty())
    return "a file name must not be empty";
  if (name.find('/') != std::string::npos)
    return "a file name must not hold \"/\"";
  if (name == "." || name == "..")
    return "\"" + name + "\" is not a file name";
  // System calls take a path as a C string, which would end at the NUL and name a different file.
  if (name.find('\0') != std::string::npos)
    return "a file name must not hold a NUL character";
  return "";
}

std::string relativePathProblem(const std::string& path) {
  if (path.empty())
    return "the name must not be empty";
  if (path.front() == '/')
    return "the name must be relative to the output folder";
  if (path.back() == '/')
    return "the name must name a file, not a folder";
  if (path.find('\0') != std::string::npos)
    return "the name must not hold a NUL character";
  std::size_t start = 0;
  // Compares whole components, so "a/../b" fails at its second one while "a..b" passes.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos)
      end = path.size();
    if (path.compare(start, end - start, "..") == 0)
      return "the name must not leave the output folder (\"..\")";
    start = end + 1;
  }
  return "";
}

}  // namespace zentrova::scenario
