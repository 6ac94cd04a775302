// Whole generations with validation through the exported functions, on small
// models that the reader reads without an error line (the reader's test
// model), loaded through the scenario loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geoval/trace_masking.h"
#include "geoval/validation_log.h"
#include "idatobj/idatobj_fill.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "osplat/osplat_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "scenario/scenario_loader.h"
#include "support/reader_model.h"
#include "support/scenario_fixture.h"
#include "zentrova/zentrova.h"

namespace zentrova::testing {
namespace {

// One machine of a system: its type-model and features (code, quantity).
struct Machine {
  std::string name = "1111-AAA";
  std::vector<std::pair<std::string, int>> features = {{"X", 1}};
};

// Dates of an index entry as scenario JSON.
std::string dates(int32_t announce, int32_t available, int32_t withdrawn = 0) {
  return "{\"announce\": " + std::to_string(announce) +
         ", \"available\": " + std::to_string(available) +
         ", \"withdrawn\": " + std::to_string(withdrawn) + "}";
}

class ValidationGenerationTest : public ScenarioTest {
 protected:
  ValidationGenerationTest() {
    resetStandIns();
    model_.pinned =
        "{\"now\": \"2025-06-02 09:30:00\", \"indexToday\": 20250602, \"shortDate\": "
        "\"dd.MM.yyyy\", \"dateSeparator\": \".\"}";
  }
  ~ValidationGenerationTest() override {
    EXPECT_EQ(ivxl::openHandleCount(), 0);
    EXPECT_EQ(sbeng::openValueCount(), 0);
    EXPECT_EQ(sbeng::openIteratorCount(), 0);
    resetStandIns();
  }

  static void resetStandIns() {
    scenario::resetStandIns();
    resetValidationLogForTesting();
  }

  void addMachine(SystemModel& system, const std::string& id, const Machine& machine,
                  const Machine* counterpart) {
    std::map<std::string, std::string> machineExpressions;
    if (counterpart != nullptr)
      machineExpressions["?this.find_counterpart_in_base_CI()"] = quoted("i");
    system.instances.push_back(
        instanceJson(id, "ZOR_Item", {}, machineExpressions, "Machine " + machine.name));
    system.instances.push_back(instanceJson(id + "-oa", "ZOR_Order_Attributes"));
    std::vector<std::string> entries;
    for (const auto& [code, quantity] : machine.features) {
      std::map<std::string, std::string> expressions;
      if (counterpart != nullptr) {
        for (const auto& installed : counterpart->features) {
          if (installed.first == code)
            expressions["?this.find_counterpart_in_base_CI()"] = quoted("i-" + code);
        }
      }
      system.instances.push_back(
          instanceJson(id + "-" + code, "ZOR_Feature", {}, expressions, "Feature " + code));
      entries.push_back(
          featureEntry(code + "-" + machine.name.substr(0, 4), id + "-" + code, quantity));
    }
    model_.productEntry(system, machine.name, "S1", id, id + "-oa", entries);
  }

  void loadInitialOrder() {
    addMachine(*model_.proposed, "p", proposedMachine_, nullptr);
    loaded_ = load(model_.json());
  }
  void loadUpgrade() {
    model_.installed = std::make_unique<SystemModel>();
    addMachine(*model_.installed, "i", installedMachine_, nullptr);
    addMachine(*model_.proposed, "p", proposedMachine_, &installedMachine_);
    loaded_ = load(model_.json());
  }

  int32_t initialOrder(ZentrovaHandle handle, const char* report = "r.ztv") {
    return zentrovaGenerate(handle, report, loaded_.proposedSystem, 0, 0,
                            loaded_.proposedProductList, 0);
  }
  int32_t upgrade(ZentrovaHandle handle, const char* report = "r.ztv") {
    return zentrovaGenerate(handle, report, loaded_.proposedSystem, loaded_.installedSystem, 0,
                            loaded_.proposedProductList, loaded_.installedProductList);
  }
  // One validated generation on a new generator object.
  int32_t validated(bool upgradeRun, const char* report = "r.ztv") {
    ZentrovaHandle handle = zentrovaNew();
    zentrovaSetLong(handle, "doValidation", 1);
    const int32_t bits = upgradeRun ? upgrade(handle, report) : initialOrder(handle, report);
    zentrovaDelete(handle);
    return bits;
  }

  ReaderModel model_;
  Machine installedMachine_;
  Machine proposedMachine_;
  scenario::LoadedScenario loaded_;
};

// The index of one machine 1111-AAA with feature X.
std::string machineIndex(const std::string& machineDates, const std::string& featureDates,
                         const std::string& open = "ok") {
  return "{\"open\": " + quoted(open) + ", \"products\": {\"1111-AAA\": {\"description\": " +
         "\"Machine 1111-AAA\", \"dates\": " + machineDates +
         ", \"features\": {\"X\": {\"dates\": " + featureDates + "}}}}}";
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What a validated initial order of 1111-AAA with feature X brings about:
// the result bits, the validation file and the message file, the lock text
// (message text 124) in the comments and the two sections in the report.
TEST_F(ValidationGenerationTest, OutcomesOfAnInitialOrder) {
  const std::string valid = dates(20200101, 20200101);
  const std::string notYetAvailable = dates(20200101, 20251001);
  const std::string withdrawn = dates(20200101, 20200101, 20250630);
  struct Case {
    const char* what;
    std::string index;
    int32_t indexToday;
    const char* lockStatus;
    int32_t bits;
    bool valFile, lockText, invalidSection, withdrawnSection;
    std::string message;  // the message file; "" for none
  };
  const Case cases[] = {
      {"nothing listed", machineIndex(valid, valid), 20250602, "", 0x200, false, false, false,
       false, ""},
      {"machine not yet available", machineIndex(notYetAvailable, valid), 20250602, "", 0x2208,
       true, true, true, false, ""},
      // Flag "1" is never raised: no lock text.
      {"feature not announced, order locked", machineIndex(valid, dates(0, 0)), 20250602, "Y",
       0x1208, true, false, true, false, ""},
      // The flag was "2" already: it does not change, so no lock text.
      {"machine not yet available, flag already 2", machineIndex(notYetAvailable, valid), 20250602,
       "P", 0x2208, true, false, true, false, ""},
      {"withdrawn hardware only", machineIndex(withdrawn, valid), 20250602, "", 0x204, true, false,
       false, true, ""},
      // Without an index date the arrival date cannot be checked: a user
      // message (0x20, and 0x2 for the log file the message opened).
      {"no index date", machineIndex(notYetAvailable, valid), 0, "", 0x222, false, false, false,
       false, "GeoValidator signals invalid CRAD 20250901\n"},
      {"index does not open", machineIndex(valid, valid, "versionError"), 20250602, "", 0x222,
       false, false, false, false, "GeoValidator signals an 'Internal Error'\n"},
  };
  const std::string lockText = "Order locked: the validation found items that cannot be";
  for (const Case& c : cases) {
    model_ = ReaderModel();
    model_.productIndex = c.index;
    model_.pinned =
        "{\"now\": \"2025-06-02 09:30:00\", \"indexToday\": " + std::to_string(c.indexToday) + "}";
    model_.proposed->envValues["zor_s_lock_status"] = quoted(c.lockStatus);
    loadInitialOrder();
    std::filesystem::remove("r.val");
    std::filesystem::remove("r.msg");
    EXPECT_EQ(validated(false), c.bits) << c.what;
    const std::string report = readFile("r.ztv");
    EXPECT_TRUE(contains(report, "\n98 ")) << c.what;
    EXPECT_EQ(fileExists("r.val"), c.valFile) << c.what;
    EXPECT_EQ(readFile("r.msg"), c.message) << c.what;
    EXPECT_EQ(contains(report, lockText), c.lockText) << c.what;
    EXPECT_EQ(contains(report, "Invalid products and features:"), c.invalidSection) << c.what;
    EXPECT_EQ(contains(report, "withdrawn from the dates shown."), c.withdrawnSection) << c.what;
  }
}

// Without "doValidation" nothing is validated, however the index dates are.
TEST_F(ValidationGenerationTest, NothingIsValidatedWithoutTheOption) {
  model_.productIndex = machineIndex(dates(20200101, 20251001), dates(0, 0));
  loadInitialOrder();
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x200);
  zentrovaDelete(handle);
  EXPECT_FALSE(fileExists("r.val"));
  EXPECT_FALSE(fileExists("allog.log"));
  EXPECT_FALSE(contains(readFile("r.ztv"), "Invalid products"));
}

// A machine that passes with one feature not yet available (listed as
// invalid) and one withdrawn (summarised and in the withdrawn list): the
// whole validation file, and the withdrawn section, the lock text and the
// invalid-items section as the report header writes them.
TEST_F(ValidationGenerationTest, ValidationFileAndReportSectionsOfAnInitialOrder) {
  proposedMachine_ = {"1111-AAA", {{"X", 1}, {"Y", 2}}};
  model_.productIndex =
      "{\"products\": {\"1111-AAA\": {\"description\": \"Idx machine\", \"dates\": " +
      dates(20200101, 20200101) +
      ", \"features\": {\"X\": {\"dates\": " + dates(20200101, 20251001) +
      "}, \"Y\": {\"dates\": " + dates(20200101, 20200101, 20250630) + "}}}}}";
  loadInitialOrder();
  EXPECT_EQ(validated(false), 0x2208);
  EXPECT_EQ(readFile("r.val"),
            R"(+------------------------------------------------------------------------------+
|                        Invalid products and features                         |
|                                                                              |
| The products and features below cannot be ordered for the requested arrival  |
| date.                                                                        |
|                                                                              |
+------------------+--------------------------+-------------------+------------+
| Product          | Description              | Status            | Key date   |
+------------------+--------------------------+-------------------+------------+
| 1111-AAA-X       | Feature X                | Not yet available | 1.10.2025  |
+------------------+--------------------------+-------------------+------------+
+------------------------------------------------------------------------------+
|                         Withdrawn hardware products                          |
|                                                                              |
| The products and features below are withdrawn and can no longer be ordered   |
| for delivery on 1.9.2025.                                                    |
|                                                                              |
+----------+---------+------------------------------------------+--------------+
| Product  | Feature | Description                              |     Key      |
|          |         |                                          |     date     |
+----------+---------+------------------------------------------+--------------+
| 1111-AAA | Y       | Feature Y                                |   1.7.2025   |
+----------+---------+------------------------------------------+--------------+

)");
  EXPECT_TRUE(
      contains(readFile("r.ztv"),
               R"(05         1U   +----------------------------------------------------------+
05         0U   | The products, features and upgrade paths below are       |
05         0U   | withdrawn from the dates shown.                          |
05         0U   |                                                          |
05         0U   +----------+---------+------------------------+------------+
05         0U   | Product  | Feature | Description            |    Key     |
05         0U   |          |         |                        |    date    |
05         0U   +----------+---------+------------------------+------------+
05         0U   | 1111-AAA | Y       | Feature Y              |  1.7.2025  |
05         0U   +----------+---------+------------------------+------------+
05         10000Order locked: the validation found items that cannot be     
05         10000ordered for the requested arrival date.                     
05         10000------------------------------------------------------------
05         10000Invalid products and features:                              
05         100001111-AAA-X  'Not yet available as of 20251001'              
05         10000------------------------------------------------------------
)")) << readFile("r.ztv");
}

// An upgrade of 1111-AAA to 1111-BBB whose path the date-override file of
// the model folder makes not yet available (the line for the other direction
// does not count), with an added feature Y that is withdrawn.
TEST_F(ValidationGenerationTest, UpgradeWithAnInvalidUpgradePath) {
  installedMachine_ = {"1111-AAA", {{"X", 1}}};
  proposedMachine_ = {"1111-BBB", {{"X", 1}, {"Y", 1}}};
  model_.productIndex = "{\"products\": {\"1111-AAA\": {\"dates\": " + dates(20200101, 20200101) +
                        "}, \"1111-BBB\": {\"dates\": " + dates(20200101, 20200101) +
                        ", \"features\": {\"X\": {\"dates\": " + dates(20200101, 20200101) +
                        "}, \"Y\": {\"dates\": " + dates(20200101, 20200101) + "}}}}}";
  model_.modelFolder =
      "{\"files\": {\"ztvval.tst\": [\"1111-AAA->1111-BBB A20200101 V20251001\", "
      "\"1111-BBB->1111-AAA A20200101 W20200102\", \"Y A20200101 W20250630\"]}}";
  loadUpgrade();
  EXPECT_EQ(validated(true), 0x2208);
  EXPECT_EQ(readFile("r.val"),
            R"(+------------------------------------------------------------------------------+
|                        Invalid hardware upgrade paths                        |
|                                                                              |
| The upgrade paths below cannot be ordered for the requested arrival date     |
| 1.9.2025.                                                                    |
| Choose another target product or another arrival date, or remove the         |
| upgrade from the order.                                                      |
|                                                                              |
+----------+----------+-----------------------+-------------------+------------+
| From     | To       | Description           | Status            | Key date   |
+----------+----------+-----------------------+-------------------+------------+
| 1111-AAA | 1111-BBB | Machine 1111-BBB      | Not yet available | 1.10.2025  |
+----------+----------+-----------------------+-------------------+------------+
+------------------------------------------------------------------------------+
|                         Withdrawn hardware products                          |
|                                                                              |
| The products and features below are withdrawn and can no longer be ordered   |
| for delivery on 1.9.2025.                                                    |
|                                                                              |
+----------+---------+------------------------------------------+--------------+
| Product  | Feature | Description                              |     Key      |
|          |         |                                          |     date     |
+----------+---------+------------------------------------------+--------------+
| 1111-BBB | Y       | Feature Y                                |   1.7.2025   |
+----------+---------+------------------------------------------+--------------+

)");
  EXPECT_TRUE(
      contains(readFile("r.ztv"),
               R"(05         1U   +----------------------------------------------------------+
05         0U   | The products, features and upgrade paths below are       |
05         0U   | withdrawn from the dates shown.                          |
05         0U   |                                                          |
05         0U   +----------+---------+------------------------+------------+
05         0U   | Product  | Feature | Description            |    Key     |
05         0U   |          |         |                        |    date    |
05         0U   +----------+---------+------------------------+------------+
05         0U   | 1111-BBB | Y       | Feature Y              |  1.7.2025  |
05         0U   +----------+---------+------------------------+------------+
05         10000Order locked: the validation found items that cannot be     
05         10000ordered for the requested arrival date.                     
05         10000------------------------------------------------------------
05         10000Invalid upgrade paths:                                      
05         100001111-AAA->1111-BBB(Machine 1111-BBB) 'Not yet available'    
05         10000------------------------------------------------------------
)")) << readFile("r.ztv");
}

// The upgrade path decides: no path anywhere passes; a withdrawn hardware
// path of the index alone is "withdrawn only".
TEST_F(ValidationGenerationTest, OutcomesOfAnUpgradePath) {
  struct Case {
    const char* what;
    std::string conversions;
    int32_t bits;
    bool valFile;
  } cases[] = {
      {"no path known", "[]", 0x200, false},
      {"path available", "[{\"to\": \"1111-BBB\", \"dates\": " + dates(20200101, 20200101) + "}]",
       0x200, false},
      {"path withdrawn",
       "[{\"to\": \"1111-BBB\", \"dates\": " + dates(20200101, 20200101, 20250630) + "}]", 0x204,
       true},
      {"path not yet available",
       "[{\"to\": \"1111-BBB\", \"dates\": " + dates(20200101, 20251001) + "}]", 0x2208, true},
  };
  for (const Case& c : cases) {
    model_ = ReaderModel();
    installedMachine_ = {"1111-AAA", {{"X", 1}}};
    proposedMachine_ = {"1111-BBB", {{"X", 1}}};
    model_.productIndex = "{\"products\": {\"1111-AAA\": {\"dates\": " + dates(20200101, 20200101) +
                          ", \"conversions\": " + c.conversions +
                          "}, \"1111-BBB\": {\"dates\": " + dates(20200101, 20200101) + "}}}";
    loadUpgrade();
    std::filesystem::remove("r.val");
    EXPECT_EQ(validated(true), c.bits) << c.what;
    EXPECT_EQ(fileExists("r.val"), c.valFile) << c.what;
  }
}

// The date words of the override file are numbers: "A2000x" announces in
// the year 2000 (so the machine passes) and "W1" withdraws the other one:
// withdrawn only, and the order is not locked.
TEST_F(ValidationGenerationTest, OverrideDateWordsAreReadAsNumbers) {
  const std::string valid = dates(20200101, 20200101);
  model_.productIndex = "{\"products\": {\"7316-TF4\": {\"dates\": " + valid +
                        ", \"features\": {\"X\": {\"dates\": " + valid +
                        "}}}, \"7965-S42\": {\"dates\": " + valid +
                        ", \"features\": {\"X\": {\"dates\": " + valid + "}}}}}";
  model_.modelFolder =
      "{\"files\": {\"ztvval.tst\": [\"7316-TF4 A2000x\", \"7965-S42 A20140428 W1\"]}}";
  addMachine(*model_.proposed, "p", {"7316-TF4", {{"X", 1}}}, nullptr);
  addMachine(*model_.proposed, "q", {"7965-S42", {{"X", 1}}}, nullptr);
  loaded_ = load(model_.json());
  EXPECT_EQ(validated(false), 0x204);
  const std::string validation = readFile("r.val");
  EXPECT_TRUE(contains(validation, "| 7965-S42 |")) << validation;
  EXPECT_FALSE(contains(validation, "7316-TF4")) << validation;
  EXPECT_FALSE(contains(readFile("r.ztv"), "Order locked")) << readFile("r.ztv");
}

// The override file is read by every validation: the same generator object
// first finds the machine not yet available (0x8), then withdrawn only, which
// clears 0x8 and sets 0x4. The earlier validation file is replaced.
TEST_F(ValidationGenerationTest, WithdrawnOnlyAfterAnInvalidRunClearsTheInvalidBit) {
  model_.productIndex = machineIndex(dates(20200101, 20200101), dates(20200101, 20200101));
  model_.modelFolder = "{\"files\": {\"ztvval.tst\": [\"1111-AAA A20200101 V20251001\"]}}";
  loadInitialOrder();
  ZentrovaHandle handle = zentrovaNew();
  zentrovaSetLong(handle, "doValidation", 1);
  EXPECT_EQ(initialOrder(handle), 0x2208);
  EXPECT_TRUE(contains(readFile("r.val"), "Not yet available"));
  writeFile(loaded_.modelFolder + "ztvval.tst", "1111-AAA A20200101 W20250630\n");
  // 0x2 now too: the first run's save line opened the log file.
  EXPECT_EQ(initialOrder(handle), 0x2206);
  EXPECT_FALSE(contains(readFile("r.val"), "Not yet available"));
  EXPECT_TRUE(contains(readFile("r.val"), "Withdrawn hardware products"));
  zentrovaDelete(handle);
}

// The trace follows the logging switch of each validation, read anew each
// time; the first validation that finds logging on moves the trace to
// "ztvval.log" of the model folder (deleting what was there). The two entry
// lines of a validation go where the trace stood before it.
TEST_F(ValidationGenerationTest, TraceFollowsTheLoggingSwitchOfEachValidation) {
  model_.productIndex = machineIndex(dates(20200101, 20200101), dates(20200101, 20200101));
  // An override file whose loader has something to trace ("A0" and a word
  // too large): what it traces follows the switch as well.
  model_.modelFolder =
      "{\"files\": {\"ztvval.log\": \"an earlier trace\\n\", \"ztvval.tst\": [\"9999-ZZZ A0 "
      "W99999999999\"]}}";
  loadInitialOrder();
  const std::string movedTrace = loaded_.modelFolder + "ztvval.log";
  const std::string loaderLine =
      "[geoval2(#)]: Date-override file '" + loaded_.modelFolder +
      "ztvval.tst' line 1: 'W99999999999' is too large a number and gives no date.\n";
  const std::string entryLines =
      "[geoval2(#)]: GeoValidator::validate() Entry.\n"
      "[geoval2(#)]: Entry Parms: strCRAD: '20250901' pszResource: 'KD7EN_US', PBID: '" +
      std::to_string(loaded_.productBase) + "', SysID '" + std::to_string(loaded_.proposedSystem) +
      "'.\n";

  // Logging off: only the entry lines, in the default trace file.
  EXPECT_EQ(validated(false), 0x200);
  EXPECT_EQ(maskTrace(readFile("allog.log"), "geoval2"), entryLines);
  EXPECT_EQ(readFile(movedTrace), "an earlier trace\n");

  // Logging on: the entry lines are lost (the trace is still off), the rest
  // of the run goes to the model folder's file.
  qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
  EXPECT_EQ(validated(false, "s.ztv"), 0x202);
  EXPECT_EQ(maskTrace(readFile("allog.log"), "geoval2"), entryLines);
  const std::string run = maskTrace(readFile(movedTrace), "geoval2");
  EXPECT_EQ(run.rfind(loaderLine + "[geoval2(#)]: vxlLoad(): successful.\n", 0), 0u) << run;
  EXPECT_TRUE(contains(run, "Product '1111-AAA' passed VXL validation.\n")) << run;
  EXPECT_TRUE(contains(run, "[geoval2(#)]: validate() returning '0'.\n")) << run;

  // Logging off again: the entry lines reach the moved file, nothing after.
  qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "OFF");
  EXPECT_EQ(validated(false, "t.ztv"), 0x200);
  EXPECT_EQ(maskTrace(readFile(movedTrace), "geoval2"), run + entryLines);
  EXPECT_EQ(maskTrace(readFile("allog.log"), "geoval2"), entryLines);
}

}  // namespace
}  // namespace zentrova::testing
