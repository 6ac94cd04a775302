/*
 * Runs whole reports, and single steps of the writer, against small orders and compares the
 * records written. Which product lists are filled decides the process type; products are then
 * gathered into groups by SIU id, and a group's lines go to the file as often as the replication
 * table asks. Installed-only, initial and upgrade orders differ in their section digits and in the
 * order of their groups. Tests on the shared fixture read "r.ztv" and "r.log" from its temporary
 * folder.
 */
#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "report/model_data_table.h"
#include "report/replication_table.h"
#include "report/report_checks.h"
#include "report/report_file.h"
#include "report/report_writer_fixture.h"

namespace zentrova {
namespace {

using testing::fileExists;
using testing::isCompleteReport;
using testing::makeProduct;
using testing::readFile;
using testing::recordsNumbered;
using testing::reportLines;

// The "01" section records of a report, cut to their first three columns.
std::vector<std::string> sectionDigits(const std::string& text) {
  // The third column is the section digit, so "012" means a "01" record for section 2.
  std::vector<std::string> digits;
  for (const std::string& line : recordsNumbered(reportLines(text), "01"))
    digits.push_back(line.substr(0, 3));
  return digits;
}

// The texts of the "MDD" lines of a report, in file order.
std::vector<std::string> modelDataTexts(const std::string& text) {
  std::vector<std::string> texts;
  for (const std::string& line : reportLines(text)) {
    // The length test must come first: compare() throws when its start lies past the end of the
    // string, and substr(12) needs at least 12 characters. A line of exactly 12 gives an empty
    // text.
    if (line.size() >= 12 && line.compare(0, 2, "06") == 0 && line.compare(6, 6, "001MDD") == 0)
      texts.push_back(line.substr(12));
  }
  return texts;
}

using ReportWriterFile = testing::ReportWriterTest;

TEST_F(ReportWriterFile, BothListsEmptyGiveAnEmptyFileWithoutTrailer) {
  // Content left by an earlier run must be gone even though no record is written, so two empty
  // lists still have to clear the file.
  testing::writeFile("r.ztv", "old content\n");
  std::string text = writeReport();
  EXPECT_EQ(result_, 0);
  EXPECT_TRUE(fileExists("r.ztv"));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(context_.hasBits(kResultReportComplete));
  EXPECT_EQ(log_.errorCount(), 0);
}

TEST_F(ReportWriterFile, InstalledOnlyWritesEveryGroupInTheSecondPassAsSectionTwo) {
  addInstalled(makeProduct("SIU1", "1111", "001"));
  addInstalled(makeProduct("SIU2", "2222", "002"));
  std::string text = writeReport();
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(writer_.configType(), kProcessInstalledOnly);
  EXPECT_EQ(sectionDigits(text), (std::vector<std::string>{"012", "012"}));
  EXPECT_TRUE(isCompleteReport(text));
  EXPECT_TRUE(context_.hasBits(kResultReportComplete));
}

TEST_F(ReportWriterFile, InitialOrderWritesEveryGroupInTheFirstPassAsSectionOne) {
  addProposed(makeProduct("SIU1", "1111", "001"));
  addProposed(makeProduct("SIU2", "2222", "002"));
  std::string text = writeReport();
  EXPECT_EQ(writer_.configType(), kProcessInitialOrder);
  EXPECT_EQ(sectionDigits(text), (std::vector<std::string>{"011", "011"}));
  EXPECT_TRUE(isCompleteReport(text));
}

TEST_F(ReportWriterFile, UpgradeWritesProposedOnlyGroupsFirstThenInstalledGroupsWithThreeSections) {
  addInstalled(makeProduct("SIU2", "2222", "002"));
  addProposed(makeProduct("SIU1", "1111", "001"));
  addProposed(makeProduct("SIU2", "2222", "002"));
  // SIU1 is on the proposed side alone and takes section 1. SIU2 is on both sides and takes
  // sections 2, 3 and 4, with its installed model data before its proposed data. The entries'
  // texts show which group and side each line came from.
  context_.modelDataTable().add(ModelDataEntry(kModelDataProposed, normalizeSiuId("SIU1"), {"p1"}));
  context_.modelDataTable().add(
      ModelDataEntry(kModelDataInstalled, normalizeSiuId("SIU2"), {"i2"}));
  context_.modelDataTable().add(ModelDataEntry(kModelDataProposed, normalizeSiuId("SIU2"), {"p2"}));
  std::string text = writeReport();
  EXPECT_EQ(writer_.configType(), kProcessUpgrade);
  EXPECT_EQ(sectionDigits(text), (std::vector<std::string>{"011", "012", "013", "014"}));
  EXPECT_EQ(modelDataTexts(text), (std::vector<std::string>{"p1", "i2", "p2"}));
  EXPECT_TRUE(isCompleteReport(text));
}

TEST_F(ReportWriterFile, SectionRecordsCarryTheirMessageTextIn40Columns) {
  // The 45 characters exceed the 40-column text field, so the last five must be cut. The library
  // is loaded again because the fixture's constructor loaded it with the earlier texts.
  kd7::defineLibrary("KD7EN_US", {{98, std::string(45, 'x')}, {83, "Installed products"}});
  context_.loadLanguageLibrary("EN_US");
  writer_.writeSectionLine(kSectionProposed, context_);
  writer_.writeSectionLine(kSectionInstalled, context_);
  writer_.writeSectionLine(7, context_);
  ASSERT_EQ(writer_.groupLines().size(), 3u);
  // A section record has 85 columns before its line feed: 2 for the number, 1 for the section, 40
  // for the text and 42 blanks.
  EXPECT_EQ(writer_.groupLines()[0], "011" + std::string(40, 'x') + std::string(42, ' ') + "\n");
  EXPECT_EQ(writer_.groupLines()[1],
            "012" + leftJustify("Installed products", 40) + std::string(42, ' ') + "\n");
  // Any other section takes the text of section 1.
  EXPECT_EQ(writer_.groupLines()[2].substr(0, 43), "017" + std::string(40, 'x'));
}

TEST_F(ReportWriterFile, ModelDataOfOneSideReachesOnlyThatSide) {
  addProposed(makeProduct("SIU1", "1111", "001"));
  context_.modelDataTable().add(
      ModelDataEntry(kModelDataInstalled, normalizeSiuId("SIU1"), {"installed only"}));
  EXPECT_TRUE(modelDataTexts(writeReport()).empty());
}

TEST_F(ReportWriterFile, ReplicatedGroupIsWrittenQuantityTimesAndCountedEachTime) {
  addProposed(makeProduct("SIU1", "1111", "001"));
  addProposed(makeProduct("SIU2", "2222", "002"));
  order_.replicationTable().setQuantity(normalizeSiuId("SIU1"), "3");
  std::string text = writeReport();
  std::vector<std::string> lines = reportLines(text);
  int repGroups = 0;
  // find() gives npos when the mark is missing, which is not 6, so such a line adds 0. SIU2 has no
  // replication entry and adds no mark, which makes 3 and not 4.
  for (const std::string& line : lines)
    repGroups += line.find("001REPGROUP002") == 6 ? 1 : 0;
  EXPECT_EQ(repGroups, 3);
  EXPECT_EQ(sectionDigits(text), (std::vector<std::string>{"011", "011", "011", "011"}));
  EXPECT_TRUE(isCompleteReport(text));
}

// A replication quantity whose repetitions would write more lines than a
// report may hold leaves its group written once, with an error line, and the
// report complete; a later group may still use what is left.
TEST_F(ReportWriterFile, ReplicationBeyondTheLineBoundWritesItsGroupOnce) {
  addProposed(makeProduct("SIU1", "1111", "001"));
  addProposed(makeProduct("SIU2", "2222", "002"));
  order_.replicationTable().setQuantity(normalizeSiuId("SIU1"), "2000000000");
  order_.replicationTable().setQuantity(normalizeSiuId("SIU2"), "2");
  std::string text = writeReport();
  // SIU1 once plus SIU2 twice gives three section records; the refused quantity uses up nothing
  // that SIU2 needs.
  EXPECT_EQ(sectionDigits(text), (std::vector<std::string>{"011", "011", "011"}));
  EXPECT_TRUE(isCompleteReport(text));
  // The error reaches the log file although this test does not turn logging on, unlike the
  // debugging aid.
  EXPECT_EQ(readFile("r.log"),
            "ERROR: Replication quantity 2000000000 of group SIU1 is out of range; the group is "
            "written once.\n");
}

TEST_F(ReportWriterFile, GroupWhoseQuantityIsNotANumberIsLeftOut) {
  addProposed(makeProduct("SIU1", "1111", "001"));
  addProposed(makeProduct("SIU2", "2222", "002"));
  // A quantity that cannot be read makes repeatCount() give 0, so SIU1 is written zero times; SIU2
  // has no entry and is written once.
  order_.replicationTable().add(ReplicationEntry(normalizeSiuId("SIU1"), ' ', "x"));
  std::string text = writeReport();
  EXPECT_EQ(sectionDigits(text), (std::vector<std::string>{"011"}));
  EXPECT_TRUE(isCompleteReport(text));
}

// The first pass writes three lines and each further pass leaves out the "05" line: 3 + 2 + 2 = 7
// for n = 3. The result counts the lines actually written, not the lines times n.
TEST(WriteLines, RepeatsLinesLeavingOutTextLinesAfterTheFirstTime) {
  struct Case {
    int n;
    std::string written;
    int64_t count;
  } cases[] = {
      {1, "07a\n05b\n95c\n", 3},
      {3, "07a\n05b\n95c\n07a\n95c\n07a\n95c\n", 7},
      {0, "", 0},
      {-2, "", 0},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    ReportFile file;
    ASSERT_TRUE(file.create("lines.txt"));
    std::vector<std::string> lines = {"07a\n", "05b\n", "95c\n"};
    EXPECT_EQ(writeLines(lines, file, c.n), c.count) << c.n;
    // The buffer is emptied even when n is 0 or negative; otherwise the lines of a skipped group
    // would still be there when the next group is built.
    EXPECT_TRUE(lines.empty()) << c.n;
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile("lines.txt"), c.written) << c.n;
  }
}

TEST(WriteLines, ALineFeedInsideARecordBecomesABlank) {
  testing::TempDir dir;
  ReportFile file;
  ASSERT_TRUE(file.create("lines.txt"));
  // Inside the first record the line feed becomes a blank, while the one that ends it stays. Left
  // as it was, it would put three lines in the file against a returned count of 2.
  std::vector<std::string> lines = {"95a\nb\n", "05c\n"};
  EXPECT_EQ(writeLines(lines, file, 1), 2);
  ASSERT_TRUE(file.close());
  EXPECT_EQ(readFile("lines.txt"), "95a b\n05c\n");
}

TEST_F(ReportWriterFile, GroupsFollowTheKeyOrderOfTheListsWithoutWizardSorting) {
  // SIU2 is added first and has the lower sort value, so SIU1 coming first shows that neither
  // counts here.
  addProposed(makeProduct("SIU2", "2222", "002", 1.0f));
  addProposed(makeProduct("SIU1", "1111", "001", 2.0f));
  context_.modelDataTable().add(ModelDataEntry(kModelDataProposed, normalizeSiuId("SIU1"), {"1"}));
  context_.modelDataTable().add(ModelDataEntry(kModelDataProposed, normalizeSiuId("SIU2"), {"2"}));
  EXPECT_EQ(modelDataTexts(writeReport()), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ReportWriterFile, WizardSortingOrdersGroupsBySortValue) {
  addProposed(makeProduct("SIU2", "2222", "002", 1.0f));
  addProposed(makeProduct("SIU1", "1111", "001", 2.0f));
  context_.modelDataTable().add(ModelDataEntry(kModelDataProposed, normalizeSiuId("SIU1"), {"1"}));
  context_.modelDataTable().add(ModelDataEntry(kModelDataProposed, normalizeSiuId("SIU2"), {"2"}));
  // The same products as in the test before; with this switch on, 1.0 for SIU2 goes before 2.0 for
  // SIU1.
  order_.wizardSorting = 1;
  EXPECT_EQ(modelDataTexts(writeReport()), (std::vector<std::string>{"2", "1"}));
}

TEST_F(ReportWriterFile, DebuggingAidGoesToTheLogFileOnlyWhenLoggingIsOn) {
  const std::string aid =
      "\n====== The following section is a debugging aid for the Zentrova team ======\n"
      "\nType of configuration process: (3) Upgrade\n";
  addInstalled(makeProduct("SIU1", "1111", "001"));
  addProposed(makeProduct("SIU1", "1111", "001"));
  writeReport();
  EXPECT_EQ(readFile("r.log").find(aid), std::string::npos);
  // Both notes of the upgrade group count, logged or not.
  EXPECT_EQ(log_.noteCount(), 2);
}

TEST_F(ReportWriterFile, DebuggingAidAndGroupNotesWithLoggingOn) {
  setLoggingOn();
  addInstalled(makeProduct("SIU1", "1111", "001"));
  addProposed(makeProduct("SIU1", "1111", "001"));
  writeReport();
  std::string logText = readFile("r.log");
  EXPECT_EQ(logText.find("\n====== The following section is a debugging aid for the Zentrova team "
                         "======\n\nType of configuration process: (3) Upgrade\n"),
            0u);
  EXPECT_NE(logText.find("\n**** INSTALLED Products and Features: ****\n"), std::string::npos);
  EXPECT_NE(logText.find("\n****  PROPOSED Products and Features: ****\n"), std::string::npos);
}

// The flag (column 70) and text (columns 6-45) of the "07" records.
std::vector<std::string> groupRecordFlags(const std::string& text) {
  std::vector<std::string> flags;
  for (const std::string& line : recordsNumbered(reportLines(text), "07"))
    flags.push_back(line.substr(69, 1));
  return flags;
}

// The cases show the precedence: a racked containee on either side gives "N" even with interface 3
// on, interface 3 gives "M" even over a replication flag 'G', and the replication flag shows when
// neither applies. Without an entry the column is blank.
TEST_F(ReportWriterFile, GroupRecordFlagRackedContaineeFirstThenInterfaceThreeThenReplication) {
  struct Case {
    const char* name;
    bool containeeInstalled, containeeProposed, interface3;
    char replicationFlag;  // '\0': no replication entry
    const char* flag;
  } cases[] = {
      {"nothing", false, false, false, '\0', " "},
      {"replication entry", false, false, false, 'G', "G"},
      {"interface 3", false, false, true, 'G', "M"},
      {"installed containee", true, false, true, 'G', "N"},
      {"proposed containee", false, true, true, ' ', "N"},
  };
  for (const Case& c : cases) {
    // A folder for each case keeps a report of an earlier case from being read by mistake; the
    // fixture's context still names the file "r.ztv".
    testing::TempDir dir;
    OrderInformation order;
    Product installed = makeProduct("SIU1", "1111", "001");
    Product proposed = makeProduct("SIU1", "1111", "001");
    if (c.containeeInstalled)
      installed.findOrAddFeature("F1", 2).kind = kItemRackedContainee;
    if (c.containeeProposed)
      proposed.findOrAddFeature("F1", 2).kind = kItemRackedContainee;
    order.installedProducts().addProduct(installed);
    order.proposedProducts().addProduct(proposed);
    order.interface3 = c.interface3;
    if (c.replicationFlag != '\0')
      order.replicationTable().add(
          ReplicationEntry(normalizeSiuId("SIU1"), c.replicationFlag, "1"));
    ReportWriter writer;
    writer.writeReport(order, context_);
    EXPECT_EQ(groupRecordFlags(readFile("r.ztv")), std::vector<std::string>{c.flag}) << c.name;
  }
}

TEST_F(ReportWriterFile, UpgradeGroupRecordDescribesTheCounterpartOfTheLead) {
  Product installed = makeProduct("SIU1", "1111", "001");
  installed.designatedCpuDescription = "installed cpu";
  // The shared id 77 ties the lead to its counterpart. The other proposed product has the same SIU
  // id, and its description could show up if the writer went by SIU id alone.
  installed.primaryUniqueItem()->setCounterpartId(77);
  Product other = makeProduct("SIU1", "3333", "003");
  other.designatedCpuDescription = "first of the SIU id";
  Product counterpart = makeProduct("SIU1", "2222", "002");
  counterpart.designatedCpuDescription = "counterpart cpu";
  counterpart.primaryUniqueItem()->setCounterpartId(77);
  addInstalled(installed);
  addProposed(other);
  addProposed(counterpart);
  std::vector<std::string> groups = recordsNumbered(reportLines(writeReport()), "07");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].substr(5, 40), leftJustify("counterpart cpu", 40));
  EXPECT_EQ(groups[0].substr(53, 7), "1111001");  // the lead's own type and model
}

TEST_F(ReportWriterFile, UpgradeLeadWithoutCounterpartIdIsDescribedByTheFirstProposedOfItsSiuId) {
  Product installed = makeProduct("SIU1", "1111", "001");
  // No counterpart id is set, so the SIU id is the fallback; this installed description would show
  // if the lead described itself.
  installed.designatedCpuDescription = "installed cpu";
  Product proposed = makeProduct("SIU1", "3333", "003");
  proposed.designatedCpuDescription = "first of the SIU id";
  addInstalled(installed);
  addProposed(proposed);
  std::vector<std::string> groups = recordsNumbered(reportLines(writeReport()), "07");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].substr(5, 40), leftJustify("first of the SIU id", 40));
}

TEST_F(ReportWriterFile, InitialOrderGroupRecordDescribesTheLeadItself) {
  Product proposed = makeProduct("SIU1", "1111", "001");
  proposed.designatedCpuDescription = "lead cpu";
  // Even with a counterpart id the lead describes itself, since an initial order has no installed
  // side to pair it with.
  proposed.primaryUniqueItem()->setCounterpartId(77);
  addProposed(proposed);
  std::vector<std::string> groups = recordsNumbered(reportLines(writeReport()), "07");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].substr(5, 40), leftJustify("lead cpu", 40));
}

// --- Groups -------------------------------------------------------------------

using ReportWriterGroups = testing::ReportWriterTest;

TEST_F(ReportWriterGroups, ProductsOfOneSiuIdFormOneGroupWithTheFirstSortValue) {
  addProposed(makeProduct("SIU1", "1111", "001", 5.0f));
  addProposed(makeProduct("SIU1", "3333", "003", 7.0f));
  addProposed(makeProduct("SIU2", "2222", "002", 1.0f));
  writer_.configurationType(order_);
  writer_.buildGroups(order_.proposedProducts(), kGroupSideProposed);
  const auto& groups = writer_.groups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].siuId, normalizeSiuId("SIU1"));
  // The group takes 5.0 from the product that opened it; the 7.0 of the second member is ignored.
  EXPECT_EQ(groups[0].sortValue, 5.0f);
  EXPECT_EQ(groups[0].proposedMembers.size(), 2u);
  EXPECT_TRUE(groups[0].installedMembers.empty());
  EXPECT_EQ(groups[1].siuId, normalizeSiuId("SIU2"));
  EXPECT_EQ(groups[1].proposedMembers.size(), 1u);
}

TEST_F(ReportWriterGroups, UpgradeProposedSideFillsTheInstalledGroupOfItsSiuId) {
  addInstalled(makeProduct("SIU2", "2222", "002", 4.0f));
  addProposed(makeProduct("SIU1", "1111", "001", 1.0f));
  addProposed(makeProduct("SIU2", "2222", "002", 9.0f));
  // configurationType() must run before buildGroups(), because the proposed side looks for an
  // existing group only in an upgrade. The installed side must also be built first, or SIU2 would
  // have no group to join.
  writer_.configurationType(order_);
  writer_.buildGroups(order_.installedProducts(), kGroupSideInstalled);
  writer_.buildGroups(order_.proposedProducts(), kGroupSideProposed);
  const auto& groups = writer_.groups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].siuId, normalizeSiuId("SIU2"));
  EXPECT_EQ(groups[0].sortValue, 4.0f);  // a reused group keeps its installed sort value
  EXPECT_EQ(groups[0].installedMembers.size(), 1u);
  EXPECT_EQ(groups[0].proposedMembers.size(), 1u);
  EXPECT_EQ(groups[1].siuId, normalizeSiuId("SIU1"));
  EXPECT_EQ(groups[1].sortValue, 1.0f);
}

TEST_F(ReportWriterGroups, InitialOrderNeverSearchesEarlierGroups) {
  // Outside an upgrade the proposed pass always opens groups of its own.
  addInstalled(makeProduct("SIU1", "1111", "001"));
  // The process type is not worked out in this test, so the writer does not treat the order as an
  // upgrade and SIU1 gets two groups, one for each side.
  writer_.buildGroups(order_.installedProducts(), kGroupSideInstalled);
  addProposed(makeProduct("SIU1", "1111", "001"));
  writer_.buildGroups(order_.proposedProducts(), kGroupSideProposed);
  EXPECT_EQ(writer_.groups().size(), 2u);
}

TEST_F(ReportWriterGroups, TheFirstProductOpensAGroupEvenWithAnEmptySiuId) {
  Product& product = addProposed(makeProduct("", "1111", "001", 3.0f));
  // An empty SIU id could pass for "same id as before" on the first product, which would leave no
  // group to put it in.
  writer_.buildGroups(order_.proposedProducts(), kGroupSideProposed);
  ASSERT_EQ(writer_.groups().size(), 1u);
  EXPECT_EQ(writer_.groups()[0].siuId, product.siuId());
  // The addresses are equal: a member points at the product inside the list, so the list must
  // outlive the groups.
  EXPECT_EQ(writer_.groups()[0].proposedMembers[0].product, &product);
}

// The value 1 stands for other products and 2 for software; services add nothing. All three
// together give 1 + 2 = 3.
TEST_F(ReportWriterGroups, CategoryBitsNameOtherAndSoftwareProducts) {
  struct Case {
    std::vector<uint8_t> categories;
    int bits;
  } cases[] = {
      {{}, 0},
      {{kCategoryOther}, 1},
      {{kCategorySoftware}, 2},
      {{kCategoryServices}, 0},
      {{kCategoryOther, kCategorySoftware, kCategoryServices}, 3},
  };
  for (const Case& c : cases) {
    ProductList list;
    for (std::size_t i = 0; i < c.categories.size(); ++i)
      list.addProduct(makeProduct("S" + std::to_string(i), "1111", "001", 0.0f, c.categories[i]));
    ReportWriter writer;
    writer.collectCategories(list);
    EXPECT_EQ(writer.categoryBits(), c.bits) << c.categories.size();
  }
}

TEST_F(ReportWriterGroups, GroupSideLeavesOutProductsMadeFromBaseChanges) {
  Product& fromBase = addProposed(makeProduct("SIU1", "1111", "001"));
  fromBase.fromBaseChanges = 1;
  // fromBase is still used after this second addition, so the test relies on the list leaving its
  // earlier products where they are.
  Product& real = addProposed(makeProduct("SIU1", "2222", "002"));
  // The null member and the product made from base changes are both passed over, so the first
  // product written is the third member.
  std::vector<GroupMember> members = {{0.0f, nullptr}, {0.0f, &fromBase}, {0.0f, &real}};
  EXPECT_EQ(writer_.writeGroupSide(kSectionProposed, members, "", order_, context_), 0);
  EXPECT_EQ(writer_.firstProductWritten(), &real);
  // A call that writes nothing keeps the earlier first product.
  std::vector<GroupMember> none = {{0.0f, &fromBase}};
  writer_.writeGroupSide(kSectionInstalled, none, "", order_, context_);
  EXPECT_EQ(writer_.firstProductWritten(), &real);
}

TEST_F(ReportWriterGroups, GroupFlagAndRepeatCountComeFromTheReplicationTable) {
  const std::string siu = normalizeSiuId("SIU1");
  EXPECT_EQ(groupFlag(order_, siu), ' ');
  EXPECT_EQ(repeatCount(order_, siu), 1);
  order_.replicationTable().add(ReplicationEntry(siu, 'G', "4"));
  EXPECT_EQ(groupFlag(order_, siu), 'G');
  EXPECT_EQ(repeatCount(order_, siu), 4);
  // An entry with an unreadable quantity differs from no entry: 0 repetitions leave the group out,
  // while a missing entry means 1.
  order_.replicationTable().add(ReplicationEntry(normalizeSiuId("SIU2"), ' ', "abc"));
  EXPECT_EQ(repeatCount(order_, normalizeSiuId("SIU2")), 0);
}

}  // namespace
}  // namespace zentrova
