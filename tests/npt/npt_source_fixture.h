// A small, complete net price table source and ways to vary it.
#ifndef TESTS_NPT_NPT_SOURCE_FIXTURE_H_
#define TESTS_NPT_NPT_SOURCE_FIXTURE_H_

#include <string>
#include <utility>
#include <vector>

namespace zentrova::testing {

// Two classes (EXA exchange, CONV conversion), one machine upgrade and one
// feature machine upgrade; line n of the source is element n - 1.
inline std::vector<std::string> sourceLines() {
  return {
      "// test table",                    // 1
      "FileDescription : Test {",         // 2
      "  ModelName = M1;",                // 3
      "  ModelLevel = L2;",               // 4
      "  CreateDate = 20050101;",         // 5
      "}",                                // 6
      "FeatureClass : EXA {",             // 7
      "  Type = EXCHANGE;",               // 8
      "  DisplayStatus = YES;",           // 9
      "  BeginDate = 20050101;",          // 10
      "  EndDate = 20051231;",            // 11
      "  Region = (EMEA);",               // 12
      "  Country! = (FR, DE);",           // 13
      "  FC = 4711, Weight = 2;",         // 14
      "  FC = 4712, Weight = 1;",         // 15
      "}",                                // 16
      "FeatureClass : CONV {",            // 17
      "  Type = CONVERSION;",             // 18
      "  FC = 5001;",                     // 19
      "  FC = 5002;",                     // 20
      "}",                                // 21
      "MachineUpgrade : {",               // 22
      "  DisplayStatus = YES;",           // 23
      "  Installed = 1234ABC;",           // 24
      "  Proposed = 5678***;",            // 25
      "  FeatureClasses = (EXA, CONV);",  // 26
      "}",                                // 27
      "FeatureMachineUpgrade : {",        // 28
      "  FeatureInstalled = AB1*;",       // 29
      "  FeatureProposed = CD**;",        // 30
      "  MachineInstalled = 1234A**;",    // 31
      "  MachineProposed = 5678XYZ;",     // 32
      "  FeatureClasses = (CONV);",       // 33
      "}",                                // 34
  };
}

// Line number and the text that takes its place (it may hold further lines).
using SourceEdit = std::pair<int, std::string>;

inline std::string sourceText(const std::vector<SourceEdit>& edits = {}) {
  std::vector<std::string> lines = sourceLines();
  for (const SourceEdit& edit : edits)
    lines[static_cast<std::size_t>(edit.first) - 1] = edit.second;
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// The compiled table of the source, exactly as the compiler writes it.
inline std::string compiledText() {
  return "#_# 208       \n"
         "M1 L2 20050101\n"
         "2\n"
         "EXA 1 1 20050101 20051231\n"
         "0 |EMEA|\n"
         "1 |FR|DE|\n"
         "0 |\n"
         "0 |4711,2|4712,1|\n"
         "CONV 0 0 0 0\n"
         "0 |\n"
         "0 |\n"
         "0 |\n"
         "0 |5001|5002|\n"
         "1\n"
         "1234ABC 5678*** 1\n"
         "0 |EXA|CONV|\n"
         "1\n"
         "AB1* CD** 1234A** 5678XYZ\n"
         "0 |CONV|\n";
}

}  // namespace zentrova::testing

#endif  // TESTS_NPT_NPT_SOURCE_FIXTURE_H_
