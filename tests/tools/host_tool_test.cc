// The command-line host run as a subprocess: exit codes, its one result line,
// error texts, and where the files of a run land.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scenario_fixture.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace zentrova {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

namespace fs = std::filesystem;

using HostRun = testing::ToolRun;

// The subprocess inherits the current folder, so relative paths in the arguments resolve in the
// test's temporary folder.
HostRun host(const std::vector<std::string>& args) {
  return testing::runTool("zentrova-host", args);
}

// A scenario without systems: the generation runs and writes an empty report.
const char* const kEmpty = R"({"host": {"report": "empty.ztv"}})";

// Each test gets its own dir_, so fixed names such as "run" and "s.json" cannot collide between
// tests and disappear with the folder.
class HostToolTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

TEST_F(HostToolTest, HelpExplainsEveryOptionAndExitsZero) {
  HostRun run = host({"--help"});
  EXPECT_EQ(run.status, 0);
  // Each word is looked up on its own, so the order and layout of the help text may change without
  // breaking the test.
  for (const char* word : {"--out", "--report", "--validate", "--base-edit", "--logging",
                           "SCENARIO.json", "result 0xNNNN", "exit status", "ZENTROVA_NOW"})
    EXPECT_THAT(run.out, HasSubstr(word));
  EXPECT_EQ(run.err, "");
}

TEST_F(HostToolTest, RunsTheSampleAndWritesEverythingIntoTheOutputFolder) {
  // "run" does not exist yet in the fresh folder, so this also covers the tool creating its output
  // folder.
  HostRun run = host({"--out", "run", testing::examplePath("initial-order")});
  EXPECT_EQ(run.status, 0) << run.err;
  // MatchesRegex must match the whole output, so a second line would fail. The hex digits are
  // lowercase and exactly four, while the part after the colon may be empty.
  EXPECT_THAT(run.out, MatchesRegex("result 0x[0-9a-f]{4}: [A-Z_ ]*\n"));
  EXPECT_TRUE(fs::exists("run/order.ztv"));
  EXPECT_TRUE(fs::exists("run/SYSPROP2.SB"));
  // The saved files tell the two sides apart: an initial order leaves the proposed one only, and
  // the installed-only sample below expects the reverse.
  EXPECT_FALSE(fs::exists("run/SYSINST2.SB"));
  EXPECT_THAT(testing::readFile("run/model/ztvval.tst"), StartsWith("; Date overrides"));
  // Nothing lands in the folder the tool was started in.
  EXPECT_FALSE(fs::exists("order.ztv"));
  EXPECT_FALSE(fs::exists("SYSPROP2.SB"));
  EXPECT_FALSE(fs::exists("allog.log"));
}

TEST_F(HostToolTest, InstalledOnlySampleSavesTheInstalledSystem) {
  HostRun run = host({"--out", "run", testing::examplePath("installed-only")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists("run/base.ztv"));
  EXPECT_TRUE(fs::exists("run/SYSINST2.SB"));
  EXPECT_FALSE(fs::exists("run/SYSPROP2.SB"));
}

TEST_F(HostToolTest, ReportOptionNamesTheReportAndItsSideFiles) {
  testing::writeFile("s.json", kEmpty);
  // The option wins over the "empty.ztv" named in the scenario, and its path is taken relative to
  // the --out folder, including a subfolder that does not exist beforehand.
  HostRun run = host({"--out", "run", "--report", "sub/other.ztv", "s.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists("run/sub/other.ztv"));
  EXPECT_FALSE(fs::exists("run/empty.ztv"));
}

TEST_F(HostToolTest, LoggingAndValidateReachTheGenerator) {
  testing::writeFile("s.json", kEmpty);
  HostRun run = host({"--out", "on", "--logging", "--validate", "s.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("LOG_WRITTEN"));
  // The log takes its base name from the report, so empty.ztv gives empty.log.
  std::string log = testing::readFile("on/empty.log");
  EXPECT_THAT(log, HasSubstr("JEP/2 Zentrova Generator"));
  EXPECT_THAT(log, HasSubstr("GeoValidation done"));

  // The second run writes to another folder, so the log of the first cannot be mistaken for its
  // own.
  run = host({"--out", "off", "s.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  // readFile gives "" for an absent file, so this holds both when no log is written and when one
  // lacks the banner.
  EXPECT_THAT(testing::readFile("off/empty.log"),
              ::testing::Not(HasSubstr("JEP/2 Zentrova Generator")));
}

TEST_F(HostToolTest, RemovesWhatAnEarlierRunLeftUnderThisRunsNames) {
  testing::writeFile("s.json", kEmpty);
  // writeFile does not create folders, so run/model must exist before the stale files are planted.
  fs::create_directories("run/model");
  for (const char* name : {"run/empty.val", "run/empty.pqd", "run/SYSINST2.SB", "run/allog.log",
                           "run/model/old.NPC", "run/keep.txt"})
    testing::writeFile(name, "stale");
  HostRun run = host({"--out", "run", "s.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The scenario has no systems, so this run does not write a new SYSINST2.SB that could hide a
  // stale one.
  for (const char* name :
       {"run/empty.val", "run/empty.pqd", "run/SYSINST2.SB", "run/model/old.NPC"})
    EXPECT_FALSE(fs::exists(name)) << name;
  // A name that does not belong to the run must survive, and comparing the content also shows that
  // it was not rewritten.
  EXPECT_EQ(testing::readFile("run/keep.txt"), "stale");
}

// One row of the error table. Since err is compared as a prefix, a row can stop before text that
// depends on the system, such as a path or an error reason.
struct BadRun {
  // Becomes the suffix of the test name, so it must be unique in the table and use only characters
  // googletest accepts there.
  const char* name;
  std::vector<std::string> args;
  const char* scenario;  // written to s.json when not null
  // In the table, 2 goes with bad arguments or a bad scenario and 1 with an output folder that
  // cannot be created.
  int status;
  std::string err;  // the start of standard error
};

class HostToolErrorTest : public ::testing::TestWithParam<BadRun> {
 protected:
  testing::TempDir dir_;
};

TEST_P(HostToolErrorTest, ExitsWithAClearMessageAndGeneratesNothing) {
  const BadRun& bad = GetParam();
  if (bad.scenario != nullptr)
    testing::writeFile("s.json", bad.scenario);
  // A plain file that stands in the way of a folder: the last two rows pass "file/out" and "file"
  // as the output folder.
  testing::writeFile("file", "");
  HostRun run = host(bad.args);
  EXPECT_EQ(run.status, bad.status);
  EXPECT_THAT(run.err, StartsWith(bad.err));
  EXPECT_EQ(run.out, "");
  // "empty.ztv" is the report name in kEmpty and "out" the folder most rows pass, so a run that
  // went ahead despite the error would show up here.
  EXPECT_FALSE(fs::exists("out/empty.ztv"));
  EXPECT_FALSE(fs::exists("out/SYSPROP2.SB"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostToolErrorTest,
    ::testing::Values(
        BadRun{"NoScenario", {"--out", "out"}, nullptr, 2, "zentrova-host: no scenario file given"},
        BadRun{"UnknownOption",
               {"--verbose", "s.json"},
               kEmpty,
               2,
               "zentrova-host: unknown option --verbose"},
        BadRun{"OptionWithoutValue",
               {"s.json", "--out"},
               kEmpty,
               2,
               "zentrova-host: --out needs a value"},
        BadRun{"TwoScenarios",
               {"s.json", "t.json"},
               kEmpty,
               2,
               "zentrova-host: more than one scenario file given"},
        BadRun{"MissingScenario",
               {"--out", "out", "missing.json"},
               nullptr,
               2,
               "missing.json: cannot open: No such file or directory\n"},
        BadRun{"MalformedScenario",
               {"--out", "out", "s.json"},
               R"({"host": {"report": 3}})",
               2,
               "s.json: host.report: expected a string, found number\n"},
        BadRun{"NumberBeyondDouble",
               {"--out", "out", "s.json"},
               R"({"pinned": {"indexToday": 1e999}})",
               2,
               "s.json: line 1, column 27: the number 1e999 is out of the range of a 64-bit "
               "float\n"},
        BadRun{"SyntaxError",
               {"--out", "out", "s.json"},
               "{\"host\": {\n}",
               2,
               "s.json: line 2, column 2: syntax error"},
        BadRun{"UnknownInstance",
               {"--out", "out", "s.json"},
               R"({"productBase": {"classes": {"C": {}}},
                   "systems": {"proposed": {"productList": [{"instance": "x"}]}}})",
               2,
               "s.json: systems.proposed.productList[0].instance: unknown instance \"x\"\n"},
        BadRun{"ReportLeavesOutputFolder",
               {"--out", "out", "--report", "../r.ztv", "s.json"},
               kEmpty,
               2,
               "zentrova-host: --report ../r.ztv: the name must not leave"},
        BadRun{"ReportInModelFolder",
               {"--out", "out", "--report", "model/r.ztv", "s.json"},
               kEmpty,
               2,
               "zentrova-host: --report model/r.ztv: the report must not go into"},
        BadRun{"ScenarioReportInModelFolder",
               {"--out", "out", "s.json"},
               R"({"host": {"report": "./model/r.ztv"}})",
               2,
               "s.json: host.report: the report must not go into the model folder\n"},
        BadRun{"OutputFolderUnderAFile",
               {"--out", "file/out", "s.json"},
               kEmpty,
               1,
               "zentrova-host: cannot create "},
        BadRun{"OutputFolderIsAFile",
               {"--out", "file", "s.json"},
               kEmpty,
               1,
               "zentrova-host: cannot create "}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
