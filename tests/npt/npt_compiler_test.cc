/*
 * Compiles table sources through NPTable::fLoad and checks what reaches the disk: the compiled
 * file, the error file and the trace log. The fixture owns a temporary directory; compile() writes
 * a source there and compiles it, and the tests then read the files back or load the compiled one
 * into a fresh NPTable. Many inputs are the shared source text with some lines replaced, so the
 * expected line numbers in messages follow from the edits. The tests of code statements and of
 * compileStream work in memory, without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/trace_file.h"
#include "npt/npt_source_fixture.h"
#include "npt/npt_syntax.h"
#include "npt/npt_table.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::compiledText;
using testing::fileExists;
using testing::readFile;
using testing::SourceEdit;
using testing::sourceText;
using testing::writeFile;

class NPTCompiler : public ::testing::Test {
 protected:
  // Members are built before this body runs and destroyed after the destructor's body, so both
  // resets happen while dir_ exists, and no trace state passes from one test to the next.
  NPTCompiler() { traceResetForTesting(); }
  ~NPTCompiler() override { traceResetForTesting(); }

  // The helpers use the upper-case names fLoad creates, although the tests hand it "upg.npt".
  std::string source() const { return dir_.file("UPG.NPT"); }
  std::string compiled() const { return dir_.file("UPG.NPC"); }
  std::string errorFile() const { return dir_.file("UPG.err"); }
  // Compiles the source text through fLoad with the compile option.
  int compile(const std::string& text, NPTable& table) {
    // A compiled file left by an earlier call stays in place. A test that compiles more than once
    // must remove or spoil it first, or fLoad may take it as current and never read the new text.
    writeFile(source(), text);
    return table.fLoad(dir_.file("upg.npt"), "", 1);
  }
  void makeCompiledOlder() {
    // Both files must already exist. A gap of an hour keeps the order of the two times clear
    // however coarsely the file system stores them.
    fs::last_write_time(compiled(), fs::last_write_time(source()) - std::chrono::hours(1));
  }

  testing::TempDir dir_;
};

TEST_F(NPTCompiler, CompilesWritesAndReloadsTheSameTable) {
  NPTable table;
  ASSERT_EQ(compile(sourceText(), table), 1) << table.errorText;
  EXPECT_EQ(table.errorText, "");
  EXPECT_FALSE(fileExists(errorFile()));
  EXPECT_EQ(readFile(compiled()), compiledText());
  // The length word counts the whole file, its own header line included: 15 bytes of header and
  // 193 of records make 208.
  EXPECT_EQ(readFile(compiled()).size(), 208u);
  EXPECT_FALSE(fileExists(compiled() + ".tmp"));
  EXPECT_NE(readFile("allog.log").find("]: Loading source file '" + source() + "'\n"),
            std::string::npos);

  // A fresh table is loaded without the compile option, so its contents can only come from the
  // compiled file.
  NPTable loaded;
  ASSERT_EQ(loaded.fLoad(dir_.file("upg.npt")), 1) << loaded.errorText;
  EXPECT_EQ(loaded.compiledFileText(), table.compiledFileText());
  EXPECT_EQ(loaded.featureClasses[0].codes.listText(), "|4711,2|4712,1|");
  EXPECT_EQ(loaded.featureClasses[1].codes.listText(), "|5001|5002|");

  // A current compiled file is loaded, not compiled again.
  const fs::file_time_type written = fs::last_write_time(compiled());
  // Without this the "Loading source file" line of the first compile would still be in the log and
  // the last check below would fail.
  fs::remove("allog.log");
  NPTable again;
  ASSERT_EQ(again.fLoad(dir_.file("upg.npt"), "", 1), 1) << again.errorText;
  EXPECT_EQ(fs::last_write_time(compiled()), written);
  EXPECT_NE(readFile("allog.log").find("]: Loading compiled file '"), std::string::npos);
  EXPECT_EQ(readFile("allog.log").find("Loading source file"), std::string::npos);
}

TEST_F(NPTCompiler, RecompilesAMissingOlderOrDamagedCompiledFile) {
  writeFile(source(), sourceText());
  // The cases share one source and one directory. A case that succeeds leaves a good compiled file
  // behind, so each prepare step has to remove or replace it.
  struct Case {
    const char* what;
    std::function<void()> prepare;
  } cases[] = {
      {"missing", [&] { fs::remove(compiled()); }},
      {"older",
       [&] {
         writeFile(compiled(), compiledText());
         makeCompiledOlder();
       }},
      {"damaged header", [&] { writeFile(compiled(), "XYZ\n" + compiledText().substr(15)); }},
      {"wrong length", [&] { writeFile(compiled(), compiledText() + "\n"); }},
      {"length word that is no number",
       [&] { writeFile(compiled(), "#_# 2x\n" + compiledText().substr(15)); }},
  };
  for (const Case& c : cases) {
    c.prepare();
    fs::remove("allog.log");
    NPTable table;
    EXPECT_EQ(table.fLoad(dir_.file("upg.npt"), "", 1), 1) << c.what << ": " << table.errorText;
    // The trace is the real proof here: the "older" case plants the very bytes a compile would
    // write, so comparing the file alone would pass even if nothing had been compiled.
    EXPECT_NE(readFile("allog.log").find("Loading source file"), std::string::npos) << c.what;
    EXPECT_EQ(readFile(compiled()), compiledText()) << c.what;
  }
}

// A header without a length word has length 0: no size check, so a newer
// compiled file with it is current and is not compiled again.
TEST_F(NPTCompiler, AHeaderWithoutALengthIsCurrent) {
  writeFile(source(), sourceText());
  const std::string current = "#_#\n" + compiledText().substr(15);
  writeFile(compiled(), current);
  // The source is set back in time because the compiled file was written only moments later, and
  // the two times might otherwise be equal.
  fs::last_write_time(source(), fs::last_write_time(compiled()) - std::chrono::hours(1));
  fs::remove("allog.log");
  NPTable table;
  ASSERT_EQ(table.fLoad(dir_.file("upg.npt"), "", 1), 1) << table.errorText;
  // A compile would have written the full 15-character header, so finding the short one unchanged
  // shows that the file was left alone.
  EXPECT_EQ(readFile(compiled()), current);
  const std::string trace = readFile("allog.log");
  EXPECT_EQ(trace.find("Loading source file"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("File Damamged?"), std::string::npos) << trace;
}

TEST_F(NPTCompiler, DuplicateSectionsAreIgnoredWithWarnings) {
  // The second EXA has another type and another code but is still a duplicate: the name alone
  // decides.
  const std::string extraClass = "}\nFeatureClass : EXA {\n  Type = CONVERSION;\n  FC = 5003;\n}";
  // Here the pair of feature codes decides. The installed machine 9999*** differs from the first
  // upgrade's 1234A**, and the record is dropped all the same.
  const std::string extraUpgrade =
      "}\nFeatureMachineUpgrade : {\n  FeatureInstalled = AB1*;\n  FeatureProposed = CD**;\n"
      "  MachineInstalled = 9999***;\n  MachineProposed = 5678XYZ;\n"
      "  FeatureClasses = (EXA);\n}";
  NPTable table;
  ASSERT_EQ(compile(sourceText({{21, extraClass}, {34, extraUpgrade}}), table), 1)
      << table.errorText;
  EXPECT_EQ(table.errorText,
            "Syntax exceptions for " + source() + " logged in file " + errorFile());
  EXPECT_EQ(readFile(errorFile()),
            "Warning!  Line # 25 : Duplicate Feature Class 'EXA' is ignored\n"
            "Warning! : Ignored 1 Feature Class(es)\n"
            "Warning!  Line # 44 : Duplicate upgrade path 'AB1* -> CD**' is ignored\n"
            "Warning! : Ignored 1 Feature Machine Upgrade Class(es)\n");
  // The reloaded table shows that the first record of each pair was kept and that the counts
  // written to the file leave out the ignored ones.
  NPTable loaded;
  ASSERT_EQ(loaded.fLoad(dir_.file("upg.npt")), 1) << loaded.errorText;
  ASSERT_EQ(loaded.featureClassCount(), 2u);
  EXPECT_EQ(loaded.featureClasses[0].codes.listText(), "|4711,2|4712,1|");
  ASSERT_EQ(loaded.featureMachineUpgradeCount(), 1u);
  EXPECT_EQ(loaded.featureMachineUpgrades[0].machineInstalled, "1234A**");
}

TEST(NPTCodeStatements, ExchangeCodesNeedAWeightAndKeepTheFirst) {
  // The second argument is the exchange flag; with 1, a code is taken only together with a weight.
  // The cases run against this one object, so their order matters: 4711 with weight 5 is refused
  // because weight 2 is already stored.
  NPTFeatureClass exchange("EXA", 1);
  struct Case {
    const char* line;
    int added;
  } exchangeCases[] = {
      {"FC = 4711, Weight = 2;", 1},
      {"FC = 4711, Weight = 5;", 0},
      {"FC = 4713;", 0},
      {"FC = 4714, Weight 2;", 0},
      {"FC = 4715; Weight = 3;", 1},
      {"FC 4716, Weight = 1;", 0},
      {"  FC  =  4717 , Weight = 7 ;", 1},
      {"FC = 4718, Weight = 4", 0},
  };
  for (const Case& c : exchangeCases)
    EXPECT_EQ(exchange.addCodeStatement(c.line), c.added) << c.line;
  // A ";" in place of the comma is accepted, as 4715 shows, but a missing "=" or a missing final
  // ";" is not, so 4714, 4716 and 4718 are absent.
  EXPECT_EQ(exchange.codes.listText(), "|4711,2|4715,3|4717,7|");

  // With the flag 0 a weight is allowed but not stored: 5002 goes in without its ",1".
  NPTFeatureClass conversion("CONV", 0);
  EXPECT_EQ(conversion.addCodeStatement("FC = 5001;"), 1);
  EXPECT_EQ(conversion.addCodeStatement("FC = 5002, Weight = 1;"), 1);
  EXPECT_EQ(conversion.addCodeStatement("FC = 5001;"), 0);
  EXPECT_EQ(conversion.codes.listText(), "|5001|5002|");
}

TEST_F(NPTCompiler, StatementsAreTakenByTheirOwnKeyword) {
  NPTable table;
  ASSERT_EQ(compile(sourceText({{7, "FeatureClass : EXA {\n\n  // the type follows"},
                                {12, "  Conditional = (Region1);"},
                                {10, "  BeginDate = 2005-01-01;"}}),
                    table),
            1)
      << table.errorText;
  const NPTFeatureClass& exa = table.featureClasses[0];
  EXPECT_EQ(exa.exchange, 1);
  EXPECT_EQ(exa.displayStatus, 1);
  // The word Region occurs in the value of Conditional; a search for the keyword anywhere in the
  // line would have filled region from it.
  EXPECT_TRUE(exa.region.isEmpty());
  EXPECT_EQ(exa.conditional.listText(), "|Region1|");
  EXPECT_EQ(exa.beginDate, 2005);  // its leading digits (the check warned)
  EXPECT_EQ(readFile(errorFile()),
            "Warning!  Line # 12 : Invalid Date field 'BeginDate = 2005-01-01;'\n");
}

// A date the check warns about is compiled as the number its leading digits
// write, so a class with a bad EndDate still ends; no digits, or too many
// for 32 bits, give 0 (no limit).
TEST_F(NPTCompiler, InvalidDatesCompileAsTheNumberTheirDigitsWrite) {
  // 20050230 has the right length but names no real day, and the leading zero of 020051231 simply
  // drops out of the number. 2147483647 is the largest int32_t and is still kept.
  const struct {
    const char* value;
    int32_t date;
  } cases[] = {
      {"20050230", 20050230},
      {"2005022", 2005022},
      {"20050101x", 20050101},
      {"2005-12-31", 2005},
      {"X", 0},
      {"99999999999", 0},
      {"020051231", 20051231},
      {"2147483647", 2147483647},
  };
  for (const auto& c : cases) {
    fs::remove(compiled());  // the last case's file may look current
    NPTable table;
    ASSERT_EQ(compile(sourceText({{11, std::string("  EndDate = ") + c.value + ";"}}), table), 1)
        << c.value << ": " << table.errorText;
    EXPECT_EQ(table.featureClasses[0].endDate, c.date) << c.value;
    EXPECT_EQ(
        readFile(errorFile()),
        std::string("Warning!  Line # 11 : Invalid Date field 'EndDate = ") + c.value + ";'\n")
        << c.value;
  }
}

// The class name is the first word after the ":" of its header, as the
// check takes it: a header whose "{" stands on the next line, or whose name
// runs on past a blank, compiles as the check passed it.
TEST_F(NPTCompiler, FeatureClassNamesAreTakenAsTheCheckTakesThem) {
  const struct {
    const char* header;
    const char* name;
  } cases[] = {
      {"FeatureClass : CONV\n{", "CONV"},
      {"FeatureClass : CONV // the conversions\n{", "CONV"},
      {"FeatureClass :CONV{", "CONV"},
      {"FeatureClass : CONV more {", "CONV"},
  };
  for (const auto& c : cases) {
    fs::remove(compiled());  // the last case's file may look current
    NPTable table;
    ASSERT_EQ(compile(sourceText({{17, c.header}}), table), 1)
        << c.header << ": " << table.errorText;
    EXPECT_EQ(table.featureClasses[1].name, c.name) << c.header;
    // The first two headers push the rest of the source down by a line; the codes show that the
    // statements after the moved "{" still belong to CONV.
    EXPECT_EQ(table.featureClasses[1].codes.listText(), "|5001|5002|") << c.header;
    EXPECT_FALSE(fileExists(errorFile())) << c.header << "\n" << readFile(errorFile());
  }
}

TEST_F(NPTCompiler, FailedCompilesWriteNoCompiledFile) {
  struct Case {
    const char* what;
    std::vector<SourceEdit> edits;
    std::string errors;  // expected error file
  } cases[] = {
      {"check error", {{5, "  // no date"}}, "Error!  Line # 6 : Missing '}'\n"},
      {"unclosed comment",
       {{34, "}\n/* trailing"}},
       "Error!  Line # 35 : Comment opened by '/*' is not closed by '*/'\n"},
      {"class without its closing brace",
       {{16, ""}},
       "Warning!  Line # 17 : Expected a terminator ';'\n"
       "Warning!  Line # 18 : Expected a comma separator\n"
       "Warning!  Line # 19 : Expected a comma separator\n"
       "Warning!  Line # 20 : Expected a comma separator\n"
       "Warning!  Line # 26 : feature class CONV not found\n"
       "Warning!  Line # 33 : feature class CONV not found\n"
       "Error! : Unable to get 2 Feature Class(es)\n"
       "Warning! : Ignored 1 Feature Class(es)\n"},
      {"carriage return inside a value",
       {{5, "  CreateDate = 20050101\r;"}},
       "Error!  Line # 6 : Expected one word for CreateDate, found '20050101\r'\n"},
      {"empty machine code",
       {{24, "  Installed = ;"}},
       "Error!  Line # 26 : Expected one word for Installed, found ''\n"},
  };
  for (const Case& c : cases) {
    // This text has no valid header, so it cannot pass as current and prevent the compile. It also
    // shows that a failed compile leaves the previous output untouched.
    writeFile(compiled(), "earlier\n");
    NPTable table;
    EXPECT_EQ(compile(sourceText(c.edits), table), 0) << c.what;
    EXPECT_EQ(table.errorText,
              "Syntax exceptions for " + source() + " logged in file " + errorFile())
        << c.what;
    EXPECT_EQ(readFile(errorFile()), c.errors) << c.what;
    EXPECT_EQ(readFile(compiled()), "earlier\n") << c.what;
    EXPECT_EQ(table.compiledPath, "");
  }
}

TEST_F(NPTCompiler, MissingSourceAndSourceThatWouldBeOverwrittenFail) {
  NPTable table;
  EXPECT_EQ(table.fLoad(dir_.file("upg.npt"), "", 1), 0);
  EXPECT_EQ(table.errorText, "Unable to open source file " + source());

  // The source name becomes UPG.NPC, which is also the compiled name derived from it. The compile
  // has to be refused before anything is written, or the source would be lost.
  writeFile(compiled(), sourceText());
  EXPECT_EQ(table.fLoad(dir_.file("upg.npc"), "", 1), 0);
  EXPECT_EQ(table.errorText, "Unable to compile source file " + compiled() + " into itself");
  EXPECT_EQ(readFile(compiled()), sourceText());
}

TEST_F(NPTCompiler, AnExplicitCompiledNameIsWrittenAndRead) {
  writeFile(source(), sourceText());
  NPTable table;
  ASSERT_EQ(table.fLoad(source(), dir_.file("table.bin"), 1), 1) << table.errorText;
  // An explicit compiled name is upper-cased just like a derived one.
  EXPECT_EQ(table.compiledPath, dir_.file("TABLE.BIN"));
  EXPECT_EQ(readFile(dir_.file("TABLE.BIN")), compiledText());
}

TEST(NPTCompileStream, CompilesInMemoryAndTheTextLoadsBack) {
  NPT_Syntax syntax;
  std::vector<std::string> messages;
  syntax.setMessageSink([&](const std::string& line) { messages.push_back(line); });
  // This test has no temporary directory, so tracing is switched off around the compile to keep a
  // log out of the working directory.
  traceSetDisabled(1);
  NPTable table;
  std::istringstream source(sourceText());
  ASSERT_EQ(table.compileStream(source, syntax), 1);
  traceSetDisabled(0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(table.compiledFileText(), compiledText());
  NPTable loaded;
  std::istringstream in(table.compiledFileText());
  ASSERT_EQ(loaded.loadCompiled(in), 1) << loaded.errorText;
  EXPECT_EQ(loaded.compiledFileText(), compiledText());
  // A new stream is needed because loadCompiled has already read from the other one.
  std::istringstream header(table.compiledFileText());
  EXPECT_EQ(NPTable::checkCompiledHeader(header), 1);
}

}  // namespace
}  // namespace zentrova
