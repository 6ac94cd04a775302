/*
 * Builds a small order in the fixture's model, reads it and checks which product field each order
 * attribute ends up in. readOne adds the instances and the product entry, runs the initial read
 * and returns the first proposed product. Changes to the model, such as erasing a value, removing
 * an attribute or adding a second product, therefore have to come before that call. The logged
 * error lines are checked as well, because a missing value and a missing attribute are reported
 * differently.
 */
#include "model/order_attribute_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/configured_system.h"
#include "support/reader_fixture.h"

namespace zentrova::testing {
namespace {

class OrderAttributesTest : public ReaderTest {
 protected:
  SystemModel& sys() { return *model_.proposed; }
  // The values are JSON text: strings have to be passed through quoted, while booleans and arrays
  // are written as they are. The result is the first product in list order, so a test that adds
  // another product should check only what holds for both.
  Product& readOne(const std::map<std::string, std::string>& oaValues) {
    sys().instances.push_back(instanceJson("p", "ZOR_Item"));
    sys().instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes", oaValues));
    // The entry ties the product to its two instances by their names, which must match the ones
    // pushed above.
    model_.productEntry(sys(), "1234-567", "1", "p", "p-oa");
    readInitialOrder();
    return nth(proposed(), 0);
  }
};

TEST_F(OrderAttributesTest, EveryAttributeLandsInItsField) {
  struct Field {
    const char* attribute;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    std::string (*read)(const Product&);
  } fields[] = {
      {"zor_s_serial_number", [](const Product& p) -> std::string { return p.serialNumber(); }},
      {"zor_s_ccn", [](const Product& p) -> std::string { return p.ccn; }},
      {"zor_s_order_number", [](const Product& p) -> std::string { return p.orderNumber; }},
      {"zor_s_original_order_number",
       [](const Product& p) -> std::string { return p.originalOrderNumber; }},
      {"zor_s_system_type", [](const Product& p) -> std::string { return p.systemType; }},
      {"zor_service_type_S", [](const Product& p) -> std::string { return p.serviceType; }},
      {"zor_s_system_number", [](const Product& p) -> std::string { return p.systemNumber; }},
      {"zor_s_system_number_flag",
       [](const Product& p) -> std::string { return p.systemNumberFlag; }},
      {"zor_s_customer_number", [](const Product& p) -> std::string { return p.customerNumber; }},
      {"zor_s_product_status", [](const Product& p) -> std::string { return p.productStatus; }},
      {"zor_s_source_flag", [](const Product& p) -> std::string { return p.sourceFlag; }},
      {"zor_s_designated_cpu_serial",
       [](const Product& p) -> std::string { return p.designatedCpuSerial; }},
      {"zor_s_designated_cpu_type",
       [](const Product& p) -> std::string { return p.designatedCpuType; }},
      {"zor_s_install", [](const Product& p) -> std::string { return p.install; }},
      {"zor_frame_number_S", [](const Product& p) -> std::string { return p.frameNumber; }},
      {"zor_s_designated_cpu_description",
       [](const Product& p) -> std::string { return p.designatedCpuDescription; }},
      {"zor_tolkplus_seq_number_S",
       [](const Product& p) -> std::string { return p.tolkplusSeqNumber; }},
  };
  // Each attribute gets a value made from its own name, such as v-zor_s_ccn, so two attributes
  // that landed in each other's fields would be noticed.
  std::map<std::string, std::string> values;
  for (const Field& f : fields)
    values[f.attribute] = quoted(std::string("v-") + f.attribute);
  // The attributes from here on are not plain strings. The boolean becomes 1, and each array
  // becomes one text in which every element is followed by a line end.
  values["zor_b_upgrade_status"] = "true";
  values["zor_ms_comments"] = "[\"c1\", \"c2\"]";
  values["zor_ms_feature_comments"] = "[\"fc\"]";
  values["zor_ms_publications"] = "[\"SC27\"]";
  values["zor_ms_net_price_fc_additions"] = "[\"N1\", \"N2\"]";
  const Product& p = readOne(values);
  for (const Field& f : fields)
    EXPECT_EQ(f.read(p), std::string("v-") + f.attribute);
  EXPECT_EQ(p.upgradeStatus, 1);
  EXPECT_EQ(p.comments, "c1\nc2\n");
  EXPECT_EQ(p.featureComments, "fc\n");
  EXPECT_EQ(p.publications, "SC27\n");
  EXPECT_EQ(p.netPriceFcAdditions, "N1\nN2\n");
  EXPECT_TRUE(errorLines().empty()) << logText();
}

TEST_F(OrderAttributesTest, CreatePartNumberIsUpperCasedFirst) {
  struct Case {
    const char* value;
    // Only the single letter, in either case, sets the flag. YES stays YES after upper-casing and
    // does not match, and the width is 8 only together with the flag.
    int flag;
    int width;
  } cases[] = {{"y", 1, 8}, {"Y", 1, 8}, {"YES", 0, 0}, {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // readOne appends to the system's instances, so each case has to start over instead of adding
    // to the product of the case before.
    restart();
    const Product& p = readOne({{"zor_s_create_partnumber", quoted(c.value)}});
    EXPECT_EQ(p.partNumberFlag, c.flag);
    EXPECT_EQ(p.partNumberWidth, c.width);
  }
}

TEST_F(OrderAttributesTest, RpoLinesBecomeRpoCodes) {
  const Product& p = readOne(
      {{"zor_ms_rpo_adds", "[\"A1\", \"B2\", \"A1\"]"}, {"zor_ms_rpo_removes", "[\"A1\"]"}});
  // Four lines give three codes: the two adds of A1 merge into one with quantity 2, while the
  // removal of A1 stays separate because its action differs.
  ASSERT_EQ(p.rpoCodes.size(), 3u);
  EXPECT_EQ(p.rpoCodes[0].code, "A1");
  EXPECT_EQ(p.rpoCodes[0].action, kRpoAdd);
  EXPECT_EQ(p.rpoCodes[0].quantity, 2);
  EXPECT_EQ(p.rpoCodes[1].code, "B2");
  EXPECT_EQ(p.rpoCodes[1].quantity, 1);
  EXPECT_EQ(p.rpoCodes[2].code, "A1");
  EXPECT_EQ(p.rpoCodes[2].action, kRpoRemove);
}

TEST_F(OrderAttributesTest, AMissingValueIsReportedOnlyWhereTheReadReports) {
  model_.oaValues.erase("zor_s_serial_number");
  model_.oaValues.erase("zor_frame_number_S");
  const Product& p = readOne({});
  EXPECT_EQ(p.serialNumber(), "");
  EXPECT_EQ(p.frameNumber, "");
  // Both values are missing and both fields come out empty, but only one of the two reads logs a
  // line.
  EXPECT_EQ(errorLines().size(), 1u) << logText();
}

TEST_F(OrderAttributesTest, AMissingAttributeCostsOneLineForTheWholeSystem) {
  // Here the attributes themselves are gone from the model, not just their values.
  model_.removeAttribute("zor_frame_number_S");
  model_.removeAttribute("zor_s_serial_number");
  // The second product makes the count below meaningful: reporting per product would give four
  // lines instead of two.
  sys().instances.push_back(instanceJson("q", "ZOR_Item"));
  sys().instances.push_back(instanceJson("q-oa", "ZOR_Order_Attributes"));
  model_.productEntry(sys(), "2222-567", "2", "q", "q-oa");
  const Product& p = readOne({});
  EXPECT_EQ(p.frameNumber, "");
  // One line per attribute when the ids are resolved, none per product.
  EXPECT_EQ(errorLines().size(), 2u) << logText();
  EXPECT_EQ(proposed().size(), 2u);
}

}  // namespace
}  // namespace zentrova::testing
