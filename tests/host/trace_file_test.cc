/*
 * Drives the trace functions against real files and checks what lands on disk. The chosen path and
 * the disabled switch outlive a single call, so the fixture resets them around each of its tests.
 * Files are named both relatively and through the temporary folder, which works because that
 * folder is the current one while a test runs. The plain tests at the end of the fixture's group
 * cover the two string helpers, which touch no file.
 */
#include "host/trace_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::readFile;

class TraceFileTest : public ::testing::Test {
 protected:
  // The member dir_ exists before this body runs and is destroyed after the destructor's body, so
  // both resets happen while the temporary folder is still there.
  TraceFileTest() { traceResetForTesting(); }
  ~TraceFileTest() override { traceResetForTesting(); }

  testing::TempDir dir_;
};

TEST_F(TraceFileTest, AppendsTextUnchangedToAllogInTheCurrentFolder) {
  testing::writeFile("allog.log", "earlier\n");
  // The text is data and not a format: "%d" and "%s" have no arguments here, so formatting them
  // would be undefined.
  EXPECT_EQ(traceWrite("a %d %s 100%\n"), 1);
  EXPECT_EQ(readFile("allog.log"), "earlier\na %d %s 100%\n");
}

TEST_F(TraceFileTest, DisabledWritesNothingAndCreatesNoFile) {
  traceSetDisabled(1);
  EXPECT_EQ(traceWrite("x\n"), 0);
  EXPECT_FALSE(fileExists("allog.log"));
  traceSetDisabled(0);
  EXPECT_EQ(traceWrite("y\n"), 1);
  EXPECT_EQ(readFile("allog.log"), "y\n");
}

TEST_F(TraceFileTest, EachLineReopensTheFile) {
  traceWrite("one\n");
  // With a handle kept open between calls, "two" could go to the deleted file and no new allog.log
  // would appear.
  std::filesystem::remove("allog.log");
  traceWrite("two\n");
  EXPECT_EQ(readFile("allog.log"), "two\n");
}

TEST_F(TraceFileTest, OpenDeletesTheChosenFileAndMovesTheTrace) {
  testing::writeFile("ztvval.log", "old\n");
  traceOpen(dir_.file("ztvval.log").c_str());
  // The old file goes when the trace is opened, before the first line is written.
  EXPECT_FALSE(fileExists("ztvval.log"));
  traceWrite("new\n");
  EXPECT_EQ(readFile("ztvval.log"), "new\n");
  EXPECT_FALSE(fileExists("allog.log"));
}

TEST_F(TraceFileTest, OpenWithEmptyNameChoosesAllog) {
  testing::writeFile("allog.log", "old\n");
  traceOpen("");
  EXPECT_FALSE(fileExists("allog.log"));
  EXPECT_STREQ(tracePath(), "allog.log");
  traceOpen(nullptr);
  EXPECT_STREQ(tracePath(), "allog.log");
}

// A long path is kept whole: cutting it would delete and write another file.
TEST_F(TraceFileTest, LongPathIsNeverCut) {
  std::filesystem::path folder = dir_.path() / std::string(150, 'd');
  std::filesystem::create_directory(folder);
  std::string name = (folder / "ztvval.log").string();
  ASSERT_GT(name.size(), 126u);
  // The folder name alone has 150 characters, so with a short temporary path the cut name ends
  // inside the run of d's and names a sibling of the folder.
  std::string cut = name.substr(0, 126);
  testing::writeFile(cut, "unrelated\n");
  EXPECT_EQ(traceOpen(name.c_str()), 1);
  traceWrite("line\n");
  EXPECT_EQ(readFile(name), "line\n");
  EXPECT_EQ(readFile(cut), "unrelated\n");
}

TEST_F(TraceFileTest, NameLongerThanAnyPathIsRefused) {
  std::string name(5000, 'n');
  EXPECT_EQ(traceOpen(name.c_str()), 0);
  EXPECT_STREQ(tracePath(), "allog.log");
}

// A backslash, a slash and a drive colon all count as separators, and the last one of either kind
// wins: "dir\sub/file.cc" gives "file.cc". A null path comes back as null.
TEST(TraceSourceName, CutsAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\src\\geoval2.cpp", "geoval2.cpp"}, {"C:geoval2.cpp", "geoval2.cpp"},
      {"geoval2.cpp", "geoval2.cpp"},          {"/home/user/src/npt/np_table.cc", "np_table.cc"},
      {"dir\\sub/file.cc", "file.cc"},         {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(traceSourceName(c.path), c.name) << c.path;
  EXPECT_EQ(traceSourceName(nullptr), nullptr);
}

// The count excludes the terminator, so the buffer needs n + 1 bytes. With n = 5, "abc" is
// followed by zeros up to index 5 and index 6 keeps its X.
TEST(TraceCopy, CopiesAtMostNAndTerminates) {
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'X');
  traceCopy(buffer, "abc", 5);
  EXPECT_EQ(std::string(buffer, 6), std::string("abc\0\0\0", 6));
  EXPECT_EQ(buffer[6], 'X');
  traceCopy(buffer, "abcdef", 3);
  EXPECT_STREQ(buffer, "abc");
  traceCopy(buffer, nullptr, 5);
  EXPECT_STREQ(buffer, "");
  buffer[0] = 'X';
  traceCopy(buffer, "abc", 0);
  EXPECT_STREQ(buffer, "");
  traceCopy(nullptr, "abc", 3);
}

TEST_F(TraceFileTest, LineHasSourcePrefixAndKeepsPercentSignsOfArguments) {
  traceLine("/src/geoval/geo_validator.cc", 42, "%s", "product 100%d\n");
  EXPECT_EQ(readFile("allog.log"), "[geo_validator.cc(42)]: product 100%d\n");
}

TEST_F(TraceFileTest, LongLineIsCutToTheBufferAndKeepsItsLineEnd) {
  std::string text(3000, 'x');
  traceLine("a.cc", 1, "%s\n", text.c_str());
  std::string line = readFile("allog.log");
  // The size includes the terminator, so the file gets one character less. The line end takes the
  // last of these places, at the cost of one more x.
  ASSERT_EQ(line.size(), kTraceLineSize - 1);
  EXPECT_EQ(line.substr(0, 11), "[a.cc(1)]: ");
  EXPECT_EQ(line.back(), '\n');
  EXPECT_EQ(line[line.size() - 2], 'x');
}

}  // namespace
}  // namespace zentrova
