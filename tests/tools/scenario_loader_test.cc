// The scenario loader fills each stand-in so that its C interface answers
// what the scenario says.
#include "scenario/scenario_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "idatobj/idatobj.h"
#include "ivxl/ivxl.h"
#include "kd7/kd7.h"
#include "osplat/osplat.h"
#include "qtrfuncs/qtrfuncs.h"
#include "sbeng/sbeng.h"
#include "sbvxl/sbvxl.h"
#include "scenario/scenario_parser.h"
#include "support/scenario_fixture.h"

namespace zentrova::scenario {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The tests below rest on details of this text. ZOR_Feature stands before its parent ZOR_Item, f1
// in the proposed system names "old" from the installed one, one list entry has no instance, the
// entry of f1 has no quantity, and no indexToday is pinned. One test also searches for the user
// setting by its exact spelling, spaces included, to replace it.
const char* const kScenario = R"js({
  "productBase": {
    "appData": {"Currency": "EUR"},
    "classes": {"ZOR_Feature": {"parent": "ZOR_Item"}, "ZOR_Item": {}, "ZOR_Config_Env": {}},
    "attributes": {"zor_s_model_name": "string", "zor_d_crad": "date",
                   "zor_ms_comments": "multiString", "zor_x_units": "float"}
  },
  "systems": {
    "installed": {"description": "base", "instances": [{"id": "old", "class": "ZOR_Item"}]},
    "proposed": {
      "description": "Proposed system",
      "instances": [
        {"id": "env", "class": "ZOR_Config_Env",
         "values": {"zor_s_model_name": "Z30", "zor_d_crad": "2025-09-01",
                    "zor_ms_comments": ["a", "b"]}},
        {"id": "f1", "class": "ZOR_Feature", "description": "Memory", "partNumber": "1750",
         "values": {"zor_x_units": 2.5},
         "expressions": {"?this.find_counterpart_in_base_CI()": "old",
                         "?this.zor_connected_to_mCI()": ["env", "f1"]}}
      ],
      "productList": [
        {"name": "2964-N30", "quantity": 3, "fields": {"zor_siu_state": "CPUSIU"},
         "subEntries": [{"subEntries": [{"instance": "env"}]}, {"name": "1750-2964", "instance": "f1"}]}
      ]
    }
  },
  "productIndex": {
    "fields": ["zor_price_flag_S"],
    "products": {"2964-N30": {"description": "Server", "fields": {"Category": "Hardware"},
                              "dates": {"announce": 20150114, "available": 20150313},
                              "countries": {"DE": {"announce": 20150114, "available": 20150401}}}}
  },
  "modelFolder": {"files": {"ztvval.tst": ["1750 A20150114"]}},
  "reportFolder": {"files": {"order.RPO": "R1\n"}},
  "host": {"logging": true},
  "languages": {"libraries": {"KD7EN_US": {"missing": true}, "KD7DE_DE": {"texts": {"104": "nicht da"}}}},
  "pinned": {"now": "2025-06-02 09:30:15", "user": null, "shortDate": "dd.MM.yyyy"}
})js";

// Fits the readers that take a handle, a buffer and its size and return non-zero on success. A
// failed read gives a visible text, so the comparison fails without touching the unfilled buffer.
std::string text(int32_t (*read)(uint32_t, char*, uint32_t), uint32_t handle) {
  char buffer[256];
  return read(handle, buffer, sizeof buffer) ? buffer : "(failed)";
}

class LoaderTest : public testing::ScenarioTest {};

TEST_F(LoaderTest, EngineHoldsClassesInstancesValuesAndExpressions) {
  LoadedScenario loaded = load(kScenario);
  uint32_t base = 0;
  ASSERT_EQ(sb_GetSystemProductBase(loaded.proposedSystem, &base), 1);
  EXPECT_EQ(base, loaded.productBase);
  char buffer[256];
  ASSERT_EQ(sb_GetSystemDescription(loaded.proposedSystem, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "Proposed system");
  ASSERT_EQ(sb_GetAppData(base, "Currency", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "EUR");

  // A class declared before its parent still gets it.
  uint32_t feature = 0, item = 0, parent = 0;
  sb_GetClassID(base, "ZOR_Feature", &feature);
  sb_GetClassID(base, "ZOR_Item", &item);
  ASSERT_EQ(sb_GetClassParent(feature, &parent), 1);
  EXPECT_EQ(parent, item);

  // The loader keeps handles by scenario id, over both systems: "old" is found in the same map
  // further down.
  uint32_t f1 = loaded.instances.at("f1"), env = loaded.instances.at("env");
  EXPECT_EQ(text(sb_GetInstancePartNumber, f1), "1750");
  EXPECT_EQ(text(sb_GetInstanceDescription, f1), "Memory");

  // One pattern serves the value types: look up the attribute, ask the instance for a value
  // handle, read it with the getter of its type, free the handle. Both variables are reused, so
  // each value is freed before the next is fetched.
  uint32_t attribute = 0, value = 0;
  sb_GetAttributeID(base, "zor_s_model_name", &attribute);
  ASSERT_EQ(sb_GetInstanceAttrValue(env, attribute, &value), 1);
  EXPECT_EQ(text(sb_GetAttrValueString, value), "Z30");
  sb_FreeAttrValue(value);

  sb_GetAttributeID(base, "zor_d_crad", &attribute);
  ASSERT_EQ(sb_GetInstanceAttrValue(env, attribute, &value), 1);
  int32_t y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
  ASSERT_EQ(sb_GetAttrValueDate(value, &y, &m, &d, &h, &mi, &s), 1);
  // Packed into one number for a single comparison: 2025 * 10000 + 9 * 100 + 1 = 20250901.
  EXPECT_EQ(y * 10000 + m * 100 + d, 20250901);
  sb_FreeAttrValue(value);

  sb_GetAttributeID(base, "zor_x_units", &attribute);
  ASSERT_EQ(sb_GetInstanceAttrValue(f1, attribute, &value), 1);
  float units = 0;
  ASSERT_EQ(sb_GetAttrValueFloat(value, &units), 1);
  // 2.5 has an exact binary form, so comparing the floats for equality holds.
  EXPECT_EQ(units, 2.5f);
  sb_FreeAttrValue(value);
  // Declared but not given: no value.
  EXPECT_EQ(sb_GetInstanceAttrValue(env, attribute, &value), 0);

  // Expression results name instances of both systems by their handles.
  ASSERT_EQ(sb_EvaluateExpressionInContext(f1, "?this.find_counterpart_in_base_CI()",
                                           loaded.proposedSystem, &value),
            1);
  uint32_t counterpart = 0;
  ASSERT_EQ(sb_GetAttrValueInstance(value, &counterpart), 1);
  EXPECT_EQ(counterpart, loaded.instances.at("old"));
  sb_FreeAttrValue(value);
  ASSERT_EQ(sb_EvaluateExpressionInContext(f1, "?this.zor_connected_to_mCI()",
                                           loaded.proposedSystem, &value),
            1);
  // The list comes back as an iterator with a handle of its own, freed apart from the value. The
  // scenario lists env before f1, so env has to come first.
  uint32_t iterator = 0, count = 0, first = 0;
  ASSERT_EQ(sb_GetAttrValueMultiInstance(value, &iterator), 1);
  sb_Count(iterator, &count);
  sb_NextInternal(iterator, &first);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(first, env);
  sb_FreeIterator(iterator);
  sb_FreeAttrValue(value);
}

TEST_F(LoaderTest, ProductListIsTheScenariosTree) {
  LoadedScenario loaded = load(kScenario);
  EXPECT_EQ(loaded.installedProductList, 0u);  // the installed system has no list
  uint32_t walk = 0, entry = 0, count = 0;
  ASSERT_EQ(sbvxlProductWalk(loaded.proposedProductList, &walk), 1);
  sbvxlCount(walk, &count);
  EXPECT_EQ(count, 1u);
  ASSERT_NE(sbvxlNext(walk, &entry), 0);
  char buffer[SBVXL_TEXT_SIZE];
  sbvxlName(entry, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "2964-N30");
  int32_t quantity = 0;
  sbvxlQuantity(entry, &quantity);
  EXPECT_EQ(quantity, 3);
  sbvxlField(entry, "zor_siu_state", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "CPUSIU");
  // The walk yields direct sub-entries in scenario order: first the unnamed one, then the one of
  // f1. The env entry inside the unnamed one is not part of this walk.
  uint32_t subWalk = 0, bundle = 0, feature = 0, instance = 0;
  ASSERT_EQ(sbvxlSubEntries(entry, &subWalk), 1);
  sbvxlNext(subWalk, &bundle);
  sbvxlNext(subWalk, &feature);
  sbvxlInstance(feature, &instance);
  EXPECT_EQ(instance, loaded.instances.at("f1"));
  sbvxlQuantity(feature, &quantity);
  EXPECT_EQ(quantity, 1);  // the default
  // An entry that names no instance reads as 0, although its own sub-entry has one.
  sbvxlInstance(bundle, &instance);
  EXPECT_EQ(instance, 0u);
  sbvxlCloseWalk(subWalk);
  sbvxlCloseWalk(walk);
}

TEST_F(LoaderTest, ProductIndexAnswersForTheProductBase) {
  LoadedScenario loaded = load(kScenario);
  uint32_t index = 0, entry = 0, field = 0;
  ASSERT_EQ(vxlOpen(loaded.productBase, &index), VXL_OPEN_OK);
  // Without a pinned index date, the index's today is the pinned clock's date.
  EXPECT_EQ(vxlToday(index, loaded.productBase), 20250602);
  ASSERT_EQ(vxlFindProduct(index, "2964-N30", &entry), 1);
  ASSERT_EQ(vxlFieldId(index, "Category", &field), 1);
  char buffer[64];
  vxlFieldValue(index, entry, field, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Hardware");
  int32_t a = 0, v = 0, w = 0, f = 0;
  vxlDates(index, entry, &a, &v, &w, &f);
  EXPECT_EQ(v, 20150313);
  // Dates depend on the chosen country. The same entry answers 20150313 from its general dates
  // before this call and 20150401 from its DE dates after it.
  setRegionCountry(index, "EMEA", "DE", "", 0);
  vxlDates(index, entry, &a, &v, &w, &f);
  EXPECT_EQ(v, 20150401);
  vxlClose(index);
}

TEST_F(LoaderTest, IndexTodayIsPinnedElseFromTheEnvironment) {
  std::string pinned = kScenario;
  // The 12 characters are exactly the user setting with its null. If that text in kScenario
  // changed, find would give npos and replace would throw.
  pinned.replace(pinned.find("\"user\": null"), 12, "\"indexToday\": 20240101");
  LoadedScenario loaded = load(pinned);
  uint32_t index = 0;
  vxlOpen(loaded.productBase, &index);
  EXPECT_EQ(vxlToday(index, loaded.productBase), 20240101);
  vxlClose(index);

  // The variable is gone again before the index is asked, so the date must have been taken during
  // the load. It also wins over the date of the pinned clock, 20250602, which is still in this
  // scenario.
  setenv("ZENTROVA_INDEX_TODAY", "20231231", 1);
  loaded = load(kScenario);
  unsetenv("ZENTROVA_INDEX_TODAY");
  vxlOpen(loaded.productBase, &index);
  EXPECT_EQ(vxlToday(index, loaded.productBase), 20231231);
  vxlClose(index);
}

TEST_F(LoaderTest, PinsProfileAndLanguagesReachTheirServices) {
  load(kScenario);
  OsLocalTime now{};
  osLocalTime(&now);
  // 9 * 10000 + 30 * 100 + 15 = 93015 for the pinned 09:30:15.
  EXPECT_EQ(now.hour * 10000 + now.minute * 100 + now.second, 93015);
  char buffer[64];
  EXPECT_EQ(osUserName(buffer, sizeof buffer), 0);  // pinned as failing
  ASSERT_EQ(osRegionalSetting("sShortDate", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "dd.MM.yyyy");
  // host.logging arrives as a profile setting. The empty default makes a missing setting differ
  // from ON.
  qtrGetProfileString(buffer, sizeof buffer, "LOGGING", "ZENTROVA", "");
  EXPECT_STREQ(buffer, "ON");
  // A library marked missing fails to load, which shows as handle 0.
  EXPECT_EQ(kd7Load("KD7EN_US"), 0u);
  uint32_t german = kd7Load("KD7DE_DE");
  ASSERT_NE(german, 0u);
  kd7Text(german, 104, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "nicht da");
  kd7Free(german);
}

TEST_F(LoaderTest, WritesModelAndReportFolderFiles) {
  testing::writeFile("model-stale", "");
  std::filesystem::create_directory("model");
  // A leftover table, which the load has to clear from the model folder.
  testing::writeFile("model/old.NPC", "stale");
  LoadedScenario loaded = load(kScenario);
  EXPECT_EQ(loaded.modelFolder, std::filesystem::absolute("model").string() + "/");
  char buffer[512];
  // The scenario sets no ModelDirectory; the loader adds it, with the closing slash that lets a
  // file name be appended.
  ASSERT_EQ(sb_GetAppData(loaded.productBase, "ModelDirectory", buffer, sizeof buffer), 1);
  EXPECT_EQ(buffer, loaded.modelFolder);
  // Content given as a list of lines gets a newline after each; order.RPO is given as one string
  // and is written unchanged.
  EXPECT_EQ(testing::readFile("model/ztvval.tst"), "1750 A20150114\n");
  EXPECT_FALSE(std::filesystem::exists("model/old.NPC"));
  EXPECT_EQ(testing::readFile("order.RPO"), "R1\n");
}

// Files are written under a temporary name ending in .partial. For x that name belongs to another
// file here, and so does the one with a ~ added, so the load has to pick a free name and leave no
// temporary behind.
TEST_F(LoaderTest, AFileNamedLikeAnotherFilesTemporaryIsKept) {
  load(R"js({"modelFolder": {"files": {"x.partial": "first\n", "x": "second\n",
                                        "x.partial~": "third\n"}}})js");
  EXPECT_EQ(testing::readFile("model/x.partial"), "first\n");
  EXPECT_EQ(testing::readFile("model/x"), "second\n");
  EXPECT_EQ(testing::readFile("model/x.partial~"), "third\n");
  EXPECT_FALSE(std::filesystem::exists("model/x.partial~~"));
}

TEST_F(LoaderTest, BaseChangesBelongToTheirReportFileName) {
  load(R"js({"baseChanges": {
    "order.ztv": [{"typeModel": "2964-N30", "serial": "0212345", "state": 3,
                   "relatedSerial": "R9", "customerNumber": "C1",
                   "features": [{"code": "1750", "quantity": 2, "state": 4}, {"code": "9001"}]},
                  {"typeModel": "2107-A01"}],
    "other.ztv": [{"typeModel": "9999-999"}]}})js");
  BaseChangeReader reader;
  difReaderCreate(&reader);
  // Only order.ztv is loaded, so the product of other.ztv must not turn up at the end of the walk.
  difLoad(&reader, "order.ztv");
  char buffer[64];
  BaseChangeProduct product = difFirstProduct(&reader);
  difProductTypeModel(product, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "2964-N30");
  difProductSerial(product, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "0212345");
  difProductRelatedSerial(product, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "R9");
  difProductCustomerNumber(product, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "C1");
  EXPECT_EQ(difProductState(product), 3);
  BaseChangeFeature feature = difFirstFeature(product);
  difFeatureCode(feature, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "1750");
  EXPECT_EQ(difFeatureQuantity(feature), 2);
  EXPECT_EQ(difFeatureState(feature), 4);
  // The position is kept with the product, not with the feature, just as the reader keeps the
  // position among products. Handle 0 ends either walk.
  feature = difNextFeature(product);
  EXPECT_EQ(difFeatureQuantity(feature), 1);  // the defaults
  EXPECT_EQ(difFeatureState(feature), 0);
  EXPECT_EQ(difNextFeature(product), 0u);
  product = difNextProduct(&reader);
  // Fields left out of the scenario read as an empty text or 0.
  difProductSerial(product, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(difProductState(product), 0);
  EXPECT_EQ(difNextProduct(&reader), 0u);
  EXPECT_EQ(difLoad(&reader, "report.ztv"), 0);
  difReaderDestroy(&reader);

  // Loading an empty scenario drops the base changes, so a name that was found before is now
  // unknown.
  load("{}");
  difReaderCreate(&reader);
  EXPECT_EQ(difLoad(&reader, "order.ztv"), 0);
  difReaderDestroy(&reader);
}

TEST_F(LoaderTest, LoadingAgainStartsFromEmptyStandIns) {
  load(kScenario);
  // No reset is called in between: load itself has to clear what the first scenario left.
  LoadedScenario loaded = load("{}");
  EXPECT_EQ(loaded.proposedSystem, 0u);
  EXPECT_EQ(loaded.modelFolder, "");
  char buffer[64];
  qtrGetProfileString(buffer, sizeof buffer, "LOGGING", "ZENTROVA", "");
  EXPECT_STREQ(buffer, "");
  uint32_t index = 0;
  EXPECT_EQ(vxlOpen(loaded.productBase, &index), VXL_OPEN_NOT_FOUND);
  vxlClose(index);
}

TEST_F(LoaderTest, FolderThatCannotBeWrittenIsALoadError) {
  // A plain file where a folder is needed: nothing can be created below it, whatever rights the
  // test runs with.
  testing::writeFile("file", "");
  Scenario scenario = parseScenario(kScenario, "s.json");
  try {
    loadScenario(scenario, dir_.file("file/model"), ".");
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("the model folder " + dir_.file("file/model") + ": Not a directory"));
  }
  try {
    // The model folder is made on demand, but the report folder has to exist. The message names
    // the temporary file because the write begins with that one.
    loadScenario(scenario, dir_.file("model"), dir_.file("missing"));
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("cannot create " + dir_.file("missing/order.RPO.partial")));
  }
  EXPECT_FALSE(std::filesystem::exists("missing"));
}

}  // namespace
}  // namespace zentrova::scenario
