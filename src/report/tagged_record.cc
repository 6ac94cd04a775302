#include "report/tagged_record.h"

#include "common/text.h"

namespace zentrova {

TaggedRecord::TaggedRecord(std::string_view tag, std::string_view text) {
  append("060000001");
  append(leftJustify(tag, 3));
  append(text);
  // A length beyond four digits is clamped to "9999" by the number field.
  setNumber(3, 4, length(), '0');
}

void setRecordLength(std::string& line) {
  if (line.size() < 6)
    return;
  line.replace(2, 4, numberField(line.size(), 4, '0'));
}

}  // namespace zentrova
