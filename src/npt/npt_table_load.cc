// Reading a compiled net price table (".NPC"). The file is text, one record
// field set per line, words separated by blanks:
//
//   #_# <length of the file in bytes, 0 for no check>
//   <modelName> <modelLevel> <createDate>
//   <feature class count>, then per class five lines:
//     <name> <DisplayStatus> <exchange> <BeginDate> <EndDate>
//     Region, Country, Conditional and Codes list lines ("<negated> |A|B|")
//   <machine upgrade count>, then per upgrade two lines:
//     <installed> <proposed> <DisplayStatus>, its feature class list line
//   [<feature machine upgrade count>, then per upgrade two lines:
//     <feature installed> <feature proposed> <machine installed>
//     <machine proposed>, its feature class list line]
//
// Counts come from the file and are not trusted: records are appended as
// they are read, so a count larger than the data fails at the first missing
// record instead of sizing an allocation.
#include <istream>
#include <sstream>

#include "common/text.h"
#include "host/trace_file.h"
#include "npt/npt_file_lookup.h"
#include "npt/npt_table.h"
#include "npt/npt_words.h"
#include "zfile/zfile.h"

namespace zentrova {
namespace {

// Room reserved before the first record of a section; further records grow
// the array as they are read.
constexpr int64_t kInitialRecords = 64;

// The count at the start of a section: its first word as a positive decimal
// number, or 0 (end of input, empty line, no number, not positive).
int64_t readCount(std::istream& in) {
  std::string line;
  if (!readTextLine(in, line))
    return 0;
  std::vector<std::string_view> words = splitWords(line, 1);
  if (words.empty())
    return 0;
  std::optional<int64_t> count = parseInteger(words[0]);
  return count && *count > 0 ? *count : 0;
}

// Reads `count` records into `records`; on a failure sets the error text to
// the message followed by the index of the failing record.
template <typename Record>
int readRecords(std::istream& in, int64_t count, std::vector<Record>& records,
                const char* recordMessage, std::string& errorText) {
  records.clear();
  records.reserve(static_cast<std::size_t>(std::min(count, kInitialRecords)));
  for (int64_t i = 0; i < count; ++i) {
    Record record;
    if (!record.read(in)) {
      errorText = recordMessage + std::to_string(i);
      return 0;
    }
    records.push_back(std::move(record));
  }
  return 1;
}

}  // namespace

int NPTable::fLoad(std::string_view name, std::string_view compiledName, int compile) {
  const double start = traceClockSeconds();
  const std::string nameText(name);
  const std::string compiledText(compiledName);
  traceLine(__FILE__, __LINE__, "NPTable::fLoad('%s','%s') Entry.\n", nameText.c_str(),
            compiledText.c_str());
  freeTables();
  setFileNames(name, compiledName);

  int result = 0;
  if (compile != 0 && compiledFileNeedsCompile()) {
    result = compileSource();
  } else {
    traceLine(__FILE__, __LINE__, "Loading compiled file '%s'\n", compiledPath.c_str());
    // A file that cannot be read loads as an empty one: not a compiled table.
    std::string bytes;
    zfile::current().read(findTableFile(compiledPath), bytes);
    std::istringstream in(std::move(bytes));
    result = loadCompiled(in);
  }

  if (result == 0) {
    compiledPath.clear();
    sourcePath.clear();
    traceLine(__FILE__, __LINE__, "reported error '%s'\n", errorText.c_str());
  }
  traceLine(__FILE__, __LINE__, "fLoad(): %ssuccessful. Elapsed time: %f secs.\n",
            result != 0 ? "" : "UN", traceClockSeconds() - start);
  return result;
}

int NPTable::loadCompiled(std::istream& in) {
  freeTables();
  checkCompiledHeader(in);
  return readFileDescription(in) && readFeatureClasses(in) && readMachineUpgrades(in) &&
                 readFeatureMachineUpgrades(in)
             ? 1
             : 0;
}

int NPTable::checkCompiledHeader(std::istream& in) {
  std::string line;
  const bool read = readTextLine(in, line);
  in.clear();
  const std::streampos afterHeader = in.tellg();
  std::vector<std::string_view> words = splitWords(line, 2);

  int result = 1;
  if (!read || words.empty() || words[0] != "#_#") {
    traceLine(__FILE__, __LINE__, "%s\n", "Not a current compiled NPT file!");
    result = 0;
  } else {
    // A header without a length word has length 0: no check. A length word
    // that is no number is as damaged as a wrong length.
    std::optional<int64_t> length = words.size() > 1 ? parseInteger(words[1]) : int64_t{0};
    bool damaged = !length || *length < 0;
    if (!damaged && *length != 0) {
      in.seekg(0, std::ios::end);
      const std::streampos end = in.tellg();
      damaged = end == std::streampos(-1) || static_cast<int64_t>(end) != *length;
    }
    if (damaged) {
      traceLine(__FILE__, __LINE__, "%s\n", "File Damamged? : size differs from when compiled!");
      result = 0;
    }
  }
  in.clear();
  if (afterHeader != std::streampos(-1))
    in.seekg(afterHeader);
  return result;
}

int NPTable::isCompiledFileCurrent(const std::string& path) {
  std::string bytes;
  if (zfile::current().read(path, bytes) != 0)
    return 0;
  std::istringstream in(std::move(bytes));
  return checkCompiledHeader(in);
}

int NPTable::readFileDescription(std::istream& in) {
  std::string line;
  std::vector<std::string_view> words;
  if (readTextLine(in, line))
    words = splitWords(line, 4);
  if (words.size() != 3) {
    errorText = " Unable to get the required 3 file description words";
    return 0;
  }
  modelName = std::string(words[0]);
  modelLevel = std::string(words[1]);
  createDate = std::string(words[2]);
  return 1;
}

int NPTable::readFeatureClasses(std::istream& in) {
  const int64_t count = readCount(in);
  if (count == 0) {
    errorText = "Unable to get number of feature classes";
    return 0;
  }
  return readRecords(in, count, featureClasses, "Trouble reading Feature Class ", errorText);
}

int NPTable::readMachineUpgrades(std::istream& in) {
  const int64_t count = readCount(in);
  if (count == 0) {
    errorText = "Unable to get number of upgrades";
    return 0;
  }
  return readRecords(in, count, machineUpgrades, "Trouble reading Upgrade ", errorText);
}

int NPTable::readFeatureMachineUpgrades(std::istream& in) {
  // No count (the file ends after the machine upgrades) means none.
  const int64_t count = readCount(in);
  if (count == 0)
    return 1;
  return readRecords(in, count, featureMachineUpgrades, "Trouble reading Feature Machine Upgrade ",
                     errorText);
}

bool NPTable::compiledFileNeedsCompile() const {
  const std::string compiledFile = findTableFile(compiledPath);
  zfile::FileInfo compiled;
  if (zfile::current().status(compiledFile, compiled) != 0)
    return true;
  zfile::FileInfo source;
  if (zfile::current().status(findTableFile(sourcePath), source) == 0 &&
      compiled.modified < source.modified)
    return true;
  return isCompiledFileCurrent(compiledFile) == 0;
}

}  // namespace zentrova
