// Checks of the file names a scenario or the host tool's options give, so
// that nothing is written outside the folder meant for it.
#ifndef ZENTROVA_TOOLS_SCENARIO_FILE_NAMES_H_
#define ZENTROVA_TOOLS_SCENARIO_FILE_NAMES_H_

#include <string>

namespace zentrova::scenario {

// A name of a file directly in a folder: not empty, no "/", not "." or "..".
// Returns what is wrong, or "" for a good name.
std::string plainFileNameProblem(const std::string& name);
// A relative path that stays inside its folder: not empty, not absolute, no
// ".." component, not ending in "/". Returns what is wrong, or "".
std::string relativePathProblem(const std::string& path);

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_FILE_NAMES_H_
