// Writing the files a scenario gives into a folder.
#ifndef ZENTROVA_TOOLS_SCENARIO_FOLDER_FILES_H_
#define ZENTROVA_TOOLS_SCENARIO_FOLDER_FILES_H_

#include <string>
#include <vector>

#include "scenario/scenario.h"

namespace zentrova::scenario {

// Writes each file into the existing folder, through the installed file
// system. A file is written under a
// temporary name (no file of the list has it) and renamed when complete, so a
// failed write never leaves a file that looks whole. Throws LoadError naming
// the file.
void writeFolderFiles(const std::string& folder, const std::vector<FileSpec>& files);

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_FOLDER_FILES_H_
