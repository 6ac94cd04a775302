// Checks of a whole report file shared by the report and end-to-end tests:
// its lines, its records by number, and whether it is complete.
#ifndef TESTS_REPORT_REPORT_CHECKS_H_
#define TESTS_REPORT_REPORT_CHECKS_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/complete_report.h"

namespace zentrova::testing {

// The lines whose record number is `number`.
inline std::vector<std::string> recordsNumbered(const std::vector<std::string>& lines,
                                                const std::string& number) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.compare(0, 2, number) == 0)
      found.push_back(line);
  }
  return found;
}

// A complete report (completeReportProblem gives nothing).
inline ::testing::AssertionResult isCompleteReport(const std::string& text) {
  std::string problem = completeReportProblem(text);
  if (!problem.empty())
    return ::testing::AssertionFailure() << problem;
  return ::testing::AssertionSuccess();
}

}  // namespace zentrova::testing

#endif  // TESTS_REPORT_REPORT_CHECKS_H_
