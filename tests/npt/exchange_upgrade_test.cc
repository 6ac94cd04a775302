// Whole upgrades read through the configured-system reader, with the
// compiled net price table in the model folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/configured_system.h"
#include "npt/npt_syntax.h"
#include "npt/npt_table.h"
#include "support/reader_fixture.h"
#include "zentrova/zentrova.h"

namespace zentrova::testing {
namespace {

// The source names one exchange and one conversion class and lists them as (EXA, CONV). The tests
// below expect match 1 for the exchanged pair and match 2 for the converted pair. The proposed
// pattern "5678***" has to cover the product 5678-XYZ, and both products are written here without
// their hyphen.
const char* const kSource =
    "FileDescription : Upgrade {\n"
    "  ModelName = Z30;\n"
    "  ModelLevel = L1;\n"
    "  CreateDate = 20250101;\n"
    "}\n"
    "FeatureClass : EXA {\n"
    "  Type = EXCHANGE;\n"
    "  FC = 4711, Weight = 1;\n"
    "  FC = 4712, Weight = 1;\n"
    "}\n"
    "FeatureClass : CONV {\n"
    "  Type = CONVERSION;\n"
    "  FC = 5001;\n"
    "  FC = 5002;\n"
    "}\n"
    "MachineUpgrade : {\n"
    "  DisplayStatus = YES;\n"
    "  Installed = 1234ABC;\n"
    "  Proposed = 5678***;\n"
    "  FeatureClasses = (EXA, CONV);\n"
    "}\n";

// The compiled table of the source, as the model folder's lines.
std::vector<std::string> compiledLines() {
  // The table is compiled during the test rather than kept as fixed text, so these tests follow
  // the compiler's own output format.
  NPTable table;
  NPT_Syntax syntax;
  std::istringstream source(kSource);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used in
  // a function that returns one.
  EXPECT_EQ(table.compileStream(source, syntax), 1);
  std::vector<std::string> lines;
  std::istringstream text(table.compiledFileText());
  std::string line;
  // Reading by line drops the line end, and each line is then quoted to become one string of the
  // JSON array for the file.
  while (std::getline(text, line))
    lines.push_back(testing::quoted(line));
  return lines;
}

// Installed 1234-ABC with features 4711 ("ALL") and 5001 ("CO"); proposed
// 5678-XYZ, a machine change of it, whose 4712 ("EX") and 5002 ("CO")
// replace them and whose 6001 is new. The installed side's model names the
// table "upg.npt", which is the compiled file "UPG.NPC" of the model folder.
class ExchangeUpgrade : public ReaderTest {
 protected:
  // The model of the upgrade, with these files in the model folder.
  void buildModel(const std::vector<std::string>& modelFiles) {
    model_.logging = true;
    // The lambda is called on the spot and joins the entries with ", ". Each entry is already a
    // complete "name": [lines] member, so with one file the result is {"files": {"UPG.NPC":
    // [...]}}.
    model_.modelFolder = "{\"files\": {" + [&] {
      std::string files;
      for (const std::string& f : modelFiles)
        files += (files.empty() ? "" : ", ") + f;
      return files;
    }() + "}}";
    model_.installed = std::make_unique<SystemModel>();
    SystemModel& inst = *model_.installed;
    SystemModel& prop = *model_.proposed;
    inst.envValues["zor_s_npt_file_name"] = quoted("upg.npt");
    inst.instances.push_back(instanceJson("i", "ZOR_Item"));
    inst.instances.push_back(instanceJson("i-oa", "ZOR_Order_Attributes"));
    inst.instances.push_back(
        instanceJson("ix", "ZOR_Feature", {{"zor_specialpricing", quoted("ALL")}}));
    inst.instances.push_back(
        instanceJson("iy", "ZOR_Feature", {{"zor_specialpricing", quoted("CO")}}));
    model_.productEntry(inst, "1234-ABC", "S1", "i", "i-oa",
                        {featureEntry("4711-1234", "ix"), featureEntry("5001-1234", "iy")});
    // The counterpart query is answered with the JSON string of an installed instance. The answers
    // link p to i, px to ix and py to iy, which makes the machine a change of the installed one
    // and joins 4712 to 4711 and 5002 to 5001.
    prop.instances.push_back(
        instanceJson("p", "ZOR_Item", {}, {{"?this.find_counterpart_in_base_CI()", "\"i\""}}));
    prop.instances.push_back(instanceJson("p-oa", "ZOR_Order_Attributes"));
    prop.instances.push_back(instanceJson("px", "ZOR_Feature",
                                          {{"zor_specialpricing", quoted("EX")}},
                                          {{"?this.find_counterpart_in_base_CI()", "\"ix\""}}));
    prop.instances.push_back(instanceJson("py", "ZOR_Feature",
                                          {{"zor_specialpricing", quoted("CO")}},
                                          {{"?this.find_counterpart_in_base_CI()", "\"iy\""}}));
    // No counterpart answer is given for this instance, so 6001 has no installed partner and ends
    // as "A" in both reading tests.
    prop.instances.push_back(
        instanceJson("pz", "ZOR_Feature", {{"zor_specialpricing", quoted("ALL")}}));
    model_.productEntry(prop, "5678-XYZ", "S1", "p", "p-oa",
                        {featureEntry("4712-5678", "px"), featureEntry("5002-5678", "py"),
                         featureEntry("6001-5678", "pz")});
  }
  // Reads both systems as the driver does.
  void build(const std::vector<std::string>& modelFiles) {
    // Kept apart from the reading so that the whole-generation tests can build the same model and
    // hand it to zentrovaGenerate instead.
    buildModel(modelFiles);
    readUpgrade();
  }
  // "code action/match" of every unit of the product, in unit order.
  static std::vector<std::string> units(const Product& product) {
    std::vector<std::string> out;
    for (const UniqueItem& unit : product.uniqueItems)
      out.push_back(unit.itemCode(product) + " " + unit.upgradeAction() + "/" +
                    std::to_string(unit.matchValue));
    return out;
  }
};

TEST_F(ExchangeUpgrade, TheTableOfTheModelFolderResolvesTheUndecidedUnits) {
  // The folder holds the table only as "UPG.NPC", while the path kept in the order still ends in
  // "/model/upg.npt", the 14 characters compared below.
  build({"\"UPG.NPC\": " + array(compiledLines())});
  ASSERT_EQ(installed().size(), 1u);
  ASSERT_EQ(proposed().size(), 1u);
  // The folder keeps its case; only the table's file name is upper-cased.
  EXPECT_EQ(order().nptPath.substr(order().nptPath.size() - 14), "/model/upg.npt");
  // The machine's own unit comes first and keeps "M" with match 0, since no class names its code.
  // Features carry only the part of the entry before the hyphen, so "4711-1234" is unit 4711.
  EXPECT_EQ(units(nth(installed(), 0)),
            (std::vector<std::string>{"1234-ABC M/0", "4711 EF/1", "5001 CO/2"}));
  EXPECT_EQ(units(nth(proposed(), 0)),
            (std::vector<std::string>{"5678-XYZ M/0", "4712 ET/1", "5002 CN/2", "6001 A/0"}));
  EXPECT_TRUE(errorLines().empty()) << logText();
  EXPECT_EQ(messageText(), "");
  const std::string log = logText();
  EXPECT_NE(log.find("\n====== Checking for conversions/exchanges ======\n\n"
                     "Processing Conversions/Exchanges for Product: 1234ABC upgrade action : M\n"),
            std::string::npos)
      << log;
  EXPECT_NE(
      log.find("Mark remaining UniqueItems with upgradeActions of \"U\" to \"A\" or \"D\" \n"),
      std::string::npos);
  // Whatever the reader opened on the systems has to be released again by the end of the run.
  expectNoOpenHandles();
}

// The folder has a compiled table, but under a name the model does not ask for. Reading still
// completes: without a table there are no pairs, and the features end as plain "D" on the
// installed side and "A" on the proposed side, all with match 0.
TEST_F(ExchangeUpgrade, ANamedTableThatCannotBeLoadedIsAUserMessage) {
  build({"\"OTHER.NPC\": " + array(compiledLines())});
  EXPECT_EQ(units(nth(installed(), 0)),
            (std::vector<std::string>{"1234-ABC M/0", "4711 D/0", "5001 D/0"}));
  EXPECT_EQ(units(nth(proposed(), 0)),
            (std::vector<std::string>{"5678-XYZ M/0", "4712 A/0", "5002 A/0", "6001 A/0"}));
  // The path comes from the order because the folder differs from run to run. The text ends in a
  // line end, which is cut off below since the log is compared line by line.
  const std::string message = context_.messageText(118) + "'Unable to load Net Price Table " +
                              order().nptPath +
                              "' Error: ' Unable to get the required 3 file description words'\n";
  EXPECT_EQ(messageText(), message);
  EXPECT_EQ(errorLines(), (std::vector<std::string>{
                              "ERROR: " + message.substr(0, message.size() - 1),
                              "ERROR:  A Method of ProcessExchangesConversions reported Not OK.",
                          }));
  // The failure gives two error lines in the log but one message to the user; the second line only
  // reports the failed step.
  EXPECT_EQ(log_.messageCount(), 1);
}

// The report writes the pairs as order items of the machine change, each
// pair brought together by its match value.
TEST_F(ExchangeUpgrade, AWholeGenerationOrdersTheExchangeAndTheConversion) {
  buildModel({"\"UPG.NPC\": " + array(compiledLines())});
  loaded_ = load(model_.json());
  ZentrovaHandle handle = zentrovaNew();
  ASSERT_NE(handle, 0u);
  const int32_t bits =
      zentrovaGenerate(handle, "r.ztv", loaded_.proposedSystem, loaded_.installedSystem, 0,
                       loaded_.proposedProductList, loaded_.installedProductList);
  zentrovaDelete(handle);
  // The log is printed on failure, as the bits alone do not tell which step went wrong.
  EXPECT_EQ(bits & 0x400, 0) << readFile("r.log");
  EXPECT_NE(bits & 0x200, 0) << readFile("r.log");
  std::string orderLine;
  std::istringstream report(readFile("r.ztv"));
  for (std::string line; std::getline(report, line);) {
    // A later line beginning with "19" would replace an earlier one. If there is none the text
    // stays empty and the comparison fails.
    if (line.rfind("19", 0) == 0)
      orderLine = line;
  }
  // After the two products, each feature adds its padded code and closing digits: 11 for the new
  // 6001, 17 and 16 for the exchanged 4711 and 4712, 14 and 13 for the converted 5002 and 5001.
  // The two members of a pair stand next to each other, so a change in the sorting shows up here
  // too.
  EXPECT_EQ(orderLine,
            "191234ABC5678XYZ5"
            "6001       11"
            "4711       17"
            "4712       16"
            "5002       14"
            "5001       13")
      << readFile("r.ztv");
}

TEST_F(ExchangeUpgrade, AWholeGenerationStopsEarlyWhenTheNamedTableCannotBeLoaded) {
  buildModel({"\"OTHER.NPC\": " + array(compiledLines())});
  loaded_ = load(model_.json());
  ZentrovaHandle handle = zentrovaNew();
  const int32_t bits =
      zentrovaGenerate(handle, "r.ztv", loaded_.proposedSystem, loaded_.installedSystem, 0,
                       loaded_.proposedProductList, loaded_.installedProductList);
  zentrovaDelete(handle);
  // The mask keeps three bits, of which 0x400 and 0x20 must be set and 0x200 clear, so the value
  // is 0x420. The successful run above expects the opposite for 0x400 and 0x200.
  EXPECT_EQ(bits & (0x400 | 0x20 | 0x200), 0x400 | 0x20);
  EXPECT_NE(readFile("r.msg").find("'Unable to load Net Price Table "), std::string::npos);
}

}  // namespace
}  // namespace zentrova::testing
