/*
 * Runs a tool through the shell and collects its output through two fixed file names in the
 * current folder, so runs sharing a folder must not overlap.
 */
#include "support/tool_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace zentrova::testing {
namespace {

std::string quoted(const std::string& text) {
  std::string result = "'";
  // A single quote closes the quoting, is escaped and reopens it: a'b becomes 'a'\''b'.
  for (char c : text)
    result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

}  // namespace

ToolRun runTool(const std::string& tool, const std::vector<std::string>& args) {
  std::string command = quoted(std::string(ZENTROVA_BINARY_DIR) + "/bin/" + tool);
  for (const std::string& arg : args)
    command += " " + quoted(arg);
  command += " >tool.out 2>tool.err";
  const int raw = std::system(command.c_str());
  ToolRun run;
  // std::system returns a wait status, which must be decoded to get the exit code.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile("tool.out");
  run.err = readFile("tool.err");
  std::filesystem::remove("tool.out");
  std::filesystem::remove("tool.err");
  return run;
}

}  // namespace zentrova::testing
