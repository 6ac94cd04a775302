// Fuzzes the compiled net price table loader with the input as the file:
// the load must fail with an error text or give tables that every lookup
// walks safely, and a loaded table written again must load to the same text.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "host/trace_file.h"
#include "npt/npt_table.h"

namespace {

using fuzzcheck::printable;

void walkList(const zentrova::NPTCodeList& list) {
  const uint32_t count = list.count();
  for (uint32_t n = 0; n <= count + 1; ++n) {
    const std::string entry = list.entry(n);
    list.matches(entry);
    list.contains(entry);
    list.entryAfter(entry);
  }
  list.matches("");
}

void walkTables(const zentrova::NPTable& table) {
  for (const zentrova::NPTFeatureClass& featureClass : table.featureClasses) {
    FUZZ_CHECK(table.findFeatureClass(featureClass.name) != nullptr, printable(featureClass.name));
    walkList(featureClass.region);
    walkList(featureClass.country);
    walkList(featureClass.conditional);
    walkList(featureClass.codes);
    const uint32_t codes = featureClass.codes.count();
    for (uint32_t n = 1; n <= codes; ++n) {
      const std::string entry = featureClass.codes.entry(n);
      int32_t weight = 1;
      featureClass.codeWeight(entry.substr(0, entry.find(',')), &weight);
    }
  }
  for (const zentrova::NPTMachineUpgrade& upgrade : table.machineUpgrades) {
    FUZZ_CHECK(table.findMachineUpgrade(upgrade.installed, upgrade.proposed) != nullptr,
               printable(upgrade.installed));
    walkList(upgrade.featureClasses);
  }
  for (const zentrova::NPTFeatureMachineUpgrade& upgrade : table.featureMachineUpgrades) {
    const zentrova::NPTFeatureMachineUpgrade* found =
        table.findFeatureMachineUpgrade(upgrade.featureInstalled, upgrade.featureProposed);
    FUZZ_CHECK(found != nullptr, printable(upgrade.featureInstalled));
    found->machinesMatch(upgrade.machineInstalled, upgrade.machineProposed);
    walkList(upgrade.featureClasses);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zentrova::traceSetDisabled(1);
  const std::string text(reinterpret_cast<const char*>(data), size);
  zentrova::NPTable table;
  std::istringstream in(text);
  if (table.loadCompiled(in) == 0) {
    FUZZ_CHECK(!table.errorText.empty(), printable(text));
    return 0;
  }
  FUZZ_CHECK(table.featureClassCount() >= 1 && table.machineUpgradeCount() >= 1, printable(text));
  walkTables(table);

  // A carriage return that ends a line's text is read as part of its line
  // end, so a file with others does not write back to itself.
  std::string lineEnds = text;
  for (std::size_t at = lineEnds.find("\r\n"); at != std::string::npos;
       at = lineEnds.find("\r\n", at))
    lineEnds.erase(at, 1);
  if (lineEnds.find('\r') != std::string::npos)
    return 0;

  const std::string written = table.compiledFileText();
  std::istringstream header(written);
  FUZZ_CHECK(zentrova::NPTable::checkCompiledHeader(header) == 1, printable(written));
  zentrova::NPTable again;
  std::istringstream back(written);
  FUZZ_CHECK(again.loadCompiled(back) == 1, printable(written) + " " + again.errorText);
  FUZZ_CHECK(again.compiledFileText() == written,
             printable(written) + " became " + printable(again.compiledFileText()));
  return 0;
}
