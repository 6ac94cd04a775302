// Compiling a net price table source into the tables and the compiled file.
// The compiler reads the source with the same reader and statement rules as
// the syntax check: a statement is recognised by its own keyword (the text
// before its "="), after comments are cut off, not by a keyword that occurs
// anywhere in the line, so that "Conditional = (Region1);" is no Region
// statement and a comment naming a keyword changes nothing.
#include <memory>
#include <sstream>

#include "common/text.h"
#include "host/trace_file.h"
#include "npt/npt_file_lookup.h"
#include "npt/npt_source_text.h"
#include "npt/npt_syntax.h"
#include "npt/npt_table.h"
#include "zfile/zfile.h"

namespace zentrova {
namespace {

// A value the compiled file holds as one word must be one: the reader splits
// its lines at blanks and drops a carriage return at the end of a line.
bool requireWord(NPT_Syntax& syntax, uint32_t line, const char* what, const std::string& value) {
  if (!value.empty() && value.find_first_of(" \r") == std::string::npos)
    return true;
  syntax.writeMessage(line, kNptError, "Expected one word for %s, found '%s'", what, value.c_str());
  return false;
}

// A date statement's value is the number its leading digits write, also
// when it is no valid date (the check has warned about it then): "2005-01-01"
// is 2005, a value without digits 0 (no limit). Digits too many for 32 bits
// give 0 as well.
int32_t dateValue(const std::string& value) {
  return leadingDigits(value).value_or(0);
}

// The header line with the file's length laid over it from column 5.
std::string stampFileSize(const std::string& body) {
  std::string header = "#_#" + std::string(11, ' ');
  std::string length = std::to_string(header.size() + 1 + body.size());
  if (length.size() > header.size() - 4)
    length = "0";  // too long for the header: no length check
  header.replace(4, length.size(), length);
  return header + "\n" + body;
}

void compileFeatureClass(NPTFileBase& source, const std::string& header, NPTFeatureClass& record) {
  record = NPTFeatureClass("", 1);
  record.name = featureClassName(header);
  std::string line;
  // The Type statement is looked for wherever it stands before the other
  // statements, as the check finds it, not only on the line right after
  // the header: a blank, a comment or a "{" line may come first. The lines
  // before it are passed over. DisplayStatus follows the type until a
  // statement of its own says otherwise.
  bool typeFound = false;
  while (!typeFound && source.readContentLine(line)) {
    const std::string text = stripComments(line);
    if (statementKeyword(text) == "Type") {
      typeFound = true;
      record.exchange = valueOf(text) == "EXCHANGE" ? 1 : 0;
      record.displayStatus = record.exchange;
    }
    if (text.find('}') != std::string::npos)
      return;
  }
  while (source.readContentLine(line)) {
    const std::string text = stripComments(line);
    const std::string keyword = statementKeyword(text);
    if (keyword == "SameOwner") {
      record.sameOwner = valueOf(text);
    } else if (keyword == "BeginDate") {
      record.beginDate = dateValue(valueOf(text));
    } else if (keyword == "EndDate") {
      record.endDate = dateValue(valueOf(text));
    } else if (keyword == "DisplayStatus") {
      record.displayStatus = valueOf(text) == "YES" ? 1 : 0;
    } else if (keyword == "Region" || keyword == "Region!") {
      record.region.parse(text, ',');
    } else if (keyword == "Country" || keyword == "Country!") {
      record.country.parse(text, ',');
    } else if (keyword == "Conditional" || keyword == "Conditional!") {
      record.conditional.parse(text, ',');
    } else if (keyword == "FC") {
      record.addCodeStatement(text);
    }
    if (text.find('}') != std::string::npos)
      return;
  }
}

// One MachineUpgrade or FeatureMachineUpgrade section: at most `budget`
// statements up to its "}". `setCode` takes a keyword and its value and
// tells whether the keyword belongs to the section.
template <typename SetCode>
void compileUpgrade(NPTFileBase& source, int budget, NPTCodeList& featureClasses, SetCode setCode) {
  std::string line;
  while (budget > 0 && source.readContentLine(line)) {
    std::string text = stripComments(line);
    const std::string keyword = statementKeyword(text);
    if (keyword == "FeatureClasses") {
      std::string list = text;
      while (list.find(')') == std::string::npos && source.readContentLine(line)) {
        text = stripComments(line);
        list += " " + text;
      }
      featureClasses.parse(list, ',');
      --budget;
    } else if (setCode(keyword, valueOf(text))) {
      --budget;
    }
    if (text.find('}') != std::string::npos)
      return;
  }
}

// The scheme shared by the three section compilers: every header of the
// keyword is compiled into a fresh record, records whose key was seen before
// are dropped with a warning, and the array keeps the distinct records.
template <typename Record, typename CompileOne, typename KeyOf, typename CheckWords>
int compileSections(NPTable& table, NPT_Syntax& syntax, std::string_view keyword,
                    std::vector<Record>& records, CompileOne compileOne, KeyOf keyOf,
                    CheckWords checkWords, const char* duplicateMessage, const char* unableMessage,
                    const char* ignoredMessage) {
  const std::size_t counted = records.size();
  table.rewind();
  NPTCodeList keys;
  std::size_t processed = 0;
  std::size_t kept = 0;
  bool wordsOk = true;
  std::string line;
  while (processed < counted) {
    const int kind = table.readSourceLine(line);
    if (kind < 0)
      break;
    if (kind != 1 || !isSectionHeader(line, keyword))
      continue;
    Record record;
    compileOne(line, record);
    ++processed;
    const std::string key = keyOf(record);
    if (keys.add(key)) {
      wordsOk = checkWords(record) && wordsOk;
      records[kept++] = std::move(record);
    } else {
      syntax.writeMessage(table.lineNumber, kNptWarning, duplicateMessage, key.c_str());
    }
  }
  if (processed != counted)
    syntax.writeMessage(0, kNptError, unableMessage, std::to_string(counted).c_str());
  if (kept != counted) {
    syntax.writeMessage(0, kNptWarning, ignoredMessage, std::to_string(counted - kept).c_str());
    records.resize(kept);
  }
  return processed == counted && wordsOk ? 1 : 0;
}

}  // namespace

int NPTable::compileSource() {
  const std::string source = findTableFile(sourcePath);
  zfile::FileInfo status;
  if (zfile::current().status(source, status) != 0) {
    errorText = "Unable to open source file " + sourcePath;
    return 0;
  }
  if (sameTableFile(source, compiledPath)) {
    // Compiling would write the compiled table over its own source.
    errorText = "Unable to compile source file " + sourcePath + " into itself";
    return 0;
  }
  NPT_Syntax syntax;
  int result = 0;
  if (syntax.check(sourcePath)) {
    traceLine(__FILE__, __LINE__, "Loading source file '%s'\n", sourcePath.c_str());
    if (openInput(source)) {
      result = compileCheckedSource(syntax);
      closeInput();
      // A failed compile leaves any earlier compiled file as it was.
      if (result != 0)
        result = writeCompiledFile(compiledPath);
    }
  }
  if (syntax.errorCount != 0 || syntax.warningCount != 0)
    errorText = "Syntax exceptions for " + sourcePath + " logged in file " + syntax.errorFileName;
  if (result == 0 && errorText.empty())
    errorText = "Unable to compile source file " + sourcePath;
  return result;
}

int NPTable::compileStream(std::istream& source, NPT_Syntax& syntax) {
  freeTables();
  if (!syntax.check(source, sourcePath))
    return 0;
  attachInput(source);
  const int result = compileCheckedSource(syntax);
  closeInput();
  return result;
}

int NPTable::compileCheckedSource(NPT_Syntax& syntax) {
  const std::vector<uint32_t> counts =
      countSections({"FeatureClass", "MachineUpgrade", "FeatureMachineUpgrade"});
  const uint32_t classCount = counts[0];
  const uint32_t upgradeCount = counts[1];
  if (classCount == 0 || upgradeCount == 0)
    return 0;
  // The counts are of header lines actually in the source.
  featureClasses.assign(classCount, NPTFeatureClass());
  featureMachineUpgrades.assign(counts[2], NPTFeatureMachineUpgrade());
  machineUpgrades.assign(upgradeCount, NPTMachineUpgrade());
  const bool withFeatureUpgrades = !featureMachineUpgrades.empty();

  int result = loadFileDescriptionFromSource(syntax) && compileFeatureClasses(syntax) &&
                       compileMachineUpgrades(syntax)
                   ? 1
                   : 0;
  if (withFeatureUpgrades) {
    const int featureUpgrades = compileFeatureMachineUpgrades(syntax);
    result = result && featureUpgrades ? 1 : 0;
  }
  // Errors found while compiling fail the compile.
  return syntax.errorCount == 0 ? result : 0;
}

std::vector<uint32_t> NPTable::countSections(std::initializer_list<std::string_view> keywords) {
  rewind();
  std::vector<uint32_t> counts(keywords.size(), 0);
  std::string line;
  for (;;) {
    const int kind = readSourceLine(line);
    if (kind < 0)
      break;
    if (kind != 1 || line.find(':') == std::string::npos)
      continue;
    std::size_t k = 0;
    for (std::string_view keyword : keywords) {
      if (isSectionHeader(line, keyword))
        ++counts[k];
      ++k;
    }
  }
  return counts;
}

int NPTable::loadFileDescriptionFromSource(NPT_Syntax& syntax) {
  rewind();
  unsigned set = 0;
  std::string line;
  while (readContentLine(line)) {
    const std::string text = stripComments(line);
    const std::string keyword = statementKeyword(text);
    if (keyword == "ModelName") {
      modelName = valueOf(text);
      set |= 1;
    } else if (keyword == "ModelLevel") {
      modelLevel = valueOf(text);
      set |= 2;
    } else if (keyword == "CreateDate") {
      createDate = valueOf(text);
      set |= 4;
    }
    if (text.find('}') != std::string::npos)
      break;
  }
  if (set != 7) {
    errorText = " Unable to get the required 3 file description fields";
    return 0;
  }
  bool ok = requireWord(syntax, lineNumber, "ModelName", modelName);
  ok = requireWord(syntax, lineNumber, "ModelLevel", modelLevel) && ok;
  ok = requireWord(syntax, lineNumber, "CreateDate", createDate) && ok;
  return ok ? 1 : 0;
}

int NPTable::compileFeatureClasses(NPT_Syntax& syntax) {
  return compileSections(
      *this, syntax, "FeatureClass", featureClasses,
      [this](const std::string& header, NPTFeatureClass& record) {
        compileFeatureClass(*this, header, record);
      },
      [](const NPTFeatureClass& record) { return record.name; },
      [this, &syntax](const NPTFeatureClass& record) {
        return requireWord(syntax, lineNumber, "Feature Class name", record.name);
      },
      "Duplicate Feature Class '%s' is ignored", "Unable to get %s Feature Class(es)",
      "Ignored %s Feature Class(es)");
}

int NPTable::compileMachineUpgrades(NPT_Syntax& syntax) {
  return compileSections(
      *this, syntax, "MachineUpgrade", machineUpgrades,
      [this](const std::string&, NPTMachineUpgrade& record) {
        compileUpgrade(*this, 4, record.featureClasses,
                       [&record](const std::string& keyword, const std::string& value) {
                         if (keyword == "DisplayStatus")
                           record.displayStatus = value == "YES" ? 1 : 0;
                         else if (keyword == "Installed")
                           record.installed = value;
                         else if (keyword == "Proposed")
                           record.proposed = value;
                         else
                           return false;
                         return true;
                       });
      },
      [](const NPTMachineUpgrade& record) { return record.installed + " -> " + record.proposed; },
      [this, &syntax](const NPTMachineUpgrade& record) {
        bool ok = requireWord(syntax, lineNumber, "Installed", record.installed);
        return requireWord(syntax, lineNumber, "Proposed", record.proposed) && ok;
      },
      "Duplicate upgrade path '%s' is ignored", "Unable to get %s Upgrade Class(es)",
      "Ignored %s Upgrade Class(es)");
}

int NPTable::compileFeatureMachineUpgrades(NPT_Syntax& syntax) {
  return compileSections(
      *this, syntax, "FeatureMachineUpgrade", featureMachineUpgrades,
      [this](const std::string&, NPTFeatureMachineUpgrade& record) {
        compileUpgrade(*this, 5, record.featureClasses,
                       [&record](const std::string& keyword, const std::string& value) {
                         if (keyword == "FeatureInstalled")
                           record.featureInstalled = value;
                         else if (keyword == "FeatureProposed")
                           record.featureProposed = value;
                         else if (keyword == "MachineInstalled")
                           record.machineInstalled = value;
                         else if (keyword == "MachineProposed")
                           record.machineProposed = value;
                         else
                           return false;
                         return true;
                       });
      },
      [](const NPTFeatureMachineUpgrade& record) {
        return record.featureInstalled + " -> " + record.featureProposed;
      },
      [this, &syntax](const NPTFeatureMachineUpgrade& record) {
        bool ok = requireWord(syntax, lineNumber, "FeatureInstalled", record.featureInstalled);
        ok = requireWord(syntax, lineNumber, "FeatureProposed", record.featureProposed) && ok;
        ok = requireWord(syntax, lineNumber, "MachineInstalled", record.machineInstalled) && ok;
        return requireWord(syntax, lineNumber, "MachineProposed", record.machineProposed) && ok;
      },
      "Duplicate upgrade path '%s' is ignored",
      "Unable to get %s Feature Machine Upgrade Class(es)",
      "Ignored %s Feature Machine Upgrade Class(es)");
}

int NPTable::writeCompiledFile(const std::string& path) {
  if (featureClasses.empty() || machineUpgrades.empty()) {
    errorText = "Unable to open file : " + path;
    return 0;
  }
  // Written beside the target and renamed over it when complete, so that a
  // failed write never leaves a damaged compiled table.
  const std::string temporary = path + ".tmp";
  zfile::FileSystem& files = zfile::current();
  std::unique_ptr<zfile::WritableFile> out;
  if (files.create(temporary, zfile::OpenMode::kReplace, out) == 0) {
    const int written = out->write(compiledFileText());
    const int closed = out->close();
    if (written == 0 && closed == 0 && files.rename(temporary, path) == 0)
      return 1;
    files.remove(temporary);
  }
  errorText = "Unable to open file : " + path;
  return 0;
}

std::string NPTable::compiledFileText() const {
  std::ostringstream body;
  body << modelName << ' ' << modelLevel << ' ' << createDate << '\n';
  body << featureClasses.size() << '\n';
  for (const NPTFeatureClass& featureClass : featureClasses)
    featureClass.write(body);
  body << machineUpgrades.size() << '\n';
  for (const NPTMachineUpgrade& upgrade : machineUpgrades)
    upgrade.write(body);
  if (!featureMachineUpgrades.empty()) {
    body << featureMachineUpgrades.size() << '\n';
    for (const NPTFeatureMachineUpgrade& upgrade : featureMachineUpgrades)
      upgrade.write(body);
  }
  return stampFileSize(body.str());
}

}  // namespace zentrova
