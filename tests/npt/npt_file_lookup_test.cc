// Finding the table's files by their upper-cased names on a case-sensitive
// file system, and the names the compile path creates.
#include "npt/npt_file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/trace_file.h"
#include "npt/npt_source_fixture.h"
#include "npt/npt_syntax.h"
#include "npt/npt_table.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::compiledText;
using testing::fileExists;
using testing::readFile;
using testing::sourceText;
using testing::writeFile;

class NPTFileLookup : public ::testing::Test {
 protected:
  NPTFileLookup() { traceResetForTesting(); }
  ~NPTFileLookup() override { traceResetForTesting(); }

  testing::TempDir dir_;
};

TEST_F(NPTFileLookup, UpperCaseNameFirstThenTheOneNameEqualIgnoringCase) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::string found;  // file name the lookup of "UPG.NPT" gives
  } cases[] = {
      {"only the upper-case name", {"UPG.NPT"}, "UPG.NPT"},
      {"only another case", {"upg.npt"}, "upg.npt"},
      {"upper-case name beside another case", {"upg.npt", "UPG.NPT", "Upg.Npt"}, "UPG.NPT"},
      {"two other cases: the upper-case rule alone decides", {"upg.npt", "Upg.npt"}, "UPG.NPT"},
      {"no such name", {"other.npt"}, "UPG.NPT"},
  };
  for (const Case& c : cases) {
    fs::create_directory("t");
    for (const std::string& name : c.files)
      writeFile("t/" + name, name);
    EXPECT_EQ(findTableFile(dir_.file("t/UPG.NPT")), dir_.file("t/" + c.found)) << c.what;
    EXPECT_EQ(findTableFile("t/UPG.NPT"), "t/" + c.found) << c.what;
    fs::remove_all("t");
  }
  writeFile("upg.npt", "");
  EXPECT_EQ(findTableFile("UPG.NPT"), "upg.npt");
}

TEST_F(NPTFileLookup, CompilesALowerCaseSourceIntoTheUpperCaseCompiledName) {
  writeFile(dir_.file("upg.npt"), sourceText());
  NPTable table;
  ASSERT_EQ(table.fLoad(dir_.file("upg.npt"), "", 1), 1) << table.errorText;
  EXPECT_EQ(table.compiledPath, dir_.file("UPG.NPC"));
  EXPECT_EQ(readFile(dir_.file("UPG.NPC")), compiledText());
  EXPECT_FALSE(fileExists(dir_.file("upg.npc")));

  // A generation finds a compiled table that carries another case.
  fs::rename(dir_.file("UPG.NPC"), dir_.file("upg.npc"));
  NPTable loaded;
  ASSERT_EQ(loaded.fLoad(dir_.file("upg.npt")), 1) << loaded.errorText;
  EXPECT_EQ(loaded.compiledFileText(), compiledText());

  // Two names equal ignoring case and no upper-case one: neither is taken.
  writeFile(dir_.file("Upg.npc"), compiledText());
  EXPECT_EQ(loaded.fLoad(dir_.file("upg.npt")), 0);
}

TEST_F(NPTFileLookup, ACompiledNameThatTheSourceLookupWouldFindIsRefused) {
  writeFile(dir_.file("upg.npt"), sourceText());
  NPTable table;
  // (A compiled name equal to the source's gets ".NPC" and is fine.)
  for (const std::string& compiled : {dir_.file("./UPG.NPT"), std::string("./upg.npt")}) {
    EXPECT_EQ(table.fLoad(dir_.file("upg.npt"), compiled, 1), 0) << compiled;
    EXPECT_EQ(readFile(dir_.file("upg.npt")), sourceText());
    EXPECT_FALSE(fileExists(dir_.file("UPG.NPT")));
  }
}

TEST_F(NPTFileLookup, AStreamCompiledWithoutASinkWritesNoErrorFile) {
  std::string text = sourceText();
  text = text.substr(0, text.find("FeatureMachineUpgrade"));  // a warning
  std::istringstream source(text);
  NPTable table;
  NPT_Syntax syntax;
  ASSERT_EQ(table.compileStream(source, syntax), 1);
  EXPECT_EQ(syntax.warningCount, 1u);
  EXPECT_EQ(syntax.errorFileName, "");
  EXPECT_TRUE(fs::is_empty(dir_.path()) ||
              (fs::directory_iterator(dir_.path())->path().filename() == "allog.log"));
  EXPECT_FALSE(fileExists(".err"));
}

}  // namespace
}  // namespace zentrova
