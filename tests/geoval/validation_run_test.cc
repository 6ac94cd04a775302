// The run of a validation up to the checks: the arrival date check, opening
// the index, loading the texts, the model folder's files, the region and
// country of the index, and the trace switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "geoval/application_resources.h"
#include "geoval/geo_validator.h"
#include "geoval/trace_masking.h"
#include "geoval/validation_log.h"
#include "host/trace_file.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "osplat/osplat_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "sbeng/sbeng_fill.h"
#include "scenario/scenario_loader.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using sbeng::Value;
using testing::fileExists;
using testing::maskTrace;
using testing::readFile;
using testing::writeFile;

constexpr int32_t kToday = 20250601;
constexpr char kLibrary[] = "KD7TEST";

class TestValidator : public GeoValidator {
 public:
  void setToday(int32_t today) { today_ = today; }
  void setReportText(const std::string& text) { reportText_ = text; }
  uint32_t indexHandle() const { return index_.handle(); }
};

// A product base with the class ZOR_Gu (country "DE", GU code "EMEA") and a
// proposed system, its index (Today 20250601) and a model folder "model/".
// The trace goes to "allog.log" in a fresh current folder.
class ValidationRunTest : public ::testing::Test {
 protected:
  ValidationRunTest() { build(); }
  ~ValidationRunTest() override {
    EXPECT_EQ(ivxl::openHandleCount(), 0);
    EXPECT_EQ(sbeng::openValueCount(), 0);
    EXPECT_EQ(sbeng::openIteratorCount(), 0);
    resetStandIns();
  }

  // Starts over with fresh stand-ins, logging on and an empty trace.
  void build() {
    resetStandIns();
    std::filesystem::remove("allog.log");
    qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
    base_ = sbeng::addProductBase();
    const uint32_t gu = sbeng::addClass(base_, "ZOR_Gu");
    country_ = sbeng::addAttribute(base_, "zor_s_country_code");
    suffix_ = sbeng::addAttribute(base_, "zor_s_country_code_suffix");
    guCode_ = sbeng::addAttribute(base_, "zor_s_gu_code");
    system_ = sbeng::addSystem(base_, "proposed");
    gu_ = sbeng::addInstance(system_, gu, "gu", "");
    sbeng::setValue(gu_, country_, Value::ofString("DE"));
    sbeng::setValue(gu_, guCode_, Value::ofString("EMEA"));
    std::filesystem::create_directories("model");
    modelFolder_ = std::filesystem::absolute("model").string() + "/";
    sbeng::setAppData(base_, "ModelDirectory", modelFolder_);
    std::map<uint32_t, std::string> texts;
    for (uint32_t n = 85; n <= 136; ++n)
      texts[n] = "T" + std::to_string(n);
    kd7::defineLibrary(kLibrary, texts);
    osplat::pinRegionalSetting("sShortDate", "d.M.yyyy");
    osplat::pinRegionalSetting("sDate", ".");
    ivxl::setToday(base_, kToday);
  }
  static void resetStandIns() {
    resetValidationLogForTesting();
    resetApplicationResourcesForTesting();
    scenario::resetStandIns();
  }

  static QueuedProduct queued(const std::string& type, const std::string& model) {
    QueuedProduct product;
    product.machineType = type;
    product.model = model;
    product.description = type + " product";
    product.quantity = 1;
    return product;
  }
  // A product of the index with its dates and per-country dates.
  void addProduct(const std::string& key, ivxl::Dates dates,
                  std::map<std::string, ivxl::Dates> byCountry = {}) {
    ivxl::Product product;
    product.key = key;
    product.dates = {dates, byCountry};
    ivxl::addProduct(base_, product);
  }
  uint8_t validate(TestValidator& validator, const std::string& crad = "20250701",
                   const char* library = kLibrary) {
    return validator.validate(crad, base_, system_, library);
  }
  // The whole trace: the lines before the first validation moved it, and
  // those of the file it moved to.
  static std::string trace() {
    std::string text = readFile("allog.log");
    if (std::string(tracePath()) != "allog.log")
      text += readFile(tracePath());
    return maskTrace(maskTrace(text, "geoval2", true), "ztvvalsb");
  }

  testing::TempDir dir_;
  uint32_t base_ = 0, system_ = 0, gu_ = 0, country_ = 0, suffix_ = 0, guCode_ = 0;
  std::string modelFolder_;
};

TEST_F(ValidationRunTest, ArrivalDateIsValidFromTodayOn) {
  struct Case {
    int32_t today;
    const char* crad;
    bool valid;
    int32_t cradMember;  // 0: not set
  } cases[] = {
      {kToday, "20250601", true, 20250601},
      {kToday, "20251231", true, 20251231},
      {kToday, "20250531", false, 20250531},
      {kToday, "2025061", false, 0},
      {kToday, "20250230", false, 0},
      {kToday, "", false, 0},
      {kToday, "2025O601", false, 0},
      // Only the eight date digits are read.
      {kToday, "20250602xyz", true, 20250602},
      {kToday, "202506011", true, 20250601},
      {kToday, "2025060199999", true, 20250601},
      {0, "20250601", false, 0},
      {20250230, "20250601", false, 0},
      {-20250601, "20250601", false, 0},
  };
  for (const Case& c : cases) {
    TestValidator validator;
    validator.setToday(c.today);
    EXPECT_EQ(validator.checkCRAD(c.crad), c.valid) << c.today << " " << c.crad;
    EXPECT_EQ(validator.crad(), c.cradMember) << c.today << " " << c.crad;
  }
  std::filesystem::remove("allog.log");
  TestValidator validator;
  validator.setToday(kToday);
  validator.checkCRAD("20250531");
  validator.checkCRAD("20250601");
  EXPECT_EQ(trace(),
            "GeoValidator::checkCRAD('20250531'): Invalid when compared to '20250601'.\n"
            "GeoValidator::checkCRAD('20250601'): Valid when compared to '20250601'.\n");
}

TEST_F(ValidationRunTest, ValidateTracesEveryStepOfARun) {
  addProduct("1111-AAA", {20200101, 20200101, 0, 0});
  TestValidator validator;
  validator.productsQueue().push_back(queued("1111", "AAA"));
  EXPECT_EQ(validate(validator), kValidationNothingListed);
  EXPECT_EQ(validator.today(), kToday);
  EXPECT_EQ(validator.crad(), 20250701);
  EXPECT_EQ(applicationResourceLibraryName(), kLibrary);
  EXPECT_EQ(trace(),
            "GeoValidator::validate() Entry.\n"
            "Entry Parms: strCRAD: '20250701' pszResource: 'KD7TEST', PBID: '" +
                std::to_string(base_) + "', SysID '" + std::to_string(system_) +
                "'.\n"
                "vxlLoad(): successful.\n"
                "GeoValidator::checkCRAD('20250701'): Valid when compared to '20250601'.\n"
                "[ztvvalsb(#)]: Unable to get InstanceAttrValue for "
                "'zor_s_country_code_suffix'.\n"
                "setRegionCountry('EMEA','DE','',0)\n"
                "GeoValidator::validateProducts() Entry. Today: 20250601. CRAD: 20250701 with 1 "
                "elements in the Products Queue.\n"
                "Product '1111-AAA' passed VXL validation.\n"
                "validateProducts() returning after finding '0' invalid items.\n"
                "GeoValidator::validateUpgrades() Entry. Today: 20250601. CRAD: 20250701 with 0 "
                "elements in the Upgrades Queue.\n"
                "validateUpgrades() returning after finding '0' invalid items.\n"
                "validate() returning '0'.\n");
}

// A run that cannot start leaves the report text and the sections empty and
// looks at no queue.
TEST_F(ValidationRunTest, RunsThatCannotStart) {
  struct Case {
    const char* what;
    uint8_t result;
    const char* traced;  // the trace line of the failure
    bool messageWindow;
  } cases[] = {
      {"no index", kValidationInternalError, "vxlLoad(): UNsuccessful.\n", false},
      {"index version error", kValidationInternalError, "vxlLoad(): UNsuccessful.\n", false},
      {"library missing", kValidationInternalError, "vxlLoad(): successful.\n", true},
      {"arrival date before today", kValidationInvalidCrad,
       "GeoValidator::checkCRAD('20250531'): Invalid when compared to '20250601'.\n", false},
      {"no country code", kValidationInternalError,
       "Unable to get 'ZOR_Gu' class' 'zor_s_country_code' attribute value!\n", false},
  };
  for (const Case& c : cases) {
    build();
    const std::string what = c.what;
    std::string crad = "20250701";
    const char* library = kLibrary;
    if (what == "no index")
      ivxl::removeIndex(base_);
    else if (what == "index version error")
      ivxl::setOpenStatus(base_, VXL_OPEN_VERSION_ERROR);
    else if (what == "library missing")
      library = "KD7NONE";
    else if (what == "arrival date before today")
      crad = "20250531";
    else
      sbeng::clearValue(gu_, country_);
    kd7::setLibraryMissing("KD7NONE", true);
    TestValidator validator;
    validator.setReportText("an earlier report");
    validator.productsQueue().push_back(queued("1111", "AAA"));
    EXPECT_EQ(validate(validator, crad, library), c.result) << c.what;
    EXPECT_EQ(validator.resultCode(), c.result) << c.what;
    const std::string text = trace();
    EXPECT_NE(text.find(c.traced), std::string::npos) << c.what << "\n" << text;
    EXPECT_EQ(text.find("validateProducts"), std::string::npos) << c.what << "\n" << text;
    EXPECT_EQ(text.find("setRegionCountry"), std::string::npos) << c.what << "\n" << text;
    EXPECT_NE(text.find("validate() returning '" + std::to_string(c.result) + "'."),
              std::string::npos)
        << c.what << "\n"
        << text;
    EXPECT_EQ(validator.reportText(), "") << c.what;
    EXPECT_TRUE(validator.invalidItemsSection().empty()) << c.what;
    EXPECT_TRUE(validator.withdrawnSection().empty()) << c.what;
    if (validator.indexHandle() != 0) {
      EXPECT_FALSE(ivxl::regionCountry(validator.indexHandle()).set) << c.what;
    }
    const std::vector<osplat::Message> shown = osplat::messages();
    ASSERT_EQ(shown.size(), c.messageWindow ? 1u : 0u) << c.what;
    if (c.messageWindow) {
      EXPECT_EQ(shown[0].text, "Unable to load Resource File : 'KD7NONE.DLL'!");
      EXPECT_EQ(osplat::beepCount(), 1);
    }
  }
}

// The GU code and the country-code suffix may be missing; they are passed on
// empty.
TEST_F(ValidationRunTest, RegionAndCountryGoToTheIndex) {
  struct Case {
    bool suffix, guCode;
    const char* traced;
  } cases[] = {
      {true, true, "setRegionCountry('EMEA','DE','X',0)\n"},
      {false, true, "setRegionCountry('EMEA','DE','',0)\n"},
      {true, false, "setRegionCountry('','DE','X',0)\n"},
      {false, false, "setRegionCountry('','DE','',0)\n"},
  };
  for (const Case& c : cases) {
    build();
    if (c.suffix)
      sbeng::setValue(gu_, suffix_, Value::ofString("X"));
    if (!c.guCode)
      sbeng::clearValue(gu_, guCode_);
    TestValidator validator;
    EXPECT_EQ(validate(validator), kValidationNothingListed) << c.traced;
    const ivxl::RegionCountry region = ivxl::regionCountry(validator.indexHandle());
    EXPECT_TRUE(region.set);
    EXPECT_EQ(region.guCode, c.guCode ? "EMEA" : "");
    EXPECT_EQ(region.countryCode, "DE");
    EXPECT_EQ(region.countrySuffix, c.suffix ? "X" : "");
    EXPECT_EQ(region.reserved, 0u);
    EXPECT_NE(trace().find(c.traced), std::string::npos) << trace();
  }
}

TEST_F(ValidationRunTest, TheCountryDecidesTheDates) {
  for (const char* country : {"DE", "FR"}) {
    build();
    sbeng::setValue(gu_, country_, Value::ofString(country));
    addProduct("1111-AAA", {20200101, 20200101, 0, 0}, {{"DE", {20200101, 20200101, 20250630, 0}}});
    TestValidator validator;
    validator.productsQueue().push_back(queued("1111", "AAA"));
    // Withdrawn hardware in Germany only.
    EXPECT_EQ(validate(validator),
              std::string(country) == "DE" ? kValidationWithdrawnOnly : kValidationNothingListed)
        << country;
  }
}

// The override file is "ztvval.tst" of the model folder, joined with "/"
// unless the folder ends with one; without a model folder it is looked for
// in the current folder.
TEST_F(ValidationRunTest, ModelFolderHoldsTheOverrideFile) {
  const std::string folder = modelFolder_.substr(0, modelFolder_.size() - 1);
  struct Case {
    std::string modelDirectory;  // "" for none
    std::string overrideFile;
  } cases[] = {
      {folder, folder + "/ztvval.tst"},
      {folder + "/", folder + "/ztvval.tst"},
      {"  " + folder + "/  ", folder + "/ztvval.tst"},
      {"", "ztvval.tst"},
  };
  for (const Case& c : cases) {
    build();
    if (c.modelDirectory.empty())
      sbeng::setAppData(base_, "ModelDirectory", "   ");
    else
      sbeng::setAppData(base_, "ModelDirectory", c.modelDirectory);
    writeFile(c.overrideFile, "1111-AAA A20200101 V20251001\n");
    addProduct("1111-AAA", {20200101, 20200101, 0, 0});
    TestValidator validator;
    validator.productsQueue().push_back(queued("1111", "AAA"));
    EXPECT_EQ(validate(validator), kValidationInvalidItems) << c.modelDirectory;
    EXPECT_EQ(validator.dateOverrides().fileName(), c.overrideFile);
    std::filesystem::remove(c.overrideFile);
  }
  // No override file: no overrides, no failure.
  build();
  addProduct("1111-AAA", {20200101, 20200101, 0, 0});
  TestValidator validator;
  validator.productsQueue().push_back(queued("1111", "AAA"));
  EXPECT_EQ(validate(validator), kValidationNothingListed);
  EXPECT_TRUE(validator.dateOverrides().lines().empty());
}

TEST_F(ValidationRunTest, LoggingSwitchIsOnForExactlyOn) {
  struct Case {
    const char* setting;  // null: not set
    bool on;
  } cases[] = {
      {"ON", true}, {"on", false}, {"ON ", false}, {"OFF", false}, {"", false}, {nullptr, false},
  };
  for (const Case& c : cases) {
    qtrfuncs::reset();
    if (c.setting != nullptr)
      qtrfuncs::setProfileString("ZENTROVA", "LOGGING", c.setting);
    EXPECT_EQ(isValidationLoggingOn(), c.on) << (c.setting ? c.setting : "not set");
  }
}

// A model folder whose trace path the trace refuses (too long) leaves the
// trace where it was, and the next validation with logging on moves it.
TEST_F(ValidationRunTest, ARefusedTracePathIsTriedAgainByTheNextValidation) {
  writeFile("allog.log", "earlier lines\n");
  openValidationLog(std::string(5000, 'n') + "/ztvval.log");
  EXPECT_FALSE(validationLogMoved());
  EXPECT_STREQ(tracePath(), "allog.log");
  EXPECT_EQ(traceWrite("still here\n"), 1);
  EXPECT_EQ(readFile("allog.log"), "earlier lines\nstill here\n");

  const std::string path = std::filesystem::absolute("ztvval.log").string();
  openValidationLog(path);
  EXPECT_TRUE(validationLogMoved());
  EXPECT_EQ(std::string(tracePath()), path);
}

// Four validations of one process: the trace switch follows each one's
// logging setting, read anew every time; the first that finds logging on
// moves the trace to its model folder for good.
TEST_F(ValidationRunTest, TraceSwitchAcrossValidationsOfAProcess) {
  const std::string folderA = modelFolder_;
  const std::string folderB = std::filesystem::absolute("other").string() + "/";
  std::filesystem::create_directories("other");
  writeFile(folderA + "ztvval.log", "an earlier trace\n");
  const std::string entryLines =
      "GeoValidator::validate() Entry.\n"
      "Entry Parms: strCRAD: '20250701' pszResource: 'KD7TEST', PBID: '" +
      std::to_string(base_) + "', SysID '" + std::to_string(system_) + "'.\n";
  auto run = [&](const std::string& folder, bool logging) {
    sbeng::setAppData(base_, "ModelDirectory", folder);
    qtrfuncs::setProfileString("ZENTROVA", "LOGGING", logging ? "ON" : "OFF");
    TestValidator validator;
    EXPECT_EQ(validate(validator), kValidationNothingListed);
  };
  auto traceOf = [](const std::string& file) { return maskTrace(readFile(file), "geoval2", true); };

  // 1. Logging off: only the two entry lines reach the default trace file,
  // and the trace stays off for everyone.
  run(folderA, false);
  EXPECT_EQ(traceOf("allog.log"), entryLines);
  EXPECT_TRUE(traceDisabled());
  EXPECT_EQ(traceWrite("net price table line\n"), 0);
  EXPECT_EQ(readFile(folderA + "ztvval.log"), "an earlier trace\n");

  // 2. Logging on: the entry lines are lost; the file of folder A is
  // replaced and receives the rest of the run.
  const int32_t lookups = qtrfuncs::lookupCount();
  run(folderA, true);
  EXPECT_EQ(qtrfuncs::lookupCount(), lookups + 1);
  EXPECT_TRUE(validationLogMoved());
  EXPECT_EQ(std::string(tracePath()), folderA + "ztvval.log");
  EXPECT_EQ(traceOf("allog.log"), entryLines);
  const std::string second = traceOf(folderA + "ztvval.log");
  EXPECT_EQ(second.rfind("vxlLoad(): successful.\n", 0), 0u) << second;
  EXPECT_TRUE(second.ends_with("validate() returning '0'.\n")) << second;

  // 3. Logging on in another folder: still folder A's file, nothing deleted
  // or created in folder B.
  writeFile(folderB + "ztvval.log", "kept\n");
  run(folderB, true);
  EXPECT_EQ(readFile(folderB + "ztvval.log"), "kept\n");
  EXPECT_EQ(traceOf(folderA + "ztvval.log"), second + entryLines + second);

  // 4. Logging off: its entry lines reach folder A's file, nothing after.
  run(folderB, false);
  EXPECT_EQ(traceOf(folderA + "ztvval.log"), second + entryLines + second + entryLines);
  EXPECT_TRUE(traceDisabled());
  EXPECT_EQ(traceOf("allog.log"), entryLines);
}

}  // namespace
}  // namespace zentrova
