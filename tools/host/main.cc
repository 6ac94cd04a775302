// zentrova-host: runs one generation of a scenario as a configurator host
// would, and prints its result bits.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario/file_names.h"
#include "scenario/scenario_error.h"
#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "zentrova/zentrova.h"

namespace {

namespace fs = std::filesystem;
using zentrova::scenario::Scenario;

constexpr int kExitScenario = 2;  // bad options or a bad scenario
constexpr int kExitFailure = 1;   // the output folder or the generator failed

const char kHelp[] = R"(usage: zentrova-host [--out DIR] [--report NAME] [--validate] [--base-edit]
                     [--logging] SCENARIO.json

Loads SCENARIO.json (schema: docs/scenario.md) into the platform stand-ins and
runs one generation as a configurator host would: zentrovaNew, zentrovaSetLong
("doValidation", "additionalInformationForBaseEdit"), zentrovaGenerate with the
scenario's systems and product lists, zentrovaDelete.

The generation runs with DIR as the current folder, so the report, its side
files (.log, .msg, .val, .pqd), the saved systems (SYSPROP2.SB, SYSINST2.SB)
and the trace file (allog.log) all land in DIR. The scenario's model files are
written to DIR/model/, which the product base's "ModelDirectory" names. Before
the run, the files of these names that an earlier run left in DIR are removed,
and DIR/model/ is emptied, so that every file in DIR comes from this run.

options:
  --out DIR      output folder (created when missing; default: the current
                 folder)
  --report NAME  report file name relative to DIR (default: the scenario's
                 host.report, else "report.ztv")
  --validate     set "doValidation" to 1 (else the scenario's host.doValidation)
  --base-edit    set "additionalInformationForBaseEdit" to 1 (else the
                 scenario's host.additionalInformationForBaseEdit)
  --logging      turn logging on: profile setting "LOGGING" of section
                 "ZENTROVA" is "ON" (else the scenario's host.logging)
  --help         show this text

output:
  One line on standard output: "result 0xNNNN: " and the names of the result
  bits set (LOG_WRITTEN 0x2, WITHDRAWN_ONLY 0x4, INVALID_ITEMS 0x8,
  MESSAGES_NOTES 0x10, MESSAGES_ERRORS 0x20, REPORT_COMPLETE 0x200,
  STOPPED_EARLY 0x400, PLACEMENT_WRITTEN 0x800, LOCKED 0x1000,
  MODEL_ERRORS 0x2000). The report is complete only with REPORT_COMPLETE.

exit status:
  0  the generation ran, whatever its result bits
  1  the output folder could not be prepared, or the generator failed
  2  bad options, or the scenario is missing, malformed or names something
     that does not exist; standard error then says
     "FILE: field or line: what is wrong"

environment (a value pinned in the scenario wins over its variable):
  ZENTROVA_NOW=YYYYMMDDHHMMSS         current date and time
  ZENTROVA_USER                       user name
  ZENTROVA_INDEX_TODAY=YYYYMMDD       the product index's current date
  ZENTROVA_SHORT_DATE                 regional setting "sShortDate"
  ZENTROVA_DATE_SEPARATOR             regional setting "sDate"
  ZENTROVA_PROFILE_ZENTROVA_LOGGING   profile setting "LOGGING" ("ON")
  ZENTROVA_LANGUAGE_DIR               folder of the language resource files
)";

// Defaults that leave the decision to the scenario: an empty report makes run() use host.report,
// and a flag left false keeps the scenario's own setting. The flags can only turn a setting on; no
// option turns one off.
struct Options {
  std::string out = ".";
  std::string report;
  bool validate = false;
  bool baseEdit = false;
  bool logging = false;
  std::string scenario;
};

// Returns the exit status so that a caller can print and leave in one statement. Besides
// parseOptions, run() uses it for a report name that it rejects.
int usageError(const std::string& what) {
  std::fprintf(stderr, "zentrova-host: %s (see --help)\n", what.c_str());
  return kExitScenario;
}

// Reads the command line; returns -1 to go on, else the exit status.
int parseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes both spellings, "--out=DIR" and "--out DIR". It returns false when arg is neither, so
    // the || chain below can try the next option name. The second spelling moves i forward, which
    // keeps the loop from reading the value as an argument of its own.
    auto value = [&](const char* name, std::string& into) {
      std::string prefix = std::string(name) + "=";
      if (arg.rfind(prefix, 0) == 0) {
        into = arg.substr(prefix.size());
        return true;
      }
      if (arg != name)
        return false;
      // The lambda's bool can only say match or no match, so a missing value is thrown as a string
      // and turned into a usage error by the catch at the end of this loop pass.
      if (i + 1 >= args.size())
        throw std::string(std::string(name) + " needs a value");
      into = args[++i];
      return true;
    };
    try {
      // After "--" everything is an operand, so a scenario file whose name starts with "-" can
      // still be given. A lone "-" and an empty argument are operands too; an empty one leaves
      // options.scenario empty and so does not count as a scenario.
      if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
        if (!options.scenario.empty())
          return usageError("more than one scenario file given");
        options.scenario = arg;
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "--help" || arg == "-h") {
        std::fputs(kHelp, stdout);
        // Ends at once with status 0; arguments after --help are not looked at, and no scenario is
        // required.
        return 0;
      } else if (value("--out", options.out) || value("--report", options.report)) {
      } else if (arg == "--validate") {
        options.validate = true;
      } else if (arg == "--base-edit") {
        options.baseEdit = true;
      } else if (arg == "--logging") {
        options.logging = true;
      } else {
        return usageError("unknown option " + arg);
      }
    } catch (const std::string& what) {
      return usageError(what);
    }
  }
  if (options.scenario.empty())
    return usageError("no scenario file given");
  // Reached by "--out=" or an empty value, since the default is ".". An empty --report needs no
  // such check because it means the scenario's name.
  if (options.out.empty())
    return usageError("--out needs a folder name");
  // A value that is no exit status, so main can tell "go on" from the 0 of --help.
  return -1;
}

// The report name without its extension: cut at the last "." of the last
// path component, as the generator names its side files.
std::string baseName(const std::string& name) {
  // Both separators count. "sub/report.ztv" gives "sub/report", while in "out.d/report" the dot at
  // 3 lies before the last component, which starts at 6, so the name comes back unchanged.
  std::size_t slash = name.find_last_of("/\\");
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < start)
    return name;
  return name.substr(0, dot);
}

// Creates the folder when needed and checks that files can be created in it.
bool prepareFolder(const fs::path& folder, std::string& problem) {
  std::error_code error;
  // An existing folder is no error here. The error_code overloads are used so that a failure
  // becomes a message in problem instead of an exception.
  fs::create_directories(folder, error);
  if (error) {
    problem = "cannot create " + folder.string() + ": " + error.message();
    return false;
  }
  if (!fs::is_directory(folder, error)) {
    problem = folder.string() + " is not a folder";
    return false;
  }
  // Creating a real file is the test, since that is what the run has to do later. mkstemp
  // overwrites the six X characters in place, so it gets a writable copy with its own terminating
  // zero; afterwards name holds the actual file name, which unlink needs.
  std::string probe = (folder / ".zentrova-host-XXXXXX").string();
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    problem = "cannot write to " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  close(fd);
  unlink(name.data());
  return true;
}

// Removes what an earlier run left under the names this run writes, and the
// model folder.
bool removeStaleOutputs(const fs::path& out, const std::string& report, std::string& problem) {
  // The base keeps the folder part of the report, so side files are removed beside it: "sub/r.ztv"
  // leads to "sub/r.log". The .SB files and allog.log are looked for directly in the output
  // folder.
  std::string base = baseName(report);
  const std::vector<std::string> names = {report,        base + ".log", base + ".msg",
                                          base + ".val", base + ".pqd", "SYSPROP2.SB",
                                          "SYSINST2.SB", "allog.log"};
  std::error_code error;
  // A missing model folder is not an error: remove_all then simply removes nothing.
  fs::remove_all(out / "model", error);
  if (error) {
    problem = "cannot empty " + (out / "model").string() + ": " + error.message();
    return false;
  }
  for (const std::string& name : names) {
    fs::path path = out / name;
    // fs::remove would also delete an empty folder, so a folder under one of these names stops the
    // run instead. Whatever this test leaves in error does not matter, because fs::remove sets it
    // again, and a file that does not exist counts as success there.
    if (fs::is_directory(path, error)) {
      problem = path.string() + " is a folder";
      return false;
    }
    fs::remove(path, error);
    if (error) {
      problem = "cannot remove " + path.string() + ": " + error.message();
      return false;
    }
  }
  return true;
}

// Builds the line in two passes: named bits in table order, then leftover bits from low to high.
// With the values in the help text, 0x202 gives "result 0x0202: LOG_WRITTEN REPORT_COMPLETE", and
// 0x201 gives "result 0x0201: REPORT_COMPLETE 0x1". With no bits set, nothing follows the colon
// and space.
std::string resultLine(int32_t bits) {
  struct Bit {
    int32_t value;
    const char* name;
  };
  static constexpr Bit kBits[] = {
      {ZENTROVA_LOG_WRITTEN, "LOG_WRITTEN"},
      {ZENTROVA_WITHDRAWN_ONLY, "WITHDRAWN_ONLY"},
      {ZENTROVA_INVALID_ITEMS, "INVALID_ITEMS"},
      {ZENTROVA_MESSAGES_NOTES, "MESSAGES_NOTES"},
      {ZENTROVA_MESSAGES_ERRORS, "MESSAGES_ERRORS"},
      {ZENTROVA_REPORT_COMPLETE, "REPORT_COMPLETE"},
      {ZENTROVA_STOPPED_EARLY, "STOPPED_EARLY"},
      {ZENTROVA_PLACEMENT_WRITTEN, "PLACEMENT_WRITTEN"},
      {ZENTROVA_LOCKED, "LOCKED"},
      {ZENTROVA_MODEL_ERRORS, "MODEL_ERRORS"},
  };
  char number[16];
  std::snprintf(number, sizeof number, "0x%04x", static_cast<unsigned>(bits));
  std::string names;
  auto add = [&names](const std::string& name) { names += (names.empty() ? "" : " ") + name; };
  // Unsigned, so that the top bit can be tested and cleared like the others. Each named bit is
  // cleared once printed, which keeps the second loop from showing it again.
  uint32_t rest = static_cast<uint32_t>(bits);
  for (const Bit& bit : kBits) {
    if (rest & static_cast<uint32_t>(bit.value)) {
      add(bit.name);
      rest &= ~static_cast<uint32_t>(bit.value);
    }
  }
  // Bits without a name are shown by their value.
  for (uint32_t mask = 1; mask != 0; mask <<= 1) {
    if (rest & mask) {
      char unnamed[16];
      std::snprintf(unnamed, sizeof unnamed, "0x%x", mask);
      add(unnamed);
    }
  }
  std::string line = std::string("result ") + number + ": " + names;
  return line;
}

int failure(const std::string& what) {
  std::fprintf(stderr, "zentrova-host: %s\n", what.c_str());
  return kExitFailure;
}

// The order matters: the scenario and report name are checked before anything on disk is touched,
// old outputs go before the loader writes the model files, and the current folder changes only
// after loading.
int run(const Options& options) {
  Scenario scenario;
  try {
    scenario = zentrova::scenario::readScenarioFile(options.scenario);
  } catch (const zentrova::scenario::ScenarioError& e) {
    // Printed without the program name, because the message itself starts with the file, as the
    // help text promises.
    std::fprintf(stderr, "%s\n", e.what());
    return kExitScenario;
  }
  std::string report = options.report.empty() ? scenario.host.report : options.report;
  if (std::string problem = zentrova::scenario::relativePathProblem(report); !problem.empty())
    return usageError("--report " + report + ": " + problem);
  // The model folder is emptied before every run.
  if (fs::path(report).lexically_normal().begin()->string() == "model") {
    // The comparison uses the normalised path, so "./model/r.ztv" and "a/../model/r.ztv" are
    // caught as well as "model/r.ztv". The text is shared by two messages, so that the user is
    // pointed to the option or to the scenario field, whichever supplied the name.
    const char* what = "the report must not go into the model folder";
    if (!options.report.empty())
      return usageError("--report " + report + ": " + what);
    std::fprintf(stderr, "%s: host.report: %s\n", options.scenario.c_str(), what);
    return kExitScenario;
  }
  if (options.logging)
    scenario.host.logging = true;
  int32_t doValidation = options.validate ? 1 : scenario.host.doValidation;
  int32_t baseEdit = options.baseEdit ? 1 : scenario.host.additionalInformationForBaseEdit;

  std::error_code error;
  // Made absolute before the current folder changes below; a relative "out" would otherwise mean
  // "out/out" from then on.
  fs::path out = fs::absolute(options.out, error);
  if (error)
    return failure("cannot use output folder " + options.out + ": " + error.message());
  std::string problem;
  if (!prepareFolder(out, problem))
    return failure(problem);
  // The report may name a subfolder: "sub/r.ztv" needs DIR/sub, which prepareFolder creates. For a
  // plain name this is the output folder itself, and it is checked a second time without harm.
  fs::path reportFolder = (out / report).parent_path();
  if (!removeStaleOutputs(out, report, problem) || !prepareFolder(reportFolder, problem))
    return failure(problem);

  // Declared outside the try block because its systems and product lists are passed to
  // zentrovaGenerate and must outlive that call.
  zentrova::scenario::LoadedScenario loaded;
  try {
    loaded =
        zentrova::scenario::loadScenario(scenario, (out / "model").string(), reportFolder.string());
  } catch (const zentrova::scenario::LoadError& e) {
    return failure(e.what());
  }
  // Must come before the generation, which gets the report name relative to DIR and is to leave
  // its other files there too.
  fs::current_path(out, error);
  if (error)
    return failure("cannot enter " + out.string() + ": " + error.message());

  ZentrovaHandle handle = zentrovaNew();
  if (handle == 0)
    return failure("zentrovaNew gave no generator");
  // Both settings have to be made on the handle before zentrovaGenerate for this run to use them.
  zentrovaSetLong(handle, "doValidation", doValidation);
  zentrovaSetLong(handle, "additionalInformationForBaseEdit", baseEdit);
  int32_t bits =
      zentrovaGenerate(handle, report.c_str(), loaded.proposedSystem, loaded.installedSystem, 0,
                       loaded.proposedProductList, loaded.installedProductList);
  zentrovaDelete(handle);
  std::printf("%s\n", resultLine(bits).c_str());
  // The result bits do not affect the status. A failed flush does, since the caller would then
  // lack the result line.
  return std::fflush(stdout) == 0 ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int status = parseOptions(argc, argv, options);
  if (status >= 0)
    return status;
  try {
    return run(options);
  } catch (const std::exception& e) {
    return failure(e.what());
  }
}
