/*
 * Checks the layout of plain-text tables: column widths, headings, rows, ruled lines and wrapped
 * paragraphs. A table gets its columns first, may then be fitted to a target width, and each add
 * call appends finished lines to a string owned by the caller. Widths therefore have to be settled
 * before the first line is written, or the lines would not align. The expected texts are compared
 * whole, blanks included.
 */
#include "geoval/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"

namespace zentrova {
namespace {

// The four-column table of the invalid-products listing: effective widths
// 16, 12 (stretchable), 17 and 10.
TextTable productsTable() {
  // The constructor takes the borders flag and the margin, the blanks on each side of a cell. The
  // widths add up to 55; with 8 margin blanks, 3 inner separators and 2 outer borders the table is
  // 68 wide.
  TextTable table(true, 1);
  table.addColumn(TextTableColumn("Product", 16, kJustifyLeft, kJustifyLeft));
  table.addColumn(TextTableColumn("Description", 12, kJustifyLeft, kJustifyLeft, nullptr, 1));
  table.addColumn(TextTableColumn("Status", 17, kJustifyLeft, kJustifyLeft));
  table.addColumn(TextTableColumn("Failing", 10, kJustifyLeft, kJustifyCentre, "date"));
  return table;
}

std::vector<uint32_t> widths(const TextTable& table) {
  std::vector<uint32_t> result;
  for (const TextTableColumn& column : table.columns())
    result.push_back(column.effectiveWidth());
  return result;
}

TEST(TextTableTest, BorderedTableFittedToEightyColumnsIsLaidOutWhole) {
  TextTable table = productsTable();
  EXPECT_EQ(table.computeWidth(), 68u);
  // The 12 extra characters go to the description, the only stretchable column, which grows from
  // 12 to 24.
  ASSERT_EQ(table.setWidth(80), 1);
  EXPECT_EQ(widths(table), (std::vector<uint32_t>{16, 24, 17, 10}));

  std::string text;
  table.addBorder(text);
  table.addTextLine(text, nullptr, "Invalid products", nullptr);
  table.addEmptyLine(text);
  int paragraphLines = 0;
  // The inner length is 76, the width 80 less two borders and two margins. The first 72 characters
  // fit, but " change" would need 79, so the break falls after "date;".
  table.addParagraph(text,
                     "The following products cannot be ordered for the requested arrival date; "
                     "change the order or the date.",
                     &paragraphLines);
  table.addEmptyLine(text);
  table.addRule(text);
  int headingLines = 0;
  EXPECT_EQ(table.addHeadings(text, &headingLines), 2);
  table.addRule(text);
  table.addRow(text, {"2064-1C1-", "Processor unit", "withdrawn", "1.1.2025"});
  table.addRow(
      text, {"9999-ABC-F123456789ABCDEFG", "Memory card 64 GB", "not yet available", "31.12.2030"});
  table.addRule(text);

  EXPECT_EQ(paragraphLines, 2);
  EXPECT_EQ(headingLines, 2);
  // addBorder draws a closed line while addRule marks each column edge with a plus sign. The long
  // product key keeps 14 characters and gets two dots to fill its 16, and 1.1.2025 is centred with
  // one blank on each side.
  EXPECT_EQ(text,
            "+------------------------------------------------------------------------------+\n"
            "|                               Invalid products                               |\n"
            "|                                                                              |\n"
            "| The following products cannot be ordered for the requested arrival date;     |\n"
            "| change the order or the date.                                                |\n"
            "|                                                                              |\n"
            "+------------------+--------------------------+-------------------+------------+\n"
            "| Product          | Description              | Status            | Failing    |\n"
            "|                  |                          |                   | date       |\n"
            "+------------------+--------------------------+-------------------+------------+\n"
            "| 2064-1C1-        | Processor unit           | withdrawn         |  1.1.2025  |\n"
            "| 9999-ABC-F1234.. | Memory card 64 GB        | not yet available | 31.12.2030 |\n"
            "+------------------+--------------------------+-------------------+------------+\n");
}

TEST(TextTableTest, FittingNarrowsStretchableColumnsFirstThenOthersNeverBelowMinimum) {
  // Headings longer than the minimum widths leave room to narrow; the
  // "Date" column is narrower than its minimum of 10 and must give nothing.
  TextTable table(true, 1);
  table.addColumn(TextTableColumn("Product number A", 8, kJustifyLeft, kJustifyLeft));
  table.addColumn(TextTableColumn("Date", 10, kJustifyLeft, kJustifyLeft));
  table.addColumn(TextTableColumn("Description1", 6, kJustifyLeft, kJustifyLeft, nullptr, 1));
  table.addColumn(TextTableColumn("Status of the row", 10, kJustifyLeft, kJustifyLeft));
  ASSERT_EQ(widths(table), (std::vector<uint32_t>{16, 10, 12, 17}));
  EXPECT_EQ(table.computeWidth(), 68u);
  // The minimums 8, 10, 6 and 10 make 34, and margins and borders add 13.
  EXPECT_EQ(table.minimumWidth(), 47u);

  // A target below the minimum is refused with 0, and the widths stay as they were.
  EXPECT_EQ(table.setWidth(46), 0);
  EXPECT_EQ(widths(table), (std::vector<uint32_t>{16, 10, 12, 17}));
  EXPECT_EQ(table.width(), 68u);

  // Going from 68 to 50 takes 18 characters. The stretchable column gives 6 and reaches its
  // minimum, then the others give from left to right: the product column 8, and the status column
  // the remaining 4, from 17 to 13.
  EXPECT_EQ(table.setWidth(50), 1);
  EXPECT_EQ(widths(table), (std::vector<uint32_t>{8, 10, 6, 13}));
  EXPECT_EQ(table.computeWidth(), 50u);
  EXPECT_EQ(table.width(), 50u);

  // Only the status column still has room to give, so it loses the last 3.
  EXPECT_EQ(table.setWidth(47), 1);
  EXPECT_EQ(widths(table), (std::vector<uint32_t>{8, 10, 6, 10}));
}

TEST(TextTableTest, WideningSharesTheExtraAmongStretchableColumnsLastTakesTheRest) {
  TextTable table(false, 1);
  table.addColumn(TextTableColumn("A", 5, kJustifyLeft, kJustifyLeft, nullptr, 1));
  table.addColumn(TextTableColumn("B", 5, kJustifyLeft, kJustifyLeft));
  table.addColumn(TextTableColumn("C", 5, kJustifyLeft, kJustifyLeft, nullptr, 1));
  ASSERT_EQ(table.computeWidth(), 21u);
  // The 7 extra characters are split as 7 / 2 = 3 for the first stretchable column, and the last
  // one takes the other 4. No character is lost to rounding.
  EXPECT_EQ(table.setWidth(28), 1);
  EXPECT_EQ(widths(table), (std::vector<uint32_t>{8, 5, 9}));
  EXPECT_EQ(table.computeWidth(), 28u);

  // Without a stretchable column the columns keep their widths and the
  // table still takes the target width: its frame stands apart.
  TextTable fixed(true, 1);
  fixed.addColumn(TextTableColumn("A", 5, kJustifyLeft, kJustifyLeft));
  EXPECT_EQ(fixed.setWidth(20), 1);
  EXPECT_EQ(fixed.width(), 20u);
  EXPECT_EQ(widths(fixed), (std::vector<uint32_t>{5}));
  std::string text;
  fixed.addRow(text, {"x"});
  // The column takes 9 characters with its frame; the remaining 11 of the 20 are ten blanks and
  // the outer border.
  EXPECT_EQ(text, "| x     |          |\n");
}

TEST(TextTableTest, ComputedWidthFollowsBordersAndMargin) {
  struct Case {
    bool borders;
    uint32_t margin;
    int columns;
    uint32_t width;
  };
  // The sums list cell widths, margins on both sides of each column, separators and outer borders.
  // Separators are counted with borders, or as one blank when both borders and margin are absent:
  // 9 + 2. Without columns only the two outer borders remain.
  for (const Case& c : std::vector<Case>{{true, 1, 0, 2},
                                         {false, 1, 0, 0},
                                         {true, 1, 3, 9 + 6 + 2 + 2},
                                         {false, 0, 3, 9 + 2},
                                         {false, 2, 3, 9 + 12},
                                         {true, 0, 3, 9 + 2 + 2}}) {
    TextTable table(c.borders, c.margin);
    for (int i = 0; i < c.columns; ++i)
      table.addColumn(TextTableColumn("abc", 0, kJustifyLeft, kJustifyLeft));
    EXPECT_EQ(table.computeWidth(), c.width) << c.borders << " " << c.margin << " " << c.columns;
  }
}

TEST(TextTableTest, BorderlessTableSeparatesColumnsByOneBlankOnlyWithoutMargin) {
  TextTable tight(false, 0);
  tight.addColumn(TextTableColumn("Key", 4, kJustifyLeft, kJustifyLeft));
  tight.addColumn(TextTableColumn("Qty", 3, kJustifyRight, kJustifyRight));
  tight.addColumn(TextTableColumn("Text", 0, kJustifyLeft, kJustifyLeft));
  std::string text;
  // Without borders addBorder and addRule write nothing, so the text below starts with the
  // headings. An empty line is a bare newline, and the fill line spans the full width of 13, which
  // is 4 + 3 + 4 and two blanks.
  tight.addBorder(text);
  tight.addRule(text);
  tight.addHeadings(text);
  tight.addRow(text, {"F1", "7", "ok"});
  tight.addEmptyLine(text);
  tight.addFillLine(text, '=');
  EXPECT_EQ(text,
            "Key  Qty Text\n"
            "F1     7 ok  \n"
            "\n"
            "=============\n");

  TextTable spaced(false, 1);
  spaced.addColumn(TextTableColumn("Key", 4, kJustifyLeft, kJustifyLeft));
  spaced.addColumn(TextTableColumn("Qty", 3, kJustifyRight, kJustifyRight));
  text.clear();
  spaced.addRow(text, {"F1", "7"});
  // With a margin no further blank is put between columns: the right margin of the first and the
  // left margin of the second already part them.
  EXPECT_EQ(text, " F1      7 \n");
}

TEST(TextTableTest, CellsAreJustifiedAndLongLeftCellsCutWithDots) {
  struct Case {
    const char* cell;
    uint8_t justification;
    uint32_t width;
    const char* field;
  };
  // A left-justified cell that is too long ends in two dots, unless the last character kept is a
  // blank, as in "ABCDEFG IJ". A cell of exactly the field width is not cut. When centring leaves
  // an odd number of blanks, the extra one goes to the right: 5 become 2 and 3. In a field of
  // width 1 only one dot fits.
  for (const Case& c : std::vector<Case>{{"ABCDEFGHIJ", kJustifyLeft, 8, "ABCDEF.."},
                                         {"ABCDEFG IJ", kJustifyLeft, 8, "ABCDEFG "},
                                         {"ABCDEFGH", kJustifyLeft, 8, "ABCDEFGH"},
                                         {"AB", kJustifyCentre, 7, "  AB   "},
                                         {"AB", kJustifyRight, 7, "     AB"},
                                         {"XYZ", kJustifyLeft, 1, "."}}) {
    TextTable table(false, 0);
    table.addColumn(TextTableColumn(nullptr, c.width, kJustifyLeft, c.justification));
    std::string text;
    table.addRow(text, {c.cell});
    EXPECT_EQ(text, std::string(c.field) + "\n") << c.cell;
  }
}

TEST(TextTableTest, RowsFillAtMostTenColumnsAndMissingCellsStayEmpty) {
  TextTable table(true, 0);
  for (int i = 0; i < 11; ++i)
    table.addColumn(TextTableColumn(nullptr, 1, kJustifyLeft, kJustifyLeft));
  std::string text;
  // Twelve cells meet eleven columns. The eleventh column stays blank because a row fills no more
  // than ten, and the surplus cells are dropped without an error.
  table.addRow(text, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  table.addRow(text, {"a"});
  EXPECT_EQ(text,
            "|a|b|c|d|e|f|g|h|i|j| |\n"
            "|a| | | | | | | | | | |\n");
}

TEST(TextTableTest, JustificationSameTakesTheOtherOne) {
  struct Case {
    uint8_t heading, data, wantHeading, wantData;
  };
  // When both sides ask for the same as the other, neither has a value to copy and both become
  // centred.
  for (const Case& c :
       std::vector<Case>{{kJustifySame, kJustifyRight, kJustifyRight, kJustifyRight},
                         {kJustifyLeft, kJustifySame, kJustifyLeft, kJustifyLeft},
                         {kJustifySame, kJustifySame, kJustifyCentre, kJustifyCentre},
                         {kJustifyRight, kJustifyLeft, kJustifyRight, kJustifyLeft}}) {
    TextTableColumn column("Head", 0, c.heading, c.data, "Second line");
    EXPECT_EQ(column.headingJustification, c.wantHeading);
    EXPECT_EQ(column.dataJustification, c.wantData);
    // The longer heading line, "Second line" with 11 characters, sets the width. A given width of
    // 0 makes this the minimum too, so such a column cannot be narrowed below its heading.
    EXPECT_EQ(column.width, 11u);
    EXPECT_EQ(column.minimumWidth, 11u);
  }
}

TEST(TextTableTest, OnlyFilledHeadingLinesAreWritten) {
  TextTable table(true, 1);
  // A null heading and an empty one count alike as no text, so the first heading line is left out
  // for both columns. The line count starts at -1 to show that it is written.
  table.addColumn(TextTableColumn(nullptr, 4, kJustifyLeft, kJustifyLeft, "Code"));
  table.addColumn(TextTableColumn("", 5, kJustifyRight, kJustifyLeft, "Qty"));
  std::string text;
  int count = -1;
  EXPECT_EQ(table.addHeadings(text, &count), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(text, "| Code |   Qty |\n");

  TextTable none(true, 1);
  none.addColumn(TextTableColumn(nullptr, 4, kJustifyLeft, kJustifyLeft));
  text.clear();
  // With no heading text at all the result is 0 and the string is left untouched, without even a
  // newline.
  EXPECT_EQ(none.addHeadings(text), 0);
  EXPECT_EQ(text, "");
}

TEST(TextTableTest, TextLineTextsOverwriteLeftThenCentredThenRight) {
  TextTable table(true, 1);
  table.addColumn(TextTableColumn(nullptr, 10, kJustifyLeft, kJustifyLeft));
  std::string text;
  // The inner length is 10. The left text covers positions 0 to 5, the centred one then overwrites
  // 3 to 6, and the right one ends at 9, which leaves LLLCCCC RR. A text longer than the line
  // keeps its beginning even when it is right-justified.
  table.addTextLine(text, "LLLLLL", "CCCC", "RR");
  table.addTextLine(text, nullptr, nullptr, "a text longer than the line");
  table.addTextLine(text, "left", nullptr, "right");
  EXPECT_EQ(text,
            "| LLLCCCC RR |\n"
            "| a text lon |\n"
            "| left right |\n");
}

// Inner texts of the lines of a paragraph in a bordered table of margin 1
// whose inner length is 60.
std::vector<std::string> paragraphLines(std::string_view paragraph, int* count) {
  // A single column of 60 with one blank and one border on each side gives lines of 64, which the
  // checks below require of each line before its frame is removed.
  TextTable table(true, 1);
  table.addColumn(TextTableColumn(nullptr, 60, kJustifyLeft, kJustifyLeft));
  std::string text;
  table.addParagraph(text, paragraph, count);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    EXPECT_EQ(line.size(), 64u) << line;
    EXPECT_EQ(line.substr(0, 2), "| ");
    EXPECT_EQ(line.substr(62), " |");
    std::string inner = line.substr(2, 60);
    // For a line of blanks the search returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased and an empty line comes back as "".
    inner.erase(inner.find_last_not_of(' ') + 1);
    lines.push_back(inner);
    start = end + 1;
  }
  return lines;
}

TEST(TextTableTest, ParagraphsWrapToTheInnerLength) {
  std::string word(100, 'x');
  for (int i = 0; i < 100; ++i)
    word[i] = static_cast<char>('a' + i % 26);
  std::string sixty(60, 'y');
  struct Case {
    std::string paragraph;
    std::vector<std::string> lines;
  };
  // A word without a break is cut after 59 characters to leave room for the hyphen, so 100 letters
  // become 59 and 41. The blank at a break is dropped. A newline at the end opens no further line,
  // but an empty paragraph still gives one empty line. With 59 characters and a blank, the blank
  // is the 60th character and serves as the break.
  for (const Case& c : std::vector<Case>{
           {word, {word.substr(0, 59) + "-", word.substr(59)}},
           {"abc\ndef", {"abc", "def"}},
           {"one\ntwo\nthree", {"one", "two", "three"}},
           {"\nabc", {"", "abc"}},
           {"abc\n", {"abc"}},
           {"", {""}},
           {std::string(40, 'a') + " " + std::string(40, 'b'),
            {std::string(40, 'a'), std::string(40, 'b')}},
           // The window is the 60 characters of a line: a word that fills the
           // line exactly has no break in it and is cut.
           {sixty + " tail", {sixty.substr(1) + "-", "y tail"}},
           {sixty + "\ntail", {sixty.substr(1) + "-", "y", "tail"}},
           {sixty.substr(1) + " tail", {sixty.substr(1), "tail"}},
       }) {
    int count = -1;
    std::vector<std::string> lines = paragraphLines(c.paragraph, &count);
    EXPECT_EQ(lines, c.lines) << c.paragraph;
    EXPECT_EQ(count, static_cast<int>(c.lines.size())) << c.paragraph;
  }
}

TEST(TextTableTest, ParagraphInATinyLineStillEnds) {
  TextTable one(false, 0);
  one.addColumn(TextTableColumn(nullptr, 1, kJustifyLeft, kJustifyLeft));
  std::string text;
  // A line of one character has no room for a hyphen, so the word is cut into single letters
  // without one.
  one.addParagraph(text, "abc");
  EXPECT_EQ(text, "a\nb\nc\n");

  TextTable none(true, 3);
  // A table without columns is 2 wide, just its borders, so this target is accepted and the inner
  // length is 0. No character can ever fit, so the wrapping must stop after one empty line and not
  // wait for the text to be used up.
  ASSERT_EQ(none.setWidth(2), 1);
  std::string framed;
  int count = 0;
  none.addParagraph(framed, "abc", &count);
  EXPECT_EQ(framed, "||\n");
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace zentrova
