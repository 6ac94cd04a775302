/*
 * Builds "05" text lines in two ways: as a record whose overlong text runs past column 76, and as
 * a finished line whose fields are cut to width.
 */
#include "report/text_record.h"

#include "common/text.h"

namespace zentrova {

TextRecord::TextRecord(bool firstLine, char kind, std::string_view text)
    : ReportRecord(' ', kTextColumn - 1 + kTextLineWidth) {
  setText(1, "05");
  setCharacter(12, firstLine ? '1' : '0');
  setCharacter(13, kind);
  if (text.size() > kTextLineWidth) {
    setText(kTextColumn, text);
    append(" ");
  } else {
    setText(kTextColumn, text);
  }
}

void writeTextLine(std::string_view text, std::string_view numberText, char kind,
                   std::vector<std::string>& lines) {
  // 2 + 9 + 1 characters put the kind in column 13.
  std::string line = "05" + std::string(9, ' ') + "1";
  line += kind;
  line += leftJustify(numberText, 3);
  line += leftJustify(text, kTextLineWidth);
  line += '\n';
  lines.push_back(std::move(line));
}

}  // namespace zentrova
