/*
 * Generates an upgrade scenario as JSON text from nothing but a machine count and the settings of
 * the upgrade sample. Small helpers derive types, ids, serials and feature codes from the machine
 * index alone, so the instances, product index, net price table, side file and base changes agree
 * with each other without shared state. The entry function strips the sample down to its settings,
 * adds the machines of both sides and then attaches the other tables. The net price table is
 * compiled on the way, and a failed compile throws.
 */
#include "upgrade_model.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "npt/npt_syntax.h"
#include "npt/npt_table.h"
#include "support/temp_dir.h"

namespace zentrova::bench {
namespace {

using nlohmann::json;

// The header's kUnitsPerMachine is this count plus one for the machine, so the two change
// together. Codes are built as "FC0" plus the index, which stays at two digits only up to ten
// features.
constexpr int kFeatures = 10;
constexpr int kMachinesPerSiu = 10;

// Machines 0, 10, 20 and so on change. Names, feature codes, index entries and price table all ask
// this function, so they cannot disagree on which machines do.
bool changesModel(int p) {
  return p % 10 == 0;
}

// Pads 7 to "07"; from 100 on the result has three digits.
std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Types run from 1000 to 9999 and then start over, so the type alone is not unique beyond 9000
// machines; the model number tells the repeats apart.
std::string machineType(int p) {
  return std::to_string(1000 + p % 9000);
}

// "A00" installed; a changed machine becomes "B00".
std::string machineModel(int p, bool proposed) {
  // Machine 9000 has type 1000 again but number 01, which makes it "A01" installed and, being a
  // changed machine, "B01" proposed.
  return std::string(proposed && changesModel(p) ? "B" : "A") + twoDigits(p / 9000);
}

// The dashed form keys the product list, index and base changes; the price table and side file
// join type and model without the dash.
std::string typeModel(int p, bool proposed) {
  return machineType(p) + "-" + machineModel(p, proposed);
}

std::string siuId(int p) {
  // Machine 25 is in group 2 and gets "SIU00002". The size test keeps the unsigned subtraction
  // from wrapping when the number has more than five digits.
  std::string number = std::to_string(p / kMachinesPerSiu);
  return "SIU" + std::string(number.size() < 5 ? 5 - number.size() : 0, '0') + number;
}

// The SIU id as the reader passes it to the model: right-justified to 20.
std::string siuArgument(int p) {
  // An id of eight characters gets 12 blanks in front. The quotes belong to the result because it
  // is pasted into expression texts, which serve as lookup keys and have to match to the blank.
  const std::string id = siuId(p);
  return "\"" + std::string(20 - id.size(), ' ') + id + "\"";
}

std::string serial(int p) {
  return "S" + std::to_string(1000000 + p);
}

// The code of feature f: installed "FC00" .. "FC09"; a proposed machine
// drops FC09 and adds FA10, and a changed one has FK00 (converted from FC00)
// and FB01 (exchanged for FC01).
std::string featureCode(int p, int f, bool proposed) {
  // The last slot is replaced on every proposed machine, the first two only on changed ones.
  // Proposed machine 10 therefore has FK00, FB01, FC02 to FC08 and FA10, while proposed machine 11
  // has FC00 to FC08 and FA10.
  if (proposed && f == kFeatures - 1)
    return "FA10";
  if (proposed && changesModel(p) && f == 0)
    return "FK00";
  if (proposed && changesModel(p) && f == 1)
    return "FB01";
  return "FC0" + std::to_string(f);
}

// Both sides share the number, so "p7" finds its counterpart "i7" by swapping the letter. The
// suffixes "-oa" and "-f3" are added to this id.
std::string instanceId(int p, bool proposed) {
  return (proposed ? "p" : "i") + std::to_string(p);
}

json dates(int withdrawn = 0) {
  json d = {{"announce", 20140428}, {"available", 20140610}};
  // Without a withdrawal the key is left out instead of being written as 0.
  if (withdrawn != 0)
    d["withdrawn"] = withdrawn;
  return d;
}

void addMachine(json& system, int p, bool proposed) {
  json& instances = system["instances"];
  const std::string id = instanceId(p, proposed);
  const std::string name = typeModel(p, proposed);
  // The compare id holds no side, so machine 7 answers "U7" on both sides.
  json product = {
      {"id", id},
      {"class", "ZOR_Hardware_Product"},
      {"description", "Machine " + name},
      {"expressions", {{"?this.zor_get_unique_compare_ID_S()", "U" + std::to_string(p)}}}};
  if (proposed)
    product["expressions"]["?this.find_counterpart_in_base_CI()"] = instanceId(p, false);
  instances.push_back(product);
  json oa = {{"id", id + "-oa"},
             {"class", "ZOR_Order_Attributes"},
             {"values",
              {{"zor_s_serial_number", serial(p)},
               {"zor_s_order_number", proposed ? "ORD-90212" : "ORD160301"},
               {"description_S", "Machine " + name}}},
             {"expressions",
              {{"?this.zor_mtm_sequence_number_F()", p + 1},
               {"?this.zor_get_additional_ztv_data_from_model_mS(" + siuArgument(p) + ")",
                json::array()}}}};
  if (proposed)
    oa["values"]["zor_s_product_status"] = "UPGRADE";
  instances.push_back(oa);

  json subEntries = json::array();
  // The machine and its order attributes share one bundle entry, while each feature gets an entry
  // of its own beside it.
  subEntries.push_back(
      {{"name", "bundle"},
       {"subEntries", json::array({{{"instance", id}}, {{"instance", id + "-oa"}}})}});
  for (int f = 0; f < kFeatures; ++f) {
    const std::string code = featureCode(p, f, proposed);
    const std::string featureId = id + "-f" + std::to_string(f);
    json feature = {
        {"id", featureId}, {"class", "ZOR_Feature"}, {"description", "Feature " + code}};
    // Both sides carry the mark: CO on slot 0, whose feature is converted, and EX on slot 1, whose
    // feature is exchanged.
    if (changesModel(p) && f < 2)
      feature["values"] = {{"zor_specialpricing", f == 0 ? "CO" : "EX"}};
    if (proposed) {
      // Slot 9 holds the removed FC09 on the installed side and the added FA10 on the proposed
      // side. They are different features, so the added one answers null instead of naming
      // "i7-f9".
      const bool added = f == kFeatures - 1;
      feature["expressions"] = {
          {"?this.find_counterpart_in_base_CI()",
           added ? json(nullptr) : json(instanceId(p, false) + "-f" + std::to_string(f))},
          {"?this.zor_my_other_counterparts_in_base_mCI()", json::array()}};
    }
    instances.push_back(feature);
    subEntries.push_back({{"name", code + "-" + machineType(p)},
                          {"quantity", 1},
                          {"subEntries", json::array({{{"instance", featureId}}})}});
  }
  // The first machine of a group carries the CPUSIU state; addIndexProduct applies the same rule
  // to the index.
  const bool first = p % kMachinesPerSiu == 0;
  system["productList"].push_back({{"name", name},
                                   {"quantity", 1},
                                   {"fields",
                                    {{"zor_siu_state", first ? "CPUSIU" : "SIU"},
                                     {"Category", "Hardware"},
                                     {"zor_s_siu_id", siuId(p)},
                                     {"zor_s_subsiu_id", ""},
                                     {"zor_pqd_required_B", "FALSE"}}},
                                   {"subEntries", subEntries}});
  if (first) {
    // Instance 0 has to be the environment instance, which upgradeModel puts there before any
    // machine. These answers depend on the SIU id alone, so the first machine of a group adds them
    // once for all ten.
    json& env = system["instances"][0]["expressions"];
    env["?this.zor_get_additional_ztv_data_from_model_mS(" + siuArgument(p) + ")"] =
        json::array({"MODEL PSERIES LEVEL 2025.06"});
    env["?this.zor_requires_group_processing_B(" + siuArgument(p) + ")"] = false;
  }
}

// The index entry of the machine's side: its features; FC09 and, on every
// tenth machine, the added FA10 are withdrawn. The installed side of a changed machine
// converts to its proposed model.
void addIndexProduct(json& products, int p, bool proposed) {
  const std::string name = typeModel(p, proposed);
  json features = json::object();
  for (int f = 0; f < kFeatures; ++f) {
    // An unchanged machine has one name on both sides, so its single entry takes the codes of
    // both: FC00 to FC09 and FA10, eleven in all. A changed machine has an entry per side with ten
    // codes each.
    for (const bool side : {false, true}) {
      if (side != proposed && changesModel(p))
        continue;
      const std::string code = featureCode(p, f, side);
      // Machines 3, 13, 23 and so on get the withdrawn FA10; none of them changes its model.
      const bool withdrawn = code == "FC09" || (code == "FA10" && p % 10 == 3);
      features[code] = {{"description", "Index feature " + code},
                        {"fields", {{"zor_price_flag_S", "PRICED"}}},
                        {"dates", dates(withdrawn ? 20191231 : 0)}};
    }
  }
  json product = {{"description", "Index machine " + name},
                  {"fields",
                   {{"zor_price_flag_S", "PRICED"},
                    {"Category", "Hardware"},
                    {"zor_siu_state", p % kMachinesPerSiu == 0 ? "CPUSIU" : "SIU"}}},
                  {"dates", dates()},
                  {"features", features}};
  if (!proposed && changesModel(p)) {
    product["conversions"] =
        json::array({{{"to", typeModel(p, true)},
                      {"dates", {{"announce", 20150414}, {"available", 20150605}}}}});
  }
  products[name] = product;
}

// The source net price table: an exchange and a conversion class, and a
// machine upgrade for every changed machine.
std::string netPriceTableSource(int machines) {
  // The codes in the two classes are those featureCode gives the first two slots of a changed
  // machine, so a change there has to be made here too.
  std::string text =
      "FileDescription : PSERIES upgrades {\n"
      "  ModelName = PSERIES;\n  ModelLevel = 2025.06;\n  CreateDate = 20250515;\n}\n"
      "FeatureClass : MEMX {\n  Type = EXCHANGE;\n  DisplayStatus = YES;\n"
      "  BeginDate = 20140428;\n  Region = (EMEA, AMER);\n"
      "  FC = FC01, Weight = 1;\n  FC = FB01, Weight = 1;\n}\n"
      "FeatureClass : PROCCONV {\n  Type = CONVERSION;\n  DisplayStatus = YES;\n"
      "  BeginDate = 20150101;\n  EndDate = 20301231;\n  Country = (DE, AT, CH);\n"
      "  FC = FC00;\n  FC = FK00;\n}\n";
  for (int p = 0; p < machines; ++p) {
    if (!changesModel(p))
      continue;
    // Machine 10 yields "Installed = 1010A00" and "Proposed = 1010B00".
    text += "MachineUpgrade : {\n  DisplayStatus = YES;\n  Installed = " + machineType(p) +
            machineModel(p, false) + ";\n  Proposed = " + machineType(p) + machineModel(p, true) +
            ";\n  FeatureClasses = (MEMX, PROCCONV);\n}\n";
  }
  return text;
}

std::string compiledNetPriceTable(int machines) {
  // The compiler leaves its trace and findings in the current folder.
  testing::TempDir scratch;
  std::istringstream source(netPriceTableSource(machines));
  NPTable table;
  NPT_Syntax syntax;
  // Stops here rather than let the benchmark time an upgrade whose price table is broken.
  if (table.compileStream(source, syntax) != 1 || syntax.errorCount != 0)
    throw std::runtime_error("the benchmark's net price table does not compile");
  return table.compiledFileText();
}

std::string leftJustified(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string rightJustified(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// An item takes 13 characters: "FC09" with flag '2' becomes the code, seven blanks, the quantity 1
// and the flag.
std::string rpoItem(const std::string& code, char flag) {
  return leftJustified(code, 7) + rightJustified("1", 5) + flag;
}

// n lines: blocks of an RPO order line (one item the report orders, one it
// does not), a text line, the product line and the new item's "96" line.
std::string rpoSideFile(int machines) {
  std::string text;
  // Each pass writes four lines for four machines, and a remainder is left out: 10 machines give 8
  // lines. BM_UpgradePhases expects as many merged lines as machines, so its counts have to be
  // multiples of four.
  for (int line = 0; line + 4 <= machines; line += 4) {
    // Gives machines 1, 5, 9 and so on. They are odd, so none is a changed machine.
    const int p = line + 1;
    const std::string tm = machineType(p) + machineModel(p, true);
    // The codes run from R00 to R99 and repeat after 100 blocks, each time on another machine.
    const std::string extra = "R" + twoDigits(line / 4 % 100);
    text +=
        "19" + tm + std::string(7, ' ') + "C" + rpoItem("FC09", '2') + rpoItem(extra, '1') + "\n";
    text += "05         10000Recorded by field service.\n";
    text += "95" + tm + std::string(10, ' ') + serial(p) + "  ORD-90212\n";
    text += "96" + leftJustified(extra, 7) + std::string(41, ' ') + "Field service part\n";
  }
  return text;
}

json baseChanges(int machines) {
  json products = json::array();
  for (int p = 0; p < machines; ++p) {
    // Picks machines 2, 7, 12 and so on, none of which changes its model. FC02 and FC07 are
    // features they keep in the upgrade.
    if (p % 5 != 2)
      continue;
    products.push_back(
        {{"typeModel", typeModel(p, false)},
         {"serial", serial(p)},
         {"state", 0},
         {"features", json::array({{{"code", "FC02"}, {"quantity", 1}, {"state", 0}},
                                   {{"code", "FC07"}, {"quantity", 1}, {"state", 1}}})}});
  }
  return products;
}

}  // namespace

std::string upgradeModel(int machines) {
  json sample = json::parse(
      testing::readFile(std::string(ZENTROVA_SOURCE_DIR) + "/examples/upgrade/scenario.json"));
  json scenario = {
      {"description", "Benchmark upgrade of " + std::to_string(machines) + " machines"},
      {"productBase", sample["productBase"]},
      {"pinned", sample["pinned"]}};
  json& oaExpressions = scenario["productBase"]["classes"]["ZOR_Order_Attributes"]["expressions"];
  json systems = json::object();
  for (const bool proposed : {false, true}) {
    json& from = sample["systems"][proposed ? "proposed" : "installed"];
    // Only the sample's first two instances are taken over; its own machines and product list stay
    // behind.
    json system = {{"description", from["description"]},
                   {"instances", json::array({from["instances"][0], from["instances"][1]})},
                   {"productList", json::array()}};
    json& env = system["instances"][0]["expressions"];
    // These keys equal those siuArgument builds for group 417, machines 4170 to 4179. Erasing has
    // to come before the machines are added, or a run of 10,000 would lose that group's answers.
    for (const char* sampleSiu :
         {"?this.zor_get_additional_ztv_data_from_model_mS(\"            SIU00417\")",
          "?this.zor_requires_group_processing_B(\"            SIU00417\")"})
      env.erase(sampleSiu);
    for (int p = 0; p < machines; ++p)
      addMachine(system, p, proposed);
    systems[proposed ? "proposed" : "installed"] = system;
  }
  oaExpressions.erase("?this.zor_get_additional_ztv_data_from_model_mS(\"            SIU00417\")");
  scenario["systems"] = systems;

  json products = json::object();
  for (int p = 0; p < machines; ++p) {
    addIndexProduct(products, p, false);
    // Only a changed machine has a second name, and so a second entry.
    if (changesModel(p))
      addIndexProduct(products, p, true);
  }
  scenario["productIndex"] = {
      {"open", "ok"}, {"fields", sample["productIndex"]["fields"]}, {"products", products}};
  // Base changes are keyed by the report's name, and the side file further down shares its stem
  // "upgrade".
  scenario["baseChanges"] = {{kUpgradeReport, baseChanges(machines)}};
  scenario["modelFolder"] = {{"files", {{"UPGRADE.NPC", compiledNetPriceTable(machines)}}}};
  scenario["reportFolder"] = {{"files", {{"upgrade.RPO", rpoSideFile(machines)}}}};
  scenario["host"] = {{"report", kUpgradeReport}, {"doValidation", 1}};
  return scenario.dump();
}

}  // namespace zentrova::bench
