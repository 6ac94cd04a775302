// zentrova-npt: checks a net price table source and compiles it into the
// compiled table a generation reads.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/trace_file.h"
#include "npt/npt_file_lookup.h"
#include "npt/npt_syntax.h"
#include "npt/npt_table.h"

namespace {

namespace fs = std::filesystem;
using zentrova::NPT_Syntax;
using zentrova::NPTable;

// Exit status: no findings, warnings only, errors or a failure.
constexpr int kExitClean = 0;
constexpr int kExitWarnings = 1;
// Also the status of usage errors and other failures, so a 2 does not imply that findings were
// printed.
constexpr int kExitErrors = 2;

const char kHelp[] = R"(usage: zentrova-npt [--trace FILE] check SOURCE
       zentrova-npt [--trace FILE] compile SOURCE [COMPILED]

Checks and compiles net price tables (the source language and the compiled
format: docs/net-price-table.md).

  check SOURCE
      Runs the syntax check of the source table and prints its findings, one
      line each ("Error!" or "Warning!", "  Line # n" when the finding has a
      line, " : " and the text).

  compile SOURCE [COMPILED]
      Loads the table with the compile option, as a host that maintains the
      model would: when the compiled table is missing, older than the source
      or not a current compiled table, the source is checked and compiled and
      the compiled table is written; otherwise the compiled table is read as
      it stands. Prints the findings, the table's error text on failure, and
      where the compiled table is. A compiled table is only ever replaced by
      a complete one: it is written under a temporary name and renamed.

file names:
  The file name of SOURCE and COMPILED is upper-cased (the folder is kept):
  "models/upgrade.npt" names "models/UPGRADE.NPT". A file is found by that
  upper-case name first, else by the one name in its folder that equals it
  ignoring case ("models/upgrade.npt"); two or more such names and no
  upper-case one: the file is not found. Files created carry the upper-case
  name. Without COMPILED the compiled table is the source's name with its
  extension replaced by ".NPC" ("models/UPGRADE.NPC"); a COMPILED without an
  extension gets ".NPC", and a COMPILED equal to SOURCE (case aside) also
  gets ".NPC" in place of its extension.

error file:
  The findings are also written to the error file: the source's upper-cased
  name with its extension replaced by ".err", in the source's folder
  ("models/UPGRADE.err"); it exists only when there were findings. When the
  source's folder does not take it, it is "NPTSYNTX.ERR" in the current
  folder.

options:
  --trace FILE  write the table code's trace lines to FILE, which is replaced
                (default: no trace)
  --help        show this text

exit status:
  0  no findings (compile: the compiled table was written or is current)
  1  warnings only (compile: written with warnings)
  2  errors, or the source cannot be read, is not a text file, or the
     compiled table cannot be written; standard error says why
)";

int usageError(const std::string& what) {
  std::fprintf(stderr, "zentrova-npt: %s (see --help)\n", what.c_str());
  return kExitErrors;
}

// Same status as usageError, but without the pointer to --help, as the command line was not at
// fault.
int failure(const std::string& what) {
  std::fprintf(stderr, "zentrova-npt: %s\n", what.c_str());
  return kExitErrors;
}

// Why the source `given` (found as the file `path`) cannot be taken as a
// source table, "" when it can: it must be a readable file holding text (no
// zero byte).
std::string sourceProblem(const std::string& given, const std::string& path) {
  std::error_code error;
  // A status error and a missing path end in the same message. The messages show the name the user
  // typed, while the file tested is the one found for it.
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status))
    return "cannot read source " + given + ": " + std::strerror(ENOENT);
  if (fs::is_directory(status))
    return "cannot read source " + given + ": it is a folder";
  // Binary mode keeps the counted offsets equal to byte positions in the file.
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in.is_open())
    return "cannot read source " + given + ": " + std::strerror(errno);
  char buffer[4096];
  std::streamoff offset = 0;
  // The last block is usually short: read then fails, yet gcount is above zero and the block must
  // still be searched. A file of 5000 bytes is taken as 4096, then 904, and the next read of 0
  // ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const std::streamsize n = in.gcount();
    const void* zero = std::memchr(buffer, '\0', static_cast<std::size_t>(n));
    if (zero != nullptr) {
      // The offset counts the blocks already read, so a zero byte at index 10 of the second block
      // is reported at 4096 + 10 = 4106.
      const auto at = offset + (static_cast<const char*>(zero) - buffer);
      return "source " + given + " is not a text file (a zero byte at offset " +
             std::to_string(at) + ")";
    }
    offset += n;
  }
  // End of file and a read error both end the loop; only bad() tells them apart.
  if (in.bad())
    return "cannot read source " + given + ": read error";
  return "";
}

// Why the compiled table cannot be written at `path`, "" when its folder
// takes it.
std::string targetProblem(const std::string& path) {
  // A bare name such as "UPGRADE.NPC" has an empty parent path, which stands for the current
  // folder.
  const fs::path folder = fs::path(path).parent_path();
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  std::error_code error;
  if (!fs::is_directory(dir, error))
    return "cannot write the compiled table " + path + ": folder " + dir.string() +
           " does not exist";
  // The folder's permission is what counts, not that of an existing table, because the new table
  // is written under a temporary name and renamed into place.
  if (::access(dir.c_str(), W_OK) != 0)
    return "cannot write the compiled table " + path + ": " + std::strerror(errno);
  return "";
}

// Prints the lines of the error file and counts its errors and warnings.
void printFindings(const std::string& errorFile, int& errors, int& warnings) {
  // Set first, so that a missing name or a file that does not open reports zero findings.
  errors = warnings = 0;
  if (errorFile.empty())
    return;
  std::ifstream in(errorFile);
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 tests only the start of the line. Lines with neither prefix are
    // printed but not counted.
    if (line.rfind("Error!", 0) == 0)
      ++errors;
    else if (line.rfind("Warning!", 0) == 0)
      ++warnings;
    std::printf("%s\n", line.c_str());
  }
}

// One line on standard error: how many findings went to the error file.
void summarise(unsigned errors, unsigned warnings, const std::string& errorFile) {
  // Goes to standard error so that standard output holds the findings alone; says nothing when
  // there are none.
  if (errors != 0 || warnings != 0)
    std::fprintf(stderr, "zentrova-npt: %u error(s), %u warning(s), written to %s\n", errors,
                 warnings, errorFile.c_str());
}

// Errors outrank warnings: 1 error and 5 warnings give 2, 0 errors and 3 warnings give 1.
int findingsStatus(int errors, int warnings) {
  return errors != 0 ? kExitErrors : warnings != 0 ? kExitWarnings : kExitClean;
}

// The first table object serves only to work out the source's path for the readability test. The
// syntax object then gets the name as given and does the check itself.
int check(const std::string& source) {
  NPTable names;
  names.setFileNames(source);
  const std::string problem = sourceProblem(source, zentrova::findTableFile(names.sourcePath));
  if (!problem.empty())
    return failure(problem);
  NPT_Syntax syntax;
  syntax.check(source);
  int errors = 0;
  int warnings = 0;
  printFindings(syntax.errorFileName, errors, warnings);
  // The printed counts come from the error file, the others from the checker. When they differ,
  // some findings were not written, so the summary and exit status below rely on the checker's
  // counts.
  if (errors != static_cast<int>(syntax.errorCount) ||
      warnings != static_cast<int>(syntax.warningCount)) {
    std::fprintf(stderr, "zentrova-npt: not every finding reached the error file %s\n",
                 syntax.errorFileName.c_str());
  }
  summarise(syntax.errorCount, syntax.warningCount, syntax.errorFileName);
  return syntax.errorCount != 0     ? kExitErrors
         : syntax.warningCount != 0 ? kExitWarnings
                                    : kExitClean;
}

// The error file that the table's error text names, "" when none.
std::string errorFileOf(const std::string& errorText) {
  // The name is everything after the last marker, up to the end of the text: "... logged in file
  // models/UPGRADE.err" yields "models/UPGRADE.err".
  const std::string marker = " logged in file ";
  const std::size_t at = errorText.rfind(marker);
  return at == std::string::npos ? std::string() : errorText.substr(at + marker.size());
}

// Refuses bad names before loading, reporting just the first problem: unreadable source, then a
// target equal to the source, then an unusable target folder. Each later test runs only while
// problem is still empty.
int compile(const std::string& source, const std::string& compiled) {
  NPTable names;
  names.setFileNames(source, compiled);
  const std::string sourceFile = zentrova::findTableFile(names.sourcePath);
  std::string problem = sourceProblem(source, sourceFile);
  if (problem.empty() && zentrova::sameTableFile(sourceFile, names.compiledPath))
    problem =
        "the compiled table " + names.compiledPath + " would replace its source " + sourceFile;
  if (problem.empty())
    problem = targetProblem(names.compiledPath);
  if (!problem.empty())
    return failure(problem);
  // Asked before fLoad, because loading may write the compiled table and the answer would then no
  // longer tell whether this run compiled it.
  const bool compiles = names.compiledFileNeedsCompile();

  NPTable table;
  // A result of 0 means failure, but it is acted on only further down, so that the findings
  // explaining it are printed first.
  const int loaded = table.fLoad(source, compiled, 1);
  int errors = 0;
  int warnings = 0;
  // When the table was current, no error file is read; the counts stay 0 and the status is 0, even
  // if an earlier compile gave warnings.
  if (compiles) {
    const std::string errorFile = errorFileOf(table.errorText);
    printFindings(errorFile, errors, warnings);
    summarise(static_cast<unsigned>(errors), static_cast<unsigned>(warnings), errorFile);
  }
  if (loaded == 0)
    return failure(table.errorText.empty() ? "the table could not be compiled" : table.errorText);
  if (compiles)
    std::printf("compiled %s into %s\n", sourceFile.c_str(), table.compiledPath.c_str());
  else
    std::printf("%s is current; read it without compiling\n",
                zentrova::findTableFile(table.compiledPath).c_str());
  // Reached only with a loaded table, where warnings alone still give status 1.
  return findingsStatus(errors, warnings);
}

// Options must come before the command: the loop stops at the first argument without a leading
// "-", and what follows the command is taken as its operands.
int run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  std::string trace;
  for (; i < args.size() && args[i].rfind("-", 0) == 0; ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kHelp, stdout);
      return kExitClean;
    }
    // A "--trace" with nothing after it fails this test and ends as an unknown option. When the
    // option is repeated, the last file name wins.
    if (args[i] == "--trace" && i + 1 < args.size()) {
      trace = args[++i];
    } else if (args[i].rfind("--trace=", 0) == 0) {
      // 8 is the length of "--trace=". With nothing after the equals sign the name stays empty,
      // which means no trace.
      trace = args[i].substr(8);
    } else if (args[i] == "--") {
      // break skips the loop's own ++i, so "--" has to be stepped over here; otherwise it would be
      // taken for the command.
      ++i;
      break;
    } else {
      return usageError("unknown option " + args[i]);
    }
  }
  // The trace goes to a file only when asked: never an "allog.log" in the
  // current folder.
  if (trace.empty())
    zentrova::traceSetDisabled(1);
  else
    zentrova::traceOpen(trace.c_str());

  if (i >= args.size())
    return usageError("no command given");
  const std::string command = args[i++];
  const std::vector<std::string> operands(args.begin() + static_cast<std::ptrdiff_t>(i),
                                          args.end());
  if (command == "check") {
    if (operands.size() != 1)
      return usageError("check takes one SOURCE");
    return check(operands[0]);
  }
  if (command == "compile") {
    if (operands.empty() || operands.size() > 2)
      return usageError("compile takes SOURCE and an optional COMPILED");
    // A missing COMPILED is passed on as an empty string, for which the name is derived from the
    // source.
    return compile(operands[0], operands.size() == 2 ? operands[1] : std::string());
  }
  return usageError("unknown command " + command);
}

}  // namespace

// Turns exceptions, such as those of the filesystem library, into a message and status 2 instead
// of an abort.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    return failure(e.what());
  }
}
