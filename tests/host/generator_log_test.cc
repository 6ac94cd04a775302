/*
 * Checks where entries of a generator log land and what they count, by level and by the LOGGING
 * setting. Levels 0 and 1 reach the .msg file, levels 0 and 2 reach the .log file as errors, and
 * the remaining entries reach the .log file only with logging on. The setting comes from the
 * qtrfuncs fill, whose state outlives a log, so the fixture resets it around the tests.
 */
#include "host/generator_log.h"

#include <gtest/gtest.h>

#include "qtrfuncs/qtrfuncs_fill.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::readFile;

class GeneratorLogTest : public ::testing::Test {
 protected:
  GeneratorLogTest() { qtrfuncs::reset(); }
  ~GeneratorLogTest() override { qtrfuncs::reset(); }

  // Call this before creating the log it is meant for, since a log keeps the first answer it gets.
  void setLogging(const std::string& value) {
    qtrfuncs::setProfileString("ZENTROVA", "LOGGING", value);
  }

  testing::TempDir dir_;
};

// One entry of every kind: the counters and where each text lands.
TEST_F(GeneratorLogTest, LevelsWithLoggingOff) {
  {
    GeneratorLog log;
    log.setBaseName("x");
    log.write(0, "a\n");
    log.write(1, "b\n");
    log.write(2, "c\n");
    log.write(3, "d\n");
    log.write(4, "e\n");
    log.write(200, "f\n");
    // Level 0 counts as message and error at once. Messages are levels 0 and 1, errors 0 and 2,
    // and notes 1, 3, 4 and 200, so six entries add up to eight counts.
    EXPECT_EQ(log.messageCount(), 2);
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_EQ(log.noteCount(), 4);
    // Every entry is flushed at once.
    EXPECT_EQ(readFile("x.msg"), "a\nb\n");
    EXPECT_EQ(readFile("x.log"), "ERROR: a\nERROR: c\n");
  }
  // Read again after the log is destroyed: closing it neither adds nor drops text.
  EXPECT_EQ(readFile("x.log"), "ERROR: a\nERROR: c\n");
}

TEST_F(GeneratorLogTest, LevelsWithLoggingOn) {
  setLogging("ON");
  GeneratorLog log;
  log.setBaseName("x");
  log.write(0, "a\n");
  log.write(1, "b\n");
  log.write(2, "c\n");
  log.write(3, "d\n");
  log.write(4, "e\n");
  log.write(200, "f\n");
  EXPECT_EQ(readFile("x.msg"), "a\nb\n");
  // Level 1 now appears in both files, without a prefix here, while level 0 is still written to
  // the log once, as an error. Level 200 is treated like level 4.
  EXPECT_EQ(readFile("x.log"), "ERROR: a\nb\nERROR: c\nWarning:  d\ne\nf\n");
}

TEST_F(GeneratorLogTest, NotesAndMessagesWithLoggingOffCreateNoLogFile) {
  GeneratorLog log;
  log.setBaseName("x");
  log.write(4, "note\n");
  log.write(3, "warning\n");
  log.write(1, "message\n");
  EXPECT_FALSE(log.hasLogFile());
  EXPECT_FALSE(fileExists("x.log"));
  EXPECT_EQ(readFile("x.msg"), "message\n");
  // A direct write opens the log file whatever the switch says, and counts nothing.
  log.writeDirect("direct\n");
  EXPECT_TRUE(log.hasLogFile());
  EXPECT_EQ(readFile("x.log"), "direct\n");
  // Levels 4, 3 and 1 are counted as notes even though none of them reached the log file.
  EXPECT_EQ(log.noteCount(), 3);
  EXPECT_EQ(log.errorCount(), 0);
  EXPECT_EQ(log.messageCount(), 1);
}

// A note made on demand is counted either way, and its text is made only
// when it reaches the file.
TEST_F(GeneratorLogTest, NoteTextIsMadeOnlyWithLoggingOn) {
  for (bool on : {false, true}) {
    setLogging(on ? "ON" : "");
    GeneratorLog log;
    log.setBaseName(on ? "on" : "off");
    // Counts the calls of the lambda below, which shows whether the text was built at all.
    int made = 0;
    log.note([&] {
      ++made;
      return std::string("made\n");
    });
    EXPECT_EQ(made, on ? 1 : 0);
    EXPECT_EQ(log.noteCount(), 1);
    EXPECT_EQ(log.hasLogFile(), on);
    if (on) {
      EXPECT_EQ(readFile("on.log"), "made\n");
    }
  }
}

// The comparison respects case and does not trim blanks, so "On" and "ON " both leave logging off.
TEST_F(GeneratorLogTest, OnlyTheExactAnswerOnSwitchesLoggingOn) {
  for (const char* answer : {"on", "On", " ON", "ON ", "", "OFF"}) {
    qtrfuncs::reset();
    setLogging(answer);
    GeneratorLog log;
    EXPECT_FALSE(log.isLoggingOn()) << '"' << answer << '"';
  }
  qtrfuncs::reset();
  setLogging("ON");
  GeneratorLog log;
  EXPECT_TRUE(log.isLoggingOn());
}

TEST_F(GeneratorLogTest, SwitchIsReadOncePerLog) {
  setLogging("ON");
  GeneratorLog log;
  EXPECT_TRUE(log.isLoggingOn());
  // Taken after the first question, so an unchanged count later proves that the second answer came
  // from the log itself and not from a new lookup.
  int32_t lookups = qtrfuncs::lookupCount();
  setLogging("");
  EXPECT_TRUE(log.isLoggingOn());
  EXPECT_EQ(qtrfuncs::lookupCount(), lookups);
  GeneratorLog fresh;
  EXPECT_FALSE(fresh.isLoggingOn());
}

// The two files take their names separately, at their own first use. The .log file opens under "a"
// and stays there after the rename, while the .msg file is first needed by the level 0 entry and
// so becomes "b.msg".
TEST_F(GeneratorLogTest, FilesAreReplacedAtFirstUseAndKeepTheirFirstName) {
  testing::writeFile("a.log", "junk\n");
  GeneratorLog log;
  log.setBaseName("a");
  log.write(2, "first\n");
  log.setBaseName("b");
  log.write(0, "second\n");
  EXPECT_EQ(readFile("a.log"), "ERROR: first\nERROR: second\n");
  EXPECT_FALSE(fileExists("b.log"));
  EXPECT_EQ(readFile("b.msg"), "second\n");
  EXPECT_FALSE(fileExists("a.msg"));
}

TEST_F(GeneratorLogTest, TextIsWrittenUnchanged) {
  GeneratorLog log;
  log.setBaseName("x");
  log.write(2, "100% %s %d");
  log.write(2, "\n");
  // Percent signs are not taken as format directives. The prefix belongs to the write, not to the
  // line, so a second write puts "ERROR: " in the middle of an unfinished line.
  EXPECT_EQ(readFile("x.log"), "ERROR: 100% %s %dERROR: \n");
}

TEST_F(GeneratorLogTest, FileThatCannotBeCreatedStillCountsAsOpen) {
  GeneratorLog log;
  log.setBaseName("no-such-folder/x");
  log.write(2, "lost\n");
  // True here means that opening was tried, not that a file exists. The text is lost, the error
  // still counts, and the folder is not created.
  EXPECT_TRUE(log.hasLogFile());
  EXPECT_EQ(log.errorCount(), 1);
  EXPECT_FALSE(fileExists("no-such-folder"));
}

}  // namespace
}  // namespace zentrova
