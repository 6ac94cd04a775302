// The net price table tool run as a subprocess: its commands, exit codes,
// findings and the files it writes, for good and bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "npt/npt_source_fixture.h"
#include "support/scenario_fixture.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace zentrova {
namespace {

using testing::fileExists;
using ::testing::HasSubstr;
using testing::readFile;
using testing::ToolRun;
using testing::writeFile;

namespace fs = std::filesystem;

// Each call starts the tool afresh, so nothing but files carries over from one run to the next.
ToolRun npt(const std::vector<std::string>& args) {
  return testing::runTool("zentrova-npt", args);
}

// The fixture's source with its feature machine upgrade removed: one warning.
std::string sourceWithAWarning() {
  std::string text = testing::sourceText();
  // If the word were absent, find would give npos and the whole text would come back; the table
  // below would then see status 0 where it expects 1.
  return text.substr(0, text.find("FeatureMachineUpgrade"));
}

class NptToolTest : public testing::ScenarioTest {
 protected:
  // Nothing but the named files is left in the current folder.
  void expectOnly(std::vector<std::string> names) {
    std::vector<std::string> found;
    // Folders are listed by name just like files, and the iteration order is unspecified, so both
    // lists are sorted before they are compared.
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(found, names);
  }
};

TEST_F(NptToolTest, HelpExplainsBothCommandsTheNamesAndTheErrorFile) {
  ToolRun run = npt({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"check SOURCE", "compile SOURCE [COMPILED]", "upper-case", ".NPC",
                           "ignoring case", "error file", ".err", "NPTSYNTX.ERR", "exit status"})
    EXPECT_THAT(run.out, HasSubstr(word));
  EXPECT_EQ(run.err, "");
  // Wrong usage shares status 2 with bad input: no command, an unknown command, and a command
  // without its source.
  EXPECT_EQ(npt({}).status, 2);
  EXPECT_EQ(npt({"translate", "x.npt"}).status, 2);
  EXPECT_EQ(npt({"check"}).status, 2);
}

TEST_F(NptToolTest, CompilingTheUpgradeSampleGivesItsShippedCompiledTable) {
  loadExample("upgrade");
  const std::string shipped = readFile("model/UPGRADE.NPC");
  ASSERT_FALSE(shipped.empty());
  // The shipped table is already in memory, and its file has to go: the second run below shows
  // that a current table is not compiled again.
  fs::remove("model/UPGRADE.NPC");

  ToolRun run = npt({"compile", "model/upgrade.npt"});
  EXPECT_EQ(run.status, 1) << run.err;  // the sample has no feature machine upgrade
  EXPECT_EQ(run.out,
            "Warning!  Line # 43 : FeatureMachineUpgrade Section missing\n"
            "compiled model/upgrade.npt into model/UPGRADE.NPC\n");
  EXPECT_EQ(readFile("model/UPGRADE.NPC"), shipped);

  // Compiled and newer than its source: read as it stands.
  run = npt({"compile", "model/upgrade.npt"});
  // The source would still warn, yet the status is 0 because it is not compiled this time.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "model/UPGRADE.NPC is current; read it without compiling\n");
}

TEST_F(NptToolTest, ExitCodesFollowTheFindings) {
  // firstFinding is a prefix of the output. The clean case leaves it empty, which matches any
  // output, so there the status carries the check.
  struct Case {
    const char* what;
    std::string text;
    int status;
    std::string firstFinding;
  } cases[] = {
      {"clean", testing::sourceText(), 0, ""},
      {"warnings only", sourceWithAWarning(), 1,
       "Warning!  Line # 27 : FeatureMachineUpgrade Section missing\n"},
      {"errors", "FileDescription : x {\n  ModelName = a;\n}\n", 2,
       "Error!  Line # 3 : Missing '}'\n"},
  };
  for (const Case& c : cases) {
    writeFile("upg.npt", c.text);
    ToolRun check = npt({"check", "upg.npt"});
    EXPECT_EQ(check.status, c.status) << c.what << check.err;
    EXPECT_EQ(check.out.substr(0, c.firstFinding.size()), c.firstFinding) << c.what;
    // The error file repeats what check printed; its name is the source's stem in upper case with
    // a lower-case .err.
    EXPECT_EQ(readFile("UPG.err"), check.out) << c.what;

    ToolRun compile = npt({"compile", "upg.npt", "out.npc"});
    EXPECT_EQ(compile.status, c.status) << c.what << compile.err;
    EXPECT_EQ(compile.out.substr(0, c.firstFinding.size()), c.firstFinding) << c.what;
    // The target is given as out.npc and written as OUT.NPC. Warnings still produce a table,
    // errors do not.
    EXPECT_EQ(fileExists("OUT.NPC"), c.status != 2) << c.what;
    if (c.status == 2) {
      EXPECT_THAT(compile.err, HasSubstr("Syntax exceptions for UPG.NPT logged in file UPG.err"));
    }
    // Without this the errors case would find the OUT.NPC of the warnings case and fail.
    fs::remove("OUT.NPC");
    fs::remove("UPG.err");
  }
  // No trace file and no hidden error file in the current folder.
  expectOnly({"upg.npt"});
}

TEST_F(NptToolTest, BadInputGivesAClearMessageAndNoCompiledTable) {
  writeFile("good.npt", testing::sourceText());
  // The length is given because a plain C string would end at the zero byte: 7 characters, the
  // zero at offset 7, then 5 more make 13.
  writeFile("binary.npt", std::string("Feature\0Class", 13));
  fs::create_directory("folder.npt");
  fs::create_directory("earlier");
  // A table from before, which a failed compile has to leave as it was.
  writeFile("earlier/OUT.NPC", "earlier\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"missing source",
       {"compile", "none.npt", "earlier/out.npc"},
       "zentrova-npt: cannot read source none.npt: No such file or directory"},
      {"missing source (check)",
       {"check", "none.npt"},
       "zentrova-npt: cannot read source none.npt: No such file or directory"},
      {"a folder",
       {"compile", "folder.npt", "earlier/out.npc"},
       "zentrova-npt: cannot read source folder.npt: it is a folder"},
      {"binary source",
       {"compile", "binary.npt", "earlier/out.npc"},
       "zentrova-npt: source binary.npt is not a text file (a zero byte at offset 7)"},
      {"binary source (check)",
       {"check", "binary.npt"},
       "zentrova-npt: source binary.npt is not a text file (a zero byte at offset 7)"},
      {"compiled name equal to the source",
       {"compile", "good.npt", "./GOOD.NPT"},
       "zentrova-npt: the compiled table ./GOOD.NPT would replace its source good.npt"},
      {"target folder missing",
       {"compile", "good.npt", "gone/out.npc"},
       "zentrova-npt: cannot write the compiled table gone/OUT.NPC: folder gone does not exist"},
  };
  for (const Case& c : cases) {
    ToolRun run = npt(c.args);
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.what << ": " << run.err;
    // ./GOOD.NPT is spelled differently from good.npt but counts as the same name, so the tool has
    // to refuse before it writes.
    EXPECT_EQ(readFile("good.npt"), testing::sourceText()) << c.what;
    EXPECT_EQ(readFile("earlier/OUT.NPC"), "earlier\n") << c.what;
    EXPECT_FALSE(fileExists("gone")) << c.what;
  }
  // Rejected input leaves no error file and no partly written table in the current folder either.
  expectOnly({"good.npt", "binary.npt", "folder.npt", "earlier"});
}

}  // namespace
}  // namespace zentrova
