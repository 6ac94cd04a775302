// The "05" text records of the report: one line of a text block.
//
//   1-2   "05"
//   3-11  blanks
//   12    "1" on the first line of a block, "0" on the following lines
//   13    kind character
//   14-16 blanks (TextRecord) or a number text (writeTextLine)
//   17-76 the text, left-justified to 60
#ifndef ZENTROVA_REPORT_TEXT_RECORD_H_
#define ZENTROVA_REPORT_TEXT_RECORD_H_

#include <string>
#include <string_view>
#include <vector>

#include "report/report_record.h"

namespace zentrova {

// Column of the text of an "05" record and the width it is padded to.
inline constexpr std::size_t kTextColumn = 17;
inline constexpr std::size_t kTextLineWidth = 60;

// An "05" record of a header text block. A text of more than 60 characters
// is not cut: the record holds the whole text followed by one blank.
class TextRecord : public ReportRecord {
 public:
  TextRecord(bool firstLine, char kind, std::string_view text);
};

// Appends the 76-character "05" line (column 12 "1", the kind, the number
// text left-justified to 3, the text cut or padded to 60) and "\n" to
// `lines`.
void writeTextLine(std::string_view text, std::string_view numberText, char kind,
                   std::vector<std::string>& lines);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_TEXT_RECORD_H_
