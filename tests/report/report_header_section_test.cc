/*
 * Checks the header part of a report down to its single columns. The tests of single blocks set
 * fields of order_, call one write method and look at what it added to headerLines(), often with
 * the line count it returned. Lines pile up in that buffer until it is cleared or
 * writeHeaderSection moves them to a file, so the table-driven tests make a new writer for each
 * case. The last test runs the whole section and checks the order of its blocks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "report/report_checks.h"
#include "report/report_file.h"
#include "report/report_writer.h"
#include "report/report_writer_fixture.h"

namespace zentrova {
namespace {

using testing::makeProduct;
using testing::readFile;

using Lines = std::vector<std::string>;

class HeaderSection : public testing::ReportWriterTest {
 protected:
  const Lines& header() const { return writer_.headerLines(); }
  // Column `column` (from 1) of `width` characters of a header line.
  std::string columns(std::size_t line, std::size_t column, std::size_t width) const {
    // at() throws when the line is missing and substr() when the column lies past its end, so a
    // short header fails the test instead of being read out of bounds.
    return header().at(line).substr(column - 1, width);
  }
  // An "05" text record: first-line mark, kind, three blanks, text L60.
  static std::string textLine(bool first, char kind, const std::string& text) {
    // 2 + 9 + 1 + 1 + 3 + 60 characters and the newline make 77. The mark stands at offset 11 and
    // the kind at offset 12, where the test of the whole section reads it.
    return "05" + std::string(9, ' ') + (first ? "1" : "0") + kind + "   " + leftJustify(text, 60) +
           "\n";
  }
  // A comment line of writeTextLine with the number "000".
  static std::string commentLine(const std::string& text) {
    // The mark is "1" on each comment line, not just the first. Kind "0" follows, and the number
    // takes the place of the three blanks, so the text starts in the same column as in textLine().
    return "05" + std::string(9, ' ') + "10000" + leftJustify(text, 60) + "\n";
  }
};

TEST_F(HeaderSection, HeaderRecordPutsEveryFieldInItsColumns) {
  // Ten characters for a field of eight: the last two are cut. The contract number below loses
  // three of its twelve in the same way.
  order_.modelName = "MODELNAMEX";
  order_.modelLevel = "LEVEL1";
  order_.guCode = "US";
  order_.countryCode = "897";
  order_.priceClass = "A";
  order_.setLockingFlagFromStatus("Y");
  order_.descriptionUse = "2";
  order_.systemDescription = "A system";
  order_.placeholderPresent = 1;
  order_.valuePack = 1;
  order_.entitlementRecords = 1;
  order_.contractNumber = "C12345678901";
  // Needed for the customer number: without this flag columns 133 to 140 stay blank.
  order_.useEntitledPrice = 1;
  order_.entitledCustomerNumber = "E7654321";
  order_.isoCountryCode = "US";
  order_.language = "EN";
  writer_.writeHeaderRecord(order_);
  ASSERT_EQ(header().size(), 1u);
  const std::string& line = header()[0];
  ASSERT_EQ(line.size(), 312u);
  EXPECT_EQ(line.back(), '\n');
  // The fields follow one another without a gap from column 1 to column 311, and the newline is
  // character 312. A field that changes its width moves all later ones.
  struct Field {
    std::size_t column, width;
    std::string content;
  } fields[] = {
      {1, 4, "0031"},
      {5, 8, "20250301"},
      {13, 8, "MODELNAM"},
      {21, 12, "LEVEL1      "},
      {33, 2, "US"},
      {35, 3, "897"},
      {38, 1, "A"},
      {39, 1, "1"},
      {40, 1, "2"},
      {41, 1, "0"},
      {42, 40, leftJustify("A system", 40)},
      {82, 21, std::string(21, ' ')},
      {103, 8, "11 1  1 "},
      {111, 13, std::string(13, ' ')},
      {124, 9, "C12345678"},
      {133, 8, "E7654321"},
      {141, 2, "US"},
      {143, 2, "EN"},
      {145, 21, std::string(21, ' ')},
      {166, 2, "00"},
      {168, 144, std::string(144, ' ')},
  };
  for (const Field& f : fields)
    EXPECT_EQ(columns(0, f.column, f.width), f.content) << "column " << f.column;
}

TEST_F(HeaderSection, LockingColumnsReadTheFlagThroughItsRulesAndAsStored) {
  // Column 39 shows the flag as the locking rules read it. Column 103 is "1" for a stored "1" or
  // "2", unless the lock is due to a placeholder. Status "P" is stored as "2", so column 39 is "2"
  // both times, while column 103 is blank with the placeholder lock and "1" without it.
  struct Case {
    const char* status;  // "" leaves the flag at "0"
    bool splitting, placeholderLock;
    std::string column39, column103;
  } cases[] = {
      {"x", true, false, "2", " "},  // stored " " reads "2" while splitting
      {"x", false, false, " ", " "},
      {"P", false, true, "2", " "},  // stored "2" but locked due to
                                     // placeholder
      {"P", false, false, "2", "1"},
      {"Y", false, false, "1", "1"},
      {"", false, false, "0", " "},
  };
  for (const Case& c : cases) {
    OrderInformation order;
    // The setter stores a blank for a status such as "x", so the case for the default "0" does not
    // call it.
    if (*c.status != '\0')
      order.setLockingFlagFromStatus(c.status);
    order.splittingRequired = c.splitting;
    order.lockedDueToPlaceholder = c.placeholderLock;
    ReportWriter writer;
    writer.writeHeaderRecord(order);
    const std::string& line = writer.headerLines().at(0);
    // Offsets count from 0: 38 is column 39 and 102 is column 103.
    EXPECT_EQ(line.substr(38, 1), c.column39) << c.status << c.splitting << c.placeholderLock;
    EXPECT_EQ(line.substr(102, 1), c.column103) << c.status << c.splitting << c.placeholderLock;
  }
}

TEST_F(HeaderSection, EntitledCustomerNumberOnlyWithEntitledPrice) {
  order_.entitledCustomerNumber = "E7654321";
  writer_.writeHeaderRecord(order_);
  EXPECT_EQ(columns(0, 133, 8), std::string(8, ' '));
}

TEST_F(HeaderSection, ClassificationRecord) {
  writer_.writeClassificationRecord(order_);
  EXPECT_EQ(header(), Lines{"030Unclassified          \n"});
}

TEST_F(HeaderSection, CreationTextGivesTheHourOnATwelveHourClock) {
  // Hours above 12 lose 12, so 13 becomes 01 and 23 becomes 11, while noon stays 12 with PM. The
  // hour after midnight is written as 00 and not as 12. The seconds are not written.
  struct Case {
    int hour, minute;
    const char* text;
  } cases[] = {
      {13, 5, "Created on March 1, 2025 at 01:05PM by tester"},
      {0, 30, "Created on March 1, 2025 at 00:30AM by tester"},
      {12, 0, "Created on March 1, 2025 at 12:00PM by tester"},
      {11, 59, "Created on March 1, 2025 at 11:59AM by tester"},
      {9, 7, "Created on March 1, 2025 at 09:07AM by tester"},
      {23, 1, "Created on March 1, 2025 at 11:01PM by tester"},
  };
  for (const Case& c : cases) {
    osplat::pinLocalTime(OsLocalTime{2025, 3, 1, c.hour, c.minute, 42});
    ReportWriter writer;
    EXPECT_EQ(writer.writeCreationText(order_), 3);
    // An empty line goes before and after the text. The one before it opens the block and so
    // carries the first-line mark.
    EXPECT_EQ(writer.headerLines(), (Lines{textLine(true, '0', ""), textLine(false, '0', c.text),
                                           textLine(false, '0', "")}))
        << c.text;
  }
}

TEST_F(HeaderSection, CreationTextIsLeftOutWhenTheUserNameCannotBeRead) {
  // nullopt plays a user name call that fails.
  osplat::pinUserName(std::nullopt);
  EXPECT_EQ(writer_.writeCreationText(order_), 0);
  EXPECT_TRUE(header().empty());
}

// The header reads the user name into a buffer of 256 characters: a longer
// name fails the call, and a failed call writes no creation text.
TEST_F(HeaderSection, CreationTextIsLeftOutWhenTheUserNameDoesNotFitItsBuffer) {
  osplat::pinUserName(std::string(256, 'u'));
  EXPECT_EQ(writer_.writeCreationText(order_), 0);
  EXPECT_TRUE(header().empty());
  // The closing zero takes one of the 256 places, so 255 characters are the longest name that
  // fits.
  osplat::pinUserName(std::string(255, 'u'));
  EXPECT_GT(writer_.writeCreationText(order_), 0);
}

TEST_F(HeaderSection, LongUserNameWrapsTheCreationText) {
  osplat::pinUserName(std::string(40, 'u'));
  // The text up to "by" has 38 characters; a blank and the name make 79, too many for a line of
  // 60. It breaks at the blank, which is dropped, and the empty lines around it bring the count to
  // four.
  EXPECT_EQ(writer_.writeCreationText(order_), 4);
  EXPECT_EQ(header()[1], textLine(false, '0', "Created on March 1, 2025 at 01:05PM by"));
  EXPECT_EQ(header()[2], textLine(false, '0', std::string(40, 'u')));
}

TEST_F(HeaderSection, OrderCommentsAlwaysGiveAtLeastOneLine) {
  // A newline opens another line, so "a\nb\n" gives a third, empty one, and an empty text still
  // gives one. In the last case 30 + 1 + 40 = 71 characters exceed the 60 of a line and wrap at
  // the blank.
  struct Case {
    std::string comments;
    Lines lines;
  } cases[] = {
      {"", {commentLine("")}},
      {"a\nb\n", {commentLine("a"), commentLine("b"), commentLine("")}},
      {std::string(30, 'w') + " " + std::string(40, 'v'),
       {commentLine(std::string(30, 'w')), commentLine(std::string(40, 'v'))}},
  };
  for (const Case& c : cases) {
    order_.comments = c.comments;
    ReportWriter writer;
    EXPECT_EQ(writer.writeOrderComments(order_), static_cast<int>(c.lines.size()));
    EXPECT_EQ(writer.headerLines(), c.lines);
  }
}

TEST_F(HeaderSection, RackFeaturesNeedRackIdCodes) {
  order_.rackEiaFeatureCodes = "E1";
  // Slot features alone write nothing. The record depends on the rack codes, and the slot and
  // grouped parts join it when they are not empty.
  EXPECT_EQ(writer_.writeRackFeatures(order_), 0);
  order_.rackIdFeatureCodes = "R1,R2";
  EXPECT_EQ(writer_.writeRackFeatures(order_), 1);
  order_.groupedFeatureCode = "G9";
  EXPECT_EQ(writer_.writeRackFeatures(order_), 1);
  order_.rackEiaFeatureCodes = "";
  EXPECT_EQ(writer_.writeRackFeatures(order_), 1);
  // Unlike in the REP records, the four digits here count the newline too: 12 characters up to
  // "XRK", 19 for the rack part, 16 for the slot part and the newline make 48.
  EXPECT_EQ(header(), (Lines{"060048001XRKRackFeatures=R1,R2^SlotFeatures=E1^\n",
                             "060066001XRKRackFeatures=R1,R2^SlotFeatures=E1^GroupedFeature=G9^\n",
                             "060050001XRKRackFeatures=R1,R2^GroupedFeature=G9^\n"}));
}

TEST_F(HeaderSection, RejoinFeaturesFollowTheSplittingFlag) {
  order_.rejoinFeatures = "F1";
  // The flag decides, not the text: a feature without the flag writes nothing, and the flag with
  // an empty list still writes a record.
  EXPECT_EQ(writer_.writeRejoinFeatures(order_), 0);
  order_.splittingRequired = 1;
  order_.rejoinFeatures = "";
  EXPECT_EQ(writer_.writeRejoinFeatures(order_), 1);
  EXPECT_EQ(header(), Lines{"060029001PKGRejoinFeatures=^\n"});
}

TEST_F(HeaderSection, ValidationSectionsWrapOrCutTheirLines) {
  // 50 + 1 + 19 = 70 characters, ten too many for a line, with a blank to break at. Withdrawn
  // products wrap like this; invalid items are cut at 60 and the rest is dropped.
  const std::string long70 = std::string(50, 'a') + " " + std::string(19, 'b');
  order_.withdrawnProducts.addLine(long70);
  order_.withdrawnProducts.addLine("second");
  order_.withdrawnProducts.title = "not written";
  EXPECT_EQ(writer_.writeWithdrawnSection(order_), 3);
  EXPECT_EQ(header(),
            (Lines{textLine(true, 'U', std::string(50, 'a')),
                   textLine(false, 'U', std::string(19, 'b')), textLine(false, 'U', "second")}));
  // Emptied so that the comparison below sees the invalid items alone.
  writer_.headerLines().clear();
  order_.invalidItems.addLine(std::string(70, 'i'));
  // An empty line is kept and counted.
  order_.invalidItems.addLine("");
  EXPECT_EQ(writer_.writeInvalidItemsSection(order_), 2);
  EXPECT_EQ(header(), (Lines{commentLine(std::string(60, 'i')), commentLine("")}));
}

TEST_F(HeaderSection, LockTextsMarkTheFirstLineOfEachBlock) {
  order_.lockedDueToPlaceholder = 1;
  order_.userSelectedErrorMessages.addLine("first message");
  order_.userSelectedErrorMessages.addLine("second message");
  // The placeholder text is one block of two lines, so its second line has no mark. Each user
  // message is a block of its own and gets one.
  EXPECT_EQ(writer_.writeLockTexts(order_), 4);
  EXPECT_EQ(
      header(),
      (Lines{textLine(true, 'U', "This configurations has been locked due to the presence of"),
             textLine(false, 'U', "one or more RPQ Placeholders."),
             textLine(true, 'U', "first message"), textLine(true, 'U', "second message")}));
}

TEST_F(HeaderSection, NoOrdersTextOnlyWhenTheFlagIsSet) {
  EXPECT_EQ(writer_.writeNoOrdersText(order_), 0);
  order_.noOrdersPlaced = 1;
  // The three lines form one block, so the first alone is marked.
  EXPECT_EQ(writer_.writeNoOrdersText(order_), 3);
  EXPECT_EQ(header(),
            (Lines{textLine(true, 'U', "This configuration has been locked because there are no"),
                   textLine(false, 'U', "order transactions. The base and proposed systems are"),
                   textLine(false, 'U', "identical.")}));
}

TEST_F(HeaderSection, OpportunityNumberIsStrippedAndNeverCut) {
  // Blanks alone count as no number: they are stripped and nothing is left to write.
  order_.opportunityNumber = "   ";
  EXPECT_EQ(writer_.writeOpportunityNumber(order_), 0);
  order_.opportunityNumber = "  OPP-1  ";
  EXPECT_EQ(writer_.writeOpportunityNumber(order_), 1);
  // The title takes 20 characters, so the text is 70 long. It stays on one line, which is then
  // wider than other text records.
  order_.opportunityNumber = std::string(50, '7');
  EXPECT_EQ(writer_.writeOpportunityNumber(order_), 1);
  ASSERT_EQ(header().size(), 2u);
  EXPECT_EQ(header()[0], textLine(true, '0', "Opportunity Number: OPP-1"));
  // A text longer than 60 keeps every character and one blank after it.
  EXPECT_EQ(header()[1], "05" + std::string(9, ' ') +
                             "10   Opportunity Number: " + std::string(50, '7') + " \n");
}

TEST_F(HeaderSection, SectionWritesEveryBlockInOrderAndCountsTheLines) {
  addProposed(makeProduct("SIU1", "1111", "001", 0.0f, kCategorySoftware));
  // Has to run before the header record is written, as column 41 takes the categories collected
  // here: "2" with this software product, and "0" in the header record test, which collects none.
  writer_.collectCategories(order_.proposedProducts());
  order_.rackIdFeatureCodes = "R1";
  order_.splittingRequired = 1;
  order_.noOrdersPlaced = 1;
  order_.withdrawnProducts.addLine("withdrawn");
  order_.lockedDueToPlaceholder = 1;
  order_.userSelectedErrorMessages.addLine("user message");
  // The newline at the end makes this two comment lines.
  order_.comments = "comment\n";
  order_.opportunityNumber = "OPP";
  order_.invalidItems.addLine("invalid");
  order_.orderAdditionalData = {"md"};
  order_.vpdDateStampId = "D";
  order_.vpdTimeStampId = "T";
  order_.hardwareChanged = 1;
  ReportFile file;
  ASSERT_TRUE(file.create("h.txt"));
  int count = writer_.writeHeaderSection(order_, context_, file);
  ASSERT_TRUE(file.close());
  // The section hands its lines to the file and leaves the buffer empty.
  EXPECT_TRUE(header().empty());
  Lines lines = testing::reportLines(readFile("h.txt"));
  ASSERT_EQ(static_cast<int>(lines.size()), count);
  std::vector<std::string> starts;
  // Reduces each record to what tells its block: the number with the three-letter tag at offset 9
  // for "06", the number with the kind at offset 12 for "05", and the number alone for the rest.
  for (const std::string& line : lines)
    starts.push_back(line.substr(0, 2) == "06"   ? line.substr(0, 2) + line.substr(9, 3)
                     : line.substr(0, 2) == "05" ? line.substr(0, 2) + line.substr(12, 1)
                                                 : line.substr(0, 2));
  // The seven "U" lines are 3 for no orders, 1 withdrawn product, 2 for the placeholder lock and 1
  // user message. The four "0" lines after them are 2 of comments, 1 opportunity number and 1
  // invalid item. With the three lines of creation text and seven other records this makes 21.
  EXPECT_EQ(starts,
            (std::vector<std::string>{"00",  "03",  "050", "050", "050",   "06XRK", "06PKG",
                                      "05U", "05U", "05U", "05U", "05U",   "05U",   "05U",
                                      "050", "050", "050", "050", "06MDD", "06VPD", "06BER"}));
  EXPECT_EQ(lines[0].substr(40, 1), "2");  // category bits
}

}  // namespace
}  // namespace zentrova
