/*
 * Tests how reading an order turns a system's product list into products. Each test describes its
 * system in model_ as JSON instances and list entries, has the model loaded and read, and then
 * checks the resulting products, the log or the user messages. What is to be read must be in place
 * before readInitialOrder, or before loadModel and read where a test has to act between the two.
 * Products are checked in key order, so the SIU id given to an entry decides the position at which
 * nth finds it.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/configured_system.h"
#include "support/reader_fixture.h"

namespace zentrova::testing {
namespace {

class ProductReaderTest : public ReaderTest {
 protected:
  // Needs model_.proposed to be set, since it is dereferenced unchecked. After a reset of it,
  // neither this nor addProduct may be called.
  SystemModel& sys() { return *model_.proposed; }
  // A product with its own instance and order-attributes component.
  void addProduct(const std::string& id, const std::string& name, const std::string& siuId,
                  const std::vector<std::string>& features = {}, int quantity = 1,
                  const std::map<std::string, std::string>& fields = {},
                  const std::map<std::string, std::string>& oaValues = {}) {
    // Both instance names derive from id: "a" gives "a" and "a-oa", the names tests later pass to
    // instance(). Instances named by feature entries are left to the caller.
    sys().instances.push_back(instanceJson(id, "ZOR_Item", {}, {}, "Machine " + name));
    sys().instances.push_back(instanceJson(id + "-oa", "ZOR_Order_Attributes", oaValues));
    model_.productEntry(sys(), name, siuId, id, id + "-oa", features, quantity, fields);
  }
};

// Two orders are at work. Sequence numbers follow the list: b gets 1, its features 2 and 3, then a
// gets 4. The finished products follow their keys, where 100 sorts before 200, so a comes first
// although it was numbered last.
TEST_F(ProductReaderTest, ProductsLandInKeyOrderWithSequenceNumbersInListOrder) {
  addProduct("b", "2222-BBB", "200",
             {featureEntry("F1-2222", "b-f1", 1), featureEntry("F2-2222", "b-f2", 1)});
  addProduct("a", "1111-AAA", "100");
  // The feature entries above name these instances by id; adding them afterwards is fine as long
  // as it happens before the read.
  sys().instances.push_back(instanceJson("b-f1", "ZOR_Feature"));
  sys().instances.push_back(instanceJson("b-f2", "ZOR_Feature"));
  readInitialOrder();

  ASSERT_EQ(proposed().size(), 2u);
  Product& first = nth(proposed(), 0);
  Product& second = nth(proposed(), 1);
  EXPECT_EQ(first.code(), "1111-AAA");
  // SIU ids are right-justified with blanks to 20 characters, here 17 blanks and three digits, so
  // that shorter numbers sort before longer ones.
  EXPECT_EQ(first.siuId(), std::string(17, ' ') + "100");
  EXPECT_EQ(first.sequenceCode(), "004");
  EXPECT_EQ(second.code(), "2222-BBB");
  EXPECT_EQ(second.sequenceCode(), "001");
  // A feature's code ends at the hyphen: the entry F1-2222 is found as F1.
  ASSERT_NE(second.findFeature("F1"), nullptr);
  EXPECT_EQ(second.findFeature("F1")->sequenceCode(), "002");
  EXPECT_EQ(second.findFeature("F2")->sequenceCode(), "003");
  // The counter holds the next free number: 1 to 4 are used, 5 remains.
  EXPECT_EQ(order().sequenceCounter, 5u);
  EXPECT_TRUE(errorLines().empty()) << logText();
}

// The texts are matched with regard to case. CPUSIU gives state 1 and SIU gives 2, while cpusiu
// falls to 3; Software gives category 2, but software gives 1; TRUE sets the placement flag, true
// does not. A name is split into type and model when it looks like 1234-567; 12-5 stays whole as
// the type and the model becomes three blanks.
TEST_F(ProductReaderTest, ProductFieldsComeFromTheListEntry) {
  struct Case {
    const char* id;
    const char* name;
    const char* state;
    const char* category;
    const char* pqd;
    const char* type;
    const char* model;
    uint8_t siuState;
    uint8_t categoryValue;
    int pqdFlag;
  } cases[] = {
      {"p0", "1234-567", "CPUSIU", "Software", "TRUE", "1234", "567", 1, 2, 1},
      {"p1", "12-5", "SIU", "Services", "true", "12-5", "   ", 2, 4, 0},
      {"p2", "9999-ABC", "cpusiu", "software", "", "9999", "ABC", 3, 1, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    addProduct(c.id, c.name, "S" + std::to_string(n), {}, 1,
               {{"zor_siu_state", quoted(c.state)},
                {"Category", quoted(c.category)},
                {"zor_pqd_required_B", quoted(c.pqd)},
                {"zor_s_subsiu_id", "\" sub \""}});
    // The counter makes the SIU ids differ (S0, S1, S2), so that each product has a key of its
    // own.
    ++n;
  }
  readInitialOrder();
  ASSERT_EQ(proposed().size(), 3u);
  for (const Product& product : proposed()) {
    const Case* c = nullptr;
    // The case is looked up by product code, which keeps the checks independent of the order in
    // which the products were stored.
    for (const Case& k : cases)
      if (product.code() == k.name)
        c = &k;
    ASSERT_NE(c, nullptr) << product.code();
    EXPECT_EQ(product.type, c->type) << c->name;
    EXPECT_EQ(product.model, c->model) << c->name;
    EXPECT_EQ(product.productName(), c->name);
    EXPECT_EQ(product.siuState(), c->siuState) << c->name;
    EXPECT_EQ(product.key().siuState, c->siuState) << c->name;
    EXPECT_EQ(product.category(), c->categoryValue) << c->name;
    EXPECT_EQ(product.placementReportRequired, c->pqdFlag) << c->name;
    // The blanks around the value survive the reading; this field is neither trimmed nor padded.
    EXPECT_EQ(product.subSiuId, " sub ");
    EXPECT_EQ(product.engineInstance, instance(c->id));
  }
}

TEST_F(ProductReaderTest, OrderAttributesComponentIsFoundInTheBundle) {
  // The derived class must be known before the model is loaded, as the instance oa4 below is of
  // this class and has to count as order attributes through its parent.
  model_.extraClasses["Special_OA"] = "{\"parent\": \"ZOR_Order_Attributes\"}";
  // Only an order-attributes instance: the product instance is the same.
  const std::map<std::string, std::string> unitValues = {{"zor_b_do_not_netout_B", "false"}};
  sys().instances.push_back(instanceJson("oa1", "ZOR_Order_Attributes", unitValues));
  model_.productEntry(sys(), "1111-AAA", "1", "", "oa1");
  // Product instance and component.
  sys().instances.push_back(instanceJson("p2", "ZOR_Item"));
  sys().instances.push_back(instanceJson("oa2", "ZOR_Order_Attributes"));
  model_.productEntry(sys(), "2222-AAA", "2", "p2", "oa2");
  // The component named by the product's zor_i_order_attributes.
  sys().instances.push_back(instanceJson("oa3", "ZOR_Order_Attributes"));
  sys().instances.push_back(
      instanceJson("p3", "ZOR_Item", {{"zor_i_order_attributes", "\"oa3\""}}));
  model_.productEntry(sys(), "3333-AAA", "3", "p3", "");
  // A single instance of a class derived from ZOR_Order_Attributes.
  sys().instances.push_back(instanceJson("oa4", "Special_OA", unitValues));
  model_.productEntry(sys(), "4444-AAA", "4", "", "oa4");
  // The product instance alone.
  sys().instances.push_back(instanceJson("p5", "ZOR_Item"));
  model_.productEntry(sys(), "5555-AAA", "5", "p5", "");
  readInitialOrder();

  ASSERT_EQ(proposed().size(), 5u);
  // A null oa stands for a component that was not found, which the product shows as instance
  // number 0. The rows are in SIU id order, 1 to 5, and so match nth.
  struct Expect {
    const char* code;
    const char* p;
    const char* oa;
  } expected[] = {{"1111-AAA", "oa1", "oa1"},
                  {"2222-AAA", "p2", "oa2"},
                  {"3333-AAA", "p3", "oa3"},
                  {"4444-AAA", "oa4", "oa4"},
                  {"5555-AAA", "p5", nullptr}};
  std::size_t i = 0;
  for (const Expect& e : expected) {
    Product& product = nth(proposed(), i++);
    EXPECT_EQ(product.code(), e.code);
    EXPECT_EQ(product.engineInstance, instance(e.p)) << e.code;
    EXPECT_EQ(product.orderAttributesInstance, e.oa ? instance(e.oa) : 0u) << e.code;
  }
  // The whole log is compared, so the four products that do have a component must not log an
  // error. The fifth is kept in the list despite its error.
  EXPECT_EQ(errorLines(), std::vector<std::string>{
                              "ERROR: Order attributes component instance not found for 5555-AAA"});
}

TEST_F(ProductReaderTest, AnEmptyProductListIsAUserMessage) {
  loadModel();
  read(kRoleInitialProposed);
  EXPECT_TRUE(proposed().empty());
  EXPECT_EQ(log_.messageCount(), 1);
  EXPECT_EQ(log_.errorCount(), 1);
  EXPECT_EQ(messageText(), context_.messageText(105) + "\n");
  // Guards the comparison above: with an empty text for 105 it would prove nothing about the
  // message.
  EXPECT_FALSE(context_.messageText(105).empty());
}

// A missing list is treated like an empty one: no products and the same message 105.
TEST_F(ProductReaderTest, ASystemWithoutProductListIsAUserMessage) {
  sys().hasProductList = false;
  readInitialOrder();
  EXPECT_TRUE(proposed().empty());
  EXPECT_EQ(messageText(), context_.messageText(105) + "\n");
}

TEST_F(ProductReaderTest, BrokenEntriesAreLoggedAndReadingGoesOn) {
  // An entry without sub-entries, a bundle whose sub-entry stands for no
  // instance, then a good product.
  sys().entries.push_back("{\"name\": \"1111-AAA\", \"fields\": {\"zor_s_siu_id\": \"1\"}}");
  sys().instances.push_back(instanceJson("p2", "ZOR_Item"));
  sys().instances.push_back(instanceJson("oa2", "ZOR_Order_Attributes"));
  sys().entries.push_back(
      "{\"name\": \"2222-AAA\", \"fields\": {\"zor_s_siu_id\": \"2\"}, \"subEntries\": "
      "[{\"subEntries\": [{\"instance\": \"p2\"}, {\"instance\": null}, "
      "{\"instance\": \"oa2\"}]}, {\"name\": \"X-1\", \"subEntries\": []}]}");
  // The first two entries are written as raw JSON, not through addProduct, so the answers to this
  // expression are given here. The SIU id in it has to be in its 20-character form to match.
  model_.envClassExpressions[keyExpression("zor_requires_group_processing_B",
                                           rightJustify("1", 20))] = "false";
  model_.envClassExpressions[keyExpression("zor_requires_group_processing_B",
                                           rightJustify("2", 20))] = "false";
  addProduct("p3", "3333-AAA", "3");
  readInitialOrder();

  ASSERT_EQ(proposed().size(), 3u);
  Product& second = nth(proposed(), 1);
  EXPECT_EQ(second.engineInstance, instance("p2"));
  EXPECT_EQ(second.orderAttributesInstance, instance("oa2"));
  // The feature entry without a first sub-entry stands for no instance; its
  // unit is made all the same.
  ASSERT_NE(second.findFeature("X"), nullptr);
  // Just the first line is compared, so further errors from the broken entries do not matter here.
  EXPECT_EQ(errorLines().front(),
            "ERROR: Order attributes component instance not found for 1111-AAA");
  // Broken entries use up numbers too: 1111-AAA takes 1, 2222-AAA takes 2, its feature X takes 3,
  // which leaves 4 for the good product.
  EXPECT_EQ(nth(proposed(), 2).primaryUniqueItem()->id().sequence, 4u);
}

// The orderable quantity normally equals the quantity, 3 and 3 for a. Product b, whose instance
// answers "S" for its type, keeps quantity 2 but has nothing orderable.
TEST_F(ProductReaderTest, QuantityAndOrderableQuantityOfTheOwnUnit) {
  addProduct("a", "1111-AAA", "1", {}, 3);
  sys().instances.push_back(
      instanceJson("b", "ZOR_Item", {}, {{"?this.zor_instance_type_S()", "\"S\""}}));
  sys().instances.push_back(instanceJson("b-oa", "ZOR_Order_Attributes"));
  model_.productEntry(sys(), "2222-BBB", "2", "b", "b-oa", {}, 2);
  model_.setInterfaceVersion(sys(), "2");
  readInitialOrder();
  Product& a = nth(proposed(), 0);
  Product& b = nth(proposed(), 1);
  EXPECT_EQ(a.quantity, 3);
  EXPECT_EQ(a.orderableQuantity, 3);
  EXPECT_EQ(b.quantity, 2);
  EXPECT_EQ(b.orderableQuantity, 0);
  ASSERT_NE(a.primaryUniqueItem(), nullptr);
  // The own unit has the product's sequence number 1 and unit number 1, even with a quantity of 3.
  // It has no owner and, as nothing was matched yet, counterpart 0.
  EXPECT_EQ(a.primaryUniqueItem()->id(), UniqueItemId(1, 1));
  EXPECT_TRUE(a.primaryUniqueItem()->owner().isNone());
  EXPECT_EQ(a.primaryUniqueItem()->counterpartId(), 0u);
  EXPECT_EQ(a.uniqueCompareId, "");
}

TEST_F(ProductReaderTest, BaseEditMarkerComesBeforeTheComments) {
  addProduct("a", "1111-AAA", "1", {}, 1, {}, {{"zor_ms_comments", "[\"c\"]"}});
  loadModel();
  // The option is set between loading and reading, which is why this test does not use
  // readInitialOrder.
  context_.setBaseEditOption(1);
  read(kRoleInitialProposed);
  Product& a = nth(proposed(), 0);
  // The marker line carries the engine numbers of the product instance and of its component, in
  // this order, and ends with a blank before the line break. The product's own comment follows on
  // the next line.
  EXPECT_EQ(a.comments, "  @@BE$$INF** " + std::to_string(instance("a")) + " " +
                            std::to_string(instance("a-oa")) + " \nc\n");
}

// An RPO item goes to the product with its type-model and serial number. The serials " 12345" and
// "00012345" match, so leading blanks and zeros do not count. The same item given twice becomes
// one code with quantity 2, and R2, which names no product here, is left out.
TEST_F(ProductReaderTest, RpoItemsReachTheProductsTheyName) {
  model_.proposed.reset();
  model_.installed = std::make_unique<SystemModel>();
  SystemModel& inst = *model_.installed;
  inst.instances.push_back(instanceJson("a", "ZOR_Item"));
  inst.instances.push_back(
      instanceJson("a-oa", "ZOR_Order_Attributes", {{"zor_s_serial_number", "\" 12345\""}}));
  model_.productEntry(inst, "1234-567", "1", "a", "a-oa");
  loadModel();
  RPOItem byIdentity("R1", kRpoAdd);
  byIdentity.setTypeModel("1234-567");
  byIdentity.setSerialNumber("00012345");
  RPOItem twice = byIdentity;
  RPOItem nowhere("R2", kRpoAdd);
  nowhere.setTypeModel("9999-999");
  // The items must be in the order before the read, as it is the read that hands them to the
  // products.
  order().rpoItems = {byIdentity, twice, nowhere};
  read(kRoleInstalledOnly);
  Product& a = nth(installed(), 0);
  ASSERT_EQ(a.rpoCodes.size(), 1u);
  EXPECT_EQ(a.rpoCodes[0].code, "R1");
  EXPECT_EQ(a.rpoCodes[0].quantity, 2);
}

}  // namespace
}  // namespace zentrova::testing
