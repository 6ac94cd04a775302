// The writers of the validation's outputs: the 80-column report text (tables
// of the invalid items, the invalid upgrade paths and the withdrawn hardware
// and software), the invalid-items section (one 60-column line per invalid
// item or path, framed by dashed lines) and the withdrawn section (a
// 60-column table of every withdrawn thing).
//
// Fixed texts come by number from the application resource library; dates
// are shown in the user's short-date form. Resource texts are never used as
// formats: each "%s" in a paragraph that names the arrival date is replaced
// by the date as plain text.
#ifndef GEOVAL_VALIDATION_REPORT_WRITER_H_
#define GEOVAL_VALIDATION_REPORT_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/named_text_list.h"
#include "geoval/invalid_item.h"

namespace zentrova {

class NationalLanguage;
class TextTable;

// Width of section lines.
inline constexpr std::size_t kSectionLineWidth = 60;

// key + " ", "(" + parenthesis + ")" when it is not empty, " '" + status +
// "'"; a line too long has its parenthesis shortened to end with "...)" when
// that can bring it to 60 characters; then it is cut or padded to exactly 60.
std::string itemLine(std::string_view key, std::string_view parenthesis, std::string_view status);
// from + "->" + to, "(" + description + ")" always, " '" + status + "'",
// shortened and fitted like itemLine.
std::string pathLine(std::string_view fromKey, std::string_view toKey, std::string_view description,
                     std::string_view status);
std::string repeatText(std::string_view text, std::size_t times);
// The report text of the item's status (1 withdrawn, 2 not yet available, 3
// unavailable, 4 not announced); false and "" for any other status.
bool statusTextById(const InvalidItem& item, std::string& text);

class ValidationReportWriter {
 public:
  explicit ValidationReportWriter(NationalLanguage& language);

  // Each table writer returns the number of records it listed.
  int writeInvalidProducts(std::string& report, NamedTextList& section,
                           const InvalidItemList& items);
  int writeInvalidUpgradeItems(std::string& report, NamedTextList& section,
                               const InvalidUpgradeItemList& items);
  // Hardware paths, then software paths, each in a table of its own; paths of
  // services are not shown.
  int writeInvalidPaths(std::string& report, NamedTextList& section,
                        const InvalidUpgradeItemList& paths, const std::string& crad);
  // The summaries list the flagged (withdrawn hardware and software) records,
  // hardware first, into the report text only.
  int writeProductsSummary(std::string& report, const InvalidItemList& items,
                           const std::string& crad);
  int writeUpgradeItemsSummary(std::string& report, const InvalidUpgradeItemList& items,
                               const std::string& crad);
  int writePathsSummary(std::string& report, const InvalidUpgradeItemList& paths,
                        const std::string& crad);
  // Every record in list order; returns the number of section lines added.
  int writeWithdrawnList(NamedTextList& section, const InvalidItemList& items);

  // Heading writers: define the columns of the table, fit it and append the
  // heading lines; each returns the number of lines appended.
  int writeProductsHeading(std::string& report, TextTable& table);
  int writePathsHeading(std::string& report, TextTable& table, const std::string& crad,
                        uint8_t kind);
  int writeSummaryHeading(std::string& report, TextTable& table, const std::string& crad,
                          uint8_t kind);
  int writePathsSummaryHeading(std::string& report, TextTable& table, const std::string& crad,
                               uint8_t kind);
  int writeWithdrawnHeading(std::string& text, TextTable& table);

  // The date cell of a record: its failing date in the short-date form,
  // moved to the next day when `moveToNextDay` is set; text 99 when the
  // failing date is not a real eight-digit date. `digits` receives the
  // YYYYMMDD digits of the date shown ("" for text 99).
  std::string dateCell(const InvalidItem& item, bool moveToNextDay, std::string* digits = nullptr);
  // The arrival date text in the short-date form (the text itself when it is
  // not a date).
  std::string formattedCrad(const std::string& crad);

 private:
  NationalLanguage& language_;
};

}  // namespace zentrova

#endif  // GEOVAL_VALIDATION_REPORT_WRITER_H_
