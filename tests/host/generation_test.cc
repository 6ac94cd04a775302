// Whole generations through the exported functions, on small in-memory
// engines, product lists and product indexes.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "host/report_generator.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "report/model_data_table.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "support/temp_dir.h"
#include "zentrova/zentrova.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::readFile;

constexpr char kBanner[] = "JEP/2 Zentrova Generator\n";
constexpr char kLibraryMissing[] = "Dynamic link library KD7EN_US.DLL is missing.\n";

void hostErrorCallback(uint32_t, uint32_t) {}

// True when the lines appear in the text in this order (other lines, such as
// the report writer's debugging aid, may come between them).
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

std::string savedLine(const char* file, int rc) {
  return std::string("sb_SaveSystem('") + file + "') returned rc " + std::to_string(rc) + "\n";
}

class GenerationTest : public ::testing::Test {
 protected:
  GenerationTest() {
    resetStandIns();
    sb_SetAPIErrorFunc(hostErrorCallback);
    productBase_ = sbeng::addProductBase();
    ivxl::setIndex(productBase_, ivxl::Index{});
    proposed_ = sbeng::addSystem(productBase_, "proposed");
    installed_ = sbeng::addSystem(productBase_, "installed");
    proposedList_ = sbvxl::addProductList(proposed_, {});
    installedList_ = sbvxl::addProductList(installed_, {});
  }

  ~GenerationTest() override {
    // The host's callback is in place again and no handle is left open.
    sb_ErrorFunc callback = nullptr;
    sb_GetAPIErrorFunc(&callback);
    EXPECT_EQ(callback, &hostErrorCallback);
    EXPECT_EQ(ivxl::openHandleCount(), 0);
    EXPECT_EQ(sbeng::openValueCount(), 0);
    EXPECT_EQ(sbeng::openIteratorCount(), 0);
    EXPECT_EQ(sbvxl::openWalkCount(), 0);
    resetStandIns();
  }

  static void resetStandIns() {
    sbeng::reset();
    sbvxl::reset();
    ivxl::reset();
    kd7::reset();
    qtrfuncs::reset();
  }

  static void loggingOn() { qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON"); }

  static ReportGenerator& generatorOf(ZentrovaHandle handle) {
    return *reinterpret_cast<ReportGenerator*>(handle);
  }

  // An initial order of the proposed system on a new generator.
  int32_t initialOrder(ZentrovaHandle handle, const char* report = "r.ztv") {
    return zentrovaGenerate(handle, report, proposed_, 0, 7, proposedList_, 0);
  }

  testing::TempDir dir_;
  uint32_t productBase_ = 0;
  uint32_t proposed_ = 0;
  uint32_t installed_ = 0;
  uint32_t proposedList_ = 0;
  uint32_t installedList_ = 0;
};

TEST_F(GenerationTest, CleanInitialOrderWithLoggingOff) {
  ZentrovaHandle handle = zentrovaNew();
  ASSERT_NE(handle, 0u);
  // The save line comes after the log bits were worked out: no 0x2.
  EXPECT_EQ(initialOrder(handle), 0);
  EXPECT_EQ(readFile("r.log"), savedLine("SYSPROP2.SB", 1));
  EXPECT_FALSE(fileExists("r.msg"));
  EXPECT_TRUE(fileExists("r.ztv"));
  EXPECT_TRUE(fileExists("SYSPROP2.SB"));
  EXPECT_FALSE(fileExists("SYSINST2.SB"));
  EXPECT_EQ(zentrovaDelete(handle), 1);
}

TEST_F(GenerationTest, CleanInitialOrderWithLoggingOn) {
  loggingOn();
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x2);
  const std::string log = readFile("r.log");
  EXPECT_EQ(log.find(kBanner), 0u);
  EXPECT_TRUE(linesInOrder(log, {"GeoValidation not done\n", savedLine("SYSPROP2.SB", 1)}));
  // The save line is the last but one; the return code ends the log.
  const std::string tail = savedLine("SYSPROP2.SB", 1) + "Return code: 2\n";
  EXPECT_EQ(log.substr(log.size() - std::min(log.size(), tail.size())), tail);
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, UserMessagesWithoutErrorsDoNotStopTheRun) {
  ZentrovaHandle handle = zentrovaNew();
  generatorOf(handle).log().setBaseName("r");
  generatorOf(handle).log().write(kLogUserMessage, "check the memory\n");
  EXPECT_EQ(initialOrder(handle), 0x10);
  EXPECT_EQ(readFile("r.msg"), "check the memory\n");
  EXPECT_EQ(readFile("r.log"), savedLine("SYSPROP2.SB", 1));
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, LevelZeroMessageStopsEarly) {
  loggingOn();
  ZentrovaHandle handle = zentrovaNew();
  generatorOf(handle).log().setBaseName("r");
  generatorOf(handle).log().write(kLogUserError, "no storage\n");
  // 0x20 clears 0x10; the flag is raised to "2" but no 0x2000 follows.
  EXPECT_EQ(initialOrder(handle), 0x422);
  EXPECT_EQ(readFile("r.log"), std::string("ERROR: no storage\n") + kBanner +
                                   "\n####  LockingFlag updated to 2 (ModelErrors)  ####\n" +
                                   "Return code: 1058\n");
  EXPECT_FALSE(fileExists("r.ztv"));
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, MissingLanguageLibraryStopsEveryRunEarly) {
  kd7::setLibraryMissing("KD7EN_US", true);
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(initialOrder(handle), 0x422);
  EXPECT_EQ(readFile("r.msg"), kLibraryMissing);
  EXPECT_EQ(readFile("r.log"), std::string("ERROR: ") + kLibraryMissing);
  EXPECT_FALSE(fileExists("r.ztv"));
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  // The counters outlive the call: with the library back the next run stops too.
  kd7::setLibraryMissing("KD7EN_US", false);
  EXPECT_EQ(initialOrder(handle), 0x422);
  EXPECT_EQ(readFile("r.msg"), kLibraryMissing);
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, NoProductBaseIsAnErrorThatLocksTheOrder) {
  const uint32_t orphan = 4000000;  // no such system: no product base
  ZentrovaHandle handle = zentrovaNew();
  int32_t bits = zentrovaGenerate(handle, "r.ztv", orphan, 0, 0, 0, 0);
  EXPECT_EQ(bits, 0x2002);
  EXPECT_EQ(readFile("r.log").rfind("ERROR: No product base found\n", 0), 0u);
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, NeitherSystem) {
  ZentrovaHandle handle = zentrovaNew();
  zentrovaSetLong(handle, "doValidation", 1);
  EXPECT_EQ(zentrovaGenerate(handle, "r.ztv", 0, 0, 0, 0, 0), 0x2002);
  EXPECT_EQ(readFile("r.log"), "ERROR: No product base found\n");
  EXPECT_TRUE(fileExists("r.ztv"));
  EXPECT_EQ(readFile("r.ztv"), "");
  EXPECT_FALSE(fileExists("r.pqd"));
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  EXPECT_FALSE(fileExists("SYSINST2.SB"));
  EXPECT_EQ(generatorOf(handle).context().processType(), 0);
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, InstalledOnlyIsNeverValidatedButLogsTheOption) {
  loggingOn();
  ZentrovaHandle handle = zentrovaNew();
  zentrovaSetLong(handle, "doValidation", 1);
  EXPECT_EQ(zentrovaGenerate(handle, "r.ztv", 0, installed_, 0, 0, installedList_), 0x2);
  EXPECT_EQ(generatorOf(handle).context().processType(), 1);
  std::string log = readFile("r.log");
  EXPECT_NE(log.find("GeoValidation done\n"), std::string::npos);
  EXPECT_NE(log.find(savedLine("SYSINST2.SB", 1)), std::string::npos);
  EXPECT_FALSE(fileExists("SYSPROP2.SB"));
  zentrovaDelete(handle);
}

TEST_F(GenerationTest, UpgradeWithoutOrdersLocksTheOrder) {
  loggingOn();
  ZentrovaHandle handle = zentrovaNew();
  int32_t bits =
      zentrovaGenerate(handle, "r.ztv", proposed_, installed_, 0, proposedList_, installedList_);
  EXPECT_EQ(bits, 0x2002);
  EXPECT_EQ(generatorOf(handle).context().processType(), 3);
  const std::string log = readFile("r.log");
  EXPECT_EQ(log.find(kBanner), 0u);
  EXPECT_TRUE(linesInOrder(
      log, {"\n####  LockingFlag updated to 2 (NoOrdersPlaced)  ####\n", "GeoValidation not done\n",
            savedLine("SYSPROP2.SB", 1) + savedLine("SYSINST2.SB", 1) + "Return code: 8194\n"}));
  EXPECT_TRUE(fileExists("SYSINST2.SB"));
  zentrovaDelete(handle);
}

// Counters, bits and open files belong to the generator object: an error of
// the first call raises the flag at once in the second, and a user message
// then stops it early. Both calls write into the files of the first.
TEST_F(GenerationTest, SecondCallKeepsCountersBitsAndFiles) {
  loggingOn();
  ZentrovaHandle handle = zentrovaNew();
  EXPECT_EQ(zentrovaGenerate(handle, "a.ztv", 0, 0, 0, 0, 0), 0x2002);
  generatorOf(handle).log().write(kLogUserMessage, "note this\n");
  EXPECT_EQ(initialOrder(handle, "b.ztv"), 0x2422);
  EXPECT_FALSE(fileExists("b.log"));
  EXPECT_FALSE(fileExists("b.msg"));
  EXPECT_FALSE(fileExists("b.ztv"));
  std::string log = readFile("a.log");
  EXPECT_EQ(log.find(kBanner), 0u);
  EXPECT_NE(log.find(kBanner, 1), std::string::npos);
  EXPECT_NE(log.find("Return code: 9250\n"), std::string::npos);
  // Each call raised the flag of its own order for the errors counted so far.
  EXPECT_TRUE(linesInOrder(log, {"Return code: 8194\n", "(ModelErrors)", "Return code: 9250\n"}));
  EXPECT_EQ(readFile("a.msg"), "note this\n");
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
  ZentrovaHandle handle = zentrovaNew();
  ModelDataTable& table = generatorOf(handle).context().modelDataTable();
  table.add(ModelDataEntry(kModelDataProposed, "S1", {"earlier text"}));
  initialOrder(handle);
  EXPECT_TRUE(table.empty());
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
  loggingOn();
  for (const Case& c : cases) {
    std::string report = std::string("case") + std::to_string(&c - cases) + ".ztv";
    ZentrovaHandle handle = zentrovaNew();
    EXPECT_EQ(zentrovaSetLong(handle, c.key, 1), 0);
    initialOrder(handle, report.c_str());
    EXPECT_NE(readFile(stripExtension(report) + ".log").find(c.line), std::string::npos)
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
  loggingOn();
  // Distinct systems in the two places: the proposed one is saved as SYSPROP2.
  EXPECT_EQ(zentrovaPB(0, proposed_, 0, 0, "p.ztv", proposedList_, 0, 0, 0, 5, 0, 0), 0x2);
  EXPECT_NE(readFile("p.log").find("GeoValidation done\n"), std::string::npos);
  EXPECT_TRUE(fileExists("SYSPROP2.SB"));
  EXPECT_FALSE(fileExists("SYSINST2.SB"));
  EXPECT_EQ(zentrovaPB(0, 0, installed_, 0, "q.ztv", 0, installedList_, 0, 0, 0, 0, 0), 0x2);
  EXPECT_NE(readFile("q.log").find("GeoValidation not done\n"), std::string::npos);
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
  EXPECT_EQ(zentrovaGenerate(0, "r.ztv", proposed_, 0, 0, 0, 0), 0);
  EXPECT_EQ(zentrovaDelete(handle), 1);
  EXPECT_EQ(zentrovaDelete(0), 1);
}

TEST_F(GenerationTest, TestExportReturnsTheCloseResultOfTheList) {
  EXPECT_EQ(ZENTROVATEST(0, &proposed_, 0, 9), 1);
  EXPECT_TRUE(fileExists("ZentrovaTest.ztv"));
  EXPECT_TRUE(fileExists("SYSPROP2.SB"));
  EXPECT_EQ(sbvxl::openListCount(), 0);
  // A system without a product list: the open fails and so does the close.
  const uint32_t bare = sbeng::addSystem(productBase_, "bare");
  EXPECT_EQ(ZENTROVATEST(0, &bare, 0, 9), 0);
  EXPECT_EQ(ZENTROVATEST(0, nullptr, 0, 9), 0);
}

TEST_F(GenerationTest, TestExportReturnsTheCloseResultAfterAnEarlyStop) {
  kd7::setLibraryMissing("KD7EN_US", true);
  EXPECT_EQ(ZENTROVATEST(0, &proposed_, 0, 9), 1);
  EXPECT_EQ(readFile("ZentrovaTest.msg"), kLibraryMissing);
  EXPECT_FALSE(fileExists("ZentrovaTest.ztv"));
  EXPECT_EQ(sbvxl::openListCount(), 0);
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
}  // namespace zentrova
