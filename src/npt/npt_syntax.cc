#include "npt/npt_syntax.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <memory>

#include "common/text.h"
#include "host/generator_context.h"
#include "host/trace_file.h"
#include "npt/npt_file_lookup.h"
#include "npt/npt_source_text.h"
#include "npt/npt_words.h"
#include "zfile/zfile.h"

namespace zentrova {
namespace {

constexpr std::size_t kMessageBufferSize = 512;

// What a statement value of an upgrade section must be.
enum class ValueRule { kYesNo, kMachineCode, kFeatureCode, kFeatureClasses };

// The stripped text between the "=" at `equals` and the next ";" (or the end).
std::string valueBeforeSemicolon(std::string_view text, std::size_t equals) {
  std::size_t semicolon = text.find(';', equals + 1);
  std::size_t end = semicolon == std::string_view::npos ? text.size() : semicolon;
  return strip(text.substr(equals + 1, end - equals - 1));
}

// Takes a "{" not seen yet: the text after it is what is left of the line.
void takeOpeningBrace(std::string& text, bool& braceSeen) {
  if (braceSeen)
    return;
  std::size_t brace = text.find('{');
  if (brace != std::string::npos) {
    braceSeen = true;
    text.erase(0, brace + 1);
  }
}

// Whether a "}" follows the first ";" of the text.
bool closesAfterStatement(std::string_view text) {
  std::size_t semicolon = text.find(';');
  return semicolon != std::string_view::npos && text.find('}', semicolon) != std::string_view::npos;
}

std::string firstWord(std::string_view text) {
  std::vector<std::string_view> words = splitWords(text);
  return words.empty() ? std::string() : std::string(words[0]);
}

}  // namespace

struct NPT_Syntax::UpgradeKeyword {
  const char* name;
  ValueRule rule;
};

namespace {

constexpr const char* kMachineCodeWarning = "Only 2 or 3 contiguous '*'s to tail Machine code";
constexpr const char* kFeatureCodeWarning = "Only 1 to 4 contiguous '*'s to tail Feature code";

}  // namespace

int NPT_Syntax::check(std::string_view sourcePath) {
  const double start = begin(sourcePath);
  const std::string path(sourcePath);
  if (!openInput(findTableFile(this->sourcePath))) {
    writeMessage(0, kNptError, "Unable to open file '%s'!", path.c_str());
    return 0;
  }
  return checkInput(start);
}

int NPT_Syntax::check(std::istream& source, std::string_view sourceName) {
  const double start = begin(sourceName);
  attachInput(source);
  return checkInput(start);
}

double NPT_Syntax::begin(std::string_view sourceName) {
  const double start = traceClockSeconds();
  traceLine(__FILE__, __LINE__, "NPT_Syntax::check('%s') Entry.\n",
            std::string(sourceName).c_str());
  setFileNames(sourceName);
  errorCount = 0;
  warningCount = 0;
  featureClassNames = NPTCodeList();
  prepareErrorFile(sourceName);
  return start;
}

int NPT_Syntax::checkInput(double start) {
  const int result = checkSections();
  closeInput();
  traceLine(__FILE__, __LINE__, "check(): %ssuccessful. Elapsed time: %f secs.\n",
            errorCount != 0 ? "UN" : "", traceClockSeconds() - start);
  return result;
}

void NPT_Syntax::prepareErrorFile(std::string_view sourceName) {
  if (sourceName.empty()) {
    // A source without a name (a stream) has no error file of its own: its
    // findings go to the sink or are only counted.
    errorFileName.clear();
    return;
  }
  // Named after the source (its upper-cased name) without its extension; a
  // source whose name is only an extension keeps it, so that the error file
  // is never a bare hidden ".err".
  std::string base = stripExtension(sourcePath);
  if (base.empty() || base.back() == '/' || base.back() == '\\')
    base = sourcePath;
  errorFileName = base + ".err";
  if (sink_)
    return;
  // Creating the file tells whether the folder takes it; it is deleted at
  // once so that an error file exists only when something was found.
  zfile::FileSystem& files = zfile::current();
  std::unique_ptr<zfile::WritableFile> probe;
  if (files.create(errorFileName, zfile::OpenMode::kReplace, probe) == 0) {
    probe->close();
    files.remove(errorFileName);
    return;
  }
  // The fallback file in the current folder is deleted as well, so that it
  // never shows the findings of an earlier check as this one's.
  errorFileName = "NPTSYNTX.ERR";
  files.remove(errorFileName);
}

int NPT_Syntax::report(int severity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeMessageV(lineNumber, severity, format, args);
  va_end(args);
  return severity == kNptError ? 0 : 1;
}

void NPT_Syntax::writeMessage(uint32_t line, int severity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeMessageV(line, severity, format, args);
  va_end(args);
}

void NPT_Syntax::writeMessageV(uint32_t line, int severity, const char* format, va_list args) {
  // Counted whether or not the error file can be written, so that a check
  // with errors never passes.
  if (severity == kNptError)
    ++errorCount;
  else
    ++warningCount;
  // Formatted first, so that the message is put together in one allocation.
  char buffer[kMessageBufferSize];
  int length = 0;
  if (format != nullptr)
    length = std::max(0, std::vsnprintf(buffer, sizeof buffer, format, args));
  const std::string number = line != 0 ? std::to_string(line) : std::string();
  std::string text;
  text.reserve(32 + number.size() + std::min<std::size_t>(length, sizeof buffer - 1));
  text += severity == kNptError ? "Error!" : "Warning!";
  if (line != 0) {
    text += "  Line # ";
    text += number;
  }
  if (format != nullptr) {
    text += " : ";
    text += buffer;
  }
  if (sink_) {
    sink_(text);
    return;
  }
  if (!errorFileName.empty())
    zfile::current().appendLine(errorFileName, text + '\n');
}

int NPT_Syntax::checkSections() {
  enum : unsigned { kFileDescription = 1, kFeatureClass = 2, kMachineUpgrade = 4, kFmu = 8 };
  static const UpgradeKeyword kMachineUpgradeKeywords[] = {
      {"DisplayStatus", ValueRule::kYesNo},
      {"Installed", ValueRule::kMachineCode},
      {"Proposed", ValueRule::kMachineCode},
      {"FeatureClasses", ValueRule::kFeatureClasses},
  };
  static const UpgradeKeyword kFeatureMachineUpgradeKeywords[] = {
      {"FeatureInstalled", ValueRule::kFeatureCode},  {"FeatureProposed", ValueRule::kFeatureCode},
      {"MachineInstalled", ValueRule::kMachineCode},  {"MachineProposed", ValueRule::kMachineCode},
      {"FeatureClasses", ValueRule::kFeatureClasses},
  };

  unsigned seen = 0;
  std::string line;
  for (;;) {
    mark();
    const int kind = readSourceLine(line);
    if (kind < 0)
      break;
    std::size_t colon = line.find(':');
    if (kind != 1 || colon == std::string::npos)
      continue;
    const std::string keyword = strip(std::string_view(line).substr(0, colon));
    if (keyword == "FileDescription") {
      resetToMark();
      checkFileDescription();
      seen |= kFileDescription;
    } else if (keyword == "FeatureClass") {
      resetToMark();
      checkFeatureClass();
      seen |= kFeatureClass;
    } else if (keyword == "FeatureMachineUpgrade") {
      resetToMark();
      checkUpgradeSection(kFeatureMachineUpgradeKeywords,
                          std::size(kFeatureMachineUpgradeKeywords));
      seen |= kFmu;
    } else if (keyword == "MachineUpgrade") {
      resetToMark();
      checkUpgradeSection(kMachineUpgradeKeywords, std::size(kMachineUpgradeKeywords));
      seen |= kMachineUpgrade;
    } else {
      report(kNptWarning, "Unknown keyword '%s' encountered", keyword.c_str());
    }
  }
  if (inBlockComment != 0)
    writeMessage(blockCommentLine, kNptError, "Comment opened by '/*' is not closed by '*/'");
  if ((seen & kFileDescription) == 0)
    report(kNptError, "FileDescription Section missing");
  if ((seen & kFeatureClass) == 0)
    report(kNptError, "FeatureClass Section missing");
  if ((seen & kFmu) == 0)
    report(kNptWarning, "FeatureMachineUpgrade Section missing");
  if ((seen & kMachineUpgrade) == 0)
    report(kNptError, "MachineUpgrade Section missing");
  return errorCount == 0 ? 1 : 0;
}

bool NPT_Syntax::readStatement(std::string& text) {
  mark();
  std::string line;
  if (!readContentLine(line))
    return false;
  text = stripComments(line);
  // A "}" closes the section also after blanks: sources indent their
  // braces, and no statement begins with one.
  return firstNonBlank(text) != '}';
}

int NPT_Syntax::checkFileDescription() {
  unsigned seen = 0;
  bool braceSeen = false;
  std::string line;
  if (readContentLine(line) && line.find(':') != std::string::npos) {
    std::string_view rest = std::string_view(line).substr(line.find(':') + 1);
    std::string name;
    std::size_t brace = rest.find('{');
    if (brace != std::string_view::npos) {
      braceSeen = true;
      name = strip(rest.substr(0, brace));
    } else {
      name = firstWord(rest);
    }
    if (name.empty())
      report(kNptWarning, "Expected file description");
    for (;;) {
      mark();
      // A "}" after blanks closes the section as well (see readStatement).
      if (!readContentLine(line) || firstNonBlank(line) == '}')
        break;
      std::string text = stripComments(line);
      // An opening brace on a later line is taken, and what is left of its
      // line is checked as a statement (a brace alone lacks its ";").
      takeOpeningBrace(text, braceSeen);
      const std::size_t semicolon = text.find(';');
      const std::size_t equals = text.find('=');
      if (semicolon == std::string::npos) {
        report(kNptWarning, "Expected terminator ';'");
        continue;
      }
      if (equals == std::string::npos) {
        report(kNptWarning, "Expected a '='");
      } else if (valueBeforeSemicolon(text, equals).empty()) {
        report(kNptWarning, "No Value");
      } else if (text.find("ModelName") != std::string::npos) {
        seen |= 1;
      } else if (text.find("ModelLevel") != std::string::npos) {
        seen |= 2;
      } else if (text.find("CreateDate") != std::string::npos) {
        seen |= 4;
      } else {
        report(kNptWarning, "Unknown keyword");
      }
      if (closesAfterStatement(text))
        break;
    }
  }
  if (seen == 7)
    return 1;
  return report(kNptError, "Missing '}'");
}

int NPT_Syntax::checkFeatureClass() {
  bool braceSeen = false;
  std::string line;
  if (readContentLine(line)) {
    braceSeen = stripComments(line).find('{') != std::string::npos;
    const std::string name = featureClassName(line);
    if (name.empty())
      report(kNptWarning, "No Feature Class Name");
    else
      featureClassNames.add(name);
  }

  std::string typeStatement;
  bool typeFound = false;
  while (readContentLine(line)) {
    mark();
    std::string text = stripComments(line);
    takeOpeningBrace(text, braceSeen);
    if (text.find('}') != std::string::npos)
      break;
    if (statementKeyword(text) == "Type") {
      typeFound = true;
      typeStatement = text;
      break;
    }
  }
  if (!typeFound)
    return report(kNptError, "No valid keyword '%s' instance found", "Type");

  const std::string type = valueOf(typeStatement);
  if (type == "EXCHANGE") {
    if (checkFeatureClassStatements())
      checkExchangeCodes();
  } else if (type == "CONVERSION") {
    if (checkFeatureClassStatements())
      checkConversionCodes();
  } else if (type == "RPO") {
    skipSection();
  } else {
    report(kNptWarning, "Unknown keyword '%s'", type.c_str());
  }
  return 1;
}

bool NPT_Syntax::checkFeatureClassStatements() {
  resetToMark();
  std::string text;
  while (readStatement(text)) {
    const std::size_t semicolon = text.find(';');
    const std::size_t equals = text.find('=');
    if (semicolon == std::string::npos) {
      report(kNptWarning, "Expected terminator ';'");
      continue;
    }
    if (equals == std::string::npos) {
      report(kNptWarning, "Expected a '='");
    } else {
      const std::string keyword = statementKeyword(text);
      const std::string value = valueOf(text);
      if (keyword == "FC") {
        resetToMark();
        return true;
      }
      if (keyword == "SameOwner") {
        if (value != "True" && value != "False" && value != "Both")
          report(kNptWarning, "Unknown keyword true,false,both '%s'", value.c_str());
      } else if (keyword == "BeginDate" || keyword == "EndDate") {
        if (!isValidDate(value))
          report(kNptWarning, "Invalid Date field '%s'", strip(text).c_str());
      } else if (keyword == "Region" || keyword == "Region!" || keyword == "Country" ||
                 keyword == "Country!" || keyword == "Conditional" || keyword == "Conditional!") {
        const std::size_t open = text.find('(');
        const std::size_t close = text.find(')');
        if (close == std::string::npos || (open != std::string::npos && open > close))
          report(kNptWarning, "No parenthesis around codes");
      } else if (keyword != "DisplayStatus") {
        report(kNptWarning, "Unknown keyword '%s'", keyword.c_str());
      }
    }
    // A "}" after the statement's ";" closes the class on this line: there
    // are no code lines, and reading on would check the next section's
    // lines as if they were.
    if (closesAfterStatement(text))
      return false;
  }
  return false;
}

void NPT_Syntax::checkExchangeCodes() {
  resetToMark();
  std::string text;
  while (readStatement(text)) {
    const std::size_t semicolon = text.find(';');
    const std::size_t comma = text.find(',');
    const std::size_t equals = text.find('=');
    if (semicolon == std::string::npos) {
      report(kNptWarning, "Expected a terminator ';'");
      continue;
    }
    if (comma == std::string::npos) {
      report(kNptWarning, "Expected a comma separator");
    } else if (equals == std::string::npos || equals > comma) {
      report(kNptWarning, "Expected a '=' in first field");
    } else if (strip(std::string_view(text).substr(0, equals)) != "FC") {
      report(kNptWarning, "Expected keyword 'FC");
      if (text.find(':') != std::string::npos) {
        // A section header: the main loop reads it next.
        resetToMark();
        return;
      }
    } else {
      const std::size_t second = text.find('=', comma);
      if (second == std::string::npos) {
        report(kNptWarning, "Expected a '=' in second field");
      } else if (strip(std::string_view(text).substr(comma + 1, second - comma - 1)) != "Weight") {
        report(kNptWarning, "Expected keyword '%s'", "Weight");
      } else if (!isDecimalDigits(valueOf(std::string_view(text).substr(comma)))) {
        report(kNptWarning, "Expected numeric weight string");
      }
    }
    if (closesAfterStatement(text))
      return;
  }
}

void NPT_Syntax::checkConversionCodes() {
  resetToMark();
  std::string text;
  while (readStatement(text)) {
    const std::size_t semicolon = text.find(';');
    const std::size_t equals = text.find('=');
    if (semicolon == std::string::npos) {
      report(kNptWarning, "Expected a terminator ';'");
      continue;
    }
    if (equals == std::string::npos) {
      report(kNptWarning, "Expected a '='");
    } else if (statementKeyword(text) != "FC") {
      report(kNptWarning, "Expected keyword 'FC");
      if (text.find(':') != std::string::npos) {
        resetToMark();
        return;
      }
    } else if (valueBeforeSemicolon(text, equals).find(',') != std::string::npos) {
      report(kNptWarning, "Unexpected comma");
    }
    if (closesAfterStatement(text))
      return;
  }
}

int NPT_Syntax::checkUpgradeSection(const UpgradeKeyword* keywords, std::size_t count) {
  std::string line;
  if (!readContentLine(line) || line.find(':') == std::string::npos)
    return 1;
  bool braceSeen = stripComments(line).find('{') != std::string::npos;
  unsigned seen = 0;
  while (readContentLine(line)) {
    mark();
    // A "}" after blanks closes the section as well (see readStatement).
    if (firstNonBlank(line) == '}')
      break;
    std::string text = stripComments(line);
    // As in the file description: what is left of a line with the opening
    // brace is checked as a statement (a brace alone lacks its "=").
    takeOpeningBrace(text, braceSeen);
    const std::size_t equals = text.find('=');
    std::string last = text;  // the statement's last line
    if (equals == std::string::npos) {
      report(kNptWarning, "Expected a '='");
    } else {
      const std::string keyword = statementKeyword(text);
      std::string value;
      if (text.find(';') != std::string::npos) {
        value = keyword == "FeatureClasses" ? text.substr(equals + 1) : valueOf(text);
      } else {
        // The value runs on over the following lines up to a ";" or "}".
        std::string joined = text.substr(equals + 1);
        while (readContentLine(line)) {
          last = stripComments(line);
          joined += " " + last;
          if (last.find_first_of(";}") != std::string::npos)
            break;
        }
        value = keyword == "FeatureClasses" ? joined : valueOf("=" + joined);
      }
      std::size_t k = 0;
      while (k < count && keyword != keywords[k].name)
        ++k;
      if (k == count) {
        report(kNptWarning, "'%s' : unknown keyword", keyword.c_str());
      } else {
        seen |= 1u << k;
        switch (keywords[k].rule) {
          case ValueRule::kYesNo:
            if (value != "YES" && value != "NO")
              report(kNptWarning, "Expected '%s'' or '%s'", "YES", "NO");
            break;
          case ValueRule::kMachineCode:
            if (!isValidMachineCode(value))
              report(kNptWarning, "%s", kMachineCodeWarning);
            break;
          case ValueRule::kFeatureCode:
            if (!isValidFeatureCode(value))
              report(kNptWarning, "%s", kFeatureCodeWarning);
            break;
          case ValueRule::kFeatureClasses: {
            std::string names = parenContents(value);
            for (char& c : names) {
              if (c == ',')
                c = ' ';
            }
            for (std::string_view name : splitWords(names)) {
              if (!featureClassNames.contains(name))
                report(kNptWarning, "feature class %s not found", std::string(name).c_str());
            }
            break;
          }
        }
      }
    }
    if (braceSeen) {
      const std::size_t semicolon = last.find(';');
      const std::size_t close = last.find('}', semicolon == std::string::npos ? 0 : semicolon);
      if (close != std::string::npos)
        break;
    }
  }
  if (seen == (1u << count) - 1)
    return 1;
  return report(kNptError, "Missing '}'");
}

}  // namespace zentrova
