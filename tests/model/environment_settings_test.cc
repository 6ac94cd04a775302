/*
 * Puts settings into a model description, has the reader build an initial order from it, and
 * checks what arrives in the order. Settings come from the environment, from its expressions and
 * from the geography data, and sys() and env() write them as JSON text. They have to be in place
 * before readOrder(), which adds one product and starts the read; the checks then go through
 * order(), errorLines() and, for the arrival date, modelCrad(). Tests that loop over cases call
 * restart() first, since each pass adds the same product again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/configured_system.h"
#include "sbeng/sbeng.h"
#include "support/reader_fixture.h"

namespace zentrova::testing {
namespace {

class EnvironmentSettingsTest : public ReaderTest {
 protected:
  SystemModel& sys() { return *model_.proposed; }
  // The value is JSON, so a text carries its own quotes ("\"Z30\"") while a boolean is a bare
  // true. A second call for the same attribute replaces the first value.
  void env(const std::string& attribute, const std::string& json) {
    sys().envValues[attribute] = json;
  }
  // Reads the proposed system of an initial order with one product.
  void readOrder() {
    // The ids "p" and "p-oa" tie the two instances to the product entry below, which names them as
    // the item and its order attributes.
    sys().instances.push_back(instanceJson("p", "ZOR_Item"));
    sys().instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes"));
    model_.productEntry(sys(), "1111-AAA", "1", "p", "p-oa");
    readInitialOrder();
  }
  // The model's zor_d_crad of the proposed environment as it stands now.
  CalendarDate modelCrad() {
    uint32_t id = 0;
    sb_GetAttributeID(loaded_.productBase, "zor_d_crad", &id);
    auto value = sbeng::value(instance("p-env"), id);
    // Without a value the default date comes back, so a comparison with a real date fails instead
    // of reading an empty result.
    if (!value)
      return {};
    return CalendarDate{value->date.year, value->date.month, value->date.day};
  }
};

TEST_F(EnvironmentSettingsTest, InterfaceVersionSortsAfterOne) {
  struct Case {
    const char* version;
    int interface2;
    // The version compares as text, not as a number. "10" and "1a" sort after "1" because they
    // extend it, but "10" sorts before "2", so interface3 stays 0. " 2" starts with a blank, which
    // sorts before "1", and turns on neither flag.
    int interface3;
  } cases[] = {{"", 0, 0},  {"0", 0, 0},  {"1", 0, 0},  {"2", 1, 0},
               {"3", 1, 1}, {"10", 1, 0}, {"1a", 1, 0}, {" 2", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    restart();
    model_.setInterfaceVersion(sys(), c.version);
    readOrder();
    EXPECT_EQ(order().interface2, c.interface2);
    EXPECT_EQ(order().interface3, c.interface3);
  }
}

TEST_F(EnvironmentSettingsTest, ModelAndOrderSettingsReachTheOrder) {
  env("zor_s_model_name", "\"Z30\"");
  env("zor_s_model_level", "\"2025.06\"");
  env("zor_s_ccn", "\"CCN1\"");
  env("zor_b_requires_pc", "true");
  env("zor_b_chpid_report", "true");
  // Only the hardware flag is set; softwareChanged has to stay 0 below, which shows that the two
  // are read separately.
  env("zor_baseedit_user_changed_hardware_B", "true");
  // The blanks around 4650 are there to be trimmed on the way into the order.
  env("zor_ztv_rack_id_feature_codes_S", "\"  4650 \"");
  env("zor_vpdDateStampID_S", "\"20250602\"");
  env("zor_vpdTimeStampID_S", "\"093000\"");
  env("zor_opportunity_number_S", "\"OPP-1\"");
  env("zor_entitled_customer_number_S", "\"4711\"");
  env("zor_price_class_S", "\"PC\"");
  env("zor_ms_comments", "[\"Deliver to dock B.\", \"Call first.\"]");
  sys().envExpressions[keyExpression("zor_get_additional_ztv_data_from_model_mS", "")] =
      "[\"D1\", \"D2\"]";
  sys().envExpressions[keyExpression("zor_get_user_selected_error_messages_mS", "")] =
      "[\"E1\", \"E2\"]";
  sys().envExpressions["?this.zor_pcs_is_solution_B()"] = "true";
  sys().guValues["zor_s_country_code"] = "\"AT\"";
  sys().guValues["zor_b_no_v20_required"] = "true";
  sys().description = "Rack server system";
  readOrder();
  const OrderInformation& o = order();
  EXPECT_EQ(o.modelName, "Z30");
  EXPECT_EQ(o.modelLevel, "2025.06");
  EXPECT_EQ(o.ccn, "CCN1");
  EXPECT_EQ(o.requiresPc, 1);
  EXPECT_EQ(o.chpidReport, 1);
  EXPECT_EQ(o.aod, 0);
  EXPECT_EQ(o.hardwareChanged, 1);
  EXPECT_EQ(o.softwareChanged, 0);
  EXPECT_EQ(o.rackIdFeatureCodes, "4650");
  EXPECT_EQ(o.vpdDateStampId, "20250602");
  EXPECT_EQ(o.vpdTimeStampId, "093000");
  EXPECT_EQ(o.opportunityNumber, "OPP-1");
  EXPECT_EQ(o.entitledCustomerNumber, "4711");
  EXPECT_EQ(o.priceClass, "PC");
  // Each element of the list becomes one line with its own line end, the last one included.
  EXPECT_EQ(o.comments, "Deliver to dock B.\nCall first.\n");
  EXPECT_EQ(o.orderAdditionalData, (std::vector<std::string>{"D1", "D2"}));
  EXPECT_EQ(o.userSelectedErrorMessages.lines, (std::vector<std::string>{"E1", "E2"}));
  EXPECT_EQ(o.isSolution, 1);
  EXPECT_EQ(o.entitlementRecords, 0);
  EXPECT_EQ(o.countryCode, "AT");
  EXPECT_EQ(o.guCode, "EMEA");
  EXPECT_EQ(o.language, "EN");
  // The country code set above is AT, yet this one stays DE: the two are separate settings, and
  // changing one must not touch the other.
  EXPECT_EQ(o.isoCountryCode, "DE");
  EXPECT_EQ(o.noV20, 1);
  EXPECT_EQ(o.systemDescription, "Rack server system");
  EXPECT_EQ(o.nptPath, "");
  EXPECT_TRUE(errorLines().empty()) << logText();
}

TEST_F(EnvironmentSettingsTest, NetPriceTableLiesInTheModelFolder) {
  env("zor_s_npt_file_name", "\"T.NPT\"");
  model_.modelFolder = "{\"files\": {}}";
  readOrder();
  // Folder and file name are joined without a separator, so the folder has to end in a slash, as
  // the next check demands.
  EXPECT_EQ(order().nptPath, loaded_.modelFolder + "T.NPT");
  EXPECT_EQ(loaded_.modelFolder.back(), '/');
}

TEST_F(EnvironmentSettingsTest, LockStatusAndSplitting) {
  struct Case {
    const char* status;
    bool splitting;
    char flag;
    // Pending is expected only for the empty status with splitting on. "yes" also has splitting
    // on, but its status already gives flag 1, so nothing is pending.
    int pending;
  } cases[] = {{"p", false, '2', 0},
               {"", true, ' ', 1},
               {"Y", false, '1', 0},
               {"yes", true, '1', 0},
               {"x", false, ' ', 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    restart();
    env("zor_s_lock_status", quoted(c.status));
    env("PRIVATE_zor_ztv_splitting_required_B", c.splitting ? "true" : "false");
    readOrder();
    EXPECT_EQ(order().storedLockingFlag(), c.flag);
    EXPECT_EQ(order().lockPending, c.pending);
  }
}

TEST_F(EnvironmentSettingsTest, DescriptionUseTakesDigitsOnly) {
  // Text that is not made of digits, or is empty, falls back to "1": "X2" does not yield its 2,
  // while "12" is kept whole.
  for (auto [text, expected] : {std::pair{"2", "2"}, {"X2", "1"}, {"", "1"}, {"12", "12"}}) {
    restart();
    env("zor_description_use_S", quoted(text));
    readOrder();
    EXPECT_EQ(order().descriptionUse, expected) << text;
  }
}

TEST_F(EnvironmentSettingsTest, AnEarlyArrivalDateMovesToTheIndexDate) {
  env("zor_d_crad", "\"2024-01-15\"");
  model_.productIndex = "{\"products\": {}}";
  // Today and the index date lie one day apart, so the result shows which one was used: June 1 is
  // the index date, June 2 would be today.
  model_.pinned = "{\"now\": \"2025-06-02 09:30:00\", \"indexToday\": 20250601}";
  readOrder();
  EXPECT_EQ(order().orderDate, (CalendarDate{2025, 6, 1}));
  // The moved date is also written back to the model, so order and model agree.
  EXPECT_EQ(modelCrad(), (CalendarDate{2025, 6, 1}));
}

TEST_F(EnvironmentSettingsTest, ALaterArrivalDateStaysInOrderAndModel) {
  env("zor_d_crad", "\"2026-01-01\"");
  model_.productIndex = "{\"products\": {}}";
  model_.pinned = "{\"now\": \"2025-06-02 09:30:00\", \"indexToday\": 20250601}";
  readOrder();
  EXPECT_EQ(order().orderDate, (CalendarDate{2026, 1, 1}));
  EXPECT_EQ(modelCrad(), (CalendarDate{2026, 1, 1}));
}

TEST_F(EnvironmentSettingsTest, AnIndexWithoutDateNeverMovesTheArrivalDate) {
  env("zor_d_crad", "\"2024-01-15\"");
  model_.productIndex.clear();  // no product index: its current date is 0
  // The arrival date lies well before today and still stays: only an index date can move it, never
  // the current day.
  model_.pinned = "{\"now\": \"2025-06-02 09:30:00\"}";
  readOrder();
  EXPECT_EQ(order().orderDate, (CalendarDate{2024, 1, 15}));
  EXPECT_EQ(modelCrad(), (CalendarDate{2024, 1, 15}));
}

TEST_F(EnvironmentSettingsTest, AMissingArrivalDateKeepsTodayWithOneError) {
  // The attribute still exists in the model but has no value. The order then takes today, June 2,
  // and not the index date of June 1.
  model_.envClassValues.erase("zor_d_crad");
  model_.productIndex = "{\"products\": {}}";
  model_.pinned = "{\"now\": \"2025-06-02 09:30:00\", \"indexToday\": 20250601}";
  readOrder();
  EXPECT_EQ(order().orderDate, (CalendarDate{2025, 6, 2}));
  EXPECT_EQ(errorLines().size(), 1u) << logText();
}

TEST_F(EnvironmentSettingsTest, MissingAttributesAndValuesFollowTheReaderRules) {
  // A text the model lacks is silent; a boolean the model lacks is an
  // error; a text without a value is an error.
  model_.removeAttribute("zor_s_model_level");
  model_.removeAttribute("zor_b_aod");
  model_.envClassValues.erase("zor_s_ccn");
  readOrder();
  EXPECT_EQ(order().modelLevel, "");
  EXPECT_EQ(order().ccn, "");
  // One error comes from the missing boolean zor_b_aod and one from zor_s_ccn without a value; the
  // missing text zor_s_model_level adds none.
  EXPECT_EQ(errorLines().size(), 2u) << logText();
}

TEST_F(EnvironmentSettingsTest, AModelWithoutEnvironmentLogsAndReadsDefaults) {
  sys().hasConfigEnv = false;
  readOrder();
  EXPECT_EQ(order().modelName, "");
  EXPECT_EQ(order().descriptionUse, "1");
  const std::vector<std::string> errors = errorLines();
  // Stops the test here if there are no errors, because front() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), "ERROR: There are no instances of class ZOR_Config_Env.");
}

TEST_F(EnvironmentSettingsTest, AModelWithoutTheGeographyClassLogsIt) {
  model_.hasGuClass = false;
  sys().hasGu = false;
  readOrder();
  EXPECT_EQ(order().countryCode, "");
  const std::vector<std::string> errors = errorLines();
  // Searches the whole list, so the message may stand among other errors in any position.
  EXPECT_NE(
      std::find(errors.begin(), errors.end(), "ERROR: Class ZOR_Gu not found in product base."),
      errors.end())
      << logText();
}

}  // namespace
}  // namespace zentrova::testing
