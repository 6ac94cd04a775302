// The "96" feature description record of the report, 110 characters when
// built new:
//
//   1-2    "96"
//   3-9    feature code
//   10-50  filled by the writer
//   51-110 description
#ifndef ZENTROVA_REPORT_DESCRIPTION_RECORD_H_
#define ZENTROVA_REPORT_DESCRIPTION_RECORD_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "report/report_record.h"

namespace zentrova {

inline constexpr std::size_t kDescriptionRecordLength = 110;
inline constexpr std::size_t kDescriptionColumn = 51;

class DescriptionRecord : public ReportRecord {
 public:
  // 110 blanks with "96" in columns 1-2.
  DescriptionRecord();
  // A copy of the record when its record number is 96, otherwise a new one.
  explicit DescriptionRecord(const ReportRecord& record);

  // Columns 3-9, trimmed.
  std::string code() const { return trimmedField(3, 7); }
  // Writes the code left-justified over columns 3-9.
  void setCode(std::string_view code) { setLeft(3, 7, code); }
  // Columns 51-110, trimmed, as far as the record has them.
  std::string description() const;
  // Writes the text from column 51 left-justified to the record's length
  // less 50; a longer text first grows the record with blanks to 51 + the
  // text's length, so that it is followed by one blank.
  void setDescription(std::string_view text);
};

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_DESCRIPTION_RECORD_H_
