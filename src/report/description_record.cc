/*
 * Builds the "96" record and rewrites its description, growing the record when the text needs more
 * columns.
 */
#include "report/description_record.h"

namespace zentrova {

DescriptionRecord::DescriptionRecord() : ReportRecord(' ', kDescriptionRecordLength) {
  setRecordNumber(96);
}

DescriptionRecord::DescriptionRecord(const ReportRecord& record) : DescriptionRecord() {
  if (record.recordNumber() == 96)
    ReportRecord::operator=(record);
}

std::string DescriptionRecord::description() const {
  // Reads 110 - 51 + 1 = 60 columns, also when a longer text has grown the record.
  return trimmedField(kDescriptionColumn, kDescriptionRecordLength - kDescriptionColumn + 1);
}

void DescriptionRecord::setDescription(std::string_view text) {
  // The comparison keeps the unsigned subtraction from wrapping on a record of 50 characters or
  // fewer.
  std::size_t room = length() > kDescriptionColumn - 1 ? length() - (kDescriptionColumn - 1) : 0;
  if (text.size() > room) {
    // The record grows so that the text is followed by one blank.
    setText(kDescriptionColumn, std::string(text.size() + 1, ' '));
    room = text.size() + 1;
  }
  setLeft(kDescriptionColumn, room, text);
}

}  // namespace zentrova
