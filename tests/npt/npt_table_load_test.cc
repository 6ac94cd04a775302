/*
 * Checks how the text of a compiled NPT table becomes the fields of NPTable, using one 19-line
 * example as the base. The tests swap a line of it, drop lines or cut it short, then load it from
 * memory through loadText or from a temporary directory through fLoad. They compare the return
 * value (1 loaded, 0 failed), errorText, the filled lists and the trace log. Lines are addressed
 * by their index in exampleLines, so adding or removing one there shifts the indexes and byte
 * counts used further down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "host/trace_file.h"
#include "npt/npt_table.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::readFile;
using testing::writeFile;

// A compiled table with two classes, one machine upgrade and one feature
// machine upgrade; 208 bytes with "\n" line ends.
std::vector<std::string> exampleLines() {
  return {"#_# 208       ",
          "M1 L2 20050101",
          "2",
          "EXA 1 1 20050101 20051231",
          "0 |EMEA|",
          "1 |FR|DE|",
          "0 |",
          "0 |4711,2|4712,1|",
          "CONV 0 0 0 0",
          "0 |",
          "0 |",
          "0 |",
          "0 |5001|5002|",
          "1",
          "1234ABC 5678*** 1",
          "0 |EXA|CONV|",
          "1",
          "AB1* CD** 1234A** 5678XYZ",
          "0 |CONV|"};
}

// The line end follows the last line too, so 19 lines give 19 line ends.
std::string join(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string text;
  for (const std::string& line : lines)
    text += line + end;
  return text;
}

// The example with line `index` (from 0) replaced, the size check off.
std::string exampleWith(std::size_t index, const std::string& line) {
  std::vector<std::string> lines = exampleLines();
  // Set before the replacement, so that an index of 0 would still put the caller's line in place.
  // The index must be below 19, since operator[] does not check it.
  lines[0] = "#_# 0         ";
  lines[index] = line;
  return join(lines);
}

// Goes straight to loadCompiled with an in-memory stream, so no file names are involved and the
// text can be malformed at will.
int loadText(NPTable& table, const std::string& text) {
  std::istringstream in(text);
  return table.loadCompiled(in);
}

// The directory member is built before the constructor body runs and destroyed after the
// destructor body, so both trace resets happen while it exists.
class NPTableLoad : public ::testing::Test {
 protected:
  NPTableLoad() { traceResetForTesting(); }
  ~NPTableLoad() override { traceResetForTesting(); }
  std::string trace() const { return readFile("allog.log"); }

  testing::TempDir dir_;
};

// Being a void function, it may use ASSERT, but a failed one leaves only this helper and the
// calling test runs on. The three count checks come first because the code below indexes the
// lists.
void expectExampleTables(const NPTable& table) {
  EXPECT_EQ(table.modelName, "M1");
  EXPECT_EQ(table.modelLevel, "L2");
  EXPECT_EQ(table.createDate, "20050101");
  ASSERT_EQ(table.featureClassCount(), 2u);
  ASSERT_EQ(table.machineUpgradeCount(), 1u);
  ASSERT_EQ(table.featureMachineUpgradeCount(), 1u);
  const NPTFeatureClass& exa = table.featureClasses[0];
  EXPECT_EQ(exa.name, "EXA");
  EXPECT_EQ(exa.displayStatus, 1);
  EXPECT_EQ(exa.exchange, 1);
  EXPECT_EQ(exa.beginDate, 20050101);
  EXPECT_EQ(exa.endDate, 20051231);
  EXPECT_EQ(exa.region.listText(), "|EMEA|");
  EXPECT_EQ(exa.region.negated(), 0);
  EXPECT_EQ(exa.country.listText(), "|FR|DE|");
  // The flag in front of a list becomes negated(): "1 |FR|DE|" gives 1 here, while "0 |EMEA|" gave
  // 0 for the region.
  EXPECT_EQ(exa.country.negated(), 1);
  EXPECT_TRUE(exa.conditional.isEmpty());
  EXPECT_EQ(exa.codes.listText(), "|4711,2|4712,1|");
  EXPECT_EQ(exa.sameOwner, "");
  const NPTFeatureClass& conv = table.featureClasses[1];
  EXPECT_EQ(conv.name, "CONV");
  EXPECT_EQ(conv.exchange, 0);
  EXPECT_EQ(conv.displayStatus, 0);
  EXPECT_EQ(conv.codes.listText(), "|5001|5002|");
  const NPTMachineUpgrade& mu = table.machineUpgrades[0];
  EXPECT_EQ(mu.installed, "1234ABC");
  EXPECT_EQ(mu.proposed, "5678***");
  EXPECT_EQ(mu.displayStatus, 1);
  EXPECT_EQ(mu.featureClasses.listText(), "|EXA|CONV|");
  const NPTFeatureMachineUpgrade& fmu = table.featureMachineUpgrades[0];
  EXPECT_EQ(fmu.featureInstalled, "AB1*");
  EXPECT_EQ(fmu.featureProposed, "CD**");
  EXPECT_EQ(fmu.machineInstalled, "1234A**");
  EXPECT_EQ(fmu.machineProposed, "5678XYZ");
  EXPECT_EQ(fmu.featureClasses.listText(), "|CONV|");
}

// The file name is put in upper case and its directory left as written, with either slash as
// separator. Without a compiled name the path derives from the table name: "upg" gives "UPG.NPC".
// A given compiled name keeps an extension such as .bin, but .npt still turns into .NPC. A dot in
// a directory, as in "models.v2/upg", does not start an extension.
TEST(NPTFileNames, CompiledPathReplacesTheExtensionOfTheFileName) {
  struct Case {
    const char* name;
    const char* compiled;
    const char* sourcePath;
    const char* compiledPath;
  } cases[] = {
      {"tables\\upg.npt", "", "tables\\UPG.NPT", "tables\\UPG.NPC"},
      {"upg", "", "UPG", "UPG.NPC"},
      {"C:\\MODELS\\UPG.NPT", "", "C:\\MODELS\\UPG.NPT", "C:\\MODELS\\UPG.NPC"},
      {"/m/upg.npt", "/m/UPG.npt", "/m/UPG.NPT", "/m/UPG.NPC"},
      {"a.npt", "other", "A.NPT", "OTHER.NPC"},
      {"a.npt", "dir/x.bin", "A.NPT", "dir/X.BIN"},
      {"/tmp/models.v2/upg", "", "/tmp/models.v2/UPG", "/tmp/models.v2/UPG.NPC"},
      {"/tmp/models.v2/upg.npt", "", "/tmp/models.v2/UPG.NPT", "/tmp/models.v2/UPG.NPC"},
      {"upg.npc", "", "UPG.NPC", "UPG.NPC"},
      {"", "", "", ".NPC"},
  };
  for (const Case& c : cases) {
    NPTable table;
    table.setFileNames(c.name, c.compiled);
    EXPECT_EQ(table.sourcePath, c.sourcePath) << c.name << " " << c.compiled;
    EXPECT_EQ(table.compiledPath, c.compiledPath) << c.name << " " << c.compiled;
  }
  // A new table has the same paths as one given two empty names, the last case above.
  NPTable fresh;
  EXPECT_EQ(fresh.sourcePath, "");
  EXPECT_EQ(fresh.compiledPath, ".NPC");
}

TEST_F(NPTableLoad, LoadsTheCompiledFileNamedAfterTheTable) {
  const std::string text = join(exampleLines());
  ASSERT_EQ(text.size(), 208u);
  // The file is stored in upper case but asked for as "upg.npt", so on a case-sensitive file
  // system the load depends on the name being converted.
  writeFile(dir_.file("UPG.NPC"), text);
  NPTable table;
  ASSERT_EQ(table.fLoad(dir_.file("upg.npt")), 1) << table.errorText;
  expectExampleTables(table);
  EXPECT_EQ(table.compiledPath, dir_.file("UPG.NPC"));
  const std::string log = trace();
  // The entry line shows the name as the caller passed it, before conversion; the second pair of
  // quotes holds the compiled name, empty here.
  EXPECT_NE(log.find("]: NPTable::fLoad('" + dir_.file("upg.npt") + "','') Entry.\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("]: Loading compiled file '" + dir_.file("UPG.NPC") + "'\n"),
            std::string::npos);
  EXPECT_NE(log.find("]: fLoad(): successful. Elapsed time: "), std::string::npos);
  EXPECT_EQ(log.find("Not a current"), std::string::npos);
  EXPECT_EQ(log.find("Damamged"), std::string::npos);
  EXPECT_NE(log.find("[npt_table_load.cc("), std::string::npos);
}

TEST_F(NPTableLoad, CrlfLineEndsLoadTheSameTables) {
  std::vector<std::string> lines = exampleLines();
  // CRLF adds one byte to each of the 19 lines, 208 + 19 = 227, and the header has to state the
  // size with those bytes or the damage message is traced.
  lines[0] = "#_# 227       ";
  const std::string text = join(lines, "\r\n");
  ASSERT_EQ(text.size(), 227u);
  NPTable table;
  ASSERT_EQ(loadText(table, text), 1) << table.errorText;
  expectExampleTables(table);
  EXPECT_EQ(trace().find("Damamged"), std::string::npos);
}

TEST_F(NPTableLoad, AFileEndingAfterTheMachineUpgradesHasNoFeatureMachineUpgrades) {
  std::vector<std::string> lines = exampleLines();
  // Keeps indexes 0 to 15, up to and including the list line of the machine upgrade.
  lines.resize(16);
  lines[0] = "#_# 0";
  // Unlike the two earlier counts, this last one may be absent, blank, not a number or negative;
  // the load then succeeds with an empty list. The second text also lacks the final line end.
  for (const std::string& text :
       {join(lines), join(lines).substr(0, join(lines).size() - 1), join(lines) + "\n",
        join(lines) + "abc\n", join(lines) + "-1\n"}) {
    NPTable table;
    ASSERT_EQ(loadText(table, text), 1) << table.errorText;
    EXPECT_EQ(table.featureMachineUpgradeCount(), 0u);
    EXPECT_EQ(table.machineUpgrades[0].featureClasses.listText(), "|EXA|CONV|");
  }
}

// The header only yields a message: loadCompiled goes on and fills the tables, while
// checkCompiledHeader called by itself reports the same finding as 0. A length word that is not a
// plain number, such as "2x", counts as a size that differs, whereas a missing one skips the
// check.
TEST_F(NPTableLoad, HeaderProblemsAreTracedAndDoNotStopTheLoad) {
  struct Case {
    const char* header;
    const char* traced;  // "" for none
  } cases[] = {
      {"#_# 0         ", ""},
      {"#_# 208", ""},
      {"#_# 999       ", "]: File Damamged? : size differs from when compiled!\n"},
      {"#_# -5", "]: File Damamged? : size differs from when compiled!\n"},
      {"#_# 2x", "]: File Damamged? : size differs from when compiled!\n"},
      {"#_#", ""},  // no length word: length 0, no check
      {"#_#    ", ""},
      {"XYZ", "]: Not a current compiled NPT file!\n"},
      {"", "]: Not a current compiled NPT file!\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = exampleLines();
    lines[0] = c.header;
    std::string text = join(lines);
    if (std::string(c.header) == "#_# 208")
      text = join(lines).replace(0, 7, "#_# 201");  // the file is 7 bytes shorter
    // A quiet case expects an empty log, so the message of an earlier case must not be left in it.
    std::filesystem::remove("allog.log");
    NPTable table;
    EXPECT_EQ(loadText(table, text), 1) << c.header << ": " << table.errorText;
    expectExampleTables(table);
    // The header check gets its own stream, as the load has already read from the other one.
    std::istringstream in(text);
    EXPECT_EQ(NPTable::checkCompiledHeader(in), std::string(c.traced).empty() ? 1 : 0) << c.header;
    if (std::string(c.traced).empty()) {
      EXPECT_EQ(trace(), "") << c.header;
    } else {
      EXPECT_NE(trace().find(c.traced), std::string::npos) << c.header << "\n" << trace();
    }
  }
}

TEST_F(NPTableLoad, MalformedFilesFailWithTheirErrorText) {
  struct Case {
    std::size_t line;  // index of the line replaced
    const char* text;
    const char* error;
  } cases[] = {
      {1, "M1 L2", " Unable to get the required 3 file description words"},
      {1, "M1 L2 D3 X", " Unable to get the required 3 file description words"},
      {2, "0", "Unable to get number of feature classes"},
      {2, "", "Unable to get number of feature classes"},
      {2, "abc", "Unable to get number of feature classes"},
      {2, "-1", "Unable to get number of feature classes"},
      {2, "2x", "Unable to get number of feature classes"},
      {3, "EXA 1 1 20050101", "Trouble reading Feature Class 0"},
      {3, "EXA 1 1 99999999999 20051231", "Trouble reading Feature Class 0"},
      {3, "EXA 1 1 20050101 2147483648", "Trouble reading Feature Class 0"},
      {3, "EXA x 1 20050101 20051231", "Trouble reading Feature Class 0"},
      {3, "EXA 1 1x 20050101 20051231", "Trouble reading Feature Class 0"},
      {4, "x |EMEA|", "Trouble reading Feature Class 0"},
      {12, "0", "Trouble reading Feature Class 1"},
      {13, "0", "Unable to get number of upgrades"},
      {14, "1234ABC 5678*** 1 X", "Trouble reading Upgrade 0"},
      {14, "1234ABC 5678***", "Trouble reading Upgrade 0"},
      {14, "1234ABC 5678*** YES", "Trouble reading Upgrade 0"},
      {15, "0", "Trouble reading Upgrade 0"},
      {17, "AB1* CD** 1234A**", "Trouble reading Feature Machine Upgrade 0"},
      {18, "", "Trouble reading Feature Machine Upgrade 0"},
      {2, "4294967295", "Trouble reading Feature Class 2"},
      {2, "99999999999999", "Trouble reading Feature Class 2"},
      {13, "3", "Trouble reading Upgrade 1"},
      {16, "4294967295", "Trouble reading Feature Machine Upgrade 1"},
  };
  for (const Case& c : cases) {
    NPTable table;
    EXPECT_EQ(loadText(table, exampleWith(c.line, c.text)), 0) << c.line << ": " << c.text;
    EXPECT_EQ(table.errorText, c.error) << c.line << ": " << c.text;
  }
}

// A class's dates are the numbers their leading digits write, 0 (no limit)
// when a word starts with none; only the display status and the exchange
// flag must be whole numbers.
TEST_F(NPTableLoad, FeatureClassDatesAreTheirLeadingDigits) {
  // Reading stops at the first character that is not a digit: "2005O101", with a letter O, gives
  // 2005. A sign is no digit, so "-20050101" gives 0. Leading zeros do not count towards the size,
  // and 2147483647 is the largest value that fits int32_t.
  struct Case {
    const char* begin;
    const char* end;
    int32_t beginDate;
    int32_t endDate;
  } cases[] = {
      {"20050101", "20051231", 20050101, 20051231},
      {"2005O101", "2005-12-31", 2005, 2005},
      {"A2000x", "x", 0, 0},
      {"2000022", "00020051231", 2000022, 20051231},
      {"-20050101", "+20051231", 0, 0},
      {"2147483647", "0", 2147483647, 0},
  };
  for (const Case& c : cases) {
    NPTable table;
    const std::string line = std::string("EXA 1 1 ") + c.begin + " " + c.end;
    ASSERT_EQ(loadText(table, exampleWith(3, line)), 1) << line << ": " << table.errorText;
    EXPECT_EQ(table.featureClasses[0].beginDate, c.beginDate) << line;
    EXPECT_EQ(table.featureClasses[0].endDate, c.endDate) << line;
    EXPECT_EQ(table.featureClasses[0].displayStatus, 1) << line;
    // The fourth list line after the dates still lands in codes, so an odd date does not put the
    // reader out of step.
    EXPECT_EQ(table.featureClasses[0].codes.listText(), "|4711,2|4712,1|") << line;
  }
}

// The same table is loaded three times, so a later load also has to replace what the earlier one
// left.
TEST_F(NPTableLoad, ExtraWordsAreAllowedOnlyAfterAFeatureClass) {
  NPTable table;
  EXPECT_EQ(loadText(table, exampleWith(3, "EXA 1 1 20050101 20051231 extra")), 1)
      << table.errorText;
  EXPECT_EQ(table.featureClasses[0].endDate, 20051231);
  // The count line tolerates a further word as well, although "2x" written as one word is refused.
  EXPECT_EQ(loadText(table, exampleWith(2, "2 classes")), 1) << table.errorText;
  EXPECT_EQ(loadText(table, exampleWith(3, "  EXA   1 1  20050101 20051231  ")), 1);
  EXPECT_EQ(table.featureClasses[0].name, "EXA");
}

TEST_F(NPTableLoad, EveryTruncationOfTheFileLoadsOrFailsCleanly) {
  const std::string text = join(exampleLines());
  // A prefix loads once the machine upgrade's list line has its flag and
  // separator, except while it holds the count of feature machine upgrades
  // but not yet the whole upgrade it announces.
  const std::size_t needed = text.find("0 |EXA|CONV|") + 3;
  const std::size_t fmuCount = text.find("1\nAB1*");
  const std::size_t fmuComplete = text.find("0 |CONV|") + 3;
  // The prefixes of 161 to 171 and of 202 to 207 bytes load. At 172 bytes the text ends with the
  // count 1, which promises a record that is not complete until the "0 |" of its list line, at
  // 202. The header still says 208, but a size mismatch is only traced.
  for (std::size_t size = 0; size < text.size(); ++size) {
    NPTable table;
    const int result = loadText(table, text.substr(0, size));
    const bool loads = size >= needed && (size <= fmuCount || size >= fmuComplete);
    EXPECT_EQ(result, loads ? 1 : 0) << size;
    if (result == 0) {
      EXPECT_FALSE(table.errorText.empty()) << size;
    }
  }
}

// With nothing to read, the header message is traced first, and the load then fails on the
// description line, so errorText speaks of missing words and not of a missing file.
TEST_F(NPTableLoad, AMissingFileFailsAndForgetsItsPaths) {
  NPTable table;
  EXPECT_EQ(table.fLoad(dir_.file("none.npt"), "", 0), 0);
  EXPECT_EQ(table.errorText, " Unable to get the required 3 file description words");
  EXPECT_EQ(table.compiledPath, "");
  EXPECT_EQ(table.sourcePath, "");
  const std::string log = trace();
  EXPECT_NE(log.find("]: Not a current compiled NPT file!\n"), std::string::npos);
  EXPECT_NE(log.find("]: reported error ' Unable to get the required 3 file description words'\n"),
            std::string::npos);
  EXPECT_NE(log.find("]: fLoad(): UNsuccessful. Elapsed time: "), std::string::npos);
  // This check takes the compiled file's own path, hence the upper-case name with its extension.
  EXPECT_EQ(NPTable::isCompiledFileCurrent(dir_.file("NONE.NPC")), 0);
}

TEST_F(NPTableLoad, LoadingAgainKeepsOnlyTheSecondFile) {
  std::vector<std::string> second = exampleLines();
  second[0] = "#_# 0";
  second[1] = "M9 L9 20990101";
  second[2] = "1";
  // Removes indexes 8 to 12, leaving 14 lines; the resize then cuts the last three. The upgrade's
  // list still names CONV, which does not stop the load.
  second.erase(second.begin() + 8, second.begin() + 13);  // drop CONV
  second.resize(second.size() - 3);                       // drop the section of FMUs
  writeFile(dir_.file("A.NPC"), join(exampleLines()));
  writeFile(dir_.file("B.NPC"), join(second));
  NPTable table;
  ASSERT_EQ(table.fLoad(dir_.file("a")), 1) << table.errorText;
  ASSERT_EQ(table.fLoad(dir_.file("b")), 1) << table.errorText;
  EXPECT_EQ(table.modelName, "M9");
  EXPECT_EQ(table.featureClassCount(), 1u);
  EXPECT_EQ(table.featureMachineUpgradeCount(), 0u);
  EXPECT_EQ(table.findFeatureClass("CONV"), nullptr);
  // A failed load empties the table too; nothing of B.NPC stays behind.
  EXPECT_EQ(table.fLoad(dir_.file("missing")), 0);
  EXPECT_EQ(table.featureClassCount(), 0u);
  EXPECT_EQ(table.modelName, "");
}

}  // namespace
}  // namespace zentrova
