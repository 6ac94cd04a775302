/*
 * Checks the closing part of a report: a framed listing of base changes, then a "98" count record
 * and a "99" checksum record. The listing adds its own lines to a running total, and the trailer
 * turns such a total into the count. The order matters, because the checksum covers the text
 * written before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ckztv/ckztv_fill.h"
#include "common/text.h"
#include "report/report_checks.h"
#include "report/report_checksum.h"
#include "report/report_file.h"
#include "report/report_writer.h"
#include "report/report_writer_fixture.h"

namespace zentrova {
namespace {

using testing::isCompleteReport;
using testing::readFile;
using testing::reportLines;

using Trailer = testing::ReportWriterTest;

// The prefix takes 16 columns (2 + 9 + 5) and the rule 60, which together make the 76 of a listing
// line.
const std::string kPrefix = "05" + std::string(9, ' ') + "10   ";
const std::string kRule = "+" + std::string(58, '-') + "+";

TEST_F(Trailer, CountRecordHoldsTheTotalPlusOneAndChecksumCoversEveryLineBefore) {
  ReportFile file;
  ASSERT_TRUE(file.create("r.ztv"));
  std::string body;
  for (int i = 0; i < 41; ++i)
    body += "05 line " + std::to_string(i) + "\n";
  file.write(body);
  // The count is 41 + 1 because it includes the count record itself but not the checksum line,
  // hence 43 lines in the file. The text is read back without a close() here, so the trailer must
  // leave it complete on disk.
  writer_.writeTrailer(41, file, context_);
  std::string text = readFile("r.ztv");
  std::vector<std::string> lines = reportLines(text);
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[41], "98   42");
  uint32_t checksum = ckztv::checksumOfBytes(kReportChecksumSeed, body + "98   42\n");
  EXPECT_EQ(lines[42], "99" + rightJustify(std::to_string(checksum), 10));
  EXPECT_EQ(ckztv::lastSeed(), kReportChecksumSeed);
  EXPECT_EQ(ckztv::lastFileName(), "r.ztv");
  EXPECT_TRUE(isCompleteReport(text));
  EXPECT_TRUE(context_.hasBits(kResultReportComplete));
  EXPECT_EQ(log_.errorCount(), 0);
}

TEST_F(Trailer, CountBeyondFiveDigitsKeepsAllItsDigits) {
  ReportFile file;
  ASSERT_TRUE(file.create("c.txt"));
  // Five columns are a minimum: 7 is padded with four blanks, while 123456 widens the record
  // instead of being cut or clamped.
  ReportWriter::writeCountRecord(file, 7);
  ReportWriter::writeCountRecord(file, 99999);
  ReportWriter::writeCountRecord(file, 123456);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFile("c.txt"), "98    7\n9899999\n98123456\n");
}

TEST_F(Trailer, BaseChangeListingIsFramedAndEachLineIs76Characters) {
  order_.baseChangeListing = {std::string(70, 'x'), "short"};
  ReportFile file;
  ASSERT_TRUE(file.create("l.txt"));
  int64_t total = 10;
  writer_.writeBaseChangeListing(order_, file, total, context_);
  ASSERT_TRUE(file.close());
  // Three frame lines and two listing lines: 10 + 5.
  EXPECT_EQ(total, 15);
  EXPECT_EQ(readFile("l.txt"), kPrefix + kRule + "\n" + kPrefix +
                                   "Changes to the installed system\n" + kPrefix + kRule + "\n" +
                                   kPrefix + std::string(60, 'x') + "\n" + kPrefix +
                                   leftJustify("short", 60) + "\n");
}

TEST_F(Trailer, EmptyListingWritesNothing) {
  ReportFile file;
  ASSERT_TRUE(file.create("l.txt"));
  int64_t total = 10;
  writer_.writeBaseChangeListing(order_, file, total, context_);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(total, 10);
  EXPECT_EQ(readFile("l.txt"), "");
}

TEST_F(Trailer, ListingTitleWithoutLanguageLibraryIsThePrefixAlone) {
  GeneratorContext context(&log_);  // no library loaded
  order_.baseChangeListing = {"line"};
  ReportFile file;
  ASSERT_TRUE(file.create("l.txt"));
  int64_t total = 0;
  writer_.writeBaseChangeListing(order_, file, total, context);
  ASSERT_TRUE(file.close());
  // Index 1 is the title between the two rules; without a message text the line is still written,
  // with the prefix's trailing blanks kept.
  EXPECT_EQ(reportLines(readFile("l.txt"))[1], kPrefix);
}

TEST_F(Trailer, InstalledOnlyReportEndsWithTheListingBeforeTheCount) {
  addInstalled(testing::makeProduct("SIU1", "1111", "001"));
  order_.baseChangeListing = {"changed"};
  std::string text = writeReport();
  std::vector<std::string> lines = reportLines(text);
  ASSERT_GE(lines.size(), 6u);
  // Counted from the end: checksum, count, the listing line, lower rule, title, upper rule.
  EXPECT_EQ(lines[lines.size() - 3], kPrefix + leftJustify("changed", 60));
  EXPECT_EQ(lines[lines.size() - 6], kPrefix + kRule);
  EXPECT_TRUE(isCompleteReport(text));
}

}  // namespace
}  // namespace zentrova
