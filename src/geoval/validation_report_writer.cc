/*
 * Turns lists of failed records into three outputs: tables in the report text, lines in the
 * invalid-items section and a table in the withdrawn section. A record flagged for the summary
 * goes to a summary table, an unflagged failure to a detail table, so the two kinds of writer
 * complement each other. Both put off the heading until the first matching record, so that an
 * empty result leaves no trace. Heading writers add the columns before the shared heading code
 * fits and prints the table, and the rows must supply their cells in that same column order.
 */
#include "geoval/validation_report_writer.h"

#include <algorithm>
#include <vector>

#include "common/text.h"
#include "geoval/application_resources.h"
#include "geoval/date_rules.h"
#include "geoval/national_language.h"
#include "geoval/text_table.h"

namespace zentrova {

namespace {

// Numbers of the texts of the validation report.
enum : uint32_t {
  kTextDateColumn = 85,
  kTextDescriptionColumn = 86,
  kTextStatusColumn = 87,
  kTextSoftwarePathsTitle = 88,
  kTextHardwarePathsTitle = 89,
  kTextPathsParagraph = 90,
  kTextPathsAdvice = 91,
  kTextItemsTitle = 92,
  kTextItemsParagraph = 93,
  kTextFeatureColumn = 94,
  kTextFromColumn = 96,
  kTextNoDate = 99,
  kTextNotAnnounced = 100,
  kTextUnavailable = 101,
  kTextNotYetAvailable = 102,
  kTextProductColumn = 109,
  kTextToColumn = 119,
  kTextStatusDateJoin = 120,
  kTextItemsSection = 123,
  kTextPathsSection = 125,
  kTextWithdrawn = 126,
  kTextSoftwarePathsSummaryTitle = 127,
  kTextHardwarePathsSummaryTitle = 128,
  kTextPathsSummaryParagraph = 129,
  kTextHardwareSummaryTitle = 130,
  kTextSoftwareSummaryTitle = 131,
  kTextSummaryParagraph = 132,
  kTextSoftwareSummaryMore1 = 133,
  kTextSoftwareSummaryMore2 = 134,
  kTextSoftwareSummaryMore3 = 135,
  kTextWithdrawnParagraph = 136,
};

constexpr uint32_t kReportWidth = 80;
constexpr uint32_t kWithdrawnWidth = 60;
constexpr uint32_t kCellMargin = 1;

std::string text(uint32_t number) {
  return applicationResourceText(number);
}

// Every "%s" of the text replaced by `value`.
std::string replaceMarkers(std::string_view source, std::string_view value) {
  // The search goes on behind the marker in the source, never in the inserted value, so a value
  // that itself holds "%s" is not expanded again. For example "by %s." with the value "3/1/25"
  // gives "by 3/1/25."
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = source.find("%s"); at != std::string_view::npos;
       at = source.find("%s", start)) {
    result.append(source.substr(start, at - start));
    result.append(value);
    start = at + 2;
  }
  result.append(source.substr(start));
  return result;
}

// Lines of the text (each ends with "\n").
int lineCount(const std::string& text, std::size_t from) {
  // Counts line ends from offset `from` on, which lets writeHeading pass the old size of the
  // report and count just what it appended.
  return static_cast<int>(
      std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\n'));
}

// Shortens the middle part when the line is too long, then fits it to 60.
std::string fitSectionLine(std::string left, std::string middle, std::string right) {
  // The limit is one below the full width because the cut takes away excess + 3 characters and
  // adds the four of "...)". Say the parts have 14, 42 and 12 characters: the total is 68 and the
  // excess 9, so 30 characters of the middle stay, become 34 with the ending, and the line has 14
  // + 34 + 12 = 60.
  const std::size_t limit = kSectionLineWidth - 1;
  std::size_t total = left.size() + middle.size() + right.size();
  if (total > limit) {
    std::size_t excess = total - limit;
    // A middle too short to absorb the excess is left whole. The final fit then cuts the line at
    // its right end, where the status stands.
    if (middle.size() > excess + 3)
      middle = middle.substr(0, middle.size() - excess - 3) + "...)";
  }
  return leftJustify(left + middle + right, kSectionLineWidth);
}

TextTableColumn column(uint32_t heading, uint32_t width, uint8_t justification,
                       bool stretchable = false) {
  std::string headingText = text(heading);
  return TextTableColumn(headingText.c_str(), width, justification, kJustifySame, nullptr,
                         stretchable ? 1 : 0);
}

// The date column of the summary and withdrawn tables: a heading of two or
// more words takes two lines, the first word above the rest.
TextTableColumn twoLineDateColumn(uint32_t width) {
  // Stripping first keeps a leading blank from producing an empty first line. A heading such as
  // "Last order date" is split into "Last" and "order date", and one without a blank stays on a
  // single line.
  std::string heading = strip(text(kTextDateColumn));
  std::size_t blank = heading.find(' ');
  if (blank == std::string::npos)
    return TextTableColumn(heading.c_str(), width, kJustifyCentre, kJustifySame);
  std::string first = heading.substr(0, blank);
  std::string rest = strip(heading.substr(blank + 1));
  return TextTableColumn(first.c_str(), width, kJustifyCentre, kJustifySame, rest.c_str());
}

// Border, optional title with an empty line, the paragraphs, an empty line,
// rule, column headings, rule. An empty paragraph text stands for an empty
// line.
int writeHeading(std::string& report, TextTable& table, uint32_t width, const std::string* title,
                 const std::vector<std::string>& paragraphs) {
  // The columns must already be in the table, since the width is set and the headings are printed
  // here. The old size is kept so that the lines appended can be counted at the end.
  std::size_t start = report.size();
  table.setWidth(width);
  table.addBorder(report);
  // Without a title the empty line below it is dropped too, so the paragraphs follow the border
  // directly.
  if (title != nullptr) {
    table.addTextLine(report, nullptr, title->c_str(), nullptr);
    table.addEmptyLine(report);
  }
  for (const std::string& paragraph : paragraphs) {
    if (paragraph.empty())
      table.addEmptyLine(report);
    else
      table.addParagraph(report, paragraph);
  }
  table.addEmptyLine(report);
  table.addRule(report);
  table.addHeadings(report);
  table.addRule(report);
  return lineCount(report, start);
}

// Writes the summary tables of the items marked for the summary, hardware
// first, then software: a kind that lists any item gets its heading, its rows
// and a closing rule. Returns the number of items listed.
template <class Items, class Heading, class Cells>
int writeSummaryByKind(std::string& report, const Items& items, Heading heading, Cells cells) {
  // Goes through the list once per kind, which groups the records by kind while keeping list order
  // within each group. A flagged record of a kind other than these two is not listed or counted.
  int listed = 0;
  for (uint8_t kind : {kKindHardware, kKindSoftware}) {
    // Each kind needs a table of its own, because the heading callback adds the columns and would
    // add them a second time to a shared one.
    TextTable table(true, kCellMargin);
    int listedInPass = 0;
    for (const auto& item : items.items()) {
      if (!item.summary || item.productKind != kind)
        continue;
      // The heading is written just before the first row, so a kind without records leaves nothing
      // in the report.
      if (++listedInPass == 1)
        heading(table, kind);
      table.addRow(report, cells(item));
    }
    if (listedInPass > 0)
      table.addRule(report);
    listed += listedInPass;
  }
  return listed;
}

}  // namespace

std::string itemLine(std::string_view key, std::string_view parenthesis, std::string_view status) {
  // An empty parenthesis yields no brackets, which leaves two blanks between key and status:
  // "1234-567-8901" with "Withdrawn" gives "1234-567-8901  'Withdrawn'", padded to the section
  // width. There is then no middle part to shorten, so an overlong line is simply cut.
  std::string middle = parenthesis.empty() ? "" : "(" + std::string(parenthesis) + ")";
  return fitSectionLine(std::string(key) + " ", middle, " '" + std::string(status) + "'");
}

std::string pathLine(std::string_view fromKey, std::string_view toKey, std::string_view description,
                     std::string_view status) {
  // Unlike itemLine, this puts no blank before the bracket, and an empty description still prints
  // "()".
  return fitSectionLine(std::string(fromKey) + "->" + std::string(toKey),
                        "(" + std::string(description) + ")", " '" + std::string(status) + "'");
}

std::string repeatText(std::string_view piece, std::size_t times) {
  std::string result;
  result.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i)
    result.append(piece);
  return result;
}

// The result is also false when the resource text itself is empty. The table writers in this file
// ignore the result and print whatever text they get, so an unknown status shows as an empty cell.
bool statusTextById(const InvalidItem& item, std::string& statusText) {
  switch (item.status) {
    case kItemWithdrawn:
      statusText = text(kTextWithdrawn);
      break;
    case kItemNotYetAvailable:
      statusText = text(kTextNotYetAvailable);
      break;
    case kItemUnavailable:
      statusText = text(kTextUnavailable);
      break;
    case kItemNotAnnounced:
      statusText = text(kTextNotAnnounced);
      break;
    default:
      statusText.clear();
      break;
  }
  return !statusText.empty();
}

// The language object is held by reference and must outlive the writer.
ValidationReportWriter::ValidationReportWriter(NationalLanguage& language) : language_(language) {}

std::string ValidationReportWriter::dateCell(const InvalidItem& item, bool moveToNextDay,
                                             std::string* digits) {
  int32_t year = 0, month = 0, day = 0;
  // The record must yield date parts and its text must also be a valid date. If either test fails,
  // the fixed text is shown and `digits` is emptied, which tells the caller that there is no date
  // to add.
  if (!item.failedDateParts(year, month, day) ||
      !isValidDateText(item.failingDate.c_str(), month, day, year)) {
    if (digits != nullptr)
      digits->clear();
    return text(kTextNoDate);
  }
  // The move comes before both outputs, so the digits and the formatted date name the same day. A
  // failing date of 20231231 with the move set gives the digits 20240101 and the short-date form
  // of 1 January 2024.
  if (moveToNextDay)
    nextDay(month, day, year);
  if (digits != nullptr)
    *digits = dateDigits(year, month, day);
  return language_.formatDate(static_cast<uint16_t>(month), static_cast<uint16_t>(day),
                              static_cast<uint16_t>(year));
}

std::string ValidationReportWriter::formattedCrad(const std::string& crad) {
  int32_t year = 0, month = 0, day = 0;
  // A text that is not a valid date comes back unchanged, so the paragraph shows the raw text
  // instead of being left with a gap.
  if (!isValidDateText(crad.c_str(), month, day, year))
    return crad;
  return language_.formatDate(static_cast<uint16_t>(month), static_cast<uint16_t>(day),
                              static_cast<uint16_t>(year));
}

int ValidationReportWriter::writeProductsHeading(std::string& report, TextTable& table) {
  // This column order is shared by writeInvalidProducts and writeInvalidUpgradeItems; a change
  // here must be made in the rows of both.
  table.addColumn(column(kTextProductColumn, 16, kJustifyLeft));
  table.addColumn(column(kTextDescriptionColumn, 12, kJustifyLeft, true));
  table.addColumn(column(kTextStatusColumn, 17, kJustifyLeft));
  table.addColumn(column(kTextDateColumn, 10, kJustifyLeft));
  std::string title = text(kTextItemsTitle);
  return writeHeading(report, table, kReportWidth, &title, {text(kTextItemsParagraph)});
}

int ValidationReportWriter::writePathsHeading(std::string& report, TextTable& table,
                                              const std::string& crad, uint8_t kind) {
  table.addColumn(column(kTextFromColumn, 8, kJustifyLeft));
  table.addColumn(column(kTextToColumn, 8, kJustifyLeft));
  table.addColumn(column(kTextDescriptionColumn, 12, kJustifyLeft, true));
  table.addColumn(column(kTextStatusColumn, 17, kJustifyLeft));
  table.addColumn(column(kTextDateColumn, 10, kJustifyLeft));
  // A kind other than hardware takes the software title, so callers pass one of those two kinds.
  std::string title =
      text(kind == kKindHardware ? kTextHardwarePathsTitle : kTextSoftwarePathsTitle);
  return writeHeading(
      report, table, kReportWidth, &title,
      {replaceMarkers(text(kTextPathsParagraph), formattedCrad(crad)), text(kTextPathsAdvice)});
}

int ValidationReportWriter::writeSummaryHeading(std::string& report, TextTable& table,
                                                const std::string& crad, uint8_t kind) {
  table.addColumn(column(kTextProductColumn, 8, kJustifyLeft));
  table.addColumn(column(kTextFeatureColumn, 7, kJustifyLeft));
  table.addColumn(column(kTextDescriptionColumn, 12, kJustifyLeft, true));
  // The date heading may take two lines here, whereas the paths summary uses a plain one-line
  // column.
  table.addColumn(twoLineDateColumn(12));
  std::string title =
      text(kind == kKindHardware ? kTextHardwareSummaryTitle : kTextSoftwareSummaryTitle);
  std::vector<std::string> paragraphs = {
      replaceMarkers(text(kTextSummaryParagraph), formattedCrad(crad))};
  // The software table explains more: the empty string becomes an empty line in writeHeading, and
  // three further paragraphs follow it.
  if (kind == kKindSoftware) {
    paragraphs.push_back("");
    paragraphs.push_back(text(kTextSoftwareSummaryMore1));
    paragraphs.push_back(text(kTextSoftwareSummaryMore2));
    paragraphs.push_back(text(kTextSoftwareSummaryMore3));
  }
  return writeHeading(report, table, kReportWidth, &title, paragraphs);
}

int ValidationReportWriter::writePathsSummaryHeading(std::string& report, TextTable& table,
                                                     const std::string& crad, uint8_t kind) {
  table.addColumn(column(kTextFromColumn, 8, kJustifyLeft));
  table.addColumn(column(kTextToColumn, 8, kJustifyLeft));
  table.addColumn(column(kTextDescriptionColumn, 12, kJustifyLeft, true));
  // The rows of writePathsSummary have no status cell, as that table lists flagged records only,
  // so the date follows the description directly.
  table.addColumn(column(kTextDateColumn, 10, kJustifyLeft));
  std::string title =
      text(kind == kKindHardware ? kTextHardwarePathsSummaryTitle : kTextSoftwarePathsSummaryTitle);
  return writeHeading(report, table, kReportWidth, &title,
                      {replaceMarkers(text(kTextPathsSummaryParagraph), formattedCrad(crad))});
}

int ValidationReportWriter::writeWithdrawnHeading(std::string& work, TextTable& table) {
  table.addColumn(column(kTextProductColumn, 8, kJustifyLeft));
  table.addColumn(column(kTextFeatureColumn, 7, kJustifyLeft));
  table.addColumn(column(kTextDescriptionColumn, 12, kJustifyLeft, true));
  table.addColumn(twoLineDateColumn(10));
  // The heading goes into the caller's work text, not the report, and uses the narrower width of
  // the withdrawn section.
  return writeHeading(work, table, kWithdrawnWidth, nullptr, {text(kTextWithdrawnParagraph)});
}

// Writes each unflagged failure twice, as a table row and as a section line. Flagged records are
// left to writeProductsSummary.
int ValidationReportWriter::writeInvalidProducts(std::string& report, NamedTextList& section,
                                                 const InvalidItemList& items) {
  TextTable table(true, kCellMargin);
  int listed = 0;
  for (const InvalidItem& item : items.items()) {
    if (item.status == kItemPassed || item.summary)
      continue;
    std::string status;
    statusTextById(item, status);
    std::string digits;
    // A withdrawn item shows the day after its failing date; the other statuses show the failing
    // date itself.
    std::string date = dateCell(item, item.status == kItemWithdrawn, &digits);
    std::string key = item.productKey() + "-" + item.featureCode;
    // The first listed item opens both outputs: the table heading in the report, and the dashed
    // line and title in the section. The closing lines below depend on the same count, so the
    // frame is either complete or absent.
    if (++listed == 1) {
      writeProductsHeading(report, table);
      section.addLine(repeatText("-", kSectionLineWidth));
      section.addLine(text(kTextItemsSection));
    }
    table.addRow(report, {key, item.description, status, date});
    // The section line carries the date as plain digits, while the table has the short-date form.
    // Without a real date the status stands alone, without the joining text.
    std::string shown = digits.empty() ? status : status + text(kTextStatusDateJoin) + digits;
    section.addLine(itemLine(key, "", shown));
  }
  if (listed > 0) {
    table.addRule(report);
    section.addLine(repeatText("-", kSectionLineWidth));
  }
  return listed;
}

// Works like writeInvalidProducts, but names the proposed product through toKey. Its section line
// carries the description in brackets and no date.
int ValidationReportWriter::writeInvalidUpgradeItems(std::string& report, NamedTextList& section,
                                                     const InvalidUpgradeItemList& items) {
  TextTable table(true, kCellMargin);
  int listed = 0;
  for (const InvalidUpgradeItem& item : items.items()) {
    if (item.status == kItemPassed || item.summary)
      continue;
    std::string status;
    statusTextById(item, status);
    std::string date = dateCell(item, item.status == kItemWithdrawn);
    std::string key = item.toKey() + "-" + item.featureCode;
    if (++listed == 1) {
      writeProductsHeading(report, table);
      section.addLine(repeatText("-", kSectionLineWidth));
      section.addLine(text(kTextItemsSection));
    }
    table.addRow(report, {key, item.description, status, date});
    section.addLine(itemLine(key, item.description, status));
  }
  if (listed > 0) {
    table.addRule(report);
    section.addLine(repeatText("-", kSectionLineWidth));
  }
  return listed;
}

int ValidationReportWriter::writeInvalidPaths(std::string& report, NamedTextList& section,
                                              const InvalidUpgradeItemList& paths,
                                              const std::string& crad) {
  // Two counts are kept: `listedInPass` controls the table of one kind, `listed` the single
  // section frame around the paths of both kinds. With two hardware paths and one software path
  // there are two tables, but one title and one pair of dashed lines in the section.
  int listed = 0;
  for (uint8_t kind : {kKindHardware, kKindSoftware}) {
    TextTable table(true, kCellMargin);
    int listedInPass = 0;
    for (const InvalidUpgradeItem& path : paths.items()) {
      if (path.status == kItemPassed || path.summary || path.productKind != kind)
        continue;
      std::string status;
      statusTextById(path, status);
      std::string date = dateCell(path, path.status == kItemWithdrawn);
      // The heading must precede the row because it also defines the table's columns.
      if (++listedInPass == 1)
        writePathsHeading(report, table, crad, kind);
      if (++listed == 1) {
        section.addLine(repeatText("-", kSectionLineWidth));
        section.addLine(text(kTextPathsSection));
      }
      // For a path, productKey is the installed side: validateUpgrades builds the record with the
      // from type and model first and the proposed product last.
      std::string fromKey = path.productKey();
      std::string toKey = path.toKey();
      table.addRow(report, {fromKey, toKey, path.description, status, date});
      section.addLine(pathLine(fromKey, toKey, path.description, status));
    }
    if (listedInPass > 0)
      table.addRule(report);
  }
  // The closing dashes wait until both kinds are done, so hardware and software lines share one
  // frame.
  if (listed > 0)
    section.addLine(repeatText("-", kSectionLineWidth));
  return listed;
}

int ValidationReportWriter::writeProductsSummary(std::string& report, const InvalidItemList& items,
                                                 const std::string& crad) {
  return writeSummaryByKind(
      report, items,
      [&](TextTable& table, uint8_t kind) { writeSummaryHeading(report, table, crad, kind); },
      [this](const InvalidItem& item) {
        // The cells follow the columns of writeSummaryHeading: product, feature, description,
        // date.
        return std::vector<std::string>{item.productKey(), item.featureCode, item.description,
                                        dateCell(item, item.status == kItemWithdrawn)};
      });
}

int ValidationReportWriter::writeUpgradeItemsSummary(std::string& report,
                                                     const InvalidUpgradeItemList& items,
                                                     const std::string& crad) {
  return writeSummaryByKind(
      report, items,
      [&](TextTable& table, uint8_t kind) { writeSummaryHeading(report, table, crad, kind); },
      [this](const InvalidUpgradeItem& item) {
        // Shares its heading with writeProductsSummary, so the cells have the same order, but the
        // product shown is the proposed one.
        return std::vector<std::string>{item.toKey(), item.featureCode, item.description,
                                        dateCell(item, item.status == kItemWithdrawn)};
      });
}

int ValidationReportWriter::writePathsSummary(std::string& report,
                                              const InvalidUpgradeItemList& paths,
                                              const std::string& crad) {
  return writeSummaryByKind(
      report, paths,
      [&](TextTable& table, uint8_t kind) { writePathsSummaryHeading(report, table, crad, kind); },
      [this](const InvalidUpgradeItem& path) {
        // Here the first two cells are the installed and the proposed product, matching the
        // columns of writePathsSummaryHeading.
        return std::vector<std::string>{path.productKey(), path.toKey(), path.description,
                                        dateCell(path, path.status == kItemWithdrawn)};
      });
}

int ValidationReportWriter::writeWithdrawnList(NamedTextList& section,
                                               const InvalidItemList& items) {
  // Returning early keeps an empty list from producing a table that has a heading and no rows.
  if (items.empty())
    return 0;
  // The table code appends to one text while the section takes single lines, so the table is built
  // here first and split afterwards.
  std::string work;
  TextTable table(true, kCellMargin);
  writeWithdrawnHeading(work, table);
  // The date is always moved to the next day without looking at the status, because the copies
  // made for this list carry kItemWithdrawnCopy and would fail the kItemWithdrawn test used by the
  // other writers.
  for (const InvalidItem& item : items.items())
    table.addRow(work,
                 {item.productKey(), item.featureCode, item.description, dateCell(item, true)});
  table.addRule(work);
  int added = 0;
  std::size_t start = 0;
  // A closing line end adds no extra line: for "ab\ncd\n" the start reaches 6, the size of the
  // text, after two lines. Empty lines inside the table are kept, and a last part without a line
  // end is still added.
  while (start < work.size()) {
    std::size_t end = work.find('\n', start);
    if (end == std::string::npos)
      end = work.size();
    section.addLine(std::string_view(work).substr(start, end - start));
    ++added;
    start = end + 1;
  }
  return added;
}

}  // namespace zentrova
