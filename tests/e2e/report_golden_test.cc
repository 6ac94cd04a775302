// Whole generations through the exported functions, on the sample scenarios
// and a replicated group, comparing the report file byte for byte with its
// checked-in golden file (tests/e2e/golden/<case>/<report>).
//
// A golden file changes only on purpose: run the tests with
// ZENTROVA_UPDATE_GOLDEN=1 to write the reports as the new golden files, then
// review their diff as a change of behaviour before committing it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
  const char* name;     // the folder of the golden file
  const char* example;  // the sample scenario it starts from
  Substitutions substitutions;
};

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

std::string goldenPath(const std::string& caseName, const std::string& report) {
  return std::string(ZENTROVA_SOURCE_DIR) + "/tests/e2e/golden/" + caseName + "/" + report;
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

class ReportGolden : public testing::ScenarioTest {
 protected:
  // Loads the case's scenario and runs one generation as a host would.
  // Returns the result bits; the report file name is that of the scenario.
  int32_t generate(const GoldenCase& c) {
    std::string text = readFile(testing::examplePath(c.example));
    for (const auto& [from, to] : c.substitutions) {
      std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << c.name << ": not in the scenario: " << from;
      if (at == std::string::npos)
        return -1;
      EXPECT_EQ(text.find(from, at + 1), std::string::npos) << c.name << ": twice: " << from;
      text.replace(at, from.size(), to);
    }
    scenario::Scenario s = scenario::parseScenario(text, std::string(c.example) + ".json");
    scenario::LoadedScenario loaded =
        scenario::loadScenario(s, std::filesystem::absolute("model").string(), ".");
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

  std::string report_;
};

class ReportGoldenCase : public ReportGolden, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ReportGoldenCase, ReportMatchesItsGoldenFileByteForByte) {
  const GoldenCase& c = GetParam();
  int32_t bits = generate(c);
  ASSERT_NE(bits, -1);
  EXPECT_TRUE(bits & ZENTROVA_REPORT_COMPLETE) << std::hex << bits;
  EXPECT_FALSE(bits & ZENTROVA_STOPPED_EARLY) << std::hex << bits;
  std::string text = readFile(report_);
  EXPECT_TRUE(isCompleteReport(text));
  for (const std::string& line : reportLines(text)) {
    ASSERT_TRUE(line.size() >= 2 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                std::isdigit(static_cast<unsigned char>(line[1])))
        << "a line without a record number: \"" << line << "\"";
  }

  const std::string golden = goldenPath(c.name, report_);
  if (updatingGoldens()) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    testing::writeFile(golden, text);
    GTEST_SKIP() << "wrote " << golden << "; review its diff before committing it";
  }
  ASSERT_TRUE(testing::fileExists(golden)) << golden << " is missing";
  std::string expected = readFile(golden);
  EXPECT_TRUE(text == expected) << c.name << ": " << firstDifference(text, expected);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ReportGoldenCase,
                         ::testing::Values(GoldenCase{"initial-order", "initial-order", {}},
                                           GoldenCase{"installed-only", "installed-only", {}},
                                           GoldenCase{"replicated-group", "initial-order",
                                                      kReplicatedGroup}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == '-')
                               ch = '_';
                           }
                           return name;
                         });

TEST_F(ReportGolden, ReplicatedGroupRepeatsItsLinesButItsTextLinesOnlyOnce) {
  ASSERT_NE(generate(GoldenCase{"replicated-group", "initial-order", kReplicatedGroup}), -1);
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

TEST_F(ReportGolden, ReportInAFolderThatDoesNotExistIsNotComplete) {
  std::string text = readFile(testing::examplePath("installed-only"));
  std::string from = R"j("report": "base.ztv")j";
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), R"j("report": "gone/base.ztv")j");
  scenario::Scenario s = scenario::parseScenario(text, "installed-only.json");
  scenario::LoadedScenario loaded =
      scenario::loadScenario(s, std::filesystem::absolute("model").string(), ".");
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
