// Whole generations through the exported functions, on small models that the
// configured-system reader reads without a single error line (the reader's
// test model), loaded through the scenario loader.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "host/report_generator.h"
#include "idatobj/idatobj_fill.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "report/model_data_table.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "scenario/scenario_loader.h"
#include "support/reader_model.h"
#include "support/scenario_fixture.h"
#include "zentrova/zentrova.h"

namespace zentrova::testing {
namespace {

constexpr char kBanner[] = "JEP/2 Zentrova Generator\n";
constexpr char kLibraryMissing[] = "Dynamic link library KD7EN_US.DLL is missing.\n";
constexpr char kNoOrdersText[] = "This configuration has been locked because there are no";

void hostErrorCallback(uint32_t, uint32_t) {}

// True when the lines appear in the text in this order (other lines, such as
// the reader's notes or the report writer's debugging aid, may come between).
::testing::AssertionResult linesInOrder(const std::string& text,
                                        std::initializer_list<std::string> lines) {
  size_t from = 0;
  for (const std::string& line : lines) {
    size_t at = text.find(line, from);
    if (at == std::string::npos) {
      return ::testing::AssertionFailure() << "missing or out of order: \"" << line << "\" in\n"
                                           << text;
    }
    from = at + line.size();
  }
  return ::testing::AssertionSuccess();
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string savedLine(const char* file, int rc) {
  return std::string("sb_SaveSystem('") + file + "') returned rc " + std::to_string(rc) + "\n";
}

// A report completed with its line-count ("98") and checksum ("99") records.
::testing::AssertionResult reportComplete(const std::string& name) {
  const std::string report = readFile(name);
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  const size_t n = lines.size();
  if (!endsWith(report, "\n") || n < 2 || lines[n - 2].rfind("98", 0) != 0 ||
      lines[n - 1].rfind("99", 0) != 0) {
    return ::testing::AssertionFailure() << name << " does not end with 98 and 99:\n" << report;
  }
  return ::testing::AssertionSuccess();
}

// Message text n of the language library as the generation takes it.
std::string messageText(uint32_t n) {
  GeneratorLog log;
  GeneratorContext context(&log);
  context.loadLanguageLibrary("EN_US");
  return context.messageText(n);
}

// One machine of a system: its type-model and features (code, quantity).
struct Machine {
  std::string name = "1111-AAA";
  std::vector<std::pair<std::string, int>> features = {{"X", 1}};
};

// Both systems of an upgrade of one machine with the same product base: the
// installed machine (instances "i", "i-oa", "i-X", ...) and the proposed one
// ("p", "p-oa", "p-X", ...), which names the installed machine and its
// features of the same code as counterparts. A test changes the machines or
// the model before `loadModel`, and passes one or both systems.
class GenerationTest : public ScenarioTest {
 protected:
  GenerationTest() {
    resetStandIns();
    sb_SetAPIErrorFunc(hostErrorCallback);
    model_.installed = std::make_unique<SystemModel>();
  }

  ~GenerationTest() override {
    // The host's callback is in place again and no handle is left open.
    expectHostCallback();
    EXPECT_EQ(ivxl::openHandleCount(), 0);
    EXPECT_EQ(sbeng::openValueCount(), 0);
    EXPECT_EQ(sbeng::openIteratorCount(), 0);
    EXPECT_EQ(sbvxl::openWalkCount(), 0);
    EXPECT_EQ(sbvxl::openListCount(), 0);
    EXPECT_EQ(idatobj::openReaderCount(), 0);
    resetStandIns();
  }

  static void resetStandIns() { scenario::resetStandIns(); }

  static void expectHostCallback() {
    sb_ErrorFunc callback = nullptr;
    sb_GetAPIErrorFunc(&callback);
    EXPECT_EQ(callback, &hostErrorCallback);
  }

  static void loggingOn() { qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON"); }

  static ReportGenerator& generatorOf(ZentrovaHandle handle) {
    return *reinterpret_cast<ReportGenerator*>(handle);
  }

  // Adds the machine with instance ids from `id`; with `counterpart`, the
  // machine and its features of the same codes name the installed ones.
  void addMachine(SystemModel& system, const std::string& id, const Machine& machine,
                  const Machine* counterpart) {
    std::map<std::string, std::string> machineExpressions;
    if (counterpart != nullptr)
      machineExpressions["?this.find_counterpart_in_base_CI()"] = quoted("i");
    system.instances.push_back(instanceJson(id, "ZOR_Item", {}, machineExpressions));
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
      system.instances.push_back(instanceJson(id + "-" + code, "ZOR_Feature", {}, expressions));
      entries.push_back(
          featureEntry(code + "-" + machine.name.substr(0, 4), id + "-" + code, quantity));
    }
    model_.productEntry(system, machine.name, "S1", id, id + "-oa", entries);
  }

  // Builds the systems and loads the model; the host's callback is set again
  // because loading resets the engine.
  void loadModel() {
    addMachine(*model_.installed, "i", installedMachine_, nullptr);
    if (proposedHasMachine_)
      addMachine(*model_.proposed, "p", proposedMachine_,
                 counterparts_ ? &installedMachine_ : nullptr);
    loaded_ = load(model_.json());
    sb_SetAPIErrorFunc(hostErrorCallback);
  }

  // Starts over with a fresh model (for tables of cases).
  void restart() {
    model_ = ReaderModel();
    model_.installed = std::make_unique<SystemModel>();
    installedMachine_ = proposedMachine_ = Machine();
    proposedHasMachine_ = true;
    counterparts_ = true;
  }

  // The runs; each checks that the host's callback is in place afterwards.
  int32_t initialOrder(ZentrovaHandle handle, const char* report = "r.ztv") {
    return run(handle, report, loaded_.proposedSystem, 0, loaded_.proposedProductList, 0);
  }
  int32_t installedOnly(ZentrovaHandle handle, const char* report = "r.ztv") {
    return run(handle, report, 0, loaded_.installedSystem, 0, loaded_.installedProductList);
  }
  int32_t upgrade(ZentrovaHandle handle, const char* report = "r.ztv") {
    return run(handle, report, loaded_.proposedSystem, loaded_.installedSystem,
               loaded_.proposedProductList, loaded_.installedProductList);
  }
  static int32_t run(ZentrovaHandle handle, const char* report, uint32_t proposed,
                     uint32_t installed, uint32_t proposedList, uint32_t installedList) {
    const int32_t bits =
        zentrovaGenerate(handle, report, proposed, installed, 7, proposedList, installedList);
    expectHostCallback();
    return bits;
  }

  ReaderModel model_;
  Machine installedMachine_;
  Machine proposedMachine_;
  bool proposedHasMachine_ = true;
  bool counterparts_ = true;
  scenario::LoadedScenario loaded_;
};

TEST_F(GenerationTest, CleanInitialOrderWithLoggingOff) {
  loadModel();
  ZentrovaHandle handle = zentrovaNew();
  ASSERT_NE(handle, 0u);
  // A complete report; the save line comes after the log bits were worked
  // out, so no 0x2.
  EXPECT_EQ(initialOrder(handle), 0x200);
  EXPECT_TRUE(reportComplete("r.ztv"));
  EXPECT_EQ(readFile("r.log"), savedLine("SYSPROP2.SB", 1));
  EXPECT_FALSE(fileExists("r.msg"));
  EXPECT_FALSE(fileExists("r.pqd"));
  EXPECT_TRUE(fileExists("SYSPROP2.SB"));
  EXPECT_FALSE(fileExists("SYSINST2.SB"));
  EXPECT_EQ(zentrovaDelete(handle), 1);
}

TEST_F(GenerationTest, CleanInitialOrderWithLoggingOn) {
  loadModel();
  loggingOn();
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x202);
  EXPECT_TRUE(reportComplete("r.ztv"));
  const std::string log = readFile("r.log");
  EXPECT_EQ(log.find(kBanner), 0u);
  EXPECT_FALSE(contains(log, "ERROR: ")) << log;
  EXPECT_FALSE(contains(log, "LockingFlag updated"));
  // The save line is the last but one; the return code ends the log.
  EXPECT_TRUE(linesInOrder(log, {"GeoValidation not done\n", savedLine("SYSPROP2.SB", 1)}));
  EXPECT_TRUE(endsWith(log, savedLine("SYSPROP2.SB", 1) + "Return code: 514\n")) << log;
  zentrovaDelete(handle);
}

// The order's lock status gives 0x1000 ("Y", "y") or 0x2000 ("P", "p"); an
// error line raises a flag other than "1" to "2", and 0x1000 keeps 0x2000 off.
TEST_F(GenerationTest, LockStatusAndErrorLinesGiveTheLockingBits) {
  struct Case {
    const char* lockStatus;
    bool errorLine;
    int32_t bits;
  } cases[] = {
      {"", false, 0x200},   {"Y", false, 0x1200}, {"y", false, 0x1200},
      {"P", false, 0x2200}, {"p", false, 0x2200}, {"N", false, 0x200},
      {"", true, 0x2202},   {"Y", true, 0x1202},  {"P", true, 0x2202},
  };
  for (const Case& c : cases) {
    restart();
    model_.proposed->envValues["zor_s_lock_status"] = quoted(c.lockStatus);
    if (c.errorLine)
      model_.removeAttribute("zor_s_connect_type");  // one engine error, no user message
    loadModel();
    ZentrovaHandle handle = zentrovaNew();
    EXPECT_EQ(initialOrder(handle), c.bits) << '"' << c.lockStatus << "\" " << c.errorLine;
    EXPECT_TRUE(reportComplete("r.ztv"));
    EXPECT_FALSE(fileExists("r.msg"));
    zentrovaDelete(handle);
  }
}

// An error line without a user message raises the flag and the run goes on:
// report, saves, 0x2000, and 0x2 because the error line opened the log file.
TEST_F(GenerationTest, AnErrorLineWithoutAUserMessageStillWritesTheReport) {
  model_.removeAttribute("zor_s_connect_type");
  loadModel();
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x2202);
  EXPECT_TRUE(reportComplete("r.ztv"));
  const std::string log = readFile("r.log");
  EXPECT_EQ(log.rfind("ERROR: ", 0), 0u) << log;
  EXPECT_TRUE(endsWith(log, savedLine("SYSPROP2.SB", 1))) << log;
  EXPECT_FALSE(fileExists("r.msg"));
  zentrovaDelete(handle);

  loggingOn();
  handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle, "s.ztv"), 0x2202);
  EXPECT_TRUE(reportComplete("s.ztv"));
  EXPECT_TRUE(linesInOrder(
      readFile("s.log"),
      {kBanner, "ERROR: ", "\n####  LockingFlag updated to 2 (ModelErrors)  ####\n",
       "GeoValidation not done\n", savedLine("SYSPROP2.SB", 1), "Return code: 8706\n"}));
  zentrovaDelete(handle);
}

// A feature quantity that its five-character report field can only show
// as 99999 is an error line: the order is locked for review ("2" in the
// header record) and the report still written.
TEST_F(GenerationTest, AQuantityClampedInItsReportFieldLocksTheOrder) {
  proposedMachine_.features = {{"X", 100000}};
  loadModel();
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x2202);
  EXPECT_TRUE(reportComplete("r.ztv"));
  EXPECT_EQ(readFile("r.log"),
            "ERROR: Quantity 100000 of feature X of 1111-AAA is written as 99999, the most its "
            "report field holds.\n" +
                savedLine("SYSPROP2.SB", 1));
  EXPECT_TRUE(contains(readFile("r.ztv"), "X      99999"));
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, UserMessagesWithoutErrorsDoNotStopTheRun) {
  loadModel();
  ZentrovaHandle handle = zentrovaNew();
  generatorOf(handle).log().setBaseName("r");
  generatorOf(handle).log().write(kLogUserMessage, "check the memory\n");
  // The banner note makes the note count positive: 0x10, no early stop.
  EXPECT_EQ(initialOrder(handle), 0x210);
  EXPECT_TRUE(reportComplete("r.ztv"));
  EXPECT_EQ(readFile("r.msg"), "check the memory\n");
  EXPECT_EQ(readFile("r.log"), savedLine("SYSPROP2.SB", 1));
  zentrovaDelete(handle);
}

// An empty product list is a level-0 message of the reader: 0x20 (not 0x10),
// 0x400 and 0x2 (the line opened the log file); the flag is raised to "2" but
// no 0x2000 follows, and there is no report, save or save line.
TEST_F(GenerationTest, LevelZeroMessageStopsEarly) {
  proposedHasMachine_ = false;
  loadModel();
  const std::string noProducts = messageText(105) + "\n";
  ASSERT_NE(noProducts, "\n");
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x422);
  EXPECT_EQ(readFile("r.msg"), noProducts);
  EXPECT_EQ(readFile("r.log"), "ERROR: " + noProducts);
  EXPECT_FALSE(fileExists("r.ztv"));
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  zentrovaDelete(handle);

  loggingOn();
  handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle, "s.ztv"), 0x422);
  const std::string log = readFile("s.log");
  EXPECT_TRUE(linesInOrder(log, {kBanner, "ERROR: " + noProducts,
                                 "\n####  LockingFlag updated to 2 (ModelErrors)  ####\n"}));
  EXPECT_TRUE(endsWith(log, "  ####\nReturn code: 1058\n")) << log;
  EXPECT_FALSE(contains(log, "GeoValidation"));
  EXPECT_FALSE(contains(log, "sb_SaveSystem"));
  EXPECT_FALSE(fileExists("s.ztv"));
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, MissingLanguageLibraryStopsEveryRunEarly) {
  loadModel();
  kd7::setLibraryMissing("KD7EN_US", true);
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x422);
  EXPECT_EQ(readFile("r.msg"), kLibraryMissing);
  EXPECT_EQ(readFile("r.log"), std::string("ERROR: ") + kLibraryMissing);
  EXPECT_FALSE(fileExists("r.ztv"));
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  // The counters outlive the call: with the library back the next run stops
  // too, an upgrade after both systems were read.
  kd7::setLibraryMissing("KD7EN_US", false);
  EXPECT_EQ(initialOrder(handle), 0x422);
  EXPECT_EQ(upgrade(handle), 0x422);
  EXPECT_EQ(readFile("r.msg"), kLibraryMissing);
  EXPECT_FALSE(fileExists("r.ztv"));
  EXPECT_FALSE(fileExists("SYSINST2.SB"));
  zentrovaDelete(handle);
}

// A system the engine knows no product base for: the error is counted. Without
// a product list the reader adds its level-0 message and the run stops early;
// with one, the run goes on to the report with the flag raised to "2" (the
// failed save changes no bit).
TEST_F(GenerationTest, NoProductBaseIsAnErrorThatLocksTheOrder) {
  loadModel();
  const uint32_t orphan = 4000000;  // no such system: no product base
  struct Case {
    const char* report;
    uint32_t productList;
    int32_t bits;
  } cases[] = {
      {"a.ztv", 0, 0x422},
      {"b.ztv", loaded_.proposedProductList, 0x2202},
  };
  for (const Case& c : cases) {
    ZentrovaHandle handle = zentrovaNew();
    EXPECT_EQ(run(handle, c.report, orphan, 0, c.productList, 0), c.bits) << c.report;
    const std::string log = readFile(stripExtension(c.report) + ".log");
    EXPECT_EQ(log.rfind("ERROR: No product base found\n", 0), 0u) << log;
    if ((c.bits & 0x400) != 0) {
      EXPECT_FALSE(fileExists(c.report));
      EXPECT_FALSE(contains(log, "sb_SaveSystem")) << log;
    } else {
      EXPECT_TRUE(reportComplete(c.report));
      EXPECT_TRUE(endsWith(log, savedLine("SYSPROP2.SB", 0))) << log;
    }
    zentrovaDelete(handle);
  }
}

// Neither system: no product base (an error), an empty report without 0x200,
// no placement file, no saves. The validation still runs when asked; with no
// index for product base 0 it signals an internal error, a level-0 line.
TEST_F(GenerationTest, NeitherSystem) {
  const std::string noBase = "ERROR: No product base found\n";
  const std::string internal = "GeoValidator signals an 'Internal Error'";
  loadModel();
  for (int32_t validation : {0, 1}) {
    const std::string report = "r" + std::to_string(validation) + ".ztv";
    const std::string base = stripExtension(report);
    ZentrovaHandle handle = zentrovaNew();
    zentrovaSetLong(handle, "doValidation", validation);
    EXPECT_EQ(run(handle, report.c_str(), 0, 0, 0, 0), validation != 0 ? 0x2022 : 0x2002);
    EXPECT_EQ(generatorOf(handle).context().processType(), 0);
    zentrovaDelete(handle);
    if (validation != 0) {
      EXPECT_TRUE(linesInOrder(readFile(base + ".log"), {noBase, "ERROR: " + internal}));
      EXPECT_EQ(readFile(base + ".msg").rfind(internal, 0), 0u) << readFile(base + ".msg");
    } else {
      EXPECT_EQ(readFile(base + ".log"), noBase);
      EXPECT_FALSE(fileExists(base + ".msg"));
    }
    EXPECT_TRUE(fileExists(report));
    EXPECT_EQ(readFile(report), "");
    EXPECT_FALSE(fileExists(base + ".pqd"));
  }
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  EXPECT_FALSE(fileExists("SYSINST2.SB"));
}

TEST_F(GenerationTest, InstalledOnlyIsNeverValidatedButLogsTheOption) {
  loadModel();
  loggingOn();
  ZentrovaHandle handle = zentrovaNew();
  zentrovaSetLong(handle, "doValidation", 1);
  EXPECT_EQ(installedOnly(handle), 0x202);
  EXPECT_EQ(ivxl::openCount(), 1);  // the generation's own: no validation
  EXPECT_EQ(generatorOf(handle).context().processType(), 1);
  EXPECT_TRUE(reportComplete("r.ztv"));
  const std::string log = readFile("r.log");
  EXPECT_FALSE(contains(log, "ERROR: ")) << log;
  EXPECT_TRUE(linesInOrder(
      log, {"GeoValidation done\n", savedLine("SYSINST2.SB", 1), "Return code: 514\n"}));
  EXPECT_FALSE(contains(log, "SYSPROP2.SB"));
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  EXPECT_TRUE(fileExists("SYSINST2.SB"));
  zentrovaDelete(handle);
}

// The installed part of the report writer's debugging aid, which lists every
// unit with its action as the generation left it before the report.
std::string installedUnits(const std::string& log) {
  const size_t from = log.find("**** INSTALLED Products and Features: ****");
  const size_t to = log.find("****  PROPOSED Products and Features: ****");
  return from == std::string::npos || to == std::string::npos ? "" : log.substr(from, to - from);
}

std::string unitLine(const char* id, const char* owner, const char* action) {
  return std::string("ID: ") + id + "\tOwner: " + owner + "\tAction: " + action + "\t";
}

// Upgrades of one machine. Identical systems have no orders: the flag goes
// from " " to "2" (NoOrdersPlaced, the report says so), unless the lock
// status "Y" made it "1". Installed units that the reading left without an
// action become "D" and their machine "F" (kept when it is "M" or "D"), and
// the run then has orders placed.
TEST_F(GenerationTest, UpgradeActionsAndOrdersPlaced) {
  struct Case {
    const char* what;
    const char* lockStatus;
    Machine installed;
    Machine proposed;
    bool counterparts;
    int32_t bits;
    bool noOrders;
    std::vector<std::string> units;  // installed units after the run
  } cases[] = {
      {"identical",
       "",
       {},
       {},
       true,
       0x2202,
       true,
       {unitLine("001001", "000000", "N"), unitLine("002001", "001001", "M")}},
      {"identical, locked", "Y", {}, {}, true, 0x1202, false, {}},
      {"installed feature dropped",
       "",
       {"1111-AAA", {{"X", 1}, {"Y", 1}}},
       {},
       true,
       0x202,
       false,
       {unitLine("001001", "000000", "F"), unitLine("002001", "001001", "M"),
        unitLine("003001", "001001", "D")}},
      {"one unit of two dropped",
       "",
       {"1111-AAA", {{"X", 2}}},
       {},
       true,
       0x202,
       false,
       {unitLine("001001", "000000", "F"), unitLine("002002", "001001", "D")}},
      {"machine change, feature dropped",
       "",
       {"1111-AAA", {{"X", 1}, {"Y", 1}}},
       {"1111-BBB", {{"X", 1}}},
       true,
       0x202,
       false,
       {unitLine("001001", "000000", "M"), unitLine("003001", "001001", "D")}},
      {"machine removed",
       "",
       {},
       {"2222-BBB", {}},
       false,
       0x202,
       false,
       {unitLine("001001", "000000", "D"), unitLine("002001", "001001", "D")}},
  };
  for (const Case& c : cases) {
    restart();
    model_.proposed->envValues["zor_s_lock_status"] = quoted(c.lockStatus);
    installedMachine_ = c.installed;
    proposedMachine_ = c.proposed;
    counterparts_ = c.counterparts;
    loadModel();
    loggingOn();
    ZentrovaHandle handle = zentrovaNew();
    EXPECT_EQ(upgrade(handle), c.bits) << c.what;
    EXPECT_EQ(generatorOf(handle).context().processType(), 3);
    zentrovaDelete(handle);
    EXPECT_TRUE(reportComplete("r.ztv")) << c.what;
    EXPECT_EQ(contains(readFile("r.ztv"), kNoOrdersText), c.noOrders) << c.what;
    const std::string log = readFile("r.log");
    EXPECT_FALSE(contains(log, "ERROR: ")) << c.what << '\n' << log;
    EXPECT_EQ(contains(log, "\n####  LockingFlag updated to 2 (NoOrdersPlaced)  ####\n"),
              c.noOrders)
        << c.what;
    for (const std::string& unit : c.units)
      EXPECT_TRUE(contains(installedUnits(log), unit)) << c.what << ": " << unit << '\n' << log;
    EXPECT_TRUE(linesInOrder(log, {"GeoValidation not done\n",
                                   savedLine("SYSPROP2.SB", 1) + savedLine("SYSINST2.SB", 1) +
                                       "Return code: " + std::to_string(c.bits) + "\n"}))
        << c.what;
  }
}

// Counters, bits and open files belong to the generator object: an error of
// the first call raises the flag at once in the next ones, a user message
// then stops a call early, and a file opened once keeps its name.
TEST_F(GenerationTest, LaterCallsKeepCountersBitsAndFiles) {
  loadModel();
  loggingOn();
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(run(handle, "a.ztv", 0, 0, 0, 0), 0x2002);
  // A clean model now: the earlier error raises the flag, the report follows.
  EXPECT_EQ(initialOrder(handle, "b.ztv"), 0x2202);
  EXPECT_TRUE(reportComplete("b.ztv"));
  generatorOf(handle).log().write(kLogUserMessage, "note this\n");
  EXPECT_EQ(initialOrder(handle, "c.ztv"), 0x2622);
  for (const char* file : {"a.msg", "b.log", "c.log", "c.msg", "c.ztv"})
    EXPECT_FALSE(fileExists(file)) << file;
  const std::string log = readFile("a.log");
  EXPECT_EQ(log.find(kBanner), 0u);
  // Each call raised the flag of its own order for the errors counted so far.
  EXPECT_TRUE(
      linesInOrder(log, {"Return code: 8194\n", kBanner, "(ModelErrors)", "Return code: 8706\n",
                         kBanner, "(ModelErrors)", "Return code: 9762\n"}));
  // The message file was opened by the first message, after the second call
  // had given the log its base name.
  EXPECT_EQ(readFile("b.msg"), "note this\n");
  zentrovaDelete(handle);
  // A new generator for the same name replaces the files at their first line.
  handle = zentrovaNew();
  zentrovaGenerate(handle, "a.ztv", 0, 0, 0, 0, 0);
  EXPECT_EQ(readFile("a.log").find(kBanner), 0u);
  EXPECT_EQ(readFile("a.log").find(kBanner, 1), std::string::npos);
  zentrovaDelete(handle);
}

// A report never carries model texts of an earlier configuration.
TEST_F(GenerationTest, ModelDataTableStartsEmptyInEveryCall) {
  loadModel();
  ZentrovaHandle handle = zentrovaNew();
  ModelDataTable& table = generatorOf(handle).context().modelDataTable();
  // Keyed as the machine of the model, so a kept entry would reach the report.
  table.add(ModelDataEntry(kModelDataProposed, rightJustify("S1", 20), {"earlier text"}));
  EXPECT_EQ(initialOrder(handle), 0x200);
  for (const ModelDataEntry& entry : table.entries()) {
    for (const std::string& text : entry.texts)
      EXPECT_NE(text, "earlier text");
  }
  EXPECT_FALSE(contains(readFile("r.ztv"), "earlier text"));
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, OptionKeysMatchExactly) {
  struct Case {
    const char* key;
    const char* line;
  } cases[] = {
      {"doValidation", "GeoValidation done\n"},
      {"dovalidation", "GeoValidation not done\n"},
      {"DOVALIDATION", "GeoValidation not done\n"},
      {"doValidation ", "GeoValidation not done\n"},
      {"doValidatio", "GeoValidation not done\n"},
      {"additionalInformationForBaseEdit", "GeoValidation not done\n"},
  };
  loadModel();
  loggingOn();
  for (const Case& c : cases) {
    std::string report = std::string("case") + std::to_string(&c - cases) + ".ztv";
    ZentrovaHandle handle = zentrovaNew();
    EXPECT_EQ(zentrovaSetLong(handle, c.key, 1), 0);
    const int32_t opens = ivxl::openCount();
    EXPECT_EQ(initialOrder(handle, report.c_str()), 0x202) << '"' << c.key << '"';
    const std::string log = readFile(stripExtension(report) + ".log");
    EXPECT_TRUE(contains(log, c.line)) << '"' << c.key << '"';
    // The validation opens the index once more.
    EXPECT_EQ(ivxl::openCount() - opens, c.line == std::string("GeoValidation done\n") ? 2 : 1)
        << '"' << c.key << '"';
    zentrovaDelete(handle);
  }
  ZentrovaHandle handle = zentrovaNew();
  zentrovaSetLong(handle, "additionalInformationForBaseEdit", 3);
  zentrovaSetLong(handle, "AdditionalInformationForBaseEdit", 5);
  EXPECT_EQ(generatorOf(handle).context().baseEditOption(), 3);
  EXPECT_EQ(generatorOf(handle).context().validationOption(), 0);
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, OneCallExportValidatesOnAnyNonZeroSwitch) {
  loadModel();
  loggingOn();
  // Distinct systems in the two places: the proposed one is saved as SYSPROP2.
  EXPECT_EQ(zentrovaPB(0, loaded_.proposedSystem, 0, 0, "p.ztv", loaded_.proposedProductList, 0, 0,
                       0, 5, 0, 0),
            0x202);
  EXPECT_TRUE(reportComplete("p.ztv"));
  EXPECT_TRUE(contains(readFile("p.log"), "GeoValidation done\n"));
  EXPECT_EQ(ivxl::openCount(), 2);  // the validation opens the index once more
  EXPECT_TRUE(fileExists("SYSPROP2.SB"));
  EXPECT_FALSE(fileExists("SYSINST2.SB"));
  expectHostCallback();
  EXPECT_EQ(zentrovaPB(0, 0, loaded_.installedSystem, 0, "q.ztv", 0, loaded_.installedProductList,
                       0, 0, 0, 0, 0),
            0x202);
  EXPECT_TRUE(reportComplete("q.ztv"));
  EXPECT_TRUE(contains(readFile("q.log"), "GeoValidation not done\n"));
  EXPECT_EQ(ivxl::openCount(), 3);
  EXPECT_TRUE(fileExists("SYSINST2.SB"));
}

TEST_F(GenerationTest, InertExports) {
  ZentrovaHandle handle = zentrovaNew();
  char buffer[] = "abc";
  EXPECT_EQ(zentrovaGetString(handle, "x", buffer, 0), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(zentrovaGetString(0, nullptr, nullptr, 0), 0);
  int32_t value = 77;
  EXPECT_EQ(zentrovaGetLong(handle, "doValidation", &value), 0);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(zentrovaSetString(handle, "doValidation", "1"), 0);
  EXPECT_EQ(generatorOf(handle).context().validationOption(), 0);
  EXPECT_EQ(zentrovaSetLong(handle, nullptr, 1), 0);
  EXPECT_EQ(zentrovaSetLong(0, "doValidation", 1), 0);
  EXPECT_EQ(zentrovaGenerate(0, "r.ztv", 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(zentrovaDelete(handle), 1);
  EXPECT_EQ(zentrovaDelete(0), 1);
}

// A null or empty report name from the host: no report can be created, so
// the run logs an error line (in ".log", the empty base name's log file) and
// returns its bits without 0x200.
TEST_F(GenerationTest, NullOrEmptyReportNameGivesBitsWithoutAReport) {
  loadModel();
  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    ZentrovaHandle handle = zentrovaNew();
    EXPECT_EQ(initialOrder(handle, name), 0x2);
    EXPECT_EQ(zentrovaDelete(handle), 1);
    EXPECT_TRUE(contains(readFile(".log"), "ERROR: ")) << readFile(".log");
  }
}

TEST_F(GenerationTest, TestExportReturnsTheCloseResultOfTheList) {
  loadModel();
  EXPECT_EQ(ZENTROVATEST(0, &loaded_.proposedSystem, 0, 9), 1);
  expectHostCallback();
  EXPECT_TRUE(reportComplete("ZentrovaTest.ztv"));
  EXPECT_EQ(readFile("ZentrovaTest.log"), savedLine("SYSPROP2.SB", 1));
  EXPECT_TRUE(fileExists("SYSPROP2.SB"));
  EXPECT_EQ(sbvxl::openListCount(), 0);
  // A system without a product list: the open fails and so does the close.
  const uint32_t bare = sbeng::addSystem(loaded_.productBase, "bare");
  EXPECT_EQ(ZENTROVATEST(0, &bare, 0, 9), 0);
  EXPECT_EQ(ZENTROVATEST(0, nullptr, 0, 9), 0);
}

TEST_F(GenerationTest, TestExportReturnsTheCloseResultAfterAnEarlyStop) {
  loadModel();
  kd7::setLibraryMissing("KD7EN_US", true);
  EXPECT_EQ(ZENTROVATEST(0, &loaded_.proposedSystem, 0, 9), 1);
  EXPECT_EQ(readFile("ZentrovaTest.msg"), kLibraryMissing);
  EXPECT_FALSE(fileExists("ZentrovaTest.ztv"));
  EXPECT_EQ(sbvxl::openListCount(), 0);
}

// With model interface version 1 the driver resolves no unit labels: the
// placement of feature X in the product (by object id) is written with a
// blank placed-in label, although the product's unit has a label.
TEST_F(GenerationTest, InterfaceVersionOneLeavesUnitLabelsUnresolved) {
  SystemModel& prop = *model_.proposed;
  prop.envValues["zor_b_requires_pc"] = "true";
  prop.instances.push_back(instanceJson("p", "ZOR_Item", {{"zor_object_id", "5"}}));
  prop.instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes"));
  prop.instances.push_back(instanceJson(
      "x", "ZOR_Feature",
      {{"zor_object_id", "6"}, {"zor_place_req", "\"YES\""}, {"zor_placed_in_id", "\"5\""}}));
  model_.productEntry(prop, "1111-AAA", "S1", "p", "p-oa", {featureEntry("X-1111", "x", 1)});
  loaded_ = load(model_.json());
  sb_SetAPIErrorFunc(hostErrorCallback);
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x200);
  std::istringstream report(readFile("r.ztv"));
  std::vector<std::string> placements;
  for (std::string line; std::getline(report, line);) {
    if (line.rfind("55", 0) == 0)
      placements.push_back(line);
  }
  ASSERT_EQ(placements.size(), 1u) << readFile("r.ztv");
  EXPECT_EQ(placements[0].substr(13, 6), "      ") << placements[0];
  zentrovaDelete(handle);
}

// Running out of memory in the middle of a generation: the base-change
// reader hands out a serial number of 100 MB, and the address space is
// limited so that the copy of it cannot be made. The exception unwinds the
// whole run to the catch of zentrovaGenerate: 0x400 and the "Generation
// stopped" line, every reader and handle released, the host's callback back.
TEST_F(GenerationTest, AnExceptionInsideAGenerationStopsItWithALevelZeroLine) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#else
  loadModel();
  idatobj::Product change;
  change.typeModel = "1111-AAA";
  change.serial.assign(100u << 20, 's');
  idatobj::setBaseChanges("r.ztv", {change});
  ZentrovaHandle handle = zentrovaNew();

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  std::ifstream status("/proc/self/statm");
  std::size_t pages = 0;
  status >> pages;
  ASSERT_GT(pages, 0u);
  rlimit limited = saved;
  limited.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (150u << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
  const int32_t bits = installedOnly(handle);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);

  EXPECT_EQ(bits & 0x400, 0x400) << std::hex << bits;
  EXPECT_EQ(bits & 0x200, 0) << std::hex << bits;
  EXPECT_EQ(readFile("r.msg"), "Generation stopped: std::bad_alloc\n");
  EXPECT_TRUE(contains(readFile("r.log"), "ERROR: Generation stopped: std::bad_alloc\n"));
  zentrovaDelete(handle);
#endif
}

TEST_F(GenerationTest, FailedGenerationLogsALevelZeroLineAndStops) {
  ZentrovaHandle handle = zentrovaNew();
  ReportGenerator& generator = generatorOf(handle);
  generator.log().setBaseName("f");
  EXPECT_EQ(generator.failGeneration("out of memory"), 0x422);
  EXPECT_EQ(readFile("f.msg"), "Generation stopped: out of memory\n");
  zentrovaDelete(handle);
}

}  // namespace
}  // namespace zentrova::testing
