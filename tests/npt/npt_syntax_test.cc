/*
 * Checks the syntax checker and the source reader it is built on. checkText() runs a source from
 * memory and collects the messages through a sink, while other tests check files on disk to see
 * the error file and the trace. The large table of cases varies one valid source a few lines at a
 * time and expects the exact messages, in order. The later tests go below the checker: line
 * classification, mark and rewind, dates, and the helpers that take a statement apart.
 */
#include "npt/npt_syntax.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/trace_file.h"
#include "npt/npt_source_fixture.h"
#include "npt/npt_source_text.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::readFile;
using testing::SourceEdit;
using testing::sourceText;
using testing::writeFile;

class NPTSyntax : public ::testing::Test {
 protected:
  // Runs after dir_ has been created, and the destructor's reset runs before it is removed, so the
  // trace is reset while the directory exists.
  NPTSyntax() { traceResetForTesting(); }
  ~NPTSyntax() override { traceResetForTesting(); }

  // Checks the text in memory; returns the result and fills messages_.
  int checkText(const std::string& text) {
    // Called once for each case in a loop, so messages of the previous case must go first; the new
    // NPT_Syntax likewise starts its counts afresh.
    messages_.clear();
    NPT_Syntax syntax;
    syntax.setMessageSink([this](const std::string& line) { messages_.push_back(line); });
    std::istringstream in(text);
    const int result = syntax.check(in, "UPG.NPT");
    int errors = 0;
    // rfind with position 0 can match only at the very start, so "Error!" further along in a
    // message is not counted.
    for (const std::string& message : messages_)
      errors += message.rfind("Error!", 0) == 0 ? 1 : 0;
    // The checker's own counts must agree with the messages it sent, which holds for every source
    // passed through this helper.
    EXPECT_EQ(syntax.errorCount, static_cast<uint32_t>(errors));
    EXPECT_EQ(syntax.warningCount, messages_.size() - static_cast<std::size_t>(errors));
    return result;
  }

  testing::TempDir dir_;
  std::vector<std::string> messages_;
};

TEST_F(NPTSyntax, ACleanSourcePassesAndLeavesNoErrorFile) {
  writeFile(dir_.file("UPG.NPT"), sourceText());
  // Findings of an earlier check must not outlive a clean one: the file is gone afterwards,
  // although errorFileName still gives its name.
  writeFile(dir_.file("UPG.err"), "old findings\n");
  NPT_Syntax syntax;
  EXPECT_EQ(syntax.check(dir_.file("UPG.NPT")), 1);
  EXPECT_EQ(syntax.errorCount, 0u);
  EXPECT_EQ(syntax.warningCount, 0u);
  EXPECT_EQ(syntax.errorFileName, dir_.file("UPG.err"));
  EXPECT_FALSE(fileExists(dir_.file("UPG.err")));
  const std::string trace = readFile("allog.log");
  EXPECT_NE(trace.find("]: NPT_Syntax::check('" + dir_.file("UPG.NPT") + "') Entry.\n"),
            std::string::npos);
  EXPECT_NE(trace.find("]: check(): successful. Elapsed time: "), std::string::npos);
}

TEST_F(NPTSyntax, AMissingFeatureMachineUpgradeIsAWarningAtTheLastLine) {
  std::string text = sourceText();
  text = text.substr(0, text.find("FeatureMachineUpgrade"));
  text.pop_back();  // the last line has no line end
  writeFile(dir_.file("UPG.NPT"), text);
  NPT_Syntax syntax;
  EXPECT_EQ(syntax.check(dir_.file("UPG.NPT")), 1);
  EXPECT_EQ(readFile(dir_.file("UPG.err")),
            "Warning!  Line # 27 : FeatureMachineUpgrade Section missing\n");
}

TEST_F(NPTSyntax, AnUnreadableSourceIsAnErrorWithoutALine) {
  NPT_Syntax syntax;
  EXPECT_EQ(syntax.check(dir_.file("NONE.NPT")), 0);
  // The error file takes the name of the source even though that source does not exist, and the
  // message has no line number because nothing was read.
  EXPECT_EQ(readFile(dir_.file("NONE.err")),
            "Error! : Unable to open file '" + dir_.file("NONE.NPT") + "'!\n");
  EXPECT_EQ(readFile("allog.log").find("check(): "), std::string::npos);

  // The directory of the next source does not exist, so no error file can be created beside it.
  // The checker falls back to NPTSYNTX.ERR in the working directory and replaces what was there.
  writeFile("NPTSYNTX.ERR", "earlier check\n");
  EXPECT_EQ(syntax.check(dir_.file("no/such/UPG.NPT")), 0);
  EXPECT_EQ(syntax.errorFileName, "NPTSYNTX.ERR");
  EXPECT_EQ(readFile("NPTSYNTX.ERR"),
            "Error! : Unable to open file '" + dir_.file("no/such/UPG.NPT") + "'!\n");
}

TEST_F(NPTSyntax, ReportsEachKindOfFindingAtItsLine) {
  struct Case {
    std::vector<SourceEdit> edits;
    // Warnings alone leave the result at 1; in these cases it is 0 exactly when one of the
    // messages is an error.
    int result;
    std::vector<std::string> messages;
  } cases[] = {
      {{{5, "  // no date"}}, 0, {"Error!  Line # 6 : Missing '}'"}},
      {{{3, "  ModelName = M1"}},
       0,
       {"Warning!  Line # 3 : Expected terminator ';'", "Error!  Line # 6 : Missing '}'"}},
      {{{3, "  ModelName = ;"}},
       0,
       {"Warning!  Line # 3 : No Value", "Error!  Line # 6 : Missing '}'"}},
      {{{4, "  Level = L2;"}},
       0,
       {"Warning!  Line # 4 : Unknown keyword", "Error!  Line # 6 : Missing '}'"}},
      {{{2, "FileDescription : {"}}, 1, {"Warning!  Line # 2 : Expected file description"}},
      {{{8, "  // no type"}}, 0, {"Error!  Line # 16 : No valid keyword 'Type' instance found"}},
      {{{8, "  /* x */ Type = EXCHANGE;"}},
       0,
       {"Error!  Line # 16 : No valid keyword 'Type' instance found"}},
      {{{8, "  Type = Exchange;"}}, 1, {"Warning!  Line # 8 : Unknown keyword 'Exchange'"}},
      {{{7, "FeatureClass : {"}},
       1,
       {"Warning!  Line # 7 : No Feature Class Name",
        "Warning!  Line # 26 : feature class EXA not found"}},
      {{{9, "  SameOwner = Maybe;"}},
       1,
       {"Warning!  Line # 9 : Unknown keyword true,false,both 'Maybe'"}},
      {{{9, "  SameOwner = Both;"}}, 1, {}},
      {{{9, "  Colour = RED;"}}, 1, {"Warning!  Line # 9 : Unknown keyword 'Colour'"}},
      {{{9, "  DisplayStatus = YES"}}, 1, {"Warning!  Line # 9 : Expected terminator ';'"}},
      {{{9, "  DisplayStatus;"}}, 1, {"Warning!  Line # 9 : Expected a '='"}},
      {{{10, "  BeginDate = 20030229;"}},
       1,
       {"Warning!  Line # 10 : Invalid Date field 'BeginDate = 20030229;'"}},
      {{{10, "  BeginDate = 19000229;"}},
       1,
       {"Warning!  Line # 10 : Invalid Date field 'BeginDate = 19000229;'"}},
      {{{11, "  EndDate = 2004022;"}},
       1,
       {"Warning!  Line # 11 : Invalid Date field 'EndDate = 2004022;'"}},
      {{{10, "  BeginDate = 20040229;"}, {11, "  EndDate = 20000229;"}}, 1, {}},
      {{{12, "  Region = EMEA;"}}, 1, {"Warning!  Line # 12 : No parenthesis around codes"}},
      {{{13, "  Country = )FR, DE(;"}}, 1, {"Warning!  Line # 13 : No parenthesis around codes"}},
      {{{14, "  FC = 4711, Weight = 3a;"}},
       1,
       {"Warning!  Line # 14 : Expected numeric weight string"}},
      {{{14, "  FC  =  4711 ,  Weight  =  3 ;"}}, 1, {}},
      {{{15, "  FC = 4712, Weight = 1"}}, 1, {"Warning!  Line # 15 : Expected a terminator ';'"}},
      {{{15, "  FC = 4712;"}}, 1, {"Warning!  Line # 15 : Expected a comma separator"}},
      {{{15, "  FC 4712, Weight = 1;"}},
       1,
       {"Warning!  Line # 15 : Expected a '=' in first field"}},
      {{{15, "  FX = 4712, Weight = 1;"}}, 1, {"Warning!  Line # 15 : Expected keyword 'FC"}},
      {{{15, "  FC = 4712, Weight 1;"}},
       1,
       {"Warning!  Line # 15 : Expected a '=' in second field"}},
      {{{15, "  FC = 4712, Wt = 1;"}}, 1, {"Warning!  Line # 15 : Expected keyword 'Weight'"}},
      {{{19, "  FC = 5001, Weight = 1;"}}, 1, {"Warning!  Line # 19 : Unexpected comma"}},
      {{{19, "  FC 5001;"}}, 1, {"Warning!  Line # 19 : Expected a '='"}},
      {{{20, "  FX = 5002;"}}, 1, {"Warning!  Line # 20 : Expected keyword 'FC"}},
      {{{18, "  Type = RPO;"}, {19, "  anything at all"}, {20, "  FC = a, b, c"}}, 1, {}},
      {{{17, "Foo : CONV {"}},
       1,
       {"Warning!  Line # 17 : Unknown keyword 'Foo' encountered",
        "Warning!  Line # 26 : feature class CONV not found",
        "Warning!  Line # 33 : feature class CONV not found"}},
      {{{21, "}\nFeatureClass : EXA {\n  Type = CONVERSION;\n  FC = 5003;\n}"}}, 1, {}},
      {{{23, "  DisplayStatus = MAYBE;"}}, 1, {"Warning!  Line # 23 : Expected 'YES'' or 'NO'"}},
      {{{23, "  Colour = RED;"}},
       0,
       {"Warning!  Line # 23 : 'Colour' : unknown keyword", "Error!  Line # 27 : Missing '}'"}},
      {{{24, "  Installed = 1234***;"}}, 1, {}},
      {{{24, "  Installed = 123456*;"}},
       1,
       {"Warning!  Line # 24 : Only 2 or 3 contiguous '*'s to tail Machine code"}},
      {{{25, "  Proposed = 12*4A**;"}},
       1,
       {"Warning!  Line # 25 : Only 2 or 3 contiguous '*'s to tail Machine code"}},
      {{{26, "  FeatureClasses = (EXA, LATER);"}},
       1,
       {"Warning!  Line # 26 : feature class LATER not found"}},
      {{{26, "  FeatureClasses = (EXA,\n    CONV);"}}, 1, {}},
      {{{29, "  FeatureInstalled = A*B*;"}},
       1,
       {"Warning!  Line # 29 : Only 1 to 4 contiguous '*'s to tail Feature code"}},
      {{{30, "  FeatureProposed = *****;"}},
       1,
       {"Warning!  Line # 30 : Only 1 to 4 contiguous '*'s to tail Feature code"}},
      {{{31, "  MachineInstalled = 1234A*;"}},
       1,
       {"Warning!  Line # 31 : Only 2 or 3 contiguous '*'s to tail Machine code"}},
      {{{7, "FeatureClass : EXA\n{"}}, 1, {}},
      // A "{" alone on a later line of these sections is checked as a
      // statement.
      {{{2, "FileDescription : Test\n{"}}, 1, {"Warning!  Line # 3 : Expected terminator ';'"}},
      {{{2, "FileDescription : Test\n  {  ModelName = M1;"}, {3, ""}}, 1, {}},
      {{{22, "MachineUpgrade :\n{"}}, 1, {"Warning!  Line # 23 : Expected a '='"}},
      {{{28, "FeatureMachineUpgrade :\n{"}}, 1, {"Warning!  Line # 29 : Expected a '='"}},
      {{{8, "  Type = EXCHANGE; /* open"}, {12, "  */ Bogus"}}, 1, {}},
      {{{34, "}\n/* trailing"}},
       0,
       {"Error!  Line # 35 : Comment opened by '/*' is not closed by '*/'"}},
      {{{2, "// FileDescription : Test {"}, {3, ""}, {4, ""}, {5, ""}, {6, ""}},
       0,
       {"Error!  Line # 34 : FileDescription Section missing"}},
  };
  for (const Case& c : cases) {
    const std::string text = sourceText(c.edits);
    // The whole source is printed on failure, because the cases have no names of their own.
    EXPECT_EQ(checkText(text), c.result) << text;
    EXPECT_EQ(messages_, c.messages) << text;
  }
}

TEST_F(NPTSyntax, MissingSectionsAreReportedInOrder) {
  EXPECT_EQ(checkText("// nothing\n\n"), 0);
  EXPECT_EQ(messages_, (std::vector<std::string>{
                           "Error!  Line # 2 : FileDescription Section missing",
                           "Error!  Line # 2 : FeatureClass Section missing",
                           "Warning!  Line # 2 : FeatureMachineUpgrade Section missing",
                           "Error!  Line # 2 : MachineUpgrade Section missing",
                       }));
}

TEST_F(NPTSyntax, LongMessagesAreCutTo511Characters) {
  // The keyword becomes 606 characters long and the full message 624, counting "Unknown keyword '"
  // and the closing quote.
  const std::string code(600, 'X');
  checkText(sourceText({{9, "  Colour" + code + " = RED;"}}));
  ASSERT_EQ(messages_.size(), 1u);
  // The limit applies to the text after the prefix, so severity and line number are always kept
  // whole.
  EXPECT_EQ(messages_[0].size(), std::string("Warning!  Line # 9 : ").size() + 511);
}

TEST(NPTSourceReader, ClassifiesLinesAndFollowsBlockComments) {
  const std::vector<std::pair<std::string, int>> lines = {
      {"// x", 0},
      {"   /* a */ Type = EXCHANGE;", 0},
      {"a // b", 1},
      {"   ", 0},
      {"", 0},
      {"\t", 1},
      {"Type = EXCHANGE; /* open", 1},
      {"inside", 0},
      {"still */ Type = X;", 0},
      {"after", 1},
      {"/* open", 0},
      {"*/", 0},
      {"a /*/ b", 1},
      {"swallowed", 0},
      {"*/ end", 0},
      {"last", 1},
  };
  std::string text;
  for (const auto& line : lines)
    text += line.first + "\r\n";
  std::istringstream in(text);
  NPT_Syntax reader;
  reader.attachInput(in);
  std::string line;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(reader.readSourceLine(line), lines[i].second) << i << ": " << lines[i].first;
    // The line comes back with its comments still in it but without the "\r" that ended it in the
    // input.
    EXPECT_EQ(line, lines[i].first);
    EXPECT_EQ(reader.lineNumber, i + 1);
  }
  // At the end of input the result is -1 and the line number stays at the last line, which is why
  // findings about missing sections can name that line.
  EXPECT_EQ(reader.readSourceLine(line), -1);
  EXPECT_EQ(reader.lineNumber, lines.size());
}

TEST(NPTSourceReader, MarkAndRewindRestoreThePositionAndCommentState) {
  std::istringstream in("a\nb /* open\nc\nd */\ne");
  NPT_Syntax reader;
  reader.attachInput(in);
  std::string line;
  reader.readSourceLine(line);
  reader.readSourceLine(line);  // opens the comment
  reader.mark();
  EXPECT_EQ(reader.readSourceLine(line), 0);
  EXPECT_EQ(reader.readSourceLine(line), 0);
  EXPECT_EQ(reader.readSourceLine(line), 1);
  EXPECT_EQ(line, "e");
  EXPECT_EQ(reader.readSourceLine(line), -1);
  // The reader has already hit the end of the stream here, so going back must also make the stream
  // readable again.
  reader.resetToMark();
  EXPECT_EQ(reader.lineNumber, 2u);
  EXPECT_EQ(reader.readSourceLine(line), 0);  // still inside the comment
  EXPECT_EQ(line, "c");
  // The comment is still open after "c", so rewind has to clear that state; otherwise the first
  // line would be read as a comment.
  reader.rewind();
  EXPECT_EQ(reader.inBlockComment, 0);
  EXPECT_EQ(reader.readSourceLine(line), 1);
  EXPECT_EQ(line, "a");
  EXPECT_EQ(reader.lineNumber, 1u);
}

TEST(NPTSourceText, DatesFollowTheGregorianCalendar) {
  // A date needs exactly eight digits and a day that exists. 1900 is no leap year but 2000 is,
  // since a century year must be divisible by 400. Year 0 is accepted, so "00000101" is valid.
  struct Case {
    const char* text;
    int valid;
  } cases[] = {
      {"20040229", 1},  {"20030229", 0}, {"19000229", 0}, {"20000229", 1}, {"2004022", 0},
      {"200402290", 0}, {"20041301", 0}, {"20040001", 0}, {"20040100", 0}, {"20040131", 1},
      {"20040431", 0},  {"ABCD0229", 0}, {"2004-2-1", 0}, {"00000101", 1}, {"", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isValidDate(c.text), c.valid) << c.text;
  // Months outside 1 to 12 have 0 days, so no day can be valid in them.
  EXPECT_EQ(daysInMonth(0, 2004), 0);
  EXPECT_EQ(daysInMonth(13, 2004), 0);
  EXPECT_EQ(daysInMonth(2, 2004), 29);
}

TEST(NPTSourceText, StatementPartsAndWildcardTails) {
  EXPECT_EQ(stripComments("a = b; // c /* d"), "a = b; ");
  EXPECT_EQ(stripComments("a /* b // c"), "a ");
  EXPECT_TRUE(isSectionHeader("  FeatureClass  : EXA {", "FeatureClass"));
  // The keyword has to begin the header; FeatureMachineUpgrade merely contains MachineUpgrade, and
  // a plain search would confuse the two sections.
  EXPECT_FALSE(isSectionHeader("FeatureMachineUpgrade : {", "MachineUpgrade"));
  EXPECT_EQ(featureClassName("FeatureClass : My Class { // x"), "My");
  EXPECT_EQ(featureClassName("FeatureClass : EXA // x: Y"), "EXA");
  EXPECT_EQ(featureClassName("FeatureClass : EXA"), "EXA");
  EXPECT_EQ(featureClassName("FeatureClass :EXA{"), "EXA");
  // The name ends at a blank, a "{" or a comment. With "{" coming first there is no name left, and
  // the result is empty.
  EXPECT_EQ(featureClassName("FeatureClass : { EXA"), "");
  EXPECT_EQ(featureClassName("{ FeatureClass : EXA"), "");
  EXPECT_EQ(valueOf("Installed =  1234ABC; // x"), "1234ABC");
  EXPECT_EQ(valueOf("Installed = 1234ABC ;"), "1234ABC");
  EXPECT_EQ(valueOf("Installed ="), "");
  EXPECT_EQ(valueOf("Installed"), "");
  EXPECT_EQ(parenContents("= (A, B) x"), "A, B");
  // A missing ")" lets the contents run to the end of the text, whereas a ")" before the "(" gives
  // nothing.
  EXPECT_EQ(parenContents("= (A, B"), "A, B");
  EXPECT_EQ(parenContents(") A ("), "");
  EXPECT_EQ(parenContents("A"), "");
  // A feature code may end in up to four "*", a machine code in none, two or three, and no other
  // character may follow a "*". So 471* is good only as a feature code, and 47** as either.
  // Neither check looks at the length: an empty code passes both.
  struct Case {
    const char* code;
    bool feature;
    bool machine;
  } cases[] = {
      {"4711", true, true},     {"471*", true, false},     {"47**", true, true},
      {"4***", true, true},     {"****", true, false},     {"*****", false, false},
      {"A*B*", false, false},   {"12345**", true, true},   {"1234***", true, true},
      {"123456*", true, false}, {"12*4A**", false, false}, {"", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isValidFeatureCode(c.code), c.feature) << c.code;
    EXPECT_EQ(isValidMachineCode(c.code), c.machine) << c.code;
  }
}

}  // namespace
}  // namespace zentrova
