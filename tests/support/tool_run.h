// Running one of the command-line tools as a subprocess in the current
// folder, with its exit status and what it printed.
#ifndef SUPPORT_TOOL_RUN_H_
#define SUPPORT_TOOL_RUN_H_

#include <string>
#include <vector>

namespace zentrova::testing {

struct ToolRun {
  int status = -1;  // the exit status, -1 when the tool did not exit normally
  std::string out, err;
};

// Runs the tool of that name from the build's bin/ folder with the arguments.
ToolRun runTool(const std::string& tool, const std::vector<std::string>& args);

}  // namespace zentrova::testing

#endif  // SUPPORT_TOOL_RUN_H_
