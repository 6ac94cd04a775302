// What makes a report file complete, without a test framework, for the tests
// and the whole-generation fuzz target: its lines, the "98" line count and
// the "99" checksum recomputed from the bytes before it.
#ifndef TESTS_REPORT_COMPLETE_REPORT_H_
#define TESTS_REPORT_COMPLETE_REPORT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "ckztv/ckztv_fill.h"
#include "report/report_checksum.h"

namespace zentrova::testing {

// The lines of a file's text, each without its "\n"; a last piece without a
// line end is a line too.
inline std::vector<std::string> reportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A complete report ends with "98" holding the number of lines before it plus
// one and "99" holding the seeded checksum of every byte before the "99"
// line, right-justified to 10; the file ends with a line end. Gives what is
// wrong, "" for a complete report.
inline std::string completeReportProblem(const std::string& text) {
  if (text.empty() || text.back() != '\n')
    return "the report does not end with a line end";
  std::vector<std::string> lines = reportLines(text);
  if (lines.size() < 2)
    return "the report has fewer than two lines";
  const std::string& count = lines[lines.size() - 2];
  const std::string& check = lines.back();
  if (count.compare(0, 2, "98") != 0 || check.compare(0, 2, "99") != 0)
    return "the report does not end with 98 and 99";
  std::string expectedCount = std::to_string(lines.size() - 1);
  if (expectedCount.size() < 5)
    expectedCount.insert(0, 5 - expectedCount.size(), ' ');
  if (count != "98" + expectedCount)
    return "98 record \"" + count + "\", expected \"98" + expectedCount + "\"";
  std::string body = text.substr(0, text.size() - check.size() - 1);
  std::string checksum = std::to_string(ckztv::checksumOfBytes(kReportChecksumSeed, body));
  checksum.insert(0, 10 - checksum.size(), ' ');
  if (check != "99" + checksum)
    return "99 record \"" + check + "\", expected \"99" + checksum + "\"";
  return "";
}

}  // namespace zentrova::testing

#endif  // TESTS_REPORT_COMPLETE_REPORT_H_
