/*
 * Runs the same kinds of file operation against the disk, a file system in memory, and a wrapper
 * that makes a chosen operation fail. The shared helpers take a zfile::FileSystem, so one set of
 * expectations runs on the disk and then in memory, and a difference between the two shows up as a
 * failed check. The wrapper tests set a plan with reset, run a few operations and then look at the
 * layer below for what was left behind. Operations return errno values directly, with 0 for
 * success.
 */
#include "zfile/zfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "ckztv/ckztv.h"
#include "ckztv/ckztv_fill.h"
#include "support/temp_dir.h"
#include "zfile/faulty_file_system.h"
#include "zfile/memory_file_system.h"

namespace {

using zentrova::testing::readFile;
using zentrova::testing::TempDir;

// Writes the text as one file; the first error of the steps.
int writeWhole(zfile::FileSystem& files, const std::string& name, std::string_view text,
               zfile::OpenMode mode = zfile::OpenMode::kReplace) {
  std::unique_ptr<zfile::WritableFile> file;
  // After a failed create there is nothing to write to or close, so the error goes straight back.
  if (int error = files.create(name, mode, file); error != 0)
    return error;
  const int written = file->write(text);
  // Closing happens even after a failed write; the fault tests count on this when they expect no
  // open files. If both steps fail, the write's error is the one returned.
  const int closed = file->close();
  return written != 0 ? written : closed;
}

// The same steps on the disk and in memory give the same files and answers.
void exerciseFileSystem(zfile::FileSystem& files, const std::string& folder) {
  // The folder has to exist and be empty at the start, since the first checks expect a.txt to be
  // missing and the later listing expects b.txt alone. It is empty again at the end.
  const std::string a = folder + "/a.txt";
  const std::string b = folder + "/b.txt";
  std::string bytes;
  zfile::FileInfo info;
  EXPECT_EQ(files.read(a, bytes), ENOENT);
  EXPECT_EQ(files.status(a, info), ENOENT);

  EXPECT_EQ(writeWhole(files, a, "one\n"), 0);
  EXPECT_EQ(writeWhole(files, a, "two\n", zfile::OpenMode::kAppend), 0);
  ASSERT_EQ(files.read(a, bytes), 0);
  EXPECT_EQ(bytes, "one\ntwo\n");
  EXPECT_EQ(files.appendLine(a, "three\n"), 0);
  ASSERT_EQ(files.status(a, info), 0);
  EXPECT_FALSE(info.isDirectory);
  // The sizes add up as 4 + 4 + 6 = 14, so appendLine adds no line end beyond the one in its text.
  EXPECT_EQ(info.size, 14u);
  EXPECT_EQ(writeWhole(files, a, "new\n"), 0);  // replaced
  ASSERT_EQ(files.read(a, bytes), 0);
  EXPECT_EQ(bytes, "new\n");

  ASSERT_EQ(files.status(folder, info), 0);
  EXPECT_TRUE(info.isDirectory);
  EXPECT_EQ(files.read(folder, bytes), EISDIR);

  // Read in pieces, a file larger than one piece comes whole and in order.
  std::string large;
  // Counting upwards makes each line different, so a piece that is lost, repeated or out of order
  // changes the result. The text ends up at 204800 bytes or slightly more.
  for (int i = 0; large.size() < 200 * 1024; ++i)
    large += std::to_string(i) + "\n";
  EXPECT_EQ(writeWhole(files, a, large), 0);
  std::string pieces;
  const auto take = [&pieces](std::string_view piece) { pieces.append(piece); };
  ASSERT_EQ(files.readPieces(a, take), 0);
  EXPECT_EQ(pieces, large);
  EXPECT_EQ(files.readPieces(folder + "/none.txt", take), ENOENT);
  EXPECT_EQ(files.readPieces(folder, take), EISDIR);
  // Neither failed read may have called take, or pieces would have grown.
  EXPECT_EQ(pieces, large);
  EXPECT_EQ(writeWhole(files, a, "new\n"), 0);

  EXPECT_EQ(files.rename(a, b), 0);
  EXPECT_EQ(files.read(a, bytes), ENOENT);
  zfile::FileInfo again;
  ASSERT_EQ(files.status(b, info), 0);
  // The same file reached through another spelling of its path must report the same identity and
  // device.
  ASSERT_EQ(files.status(folder + "/./b.txt", again), 0);
  EXPECT_EQ(info.identity, again.identity);
  EXPECT_EQ(info.device, again.device);
  std::vector<std::string> names;
  ASSERT_EQ(files.list(folder, names), 0);
  // Listing gives bare names without the folder, and no "." or ".." entries.
  EXPECT_EQ(names, std::vector<std::string>{"b.txt"});
  EXPECT_EQ(files.remove(b), 0);
  EXPECT_EQ(files.remove(b), ENOENT);
}

TEST(FileSystem, PlainAndMemoryAgree) {
  TempDir folder;
  exerciseFileSystem(zfile::plain(), folder.path().string());
  zfile::MemoryFileSystem memory;
  memory.addFolder("out");
  exerciseFileSystem(memory, "out");
  EXPECT_EQ(memory.openFiles(), 0);
}

// With folders required, memory answers a missing or wrong folder as the disk
// does.
void createInMissingFolders(zfile::FileSystem& files, const std::string& folder) {
  EXPECT_EQ(writeWhole(files, folder + "/missing/a.txt", "x"), ENOENT);
  EXPECT_EQ(writeWhole(files, folder + "/a.txt", "x"), 0);
  EXPECT_EQ(writeWhole(files, folder + "/a.txt/b.txt", "x"), ENOTDIR);
  // A rename that fails must leave the source in place, which the read after it confirms.
  EXPECT_EQ(files.rename(folder + "/a.txt", folder + "/missing/a.txt"), ENOENT);
  std::string bytes;
  EXPECT_EQ(files.read(folder + "/a.txt", bytes), 0);
  EXPECT_EQ(files.remove(folder + "/a.txt"), 0);
}

TEST(FileSystem, MemoryCanRequireFoldersAsTheDiskDoes) {
  TempDir folder;
  createInMissingFolders(zfile::plain(), folder.path().string());
  zfile::MemoryFileSystem memory;
  // The stricter mode has to be switched on; once it is off again below, a create under the
  // unknown /work/missing succeeds.
  memory.requireFolders(true);
  memory.addFolder("/work/out");
  createInMissingFolders(memory, "/work/out");
  // The current folder and the ones above it always exist.
  EXPECT_EQ(writeWhole(memory, "r.ztv", "x"), 0);
  EXPECT_EQ(writeWhole(memory, "../../r.ztv", "x"), 0);
  // Only the current folder and its parents exist unasked; a sibling such as ../x is missing until
  // it is added.
  EXPECT_EQ(writeWhole(memory, "../x/r.ztv", "x"), ENOENT);
  EXPECT_EQ(writeWhole(memory, "/r.ztv", "x"), 0);
  memory.requireFolders(false);
  EXPECT_EQ(writeWhole(memory, "/work/missing/a.txt", "x"), 0);
}

TEST(FileSystem, InstalledOneServesTheStandIns) {
  // Declared outside the inner block so that it outlives its installation; leaving the block puts
  // the plain file system back.
  zfile::MemoryFileSystem memory;
  {
    zfile::ScopedFileSystem installed(memory);
    EXPECT_EQ(&zfile::current(), &memory);
    memory.put("report.ztv", "6789");
    ckztv::reset();
    // The checksum library reads the report where the library wrote it.
    EXPECT_EQ(ckztvChecksum("report.ztv", "12345"), 0xCBF43926u);
  }
  EXPECT_EQ(&zfile::current(), &zfile::plain());
  EXPECT_EQ(zfile::install(nullptr), &zfile::plain());
}

TEST(FaultyFileSystem, FailsTheChosenOperationOnly) {
  zfile::MemoryFileSystem memory;
  zfile::FaultyFileSystem faulty(memory);
  for (int error : {ENOSPC, EACCES, EIO}) {
    // Operations: create 1, write 2, close 3.
    for (int64_t k = 1; k <= 3; ++k) {
      // Without this, the file left by an earlier round would still be there when k is 1 and a
      // failed create must leave none.
      memory.clear();
      // The plan names the operation to fail, counted from 1, then the error to return and whether
      // a failing write keeps part of its bytes.
      faulty.reset({k, error, false});
      const int result = writeWhole(faulty, "f.txt", "abcd");
      EXPECT_EQ(result, error) << k;
      EXPECT_TRUE(faulty.faulted());
      EXPECT_EQ(faulty.openFiles(), 0);
      EXPECT_EQ(memory.openFiles(), 0);
      EXPECT_EQ(memory.contents("f.txt").has_value(), k != 1) << k;
    }
  }
  // A reset without a plan lets everything through and also forgets the earlier fault and records,
  // so just three operations are listed below.
  faulty.reset();
  EXPECT_EQ(writeWhole(faulty, "f.txt", "abcd"), 0);
  EXPECT_FALSE(faulty.faulted());
  std::vector<std::string> kinds;
  for (const zfile::OperationRecord& record : faulty.operations())
    kinds.push_back(zfile::operationName(record.operation));
  EXPECT_EQ(kinds, (std::vector<std::string>{"create", "write", "close"}));
}

TEST(FaultyFileSystem, ShortWriteKeepsHalfTheBytes) {
  zfile::MemoryFileSystem memory;
  zfile::FaultyFileSystem faulty(memory);
  faulty.reset({2, ENOSPC, true});
  EXPECT_EQ(writeWhole(faulty, "f.txt", "abcdef"), ENOSPC);
  EXPECT_EQ(memory.contents("f.txt"), "abc");
  faulty.reset({1, ENOSPC, true});
  EXPECT_EQ(faulty.appendLine("t.log", "line\n"), ENOSPC);
  // An append counts as a single operation, and an odd length is halved downwards: 2 of the 5
  // bytes stay.
  EXPECT_EQ(memory.contents("t.log"), "li");
}

TEST(FaultyFileSystem, LastingFaultFailsEveryLaterOperation) {
  zfile::MemoryFileSystem memory;
  zfile::FaultyFileSystem faulty(memory);
  // The fourth value makes the fault last. Create passes, the write fails after 3 of 6 bytes, and
  // the close fails too but still releases the file.
  faulty.reset({2, ENOSPC, true, true});
  EXPECT_EQ(writeWhole(faulty, "f.txt", "abcdef"), ENOSPC);
  EXPECT_EQ(memory.contents("f.txt"), "abc");  // only the first failure is cut short
  EXPECT_EQ(faulty.appendLine("t.log", "line\n"), ENOSPC);
  // Later failures store nothing at all, so the log is not even created.
  EXPECT_FALSE(memory.contents("t.log").has_value());
  EXPECT_EQ(faulty.openFiles(), 0);
}

TEST(FaultyFileSystem, FailsReadsAndFolderOperations) {
  TempDir folder;
  zfile::FaultyFileSystem faulty(zfile::plain());
  ASSERT_EQ(writeWhole(zfile::plain(), "x.txt", "x"), 0);
  std::string bytes;
  zfile::FileInfo info;
  std::vector<std::string> names;
  faulty.reset({1, EIO, false});
  EXPECT_EQ(faulty.read("x.txt", bytes), EIO);
  faulty.reset({1, EIO, false});
  EXPECT_EQ(faulty.readPieces("x.txt", [](std::string_view) { ADD_FAILURE() << "a piece"; }), EIO);
  // The fault hit operation 1 and is spent, so this second operation reaches the disk.
  EXPECT_EQ(faulty.status("x.txt", info), 0);
  // The listing is operation 1 and passes; the rename is operation 2 and fails, leaving the file
  // under its old name.
  faulty.reset({2, EACCES, false});
  EXPECT_EQ(faulty.list(".", names), 0);
  EXPECT_EQ(faulty.rename("x.txt", "y.txt"), EACCES);
  EXPECT_EQ(readFile("x.txt"), "x");
  faulty.reset({1, EACCES, false});
  EXPECT_EQ(faulty.remove("x.txt"), EACCES);
  // A failed operation is counted as well, and the count starts again at each reset.
  EXPECT_EQ(faulty.operationCount(), 1);
}

}  // namespace
