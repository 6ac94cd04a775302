#include "geoval/validation_report_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/text.h"
#include "geoval/application_resources.h"
#include "geoval/date_rules.h"
#include "geoval/national_language.h"
#include "kd7/kd7_fill.h"
#include "osplat/osplat_fill.h"

namespace zentrova {
namespace {

// Report texts "T<n>", the column headings as words, and a day-first short
// date with ".".
class ValidationReportWriterTest : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so language_ and writer_ already exist when the texts
  // and regional settings are put in place. The resets come first so that nothing defined by an
  // earlier test remains.
  ValidationReportWriterTest() {
    kd7::reset();
    osplat::reset();
    std::map<uint32_t, std::string> texts;
    // Gives each number from 85 to 136 a recognizable default; the assignments that follow replace
    // some of them, which therefore have to come after this loop.
    for (uint32_t n = 85; n <= 136; ++n)
      texts[n] = "T" + std::to_string(n);
    texts[85] = "Date out";
    texts[86] = "Description";
    texts[87] = "Status";
    texts[94] = "Feature";
    texts[96] = "From";
    texts[109] = "Product";
    texts[119] = "To";
    // These two carry placeholders to show how the writer fills them: T90 has two "%s" to replace,
    // and T129 mixes a "%d" that has to survive with a "%s" that becomes the arrival date.
    texts[90] = "T90 %s x %s";
    texts[129] = "T129 %d %s";
    kd7::defineLibrary("KD7TEST", texts);
    useApplicationResourceLibrary("KD7TEST");
    osplat::pinRegionalSetting("sShortDate", "d.M.yyyy");
    osplat::pinRegionalSetting("sDate", ".");
  }
  // The resource library, kd7 and osplat settings live outside the fixture object, so they are
  // cleared here to keep them from reaching the next test.
  ~ValidationReportWriterTest() override {
    resetApplicationResourcesForTesting();
    kd7::reset();
    osplat::reset();
  }

  static InvalidItem record(const char* type, const char* model, const char* feature,
                            const char* description, const char* date, uint8_t status,
                            uint8_t kind) {
    InvalidItem item(type, model, feature, description, date, status, kind);
    // Marked once status and kind are set. In the tests below, withdrawn hardware and software
    // then appear in the summaries and are left out of the invalid products, while withdrawn
    // services stay among the invalid products.
    item.markSummary();
    return item;
  }
  static InvalidUpgradeItem path(const char* from, const char* to, const char* description,
                                 uint8_t status, uint8_t kind, const char* feature = "") {
    // Splits a key at fixed positions: "1111-AAA" gives type "1111" and model "AAA". Both keys
    // need a four-character type and one separator, since substr(5) throws on a string shorter
    // than five characters. The date is the same for every path, 20250801.
    InvalidUpgradeItem item(std::string(from).substr(0, 4), std::string(from).substr(5), feature,
                            description, "20250801", status, kind, std::string(to).substr(0, 4),
                            std::string(to).substr(5));
    item.markSummary();
    return item;
  }

  // Must stay declared before writer_, because members are initialized in declaration order and
  // writer_ is built from this object.
  NationalLanguage language_;
  ValidationReportWriter writer_{language_};
};

TEST_F(ValidationReportWriterTest, SectionLinesAreSixtyCharactersAndShortenTheParenthesis) {
  struct Case {
    std::string line, expected;
  };
  std::string forty(40, 's');
  std::string fifty(50, 'd');
  // The first case has no description, so the parenthesis is dropped and 23 + 40 characters are
  // cut to 60, losing the closing quote. In the second, the 50 d's shrink to 30 plus "...", which
  // gives 19 + 30 + 4 + 7 = 60 and keeps the status whole. Shorter lines are padded with blanks,
  // and pathLine keeps "()" even when the description is empty.
  for (const Case& c : std::vector<Case>{
           {itemLine("ABCDEFGHIJKLMNOPQRST", "", forty),
            ("ABCDEFGHIJKLMNOPQRST  '" + forty).substr(0, 60)},
           {pathLine("1111-AAA", "2222-BBB", fifty, "T102"),
            "1111-AAA->2222-BBB(" + std::string(30, 'd') + "...) 'T102'"},
           {itemLine("TTTT-MMM-F1", "Adapter", "T100"),
            "TTTT-MMM-F1 (Adapter) 'T100'" + std::string(32, ' ')},
           {pathLine("1111-AAA", "2222-BBB", "", "T100"),
            "1111-AAA->2222-BBB() 'T100'" + std::string(33, ' ')},
           // A parenthesis too short to shorten leaves the line to be cut.
           {itemLine(std::string(55, 'k'), "ab", "T100"), std::string(55, 'k') + " (ab)"},
       }) {
    EXPECT_EQ(c.line.size(), 60u);
    EXPECT_EQ(c.line, c.expected);
  }
  // The second argument counts repetitions of the whole text, not characters: three times "-=" is
  // six characters.
  EXPECT_EQ(repeatText("-=", 3), "-=-=-=");
}

TEST_F(ValidationReportWriterTest, InvalidProductsTableAndSectionLines) {
  InvalidItemList items;
  items.add(
      record("UUUU", "", "", "No model product", "20250801", kItemNotYetAvailable, kKindHardware));
  items.add(record("VVVV", "001", "", "Hardware box", "20241231", kItemWithdrawn, kKindHardware));
  items.add(record("TTTT", "MMM", "F123", "Adapter", "0", kItemNotAnnounced, kKindServices));
  items.add(
      record("TTTT", "MMM", "", "Services contract", "20241231", kItemWithdrawn, kKindServices));
  // The records were added with UUUU first; the expected rows start with TTTT-MMM, the one without
  // a feature ahead of F123.
  items.sort();
  std::string report;
  NamedTextList section;
  // Three of the four records count: the withdrawn hardware VVVV-001 is left to the summaries,
  // while the withdrawn services contract is listed.
  EXPECT_EQ(writer_.writeInvalidProducts(report, section, items), 3);
  EXPECT_EQ(report,
            "+------------------------------------------------------------------------------+\n"
            "|                                     T92                                      |\n"
            "|                                                                              |\n"
            "| T93                                                                          |\n"
            "|                                                                              |\n"
            "+------------------+--------------------------+-------------------+------------+\n"
            "| Product          | Description              | Status            | Date out   |\n"
            "+------------------+--------------------------+-------------------+------------+\n"
            "| TTTT-MMM-        | Services contract        | T126              | 1.1.2025   |\n"
            "| TTTT-MMM-F123    | Adapter                  | T100              | T99        |\n"
            "| UUUU -           | No model product         | T102              | 1.8.2025   |\n"
            "+------------------+--------------------------+-------------------+------------+\n");
  // A section line joins the status text, T120 and the date digits, so T126 with 20250101 reads
  // "T126T12020250101". The withdrawal date 20241231 has moved to the next day, whereas the
  // availability date 20250801 is unchanged. With date "0" there is no date part, only "T100".
  EXPECT_EQ(section.lines, (std::vector<std::string>{
                               std::string(60, '-'),
                               "T123",
                               itemLine("TTTT-MMM-", "", "T126T12020250101"),
                               itemLine("TTTT-MMM-F123", "", "T100"),
                               itemLine("UUUU -", "", "T102T12020250801"),
                               std::string(60, '-'),
                           }));
  // Spells the line out by hand, since the expectations above are built with itemLine itself and
  // would follow a change in it: 29 characters of content plus 31 blanks.
  EXPECT_EQ(section.lines[2], "TTTT-MMM-  'T126T12020250101'" + std::string(31, ' '));

  // Only flagged records: nothing at all.
  InvalidItemList flagged;
  flagged.add(record("VVVV", "001", "", "Hardware box", "20241231", kItemWithdrawn, kKindHardware));
  // Emptied so that the output of the first call cannot be mistaken for output of this one; a list
  // with nothing to show must not even produce a frame or heading.
  report.clear();
  section.lines.clear();
  EXPECT_EQ(writer_.writeInvalidProducts(report, section, flagged), 0);
  EXPECT_EQ(report, "");
  EXPECT_TRUE(section.empty());
}

TEST_F(ValidationReportWriterTest, InvalidUpgradeItemsUseTheToKeyAndTheDescription) {
  InvalidUpgradeItemList items;
  items.add(path("1111-AAA", "2222-BBB", "Adapter", kItemNotAnnounced, kKindHardware, "F9"));
  std::string report;
  NamedTextList section;
  EXPECT_EQ(writer_.writeInvalidUpgradeItems(report, section, items), 1);
  // The product column shows the key upgraded to, with the feature appended; 1111-AAA does not
  // appear in this row. The table prints the date 1.8.2025, but the section line below ends with
  // the status text alone.
  EXPECT_NE(report.find("| 2222-BBB-F9      | Adapter                  | T100              | "
                        "1.8.2025   |\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(section.lines, (std::vector<std::string>{std::string(60, '-'), "T123",
                                                     itemLine("2222-BBB-F9", "Adapter", "T100"),
                                                     std::string(60, '-')}));
}

TEST_F(ValidationReportWriterTest, InvalidPathsHardwareTableFirstThenSoftwareServicesNotShown) {
  InvalidUpgradeItemList paths;
  paths.add(path("1111-AAA", "2222-BBB", "Upgrade one", kItemNotYetAvailable, kKindHardware));
  paths.add(path("3333-CCC", "4444-DDD", "Software step", kItemNotYetAvailable, kKindSoftware));
  paths.add(path("5555-EEE", "6666-FFF", "Services move", kItemNotYetAvailable, kKindServices));
  paths.add(path("1111-AAA", "7777-GGG", "Upgrade two", kItemNotAnnounced, kKindHardware));
  paths.sort();
  std::string report;
  NamedTextList section;
  // Two hardware paths and one software path; the services path is neither counted nor written.
  EXPECT_EQ(writer_.writeInvalidPaths(report, section, paths, "20250701"), 3);

  std::size_t hardware = report.find("T89");
  std::size_t software = report.find("T88");
  ASSERT_NE(hardware, std::string::npos);
  ASSERT_NE(software, std::string::npos);
  EXPECT_LT(hardware, software);
  EXPECT_EQ(report.find("Services move"), std::string::npos);
  // The arrival date replaces every "%s" as plain text.
  EXPECT_NE(report.find("| T90 1.7.2025 x 1.7.2025"), std::string::npos) << report;
  // Each table: border, title, empty line, two paragraphs, empty line, rule,
  // headings, rule, rows, closing rule; every line 80 wide with its frame at
  // the column positions 1, 12, 23, 47, 67 and 80.
  std::vector<std::string> lines;
  // Relies on every line, the last one included, ending in a newline, so that start finally equals
  // report.size() and the loop ends.
  for (std::size_t start = 0; start < report.size();) {
    std::size_t end = report.find('\n', start);
    lines.push_back(report.substr(start, end - start));
    start = end + 1;
  }
  // The hardware table has two rows and the software table one, hence 12 and 11 lines.
  ASSERT_EQ(lines.size(), 12u + 11u);
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), 80u) << line;
    // A plus sign in the twelfth column singles out the rules between columns; the top border has
    // only dashes there and is skipped. The positions in the loop count from 1, so one is
    // subtracted for the index.
    if (line[0] == '+' && line[1] == '-' && line[11] == '+') {
      for (std::size_t position : {1, 12, 23, 47, 67, 80})
        EXPECT_EQ(line[position - 1], '+') << line;
    }
  }
  // Index 10 is the second hardware row: nine lines precede the rows, and sorting has put the path
  // to 7777-GGG after the one to 2222-BBB.
  EXPECT_EQ(lines[10],
            "| 1111-AAA | 7777-GGG | Upgrade two           | T100              | "
            "1.8.2025   |");
  // Both tables share one section with a single T125 heading, hardware paths first, and the lines
  // carry no dates.
  EXPECT_EQ(section.lines, (std::vector<std::string>{
                               std::string(60, '-'),
                               "T125",
                               pathLine("1111-AAA", "2222-BBB", "Upgrade one", "T102"),
                               pathLine("1111-AAA", "7777-GGG", "Upgrade two", "T100"),
                               pathLine("3333-CCC", "4444-DDD", "Software step", "T102"),
                               std::string(60, '-'),
                           }));
}

TEST_F(ValidationReportWriterTest, SummariesListWithdrawnHardwareAndSoftwareOnTheNextDay) {
  InvalidItemList items;
  items.add(record("SSSS", "001", "", "Software", "20241231", kItemWithdrawn, kKindSoftware));
  items.add(
      record("HHHH", "001", "F1", "Hardware feature", "20250228", kItemWithdrawn, kKindHardware));
  items.add(record("XXXX", "001", "", "Services", "20241231", kItemWithdrawn, kKindServices));
  items.add(record("YYYY", "001", "", "Later", "20250801", kItemNotYetAvailable, kKindHardware));
  items.sort();
  std::string report;
  // Only HHHH and SSSS count. Their dates are shown one day later, across a month or year end:
  // 20250228 becomes 1.3.2025 and 20241231 becomes 1.1.2025.
  EXPECT_EQ(writer_.writeProductsSummary(report, items, "20250701"), 2);
  EXPECT_LT(report.find("T130"), report.find("T131"));
  // Geometry of the summary: columns 8, 7, 40 and 12 wide.
  EXPECT_NE(report.find("| HHHH-001 | F1      | " + leftJustify("Hardware feature", 40) +
                        " |   1.3.2025   |\n"),
            std::string::npos)
      << report;
  EXPECT_NE(
      report.find("| SSSS-001 |         | " + leftJustify("Software", 40) + " |   1.1.2025   |\n"),
      std::string::npos)
      << report;
  // The date heading of two words takes two lines; the software summary adds
  // an empty line and its three further paragraphs.
  EXPECT_NE(report.find("|     Date     |\n"), std::string::npos) << report;
  EXPECT_NE(report.find("|     out      |\n"), std::string::npos) << report;
  EXPECT_NE(
      report.find("| T132" + std::string(73, ' ') + "|\n|" + std::string(78, ' ') + "|\n| T133"),
      std::string::npos)
      << report;
  EXPECT_EQ(report.find("Services"), std::string::npos);
  EXPECT_EQ(report.find("Later"), std::string::npos);

  InvalidUpgradeItemList paths;
  paths.add(path("1111-AAA", "2222-BBB", "Path", kItemWithdrawn, kKindHardware));
  report.clear();
  EXPECT_EQ(writer_.writePathsSummary(report, paths, "20250701"), 1);
  EXPECT_NE(report.find("T128"), std::string::npos);
  // Texts are never formats: "%d" stays, "%s" becomes the date.
  EXPECT_NE(report.find("| T129 %d 1.7.2025"), std::string::npos) << report;
  EXPECT_NE(report.find("| 1111-AAA | 2222-BBB | Path"), std::string::npos) << report;
  report.clear();
  // Same list as for the paths, but written as items: the row shows only the key upgraded to,
  // followed by an empty feature column.
  EXPECT_EQ(writer_.writeUpgradeItemsSummary(report, paths, "20250701"), 1);
  EXPECT_NE(report.find("| 2222-BBB |         | Path"), std::string::npos) << report;
}

TEST_F(ValidationReportWriterTest, WithdrawnSectionIsATableOfSixtyColumnLines) {
  InvalidItemList withdrawn;
  withdrawn.add(
      record("VVVV", "001", "", "Hardware box", "20241231", kItemWithdrawnCopy, kKindHardware));
  withdrawn.add(record("TTTT", "MMM", "F123", "Adapter with a very long description", "20250130",
                       kItemWithdrawnCopy, kKindServices));
  NamedTextList section;
  // The result is the number of lines added, not of products: two products take ten lines with
  // frame, title and headings. Rows keep the order of adding, and services are listed here too.
  // The description column is 22 wide, so a longer text keeps 20 characters plus "..".
  EXPECT_EQ(writer_.writeWithdrawnList(section, withdrawn), 10);
  EXPECT_EQ(section.lines, (std::vector<std::string>{
                               "+----------------------------------------------------------+",
                               "| T136                                                     |",
                               "|                                                          |",
                               "+----------+---------+------------------------+------------+",
                               "| Product  | Feature | Description            |    Date    |",
                               "|          |         |                        |    out     |",
                               "+----------+---------+------------------------+------------+",
                               "| VVVV-001 |         | Hardware box           |  1.1.2025  |",
                               "| TTTT-MMM | F123    | Adapter with a very .. | 31.1.2025  |",
                               "+----------+---------+------------------------+------------+",
                           }));
  NamedTextList none;
  EXPECT_EQ(writer_.writeWithdrawnList(none, InvalidItemList()), 0);
  EXPECT_TRUE(none.empty());
}

TEST_F(ValidationReportWriterTest, DateCellsShowTheNoDateTextForBadDates) {
  struct Case {
    const char* date;
    bool move;
    const char* cell;
    const char* digits;
  };
  // With move set, the cell shows the following day, and 20240228 gives the leap day 29.2.2024.
  // Zero, a day that does not exist (30 February) and a date of seven digits all give T99 and
  // empty digits.
  for (const Case& c : std::vector<Case>{{"20241231", true, "1.1.2025", "20250101"},
                                         {"20241231", false, "31.12.2024", "20241231"},
                                         {"20240228", true, "29.2.2024", "20240229"},
                                         {"0", true, "T99", ""},
                                         {"20250230", false, "T99", ""},
                                         {"2025013", false, "T99", ""}}) {
    InvalidItem item("T", "M", "", "", c.date, kItemWithdrawn, kKindHardware);
    // Starts with a non-empty value to show that a bad date clears the output string instead of
    // leaving it untouched.
    std::string digits = "old";
    EXPECT_EQ(writer_.dateCell(item, c.move, &digits), c.cell) << c.date;
    EXPECT_EQ(digits, c.digits) << c.date;
  }
}

}  // namespace
}  // namespace zentrova
