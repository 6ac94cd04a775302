// Whole generations through the exported functions, on the sample scenarios
// and variants of them, comparing what they write (report, log and message
// files, rack placement file) byte for byte with checked-in golden files
// (tests/e2e/golden/<case>/<file>).
//
// Everything that would differ from run to run is pinned by the scenarios
// (date and time, user name, the index's current date) or by the host (the
// model folder is "model/" of the run's folder, named relatively, so that the
// net price table's path reads the same in every run).
//
// A golden file changes only on purpose: run the tests with
// ZENTROVA_UPDATE_GOLDEN=1 to write the files as the new golden files, then
// review their diff as a change of behaviour before committing it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "npt/npt_syntax.h"
#include "npt/npt_table.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "report/report_checks.h"
#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "support/scenario_fixture.h"
#include "support/temp_dir.h"
#include "zentrova/zentrova.h"

namespace zentrova {
namespace {

using testing::isCompleteReport;
using testing::readFile;
using testing::reportLines;

// Text replacements that turn a sample scenario into a case of its own; each
// must match exactly once.
using Substitutions = std::vector<std::pair<std::string, std::string>>;

struct GoldenCase {
  const char* name;     // the folder of the golden files
  const char* example;  // the sample scenario it starts from
  Substitutions substitutions;
  int32_t bits;  // the result bits of the generation
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << c.name;
}

// The initial order with its software product moved to a group of its own
// ("SIU00002"), which the model replicates three times and marks for group
// processing.
const Substitutions kReplicatedGroup = {
    {R"j("zor_siu_state": "", "Category": "Software", "zor_s_siu_id": "SIU00001")j",
     R"j("zor_siu_state": "SIU", "Category": "Software", "zor_s_siu_id": "SIU00002")j"},
    {R"j("expressions": {"?this.zor_mtm_sequence_number_F()": 4})j",
     R"j("expressions": {"?this.zor_mtm_sequence_number_F()": 4,
                        "?this.zor_replication_quantity_F()": 3,
                        "?this.zor_get_additional_ztv_data_from_model_mS(\"            SIU00002\")": []})j"},
    {R"j("?this.zor_requires_group_processing_B(\"            SIU00001\")": false)j",
     R"j("?this.zor_requires_group_processing_B(\"            SIU00001\")": false,
        "?this.zor_requires_group_processing_B(\"            SIU00002\")": true,
        "?this.zor_get_additional_ztv_data_from_model_mS(\"            SIU00002\")": ["SOFTWARE GROUP"])j"},
};

// A sample run with logging on.
const Substitutions kLogging = {{R"j("logging": false)j", R"j("logging": true)j"}};

// The upgrade whose model folder lacks the compiled net price table that the
// model names.
const Substitutions kNoNetPriceTable = {{R"j("UPGRADE.NPC": [)j", R"j("UPGRADE.BAK": [)j"}};

// The installed-only sample with base changes of product states 1 to 3 and
// an RPO side file beside the report: the server confirms two RPO features
// (state 3, found), a second console joins the server's installation unit
// (state 1, with two power cords added), the recorded console is taken out
// (state 2, its cord listed only), and a state-3 product the base does not
// hold is created for its RPO feature but not written. The report merges the
// side file and ends with the framed base-change listing.
const Substitutions kInstalledBaseChanges = {
    {R"j(  "host": {
    "report": "base.ztv",)j",
     R"j(  "baseChanges": {"base.ztv": [
    {"typeModel": "8286-42A", "serial": "0210417", "state": 3,
     "features": [{"code": "EM8A", "quantity": 2, "state": 2},
                  {"code": "5899", "quantity": 1, "state": 3}]},
    {"typeModel": "7316-TF4", "serial": "0731555", "state": 1, "relatedSerial": "0210417",
     "customerNumber": "4711001", "features": [{"code": "9911", "quantity": 2, "state": 4}]},
    {"typeModel": "7316-TF4", "serial": "0730991", "state": 2,
     "features": [{"code": "9911", "quantity": 1, "state": 0}]},
    {"typeModel": "7316-TF4", "serial": "0739999", "state": 3,
     "features": [{"code": "9911", "quantity": 1, "state": 2}]}
  ]},
  "reportFolder": {"files": {"base.RPO": [
    "19828642A       C5899       119300   000011",
    "05         10000Adapter and cord recorded by field service.                 ",
    "965899                                            PCIe2 4-port 1 GbE adapter"
  ]}},
  "host": {
    "report": "base.ztv",)j"},
};

// The initial order locked for review and with an invalid item: the model
// reports a placeholder RPQ and a message the user selected, and the RAID
// adapter is withdrawn before the requested arrival date, so the header
// carries the lock texts and the validation's invalid-items section.
const Substitutions kLockedWithInvalidItem = {
    {R"j("zor_locked_due_to_placeholder_RPQ_B": false)j",
     R"j("zor_locked_due_to_placeholder_RPQ_B": true)j"},
    {R"j("?this.zor_get_user_selected_error_messages_mS(\"\")": [])j",
     R"j("?this.zor_get_user_selected_error_messages_mS(\"\")": ["Price approval is pending for the RAID adapter."])j"},
    {R"j("EJ0J": {"description": "PCIe3 RAID SAS adapter", "fields": {"zor_price_flag_S": "PRICED"},
                   "dates": {"announce": 20140428, "available": 20140610}})j",
     R"j("EJ0J": {"description": "PCIe3 RAID SAS adapter", "fields": {"zor_price_flag_S": "PRICED"},
                   "dates": {"announce": 20140428, "available": 20140610, "withdrawn": 20250801}})j"},
};

// The initial order with a node feature of the rack: a rail kit made once
// for the racked server (a deferred feature whose clone is the server's
// containee unit), so that the containee's block of the rack placement file
// lists a feature of its own.
const Substitutions kContaineeWithFeature = {
    {R"j({"name": "7188-7965", "quantity": 2, "subEntries": [{"instance": "pdu"}]})j",
     R"j({"name": "7188-7965", "quantity": 2, "subEntries": [{"instance": "pdu"}]},
           {"name": "EC1X-7965", "subEntries": [{"subEntries": [
             {"subEntries": [{"instance": "rails-group"}]},
             {"name": "EC08-7965", "quantity": 1, "subEntries": [{"instance": "rails"}]}]}]})j"},
    {R"j({"id": "pdu", "class": "ZOR_Feature", "description": "Power distribution unit, 230 V"},)j",
     R"j({"id": "pdu", "class": "ZOR_Feature", "description": "Power distribution unit, 230 V"},
        {"id": "rails-group", "class": "ZOR_Feature", "description": "Rails of the racked units",
         "expressions": {"?this.zor_defer_eval_in_ZTV_B()": true,
                         "?this.zor_my_clones_mCI()": ["in-rack-server"]}},
        {"id": "rails", "class": "ZOR_Feature", "description": "Rail kit"},)j"},
    {R"j("0243": {"description": "Rack content specify: 7316-TF4, 1U", "fields": {"zor_price_flag_S": "N/C"},
                   "dates": {"announce": 20130205, "available": 20130315}})j",
     R"j("0243": {"description": "Rack content specify: 7316-TF4, 1U", "fields": {"zor_price_flag_S": "N/C"},
                   "dates": {"announce": 20130205, "available": 20130315}},
          "EC08": {"description": "Rail kit for a 2U drawer", "fields": {"zor_price_flag_S": "PRICED"},
                   "dates": {"announce": 20140428, "available": 20140610}})j"},
};

std::string goldenPath(const std::string& caseName, const std::string& file) {
  return std::string(ZENTROVA_SOURCE_DIR) + "/tests/e2e/golden/" + caseName + "/" + file;
}

bool updatingGoldens() {
  const char* update = std::getenv("ZENTROVA_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

// Where two texts first differ, as lines, for the failure message.
std::string firstDifference(const std::string& actual, const std::string& expected) {
  std::vector<std::string> a = reportLines(actual);
  std::vector<std::string> e = reportLines(expected);
  for (std::size_t i = 0; i < a.size() || i < e.size(); ++i) {
    std::string al = i < a.size() ? a[i] : "<none>";
    std::string el = i < e.size() ? e[i] : "<none>";
    if (al != el)
      return "line " + std::to_string(i + 1) + "\n  written: \"" + al + "\"\n  golden:  \"" + el +
             "\"";
  }
  return "the texts differ only in their last line end";
}

std::string testName(const char* caseName) {
  std::string name = caseName;
  for (char& ch : name) {
    if (ch == '-')
      ch = '_';
  }
  return name;
}

class ReportGolden : public testing::ScenarioTest {
 protected:
  // The sample scenario's text with the case's substitutions made.
  std::string scenarioText(const GoldenCase& c) {
    std::string text = readFile(testing::examplePath(c.example));
    for (const auto& [from, to] : c.substitutions) {
      std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << c.name << ": not in the scenario: " << from;
      if (at == std::string::npos)
        return "";
      EXPECT_EQ(text.find(from, at + 1), std::string::npos) << c.name << ": twice: " << from;
      text.replace(at, from.size(), to);
    }
    return text;
  }

  // Loads the case's scenario and runs one generation as a host would.
  // Returns the result bits, -1 when the scenario could not be made; the
  // report file name is that of the scenario.
  int32_t generate(const GoldenCase& c) {
    std::string text = scenarioText(c);
    if (text.empty())
      return -1;
    scenario::Scenario s = scenario::parseScenario(text, std::string(c.example) + ".json");
    scenario::LoadedScenario loaded = scenario::loadScenario(s, "model", ".");
    if (s.host.logging)
      qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
    report_ = s.host.report;
    ZentrovaHandle handle = zentrovaNew();
    zentrovaSetLong(handle, "doValidation", s.host.doValidation);
    zentrovaSetLong(handle, "additionalInformationForBaseEdit",
                    s.host.additionalInformationForBaseEdit);
    int32_t bits =
        zentrovaGenerate(handle, report_.c_str(), loaded.proposedSystem, loaded.installedSystem, 0,
                         loaded.proposedProductList, loaded.installedProductList);
    zentrovaDelete(handle);
    return bits;
  }

  // A side file of the report: its base name and the extension.
  std::string sideFile(const std::string& extension) const {
    return report_.substr(0, report_.rfind('.')) + extension;
  }

  // Compares the file the run wrote with its golden file of the case; when
  // updating, writes it as the new golden file instead.
  void expectGolden(const std::string& caseName, const std::string& file) {
    ASSERT_TRUE(testing::fileExists(file)) << file << " was not written";
    const std::string text = readFile(file);
    const std::string golden = goldenPath(caseName, file);
    if (updatingGoldens()) {
      std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
      testing::writeFile(golden, text);
      GTEST_SKIP() << "wrote " << golden << "; review its diff before committing it";
    }
    ASSERT_TRUE(testing::fileExists(golden)) << golden << " is missing";
    const std::string expected = readFile(golden);
    EXPECT_TRUE(text == expected) << caseName << "/" << file << ": "
                                  << firstDifference(text, expected);
  }

  std::string report_;
};

class ReportGoldenCase : public ReportGolden, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ReportGoldenCase, ReportMatchesItsGoldenFileByteForByte) {
  const GoldenCase& c = GetParam();
  int32_t bits = generate(c);
  ASSERT_NE(bits, -1);
  EXPECT_EQ(bits, c.bits) << std::hex << bits;
  std::string text = readFile(report_);
  EXPECT_TRUE(isCompleteReport(text));
  for (const std::string& line : reportLines(text)) {
    ASSERT_TRUE(line.size() >= 2 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                std::isdigit(static_cast<unsigned char>(line[1])))
        << "a line without a record number: \"" << line << "\"";
  }
  expectGolden(c.name, report_);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ReportGoldenCase,
    ::testing::Values(
        GoldenCase{"initial-order",
                   "initial-order",
                   {},
                   ZENTROVA_REPORT_COMPLETE | ZENTROVA_PLACEMENT_WRITTEN},
        GoldenCase{"installed-only", "installed-only", {}, ZENTROVA_REPORT_COMPLETE},
        GoldenCase{"installed-base-changes", "installed-only", kInstalledBaseChanges,
                   ZENTROVA_REPORT_COMPLETE},
        GoldenCase{"locked-with-invalid-item", "initial-order", kLockedWithInvalidItem,
                   ZENTROVA_WITHDRAWN_ONLY | ZENTROVA_REPORT_COMPLETE | ZENTROVA_PLACEMENT_WRITTEN},
        GoldenCase{"containee-with-feature", "initial-order", kContaineeWithFeature,
                   ZENTROVA_REPORT_COMPLETE | ZENTROVA_PLACEMENT_WRITTEN},
        GoldenCase{"replicated-group", "initial-order", kReplicatedGroup,
                   ZENTROVA_REPORT_COMPLETE | ZENTROVA_PLACEMENT_WRITTEN},
        GoldenCase{"upgrade", "upgrade", {}, ZENTROVA_REPORT_COMPLETE}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return testName(info.param.name); });

TEST_F(ReportGolden, ReplicatedGroupRepeatsItsLinesButItsTextLinesOnlyOnce) {
  ASSERT_NE(generate(GoldenCase{"replicated-group", "initial-order", kReplicatedGroup, 0}), -1);
  std::vector<std::string> lines = reportLines(readFile(report_));
  int groupRecords = 0, repGroups = 0, publications = 0;
  for (const std::string& line : lines) {
    groupRecords += line.compare(0, 5, "0700e") == 0 ? 1 : 0;
    repGroups += line.find("001REPGROUP002008SIU000020013") == 6 ? 1 : 0;
    publications += line.compare(0, 16, "05         1P00e") == 0 ? 1 : 0;
  }
  EXPECT_EQ(groupRecords, 3);
  EXPECT_EQ(repGroups, 3);
  EXPECT_EQ(publications, 2);  // the two publication lines, in the first repetition only
}

// The frame of the rack with the two drawers placed in it (each full width,
// so its code fills the row above as well), the frame's switch and power
// supplies, then one block per racked containee.
TEST_F(ReportGolden, InitialOrderRackPlacementFileShowsTheFrameGridAndTheRackedContainees) {
  const int32_t bits = generate(GoldenCase{"initial-order", "initial-order", {}, 0});
  ASSERT_NE(bits, -1);
  EXPECT_TRUE(bits & ZENTROVA_PLACEMENT_WRITTEN) << std::hex << bits;
  expectGolden("initial-order", sideFile(".pqd"));
}

// A racked containee's block lists the features its unit owns.
TEST_F(ReportGolden, ContaineeBlockOfThePlacementFileListsTheContaineesOwnFeatures) {
  const int32_t bits =
      generate(GoldenCase{"containee-with-feature", "initial-order", kContaineeWithFeature, 0});
  ASSERT_NE(bits, -1);
  EXPECT_TRUE(bits & ZENTROVA_PLACEMENT_WRITTEN) << std::hex << bits;
  expectGolden("containee-with-feature", sideFile(".pqd"));
}

// The log of an upgrade with logging on: the reading of both systems with
// the base changes, the RPO item of the base changes reaching the proposed
// side, the exchange and the conversion that the net price table resolves,
// the debugging aid of the report with the orderers of each changed
// product, and the save lines. The report is the same as without logging.
TEST_F(ReportGolden, UpgradeLogShowsTheBaseChangesTheExchangeTheConversionAndTheOrderers) {
  const int32_t bits = generate(GoldenCase{"upgrade", "upgrade", kLogging, 0});
  ASSERT_NE(bits, -1);
  EXPECT_EQ(bits, ZENTROVA_LOG_WRITTEN | ZENTROVA_REPORT_COMPLETE) << std::hex << bits;
  expectGolden("upgrade", sideFile(".log"));
  expectGolden("upgrade", report_);
  EXPECT_FALSE(testing::fileExists(sideFile(".msg"))) << readFile(sideFile(".msg"));
  EXPECT_EQ(readFile(sideFile(".log")).find("ERROR"), std::string::npos);
}

// Without logging, the log file of a run without errors holds the lines
// that are always written: those of the system saves.
TEST_F(ReportGolden, UpgradeWithoutLoggingLogsOnlyTheSystemSaves) {
  ASSERT_EQ(generate(GoldenCase{"upgrade", "upgrade", {}, 0}), ZENTROVA_REPORT_COMPLETE);
  EXPECT_EQ(readFile(sideFile(".log")),
            "sb_SaveSystem('SYSPROP2.SB') returned rc 1\n"
            "sb_SaveSystem('SYSINST2.SB') returned rc 1\n");
  EXPECT_FALSE(testing::fileExists(sideFile(".msg")));
}

// A net price table that the model names but that the model folder lacks is
// a user message: the generation stops before the report, and the message
// file holds the message that the log repeats as an error.
TEST_F(ReportGolden, UpgradeWhoseNetPriceTableIsMissingStopsWithItsMessage) {
  const int32_t bits = generate(GoldenCase{"upgrade", "upgrade", kNoNetPriceTable, 0});
  ASSERT_NE(bits, -1);
  EXPECT_EQ(bits, ZENTROVA_LOG_WRITTEN | ZENTROVA_MESSAGES_ERRORS | ZENTROVA_STOPPED_EARLY)
      << std::hex << bits;
  expectGolden("upgrade-without-table", sideFile(".msg"));
  expectGolden("upgrade-without-table", sideFile(".log"));
  EXPECT_FALSE(testing::fileExists(report_));
}

// The sample's model folder holds the net price table's source and its
// compiled file; a generation reads only the compiled one, so the two must
// stay one table.
TEST_F(ReportGolden, UpgradeSampleHoldsTheCompiledFormOfItsSourceTable) {
  ASSERT_NE(generate(GoldenCase{"upgrade", "upgrade", {}, 0}), -1);
  std::istringstream source(readFile("model/upgrade.npt"));
  NPTable table;
  NPT_Syntax syntax;
  ASSERT_EQ(table.compileStream(source, syntax), 1);
  EXPECT_EQ(syntax.errorCount, 0u);
  EXPECT_EQ(table.compiledFileText(), readFile("model/UPGRADE.NPC"));
}

TEST_F(ReportGolden, ReportInAFolderThatDoesNotExistIsNotComplete) {
  std::string text = readFile(testing::examplePath("installed-only"));
  std::string from = R"j("report": "base.ztv")j";
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), R"j("report": "gone/base.ztv")j");
  scenario::Scenario s = scenario::parseScenario(text, "installed-only.json");
  scenario::LoadedScenario loaded = scenario::loadScenario(s, "model", ".");
  ZentrovaHandle handle = zentrovaNew();
  int32_t bits =
      zentrovaGenerate(handle, s.host.report.c_str(), loaded.proposedSystem, loaded.installedSystem,
                       0, loaded.proposedProductList, loaded.installedProductList);
  zentrovaDelete(handle);
  EXPECT_FALSE(bits & ZENTROVA_REPORT_COMPLETE) << std::hex << bits;
  EXPECT_FALSE(testing::fileExists("gone/base.ztv"));
}

}  // namespace
}  // namespace zentrova
