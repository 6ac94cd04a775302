// The syntax check of a net price table source. A source is a text of
// sections, each a header "Keyword : name {" and statements "Key = value;"
// up to "}":
//
//   FileDescription : name {  ModelName, ModelLevel, CreateDate  }
//   FeatureClass : name {     Type = EXCHANGE | CONVERSION | RPO; first, then
//                             SameOwner, BeginDate, EndDate, DisplayStatus,
//                             Region[!], Country[!], Conditional[!] = (a, b);
//                             then code lines "FC = code, Weight = n;"
//                             (EXCHANGE) or "FC = code;" (CONVERSION)  }
//   MachineUpgrade : {        DisplayStatus, Installed, Proposed,
//                             FeatureClasses = (class, ...);  }
//   FeatureMachineUpgrade : { FeatureInstalled, FeatureProposed,
//                             MachineInstalled, MachineProposed,
//                             FeatureClasses = (class, ...);  }
//
// Every finding is one line of the error file ("Error!" or "Warning!",
// "  Line # n" when it has a line, " : " and the text). Warnings do not fail
// the check; errors do. The compiler reports through the same object.
#ifndef ZENTROVA_NPT_NPT_SYNTAX_H_
#define ZENTROVA_NPT_NPT_SYNTAX_H_

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "npt/npt_code_list.h"
#include "npt/npt_file_base.h"

namespace zentrova {

// Severities of a finding.
inline constexpr int kNptWarning = 0;
inline constexpr int kNptError = 1;

class NPT_Syntax : public NPTFileBase {
 public:
  NPT_Syntax() = default;

  // Checks the source file. The error file is the source path with its
  // extension replaced by ".err" (an old one is deleted; a new one exists
  // only when something was found), or "NPTSYNTX.ERR" in the current folder
  // when that cannot be created. 1 when no error was found.
  int check(std::string_view sourcePath);
  // Checks a source read from the stream; findings are named and stored as
  // for a file of that name.
  int check(std::istream& source, std::string_view sourceName);

  // Writes a finding at the line read last; 1 for a warning, 0 for an error.
  int report(int severity, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Writes a finding at the given line (0 for none). The text is cut to 511
  // characters.
  void writeMessage(uint32_t line, int severity, const char* format, ...)
      __attribute__((format(printf, 4, 5)));

  // Sends each finding line (without its line end) to the sink instead of
  // the error file; the error file is then not touched.
  void setMessageSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  uint32_t errorCount = 0;
  uint32_t warningCount = 0;
  NPTCodeList featureClassNames;
  std::string errorFileName;

 private:
  // Starts a check of the named source: traces it, names the files, clears
  // the counts and prepares the error file; the trace clock at the start.
  double begin(std::string_view sourceName);
  // Checks the open input, closes it and traces the outcome.
  int checkInput(double start);
  int checkSections();
  void prepareErrorFile(std::string_view sourceName);
  void writeMessageV(uint32_t line, int severity, const char* format, va_list args);

  int checkFileDescription();
  int checkFeatureClass();
  // Reads the next statement line of a section (comments stripped) after
  // marking where it starts; false at the end of the input or at a "}" line.
  bool readStatement(std::string& text);
  bool checkFeatureClassStatements();
  void checkExchangeCodes();
  void checkConversionCodes();
  struct UpgradeKeyword;
  int checkUpgradeSection(const UpgradeKeyword* keywords, std::size_t count);

  std::function<void(const std::string&)> sink_;
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_SYNTAX_H_
