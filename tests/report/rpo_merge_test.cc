/*
 * Checks how the report writer merges a side file of order lines into a report. A "19" or "50"
 * line with action 'C' opens a block: items the report already orders are taken out, and the lines
 * that follow are kept or dropped depending on the items left. Lines outside such blocks are
 * copied. The merge returns the number of lines it wrote, and the last tests run it within a whole
 * report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/upgrade_action.h"
#include "model/order_information.h"
#include "model/product.h"
#include "report/report_checks.h"
#include "report/report_file.h"
#include "report/report_writer.h"
#include "report/upgrade_order_fixture.h"
#include "support/limited_child.h"

namespace zentrova::testing {
namespace {

// An order line of machine 1234-567 with the action character and items.
std::string order19(char action, std::initializer_list<std::string_view> items,
                    std::string_view type = "1234", std::string_view model = "567") {
  // The action sits after seven blanks here but directly after the machine in a "50" line, so the
  // two record numbers have different columns for it.
  std::string text = "19" + tm(type, model) + blanks(7) + action;
  for (std::string_view part : items)
    text += part;
  return text;
}

std::string order50(char action, std::initializer_list<std::string_view> items) {
  std::string text = "50" + tm("5678", "002") + action;
  for (std::string_view part : items)
    text += part;
  return text;
}

// A "96" line of the side file: the code, 41 blanks, the description.
std::string detail96(std::string_view code, std::string_view description) {
  // The description starts at column 51, after 2 + 7 + 41 characters.
  return "96" + leftJustify(code, 7) + blanks(41) + std::string(description);
}

const std::string kText05 = "05" + blanks(9) + "10   Some text";
const std::string kProduct95 = "95" + tm("1234", "567") + blanks(8) + "1";
// A "07" record belongs to no order block, so it ends one: it is written even when the whole block
// before it is dropped.
const std::string kOther07 = "07" + blanks(3) + "Another group";

std::string joined(const Lines& lines) {
  std::string text;
  for (const std::string& each : lines)
    text += each + "\n";
  return text;
}

class RpoMergeTest : public UpgradeOrderTest {
 protected:
  // Merges the side file with the content into a fresh file and gives what
  // was written; the count goes to `merged_`.
  std::string merge(const std::string& content, const Lines& orderLines) {
    writeFile("side.RPO", content);
    return mergeFile("side.RPO", orderLines);
  }
  std::string mergeFile(const std::string& name, const Lines& orderLines) {
    ReportFile file;
    file.create("merged.txt");
    Lines withLineEnds;
    for (const std::string& each : orderLines)
      withLineEnds.push_back(each + "\n");
    merged_ = writer_.mergeRPOFile(context_, name, file, withLineEnds);
    file.close();
    return readFile("merged.txt");
  }

  int merged_ = -1;
};

// An item matches when machine, code and flag agree; quantity is not compared, as A1 ordered with
// 3 takes out A1 with 1. An order line with action '4' matches a 'C' line for flag '2' but not for
// flag '1'.
TEST_F(RpoMergeTest, ItemsTheReportOrdersAreLeftOutWithTheLinesThatFollowThem) {
  // With A1 ordered and B2 not, the header is written again with B2 alone, the "96" line of A1
  // goes and the rest stays. With both ordered the header goes too, and with it the "05", "96" and
  // "95" lines up to the "07".
  struct Case {
    const char* name;
    Lines side;
    Lines orderLines;
    Lines expected;
  } cases[] = {
      {"one of two items ordered",
       {order19('C', {item("A1", 1, '1'), item("B2", 1, '1')}), kText05, detail96("A1", "Desc A1"),
        detail96("B2", "Desc B2"), kProduct95, kOther07},
       {order19('C', {item("X1", 4, '2'), item("A1", 3, '1')})},
       {order19('C', {item("B2", 1, '1')}), kText05, detail96("B2", "Desc B2"), kProduct95,
        kOther07}},
      {"every item ordered",
       {order19('C', {item("A1", 1, '1'), item("B2", 1, '1')}), kText05, detail96("A1", "Desc A1"),
        detail96("B2", "Desc B2"), kProduct95, kOther07},
       {order19('C', {item("A1", 1, '1')}), order19('C', {item("B2", 1, '1')})},
       {kOther07}},
      {"a remove matches a change line, an add does not",
       {order19('C', {item("A1", 1, '2'), item("B2", 1, '1')})},
       {order19('4', {item("A1", 1, '2'), item("B2", 1, '1')})},
       {order19('C', {item("B2", 1, '1')})}},
      {"another flag does not match",
       {order19('C', {item("A1", 1, '2')})},
       {order19('C', {item("A1", 1, '1')})},
       {order19('C', {item("A1", 1, '2')})}},
      {"another model does not match",
       {order19('C', {item("A1", 1, '1')})},
       {order19('C', {item("A1", 1, '1')}, "1234", "568"), "05" + blanks(15) + "C",
        order50('C', {item("A1", 1, '1')})},
       {order19('C', {item("A1", 1, '1')})}},
      {"a software order line matches its own machine",
       {order50('C', {item("S1", 1, '1'), item("S2", 1, '1')})},
       {order50('C', {item("S1", 1, '1')})},
       {order50('C', {item("S2", 1, '1')})}},
      {"a repeated detail line of a hardware block is dropped with what follows",
       {order19('C', {item("B2", 1, '1')}), detail96("B2", "Desc B2"), kProduct95,
        detail96("B2", "Desc B2"), kProduct95, kText05},
       {},
       {order19('C', {item("B2", 1, '1')}), detail96("B2", "Desc B2"), kProduct95}},
      {"a software block writes every detail line of a kept code",
       {order50('C', {item("S1", 1, '1')}), detail96("S1", "Desc navailable"), kProduct95,
        detail96("S1", "Desc S1"), detail96("S9", "Desc S9"), kProduct95},
       {},
       {order50('C', {item("S1", 1, '1')}), detail96("S1", "Desc navailable"), kProduct95,
        detail96("S1", "Desc S1")}},
      {"a new block starts a new list of written codes",
       {order19('C', {item("B2", 1, '1')}), detail96("B2", "Desc B2"),
        order19('C', {item("B2", 1, '1')}), detail96("B2", "Desc B2")},
       {},
       {order19('C', {item("B2", 1, '1')}), detail96("B2", "Desc B2"),
        order19('C', {item("B2", 1, '1')}), detail96("B2", "Desc B2")}},
      {"lines of other order lines are copied as they stand",
       {order19('A', {item("A1", 1, '1')}), detail96("A1", "Desc A1"), kProduct95,
        order50('4', {item("S1", 1, '1')}), kText05},
       {order19('C', {item("A1", 1, '1')})},
       {order19('A', {item("A1", 1, '1')}), detail96("A1", "Desc A1"), kProduct95,
        order50('4', {item("S1", 1, '1')}), kText05}},
      {"quantities are written again without leading zeros",
       {order19('C', {"B2     000071"})},
       {},
       {order19('C', {item("B2", 7, '1')})}},
  };
  // Hardware and software blocks treat repeats differently: a second "96" line for B2 under "19"
  // is dropped with the "95" and "05" after it, while S1 under "50" may appear again. S9 is not in
  // the header, so it and its "95" go.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(merge(joined(c.side), c.orderLines), joined(c.expected));
    EXPECT_EQ(merged_, static_cast<int>(c.expected.size()));
  }
}

TEST_F(RpoMergeTest, UnavailableDescriptionsOfAHardwareBlockAreLookedUpAgain) {
  // The order lines passed to merge() are empty, so the four items stay and each detail line below
  // is judged by its description.
  const std::string head = order19(
      'C', {item("C3", 1, '1'), item("L1", 1, '1'), item("X9", 1, '1'), item("A1", 1, '1')});
  // Full-length line: the description is written over its 60 columns.
  const std::string full = leftJustify(detail96("C3", "Description unavailable"), 110);
  // A line with room for 10 characters: a longer description grows the line
  // and is followed by one blank.
  const std::string shortLine = detail96("L1", "navailable");
  // The fragment "navailable" within a description leads to the lookup. C3 stays 110 columns wide,
  // with blanks over what remains of the old text; X9, for which no text is found, gets
  // kUnavailable and one blank; A1 lacks the fragment and is copied.
  const Lines side{head, full, shortLine, detail96("X9", "Not navailable"),
                   detail96("A1", "Kept as it is")};
  EXPECT_EQ(merge(joined(side), {}), joined({head, leftJustify(detail96("C3", "Old C3"), 110),
                                             detail96("L1", "A long description text") + " ",
                                             detail96("X9", kUnavailable + std::string(" ")),
                                             detail96("A1", "Kept as it is")}));
}

// An unreadable quantity counts as 0 and keeps its item, whereas an item cut off after its code is
// no item, and its block is dropped up to the "07". Lines too short for an order line are copied.
// The bytes that start with a zero need the explicit length 3, or the string would end before
// them.
TEST_F(RpoMergeTest, SideFileLineEndsAndMalformedLines) {
  struct Case {
    const char* name;
    std::string content;
    std::string expected;
  } cases[] = {
      {"CRLF line ends", order19('C', {item("B2", 1, '1')}) + "\r\n" + kProduct95 + "\r\n",
       order19('C', {item("B2", 1, '1')}) + "\n" + kProduct95 + "\n"},
      {"a last line without a line end", kText05 + "\n" + kProduct95,
       kText05 + "\n" + kProduct95 + "\n"},
      {"an empty file", "", ""},
      {"empty and one-character lines", "\n1\n\r\n", "\n1\n\n"},
      {"a short line with an order line's number", "19C\n50\n", "19C\n50\n"},
      {"an order line without a whole item drops its block",
       order19('C', {"B2     "}) + "\n" + detail96("B2", "Desc") + "\n" + kText05 + "\n" +
           kOther07 + "\n",
       kOther07 + "\n"},
      {"bytes that are not text", std::string("\0\xff\x01", 3) + "\n",
       std::string("\0\xff\x01", 3) + "\n"},
      {"a quantity that is no number", order19('C', {leftJustify("B2", 7) + "   -x1"}) + "\n",
       order19('C', {item("B2", 0, '1')}) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(merge(c.content, {}), c.expected);
    // The count follows lines written, not lines read: the block without a whole item has four
    // lines in the side file and counts one.
    EXPECT_EQ(merged_, static_cast<int>(reportLines(c.expected).size()));
  }
}

TEST_F(RpoMergeTest, MissingOrUnreadableSideFileMergesNothing) {
  EXPECT_EQ(mergeFile("absent.RPO", {}), "");
  EXPECT_EQ(merged_, 0);
  // A folder of that name exists but has no lines to read; it must end like an absent file, with
  // no log entry for either.
  std::filesystem::create_directory("folder.RPO");
  EXPECT_EQ(mergeFile("folder.RPO", {}), "");
  EXPECT_EQ(merged_, 0);
  EXPECT_EQ(log_.errorCount() + log_.noteCount() + log_.messageCount(), 0);
}

TEST_F(RpoMergeTest, ReportNamedLikeItsSideFileDoesNotMergeItself) {
  context_.setReportFileName("loop.RPO");
  addInstalled(product("1234", "567", "N", 100));
  addProposed(product("1234", "567", "N", 100));
  // Enough lines that the start of the report reaches the disk before the
  // merge.
  for (int i = 0; i < 400; ++i)
    order_.comments += "comment line number " + std::to_string(i) + "\n";
  // In a child with a bounded file size and time, so that a merge that
  // reads its own output ends instead of filling the disk.
  const testing::ChildExit child = testing::runWithFileSizeLimit(1 << 20, 30, [&] {
    writer_.writeReport(order_, context_);
    // A test failure raised in the child process would not reach the parent, so the outcome
    // travels as the exit code.
    return isCompleteReport(readFile("loop.RPO")) ? 0 : 1;
  });
  ASSERT_TRUE(child.exited) << "the writer did not end";
  EXPECT_EQ(child.code, 0);
}

TEST_F(RpoMergeTest, ReportMergesItsSideFileAfterTheGroupsAndCountsTheLines) {
  // The installed product's feature change orders A1 with action "4".
  Product installed = product("1234", "567", "F", 100);
  addFeatureUnits(installed, "A1", 2, 1, kActionRemoved);
  addInstalled(installed);
  addProposed(product("1234", "567", "F", 100));
  const Lines side{order19('C', {item("A1", 1, '2'), item("B2", 1, '1')}),
                   detail96("A1", "Desc A1"), detail96("B2", "Desc B2")};
  // The side file has the report's name with the extension RPO, so "r.ztv" goes with "r.RPO". Its
  // A1 has flag '2' and so matches the removal ordered by the report.
  writeFile("r.RPO", joined(side));

  std::string text = writeReport();
  EXPECT_TRUE(isCompleteReport(text));
  Lines lines = reportLines(text);
  ASSERT_GE(lines.size(), 4u);
  // The last two lines are the count and checksum records, so the merged lines stand right before
  // them. The size check above keeps end() - 4 inside the list.
  EXPECT_EQ(Lines(lines.end() - 4, lines.end() - 2),
            (Lines{order19('C', {item("B2", 1, '1')}), detail96("B2", "Desc B2")}));

  // Leaving the base unchanged leaves the side file out.
  order_.leaveBaseUnchanged = 1;
  // A new writer keeps the state of the first report out, and "r.RPO" is still there, so the
  // switch accounts for the missing lines.
  ReportWriter again;
  again.writeReport(order_, context_);
  text = readFile("r.ztv");
  EXPECT_TRUE(isCompleteReport(text));
  EXPECT_EQ(text.find("Desc B2"), std::string::npos);
}

}  // namespace
}  // namespace zentrova::testing
