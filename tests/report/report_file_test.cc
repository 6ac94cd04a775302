/*
 * Checks what is left behind when the report file cannot be made or filled: the error in the log,
 * the kResultReportComplete bit and the text on disk. ReportFile is tested alone first, then
 * through ReportWriter, with failures played by missing folders, a refused create and a file-size
 * limit in a child process. The last test writes the long report without a limit, to show that the
 * limit alone makes it fail.
 */
#include "report/report_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "report/replication_table.h"
#include "report/report_checks.h"
#include "report/report_writer.h"
#include "report/report_writer_fixture.h"
#include "support/limited_child.h"
#include "zfile/faulty_file_system.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::makeProduct;
using testing::readFile;

TEST(ReportFile, WritesAppendsAndCountsBytes) {
  testing::TempDir dir;
  ReportFile file;
  ASSERT_TRUE(file.create("f.txt"));
  EXPECT_TRUE(file.write("ab\n"));
  ASSERT_TRUE(file.close());
  ASSERT_TRUE(file.openForAppend("f.txt"));
  EXPECT_TRUE(file.write("cd\n"));
  EXPECT_TRUE(file.close());
  // The byte count runs on across close and reopen: 3 for "ab\n" and 3 for "cd\n".
  EXPECT_EQ(file.bytesWritten(), 6u);
  EXPECT_EQ(readFile("f.txt"), "ab\ncd\n");
  EXPECT_FALSE(file.failed());
}

// After a failed create, write() and close() fail as well, and failure() still gives the first
// cause with the file name and the system's text.
TEST(ReportFile, AFileThatCannotBeCreatedFailsEveryStepAndSaysWhy) {
  testing::TempDir dir;
  ReportFile file;
  EXPECT_FALSE(file.create("no/such/folder/f.txt"));
  EXPECT_FALSE(file.write("x"));
  EXPECT_FALSE(file.close());
  EXPECT_TRUE(file.failed());
  EXPECT_EQ(file.failure(),
            "cannot create report file no/such/folder/f.txt: No such file or directory");
}

class ReportFailure : public testing::ReportWriterTest {
 protected:
  void addProducts() {
    addProposed(makeProduct("SIU1", "1111", "001"));
    addProposed(makeProduct("SIU2", "2222", "002"));
  }
};

TEST_F(ReportFailure, MissingFolderLeavesTheReportIncompleteAndLogsAnError) {
  addProducts();
  context_.setReportFileName("missing/r.ztv");
  // The return value does not tell whether the file was completed: it is 1 here and 0 for the
  // empty lists of the next test, and the file fails in both. The result bit and the log give the
  // outcome.
  EXPECT_EQ(writer_.writeReport(order_, context_), 1);
  EXPECT_FALSE(context_.hasBits(kResultReportComplete));
  EXPECT_EQ(log_.errorCount(), 1);
  EXPECT_NE(readFile("r.log").find("ERROR: The report file could not be completed: cannot create "
                                   "report file missing/r.ztv: No such file or directory\n"),
            std::string::npos);
}

TEST_F(ReportFailure, EmptyListsWithAFileThatCannotBeCreatedLogAnError) {
  context_.setReportFileName("missing/r.ztv");
  EXPECT_EQ(writer_.writeReport(order_, context_), 0);
  EXPECT_FALSE(context_.hasBits(kResultReportComplete));
  EXPECT_EQ(log_.errorCount(), 1);
}

TEST_F(ReportFailure, FolderThatVanishesBeforeTheChecksumLeavesTheReportIncomplete) {
  std::filesystem::create_directory("d");
  context_.setReportFileName("d/r.ztv");
  ReportFile file;
  ASSERT_TRUE(file.create("d/r.ztv"));
  file.write("00\n");
  // The file is still open when its folder goes. On POSIX systems this takes away the name but not
  // the open file, so a further write could still succeed; the trailer step has to notice the
  // loss.
  std::filesystem::remove_all("d");
  writer_.writeTrailer(1, file, context_);
  EXPECT_FALSE(context_.hasBits(kResultReportComplete));
  EXPECT_EQ(log_.errorCount(), 1);
}

// A folder that refuses the file (played by a refused create, since file
// permissions do not bind the super-user the suite may run as).
TEST_F(ReportFailure, UnwritableFolderLeavesTheReportIncomplete) {
  std::filesystem::create_directory("ro");
  addProducts();
  context_.setReportFileName("ro/r.ztv");
  log_.openLogFile();  // on the disk, outliving the refusing file system
  zfile::FaultyFileSystem denied(zfile::plain());
  // EACCES is the source of the "Permission denied" that ends the log line checked below.
  denied.reset({1, EACCES, false});
  {
    // Installed for this block only, so the checks after it work on the real disk.
    zfile::ScopedFileSystem installed(denied);
    writer_.writeReport(order_, context_);
  }
  // Shows that the refusal did happen and that the report file was the first one asked for;
  // otherwise an incomplete report would prove nothing about the folder.
  ASSERT_TRUE(denied.faulted());
  EXPECT_EQ(denied.operations().front().name, "ro/r.ztv");
  EXPECT_FALSE(context_.hasBits(kResultReportComplete));
  EXPECT_FALSE(fileExists("ro/r.ztv"));
  EXPECT_EQ(log_.errorCount(), 1);
  EXPECT_NE(readFile("r.log").find("ERROR: The report file could not be completed: cannot create "
                                   "report file ro/r.ztv: Permission denied\n"),
            std::string::npos);
}

TEST_F(ReportFailure, FolderThatIsAFileLeavesTheReportIncomplete) {
  testing::writeFile("plain", "x");
  addProducts();
  // "plain" exists but is a file, so no path below it can be opened.
  context_.setReportFileName("plain/r.ztv");
  writer_.writeReport(order_, context_);
  EXPECT_FALSE(context_.hasBits(kResultReportComplete));
  EXPECT_EQ(log_.errorCount(), 1);
}

// A full disk, played by a file-size limit in a child process (SIGXFSZ
// ignored, so a write beyond the limit fails with EFBIG).
TEST_F(ReportFailure, FullDiskLeavesTheReportIncompleteWithoutChecksum) {
  constexpr rlim_t kLimit = 8192;
  addProducts();
  // Each of these lines becomes a record of 77 bytes, so 400 of them take 30,800 bytes, well past
  // the limit of 8192.
  for (int i = 0; i < 400; ++i)
    order_.comments += "comment line number " + std::to_string(i) + "\n";
  // What the child changes in context_ and log_ stays in the child, so its findings come back as
  // bits of the exit code. The expected 2 means one logged error and no complete report.
  const testing::ChildExit child = testing::runWithFileSizeLimit(kLimit, 0, [&] {
    writer_.writeReport(order_, context_);
    return (context_.hasBits(kResultReportComplete) ? 1 : 0) | (log_.errorCount() == 1 ? 2 : 0);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.code, 2) << "1: 0x200 set, 2: one error logged";
  std::string text = readFile("r.ztv");
  EXPECT_LE(text.size(), kLimit);
  // A record starts its line with its two-digit number, so this looks for a record 99 behind the
  // first line.
  EXPECT_EQ(text.find("\n99"), std::string::npos);
  EXPECT_FALSE(testing::isCompleteReport(text));
}

// A model that asks for a group to be written fifty thousand times (within
// the bound of repeated lines) fills the disk; the writer must then stop
// instead of repeating into a failed file.
TEST_F(ReportFailure, HugeReplicationOnAFullDiskEndsPromptly) {
  constexpr rlim_t kLimit = 65536;
  addProducts();
  // The table compares keys as stored, so the entry is set under the normalized id and not under
  // "SIU1" as typed.
  order_.replicationTable().setQuantity(normalizeSiuId("SIU1"), "50000");
  // A hang ends the child with SIGALRM after 30 seconds.
  const testing::ChildExit child = testing::runWithFileSizeLimit(kLimit, 30, [&] {
    writer_.writeReport(order_, context_);
    return context_.hasBits(kResultReportComplete) ? 1 : 0;
  });
  // A child ended by the alarm has not exited by itself, so this is checked before its exit code
  // is used.
  ASSERT_TRUE(child.exited) << "the writer did not end";
  EXPECT_EQ(child.code, 0);
}

TEST_F(ReportFailure, SameReportWithoutTheLimitIsComplete) {
  addProducts();
  for (int i = 0; i < 400; ++i)
    order_.comments += "comment line number " + std::to_string(i) + "\n";
  std::string text = writeReport();
  // Above the 8192 bytes of the full-disk test, so that test does reach its limit with the same
  // comments.
  EXPECT_GT(text.size(), 8192u);
  EXPECT_TRUE(testing::isCompleteReport(text));
  EXPECT_TRUE(context_.hasBits(kResultReportComplete));
}

}  // namespace
}  // namespace zentrova
