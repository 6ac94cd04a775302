/*
 * Checks how a file name loses its extension, how a language library is chosen and loaded, how its
 * numbered texts are read back, and how a log's counters become result bits. Libraries come from
 * the kd7 fill, either defined in memory or read from a text file, and its counters show how many
 * loads a call tried. That state outlives a single context, so tests that use libraries reset the
 * fill before defining any.
 */
#include "host/generator_context.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "host/generator_log.h"
#include "kd7/kd7_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::readFile;

// A dot counts only after the last slash or backslash: "/tmp/tmp.x1Y/report" stays whole because
// its last dot belongs to a folder. A name that starts with its only dot becomes empty, so ".ztv"
// gives "".
TEST(StripExtension, CutsAtTheLastDotOfTheFileNameOnly) {
  struct Case {
    const char* name;
    const char* stripped;
  } cases[] = {
      {"a.ztv", "a"},
      {"a.b.ztv", "a.b"},
      {"a", "a"},
      {".ztv", ""},
      {"a.", "a"},
      {"", ""},
      {"dir.v1/report", "dir.v1/report"},
      {"C:\\dir.v1\\report", "C:\\dir.v1\\report"},
      {"/tmp/tmp.x1Y/report", "/tmp/tmp.x1Y/report"},
      {"/tmp/x.y/r.ztv", "/tmp/x.y/r"},
      {"dir/.ztv", "dir/"},
      {"C:\\orders\\r.ztv", "C:\\orders\\r"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stripExtension(c.name), c.stripped) << c.name;
}

class GeneratorContextTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the context already exists when the fills are
  // cleared.
  GeneratorContextTest() {
    kd7::reset();
    qtrfuncs::reset();
    log_.setBaseName("x");
  }
  ~GeneratorContextTest() override { kd7::reset(); }

  testing::TempDir dir_;
  GeneratorLog log_;
  // Takes the address of log_, so it must stay declared after it: members are built in order and
  // destroyed in reverse.
  GeneratorContext context_{&log_};
};

TEST_F(GeneratorContextTest, LoadsTheLibraryOfTheUpperCasedLanguage) {
  kd7::defineLibrary("KD7DE_DE", {{104, "Keine Beschreibung"}});
  EXPECT_EQ(context_.messageText(104), "");
  EXPECT_EQ(context_.loadLanguageLibrary("de_de"), 1);
  EXPECT_EQ(context_.languageLibraryName(), "KD7DE_DE");
  EXPECT_EQ(context_.messageText(104), "Keine Beschreibung");
  // An unknown number gives an empty text, just as asking before any load does, and neither adds a
  // message to the log.
  EXPECT_EQ(context_.messageText(9999), "");
  EXPECT_EQ(log_.messageCount(), 0);
}

// Texts of every length around the first buffer's and far beyond come back
// whole.
TEST_F(GeneratorContextTest, MessageTextsOfAnyLengthComeBackWhole) {
  // The length doubles as the message number, and the closing "!" shows whether the last character
  // survived. Length 1 is the "!" alone.
  std::map<uint32_t, std::string> texts;
  const std::size_t lengths[] = {1, 1021, 1022, 1023, 1024, 1025, 4094, 4095, 4096, 100000};
  for (std::size_t length : lengths)
    texts[static_cast<uint32_t>(length)] = std::string(length - 1, 'x') + "!";
  kd7::defineLibrary("KD7EN_US", texts);
  ASSERT_EQ(context_.loadLanguageLibrary("EN_US"), 1);
  for (std::size_t length : lengths)
    EXPECT_EQ(context_.messageText(static_cast<uint32_t>(length)),
              texts[static_cast<uint32_t>(length)])
        << length;
}

TEST_F(GeneratorContextTest, FallsBackToEnglish) {
  kd7::setLibraryMissing("KD7DE_DE", true);
  kd7::defineLibrary("KD7EN_US", {{104, "No description"}});
  EXPECT_EQ(context_.loadLanguageLibrary("de_de"), 1);
  EXPECT_EQ(context_.languageLibraryName(), "KD7EN_US");
  EXPECT_EQ(context_.messageText(104), "No description");
  // The failed try for KD7DE_DE counts as a load too, so the fallback makes two. A fallback that
  // succeeds leaves no message file.
  EXPECT_EQ(kd7::loadCount(), 2);
  EXPECT_FALSE(fileExists("x.msg"));
}

TEST_F(GeneratorContextTest, MissingLibraryLogsTheLastNameTried) {
  struct Case {
    const char* language;
    // English is not tried a second time when it was the language asked for, hence 1 instead of 2.
    int32_t loads;
  } cases[] = {{"de_de", 2}, {"EN_US", 1}};
  for (const Case& c : cases) {
    kd7::reset();
    kd7::setLibraryMissing("KD7DE_DE", true);
    kd7::setLibraryMissing("KD7EN_US", true);
    GeneratorLog log;
    log.setBaseName(c.language);
    GeneratorContext context(&log);
    EXPECT_EQ(context.loadLanguageLibrary(c.language), 0);
    EXPECT_EQ(kd7::loadCount(), c.loads) << c.language;
    EXPECT_EQ(context.languageLibraryName(), "KD7EN_US");
    // One entry raises both counters: it is a level 0 entry's pattern, plain in the .msg file and
    // prefixed with "ERROR: " in the .log file.
    EXPECT_EQ(log.messageCount(), 1);
    EXPECT_EQ(log.errorCount(), 1);
    const std::string base = c.language;
    EXPECT_EQ(readFile(base + ".msg"), "Dynamic link library KD7EN_US.DLL is missing.\n");
    EXPECT_EQ(readFile(base + ".log"), "ERROR: Dynamic link library KD7EN_US.DLL is missing.\n");
  }
}

TEST_F(GeneratorContextTest, FailedLoadKeepsTheEarlierLibrary) {
  // The library file is written below by a relative name but looked up in dir_, so the test
  // depends on the temp dir being the working directory.
  kd7::setLanguageDir(dir_.path().string());
  testing::writeFile("KD7EN_US.txt", "104\tfirst\n");
  ASSERT_EQ(context_.loadLanguageLibrary("EN_US"), 1);
  std::filesystem::remove("KD7EN_US.txt");
  EXPECT_EQ(context_.loadLanguageLibrary("EN_US"), 0);
  EXPECT_EQ(context_.messageText(104), "first");
  // A successful load replaces and releases the earlier library.
  testing::writeFile("KD7EN_US.txt", "104\tsecond\n");
  ASSERT_EQ(context_.loadLanguageLibrary("EN_US"), 1);
  EXPECT_EQ(context_.messageText(104), "second");
  EXPECT_EQ(kd7::loadedCount(), 1);
}

// In these rows 0x2 goes with an opened log file, 0x10 with messages but no error, and 0x20
// replaces 0x10 once there is an error as well. Level 0 counts as message and error and opens the
// log file, so a starting value of 0x10 ends as 0x22, not 0x32.
TEST(GeneratorContextLogBits, FollowTheCountersAndTheLogFile) {
  struct Case {
    std::vector<uint8_t> levels;  // entries logged, with logging off
    bool openLogStream;
    int32_t before, after;
  } cases[] = {
      {{1}, false, 0, 0x10},           // message and note
      {{1, 2}, false, 0, 0x22},        // message, note and error
      {{2}, false, 0, 0x2},            // an error alone: only the log file
      {{0}, false, 0x10, 0x22},        // an earlier 0x10 is cleared
      {{4}, false, 0x200, 0x200},      // other bits stay
      {{}, false, 0, 0},               //
      {{4, 3}, true, 0, 0x2},          // a direct writer opened the log file
      {{0, 0, 1}, false, 0x20, 0x22},  //
  };
  testing::TempDir dir;
  // This test has no fixture, so it clears the logging switch itself; the table assumes logging is
  // off.
  qtrfuncs::reset();
  for (const Case& c : cases) {
    GeneratorLog log;
    log.setBaseName("bits");
    for (uint8_t level : c.levels)
      log.write(level, "text\n");
    if (c.openLogStream)
      log.logStream();
    GeneratorContext context(&log);
    context.setBits(c.before);
    context.addLogResultBits();
    EXPECT_EQ(context.resultBits(), c.after) << ::testing::PrintToString(c.levels);
  }
}

}  // namespace
}  // namespace zentrova
