/*
 * Checks the details the reader adds to products and features: numbers, warranty and maintenance
 * data, model data, replication, descriptions, price flags and further item flags. Each test fills
 * the model with JSON values and expressions, and where needed the product index, before it reads
 * the order or upgrade. The results are then found on the items themselves or in the tables kept
 * by the context and the order. Those tables use the SIU id padded to 20 characters as key, while
 * the product entries are given the short form.
 */
#include "model/item_details.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/base_change_listing.h"
#include "model/configured_system.h"
#include "report/model_data_table.h"
#include "report/replication_table.h"
#include "support/reader_fixture.h"

namespace zentrova::testing {
namespace {

// 19 blanks and the digit make the 20 characters that rightJustify("1", 20) would give.
// Expressions and tables keyed by SIU id need this form, not the plain "1" passed to addProduct().
const std::string kSiu1 = std::string(19, ' ') + "1";

class ItemDetailsTest : public ReaderTest {
 protected:
  SystemModel& sys() { return *model_.proposed; }
  // Each map has its own target: oaExpressions go to the order attributes, values to the item
  // instance and fields to the product list entry. The item's engine description becomes "Engine "
  // plus the name, which tells it apart from a description taken from the index.
  void addProduct(const std::string& id, const std::string& name, const std::string& siuId,
                  const std::map<std::string, std::string>& oaExpressions = {},
                  const std::vector<std::string>& features = {},
                  const std::map<std::string, std::string>& values = {},
                  const std::map<std::string, std::string>& fields = {}) {
    sys().instances.push_back(instanceJson(id, "ZOR_Item", values, {}, "Engine " + name));
    sys().instances.push_back(instanceJson(id + "-oa", "ZOR_Order_Attributes", {}, oaExpressions));
    model_.productEntry(sys(), name, siuId, id, id + "-oa", features, 1, fields);
  }
  void index(const std::string& json) { model_.productIndex = json; }
};

TEST_F(ItemDetailsTest, ModelNumbersAreStoredAsTruncatedIntegers) {
  struct Case {
    const char* value;
    // Zero gives an empty text, but 0.4 gives "0", so the test for zero comes before the cut.
    // Cutting goes toward zero, hence -2 for -2.5. 1e20 shows the digits of the nearest float and
    // is too large for a 64-bit integer, so the text must not pass through one.
    const char* text;
  } cases[] = {
      {"0", ""}, {"3.7", "3"}, {"-2.5", "-2"}, {"0.4", "0"}, {"1e20", "100000002004087734272"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    restart();
    addProduct("p", "1111-AAA", "1",
               {{"?this.zor_mtm_sequence_number_F()", c.value},
                {"?this.zor_mtm_parent_sequence_number_F()", c.value},
                {"?this.zor_ztv_height_in_eia_units_F()", c.value},
                {"?this.zor_ztv_packet_number_F()", c.value}});
    readInitialOrder();
    const Product& p = nth(proposed(), 0);
    EXPECT_EQ(p.mtmSequenceNumber(), c.text);
    EXPECT_EQ(p.parentSequenceNumber, c.text);
    EXPECT_EQ(p.heightInEiaUnits, c.text);
    EXPECT_EQ(p.packetNumber, c.text);
  }
}

TEST_F(ItemDetailsTest, MaintenanceStopsAtAnEmptyRequestedLevel) {
  // The answers both products share. They differ only in the requested maintenance level, so
  // whatever is missing in q is due to that level alone.
  const std::map<std::string, std::string> rest = {
      {"?this.zor_get_requested_warranty_level_S()", "\"W\""},
      {"?this.zor_get_requested_warranty_duration_F()", "0"},
      {"?this.zor_get_standard_warranty_duration_F()", "12.9"},
      {"?this.zor_get_standard_maintenance_level_S()", "\"STD\""},
      {"?this.zor_get_extended_service_price_feature_S()", "\"ESP\""},
      {"?this.zor_get_maintenance_level_hierarchy_mS()", "[\"A\", \"B\"]"}};
  auto withLevel = rest;
  withLevel["?this.zor_get_requested_maintenance_level_S()"] = "\"L\"";
  auto withoutLevel = rest;
  withoutLevel["?this.zor_get_requested_maintenance_level_S()"] = "\"\"";
  addProduct("p", "1111-AAA", "1", withLevel);
  addProduct("q", "2222-AAA", "2", withoutLevel);
  readInitialOrder();
  const Product& p = nth(proposed(), 0);
  EXPECT_EQ(p.requestedMaintenanceLevel, "L");
  EXPECT_EQ(p.requestedWarrantyLevel, "W");
  // A duration of 0 is kept as "0" here, unlike the sequence numbers and heights, where 0 becomes
  // an empty text.
  EXPECT_EQ(p.requestedWarrantyDuration, "0");
  EXPECT_EQ(p.standardWarrantyDuration, "12");
  EXPECT_EQ(p.standardMaintenanceLevel, "STD");
  EXPECT_EQ(p.extendedServicePriceFeature, "ESP");
  // Each level is followed by an exclamation mark, the last one too.
  EXPECT_EQ(p.maintenanceHierarchy, "A!B!");
  const Product& q = nth(proposed(), 1);
  EXPECT_EQ(q.requestedMaintenanceLevel, "");
  // The model has answers for q as well, but the empty maintenance level ends the reading before
  // warranty, standard level and hierarchy are reached.
  EXPECT_EQ(q.requestedWarrantyLevel, "");
  EXPECT_EQ(q.standardMaintenanceLevel, "");
  EXPECT_EQ(q.maintenanceHierarchy, "");
}

TEST_F(ItemDetailsTest, ModelDataIsAskedOncePerSideAndSiuId) {
  // The installed side has to exist before its expressions and instances can be added; the upgrade
  // then reads both sides.
  model_.installed = std::make_unique<SystemModel>();
  sys().envExpressions[keyExpression("zor_get_additional_ztv_data_from_model_mS", kSiu1)] =
      "[\"prop\"]";
  model_.installed
      ->envExpressions[keyExpression("zor_get_additional_ztv_data_from_model_mS", kSiu1)] =
      "[\"inst\"]";
  // The same expression on the product's order attributes. Its answer belongs to the product as
  // additionalData and must not get into the table, which holds the answers of the environment.
  addProduct("p", "1111-AAA", "1",
             {{keyExpression("zor_get_additional_ztv_data_from_model_mS", kSiu1), "[\"pd\"]"}});
  addProduct("q", "2222-AAA", "1");
  SystemModel& inst = *model_.installed;
  inst.instances.push_back(instanceJson("i", "ZOR_Item"));
  inst.instances.push_back(instanceJson("i-oa", "ZOR_Order_Attributes"));
  model_.productEntry(inst, "1111-AAA", "1", "i", "i-oa");
  readUpgrade();
  const ModelDataTable& table = context_.modelDataTable();
  // Three products share SIU id 1, two proposed and one installed, yet there is only one entry per
  // side.
  ASSERT_EQ(table.size(), 2u);
  ASSERT_NE(table.find(kModelDataInstalled, kSiu1), nullptr);
  EXPECT_EQ(table.find(kModelDataInstalled, kSiu1)->texts, std::vector<std::string>{"inst"});
  EXPECT_EQ(table.find(kModelDataProposed, kSiu1)->texts, std::vector<std::string>{"prop"});
  EXPECT_EQ(nth(proposed(), 0).additionalData, std::vector<std::string>{"pd"});
}

TEST_F(ItemDetailsTest, ReplicationAndGroupProcessing) {
  addProduct("p", "1111-AAA", "1", {{"?this.zor_replication_quantity_F()", "2"}});
  // Set for the first SIU id only, so p gets the flag G and q stays blank.
  sys().envExpressions[keyExpression("zor_requires_group_processing_B", kSiu1)] = "true";
  addProduct("q", "2222-AAA", "2", {{"?this.zor_replication_quantity_F()", "1"}});
  // Asks for 5 copies, but its state is OTHER, so the quantity in the table falls back to "1".
  addProduct("r", "3333-AAA", "3", {{"?this.zor_replication_quantity_F()", "5"}}, {}, {},
             {{"zor_siu_state", "\"OTHER\""}});
  readInitialOrder();
  const ReplicationTable& table = order().replicationTable();
  const ReplicationEntry* p = table.find(kSiu1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->flag, 'G');
  EXPECT_EQ(p->quantity, "2");
  EXPECT_EQ(p->repeatCount(), 2);
  const ReplicationEntry* q = table.find(rightJustify("2", 20));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->flag, ' ');
  EXPECT_EQ(q->quantity, "1");
  EXPECT_EQ(table.find(rightJustify("3", 20))->quantity, "1");
  EXPECT_TRUE(errorLines().empty()) << logText();
}

TEST_F(ItemDetailsTest, DescriptionsComeFromTheIndexElseTheModel) {
  // The index knows F1 in full, F2 with an empty description and an unknown price status, and
  // neither F3 nor product 2222-AAA. Together they cover the ways a description can be found or
  // missed.
  index(
      "{\"fields\": [\"zor_price_flag_S\"], \"products\": {"
      "\"1111-AAA\": {\"description\": \"Indexed machine\", \"fields\": {\"zor_price_flag_S\": "
      "\"PRICED\"}, \"features\": {"
      "\"F1\": {\"description\": \"Indexed feature\", \"fields\": {\"zor_price_flag_S\": \"N/C\"}},"
      "\"F2\": {\"description\": \"\", \"fields\": {\"zor_price_flag_S\": \"bogus\"}}}}}}");
  sys().instances.push_back(instanceJson("f1", "ZOR_Feature", {}, {}, "Engine F1"));
  sys().instances.push_back(instanceJson("f2", "ZOR_Feature", {}, {}, "Engine F2"));
  sys().instances.push_back(instanceJson("f3", "ZOR_Feature", {}, {}, "Engine F3"));
  addProduct("p", "1111-AAA", "1", {},
             {featureEntry("F1-1111", "f1"), featureEntry("F2-1111", "f2"),
              featureEntry("F3-1111", "f3")});
  addProduct("q", "2222-AAA", "2");
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  EXPECT_EQ(p.description, "Indexed machine");
  EXPECT_EQ(p.priceFlag, 'Y');
  // An index entry of 0 means that the index does not have the item, as for F3 and q below.
  EXPECT_NE(p.indexEntry, 0u);
  EXPECT_EQ(p.findFeature("F1")->description, "Indexed feature");
  EXPECT_EQ(p.findFeature("F1")->priceFlag, 'N');
  // F2 is in the index, but its description there is empty, so the engine's text is used just as
  // for the unknown F3.
  EXPECT_EQ(p.findFeature("F2")->description, "Engine F2");
  EXPECT_EQ(p.findFeature("F2")->priceFlag, ' ');
  EXPECT_EQ(p.findFeature("F3")->description, "Engine F3");
  EXPECT_EQ(p.findFeature("F3")->indexEntry, 0u);
  Product& q = nth(proposed(), 1);
  EXPECT_EQ(q.description, "Engine 2222-AAA");
  EXPECT_EQ(q.indexEntry, 0u);
  EXPECT_EQ(q.priceFlag, ' ');

  // The look-ups by feature code.
  EXPECT_EQ(featureDescription(context_, "F1", p.indexEntry, nullptr), "Indexed feature");
  Item item;
  EXPECT_EQ(featureDescriptionForProduct(context_, "F1", "1111-AAA", &item), "Indexed feature");
  // The look-up also stores the entry it found in the item passed to it; the last call below
  // passes none.
  EXPECT_EQ(item.indexEntry, p.findFeature("F1")->indexEntry);
  const std::string none = context_.messageText(104);
  // Leaves out the first letter so that the check holds whether or not the word is capitalized.
  EXPECT_NE(none.find("navailable"), std::string::npos);
  // The look-up by code has no engine instance to fall back on, so the empty description of F2
  // gives the message instead of "Engine F2".
  EXPECT_EQ(featureDescription(context_, "F2", p.indexEntry, nullptr), none);
  EXPECT_EQ(featureDescription(context_, "F9", p.indexEntry, nullptr), none);
  EXPECT_EQ(featureDescriptionForProduct(context_, "F1", "9999-999", nullptr), none);
}

// The index's description and field calls give no status: what they leave
// in the buffer is used even when the stand-in answers 0 (a text cut to the
// buffer).
TEST_F(ItemDetailsTest, IndexTextsAreTakenWhateverTheCallAnswers) {
  // The line about the strange price is looked for in the log, so logging has to be on before the
  // read.
  model_.logging = true;
  const std::string machine(1500, 'm');
  const std::string feature(1500, 'f');
  // A known status followed by blanks, too long for the buffer. Cut to 1023 characters it still
  // ends in blanks, so it is not recognized as N/C and gets logged.
  const std::string price = "N/C" + std::string(1500, ' ');
  index("{\"fields\": [\"zor_price_flag_S\"], \"products\": {\"1111-AAA\": {\"description\": \"" +
        machine + "\", \"fields\": {\"zor_price_flag_S\": \"" + price +
        "\"}, \"features\": {\"F1\": {\"description\": \"" + feature + "\"}}}}}");
  sys().instances.push_back(instanceJson("f1", "ZOR_Feature", {}, {}, "Engine F1"));
  addProduct("p", "1111-AAA", "1", {}, {featureEntry("F1-1111", "f1")});
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  // 1023 characters and the terminating null fill 1024 bytes. The cut text is kept; the engine's
  // description must not replace it.
  EXPECT_EQ(p.description, machine.substr(0, 1023));
  EXPECT_EQ(p.findFeature("F1")->description, feature.substr(0, 1023));
  EXPECT_EQ(featureDescription(context_, "F1", p.indexEntry, nullptr), feature.substr(0, 1023));
  EXPECT_EQ(entryDescription(context_, p.indexEntry), machine.substr(0, 1023));
  // The cut price text reaches the price flag (and is no known status).
  EXPECT_NE(logText().find("\nStrange price value: " + price.substr(0, 1023) + "\n"),
            std::string::npos)
      << logText();
}

TEST_F(ItemDetailsTest, StrangePriceStatusIsLogged) {
  model_.logging = true;
  index(
      "{\"fields\": [\"zor_price_flag_S\"], \"products\": {\"1111-AAA\": {\"fields\": "
      "{\"zor_price_flag_S\": \"bogus\"}}}}");
  addProduct("p", "1111-AAA", "1");
  readInitialOrder();
  EXPECT_NE(logText().find("\nStrange price value: bogus\n"), std::string::npos);
  // An unknown status is logged but leaves the flag blank, the same as no status at all.
  EXPECT_EQ(nth(proposed(), 0).priceFlag, ' ');
}

TEST_F(ItemDetailsTest, ItemFlagsFromTheModel) {
  model_.setInterfaceVersion(sys(), "2");
  sys().envValues["zor_requires_identification_B"] = "true";
  // Carries the values that switch the flags on. g repeats two of them in lower case to show which
  // comparisons depend on the spelling.
  sys().instances.push_back(instanceJson("f", "ZOR_Feature",
                                         {{"zor_s_create_partnumber", "\"y\""},
                                          {"zor_s_zentrova_instance_type", "\"FRAME\""},
                                          {"zor_specialpricing", "\"SP\""},
                                          {"zor_pricing_ignore_feature_B", "true"},
                                          {"zor_cloud_computing_usage_rate_type_S", "\"HOURLY\""},
                                          {"zor_ms_feature_comments", "[\"fc1\", \"fc2\"]"},
                                          {"zor_s_plant_name", "\"PLANT9\""},
                                          {"zor_additional_ztv_data_mS", "[\"a1\", \"a2\"]"}},
                                         {{"?this.zor_identification_req_S()", "\"YES\""}}));
  sys().instances.push_back(instanceJson("g", "ZOR_Feature",
                                         {{"zor_s_zentrova_instance_type", "\"frame\""}},
                                         {{"?this.zor_identification_req_S()", "\"yes\""}}));
  addProduct("p", "1111-AAA", "1", {},
             {featureEntry("LONGCODE-1111", "f"), featureEntry("G-1111", "g")},
             {{"zor_report_output_data_mS", "[\"r1\", \"r2\"]"}});
  readInitialOrder();
  Product& p = nth(proposed(), 0);
  EXPECT_EQ(p.reportOutputData, (std::vector<std::string>{"r1", "r2"}));
  // Without a plant name of its own an item takes its own name: the product its full name, and G
  // below its code.
  EXPECT_EQ(p.plantName, "1111-AAA");
  const Item& f = *p.findFeature("LONGCODE");
  EXPECT_EQ(f.partNumberFlag, 1);
  // The length of LONGCODE, the feature that asks for a part number.
  EXPECT_EQ(p.partNumberWidth, 8);
  EXPECT_EQ(f.kind, kItemFrame);
  EXPECT_EQ(f.specialPricing, "SP");
  EXPECT_EQ(f.pricingFlag, 'N');
  EXPECT_EQ(f.usageRateType, "HOURLY");
  EXPECT_EQ(f.comments, "fc1\nfc2\n");
  EXPECT_EQ(f.identificationRequired, 1);
  EXPECT_EQ(f.plantName, "PLANT9");
  EXPECT_EQ(f.additionalData, (std::vector<std::string>{"a1", "a2"}));
  const Item& g = *p.findFeature("G");
  // "frame" and "yes" in lower case do not count, so g stays ordinary and needs no identification,
  // whereas the lower-case "y" for the part number of f is accepted.
  EXPECT_EQ(g.kind, kItemOrdinary);
  EXPECT_EQ(g.identificationRequired, 0);
  EXPECT_EQ(g.pricingFlag, ' ');
  EXPECT_EQ(g.plantName, "G");
}

}  // namespace
}  // namespace zentrova::testing
