#include "geoval/text_table.h"

#include <algorithm>

#include "common/text.h"

namespace zentrova {

namespace {

// The text centred in a field of `width`: the blanks in front are half the
// free room (rounded down). A longer text is cut to its first `width`
// characters.
std::string centre(std::string_view text, std::size_t width) {
  if (text.size() >= width)
    return std::string(text.substr(0, width));
  std::size_t before = (width - text.size()) / 2;
  return leftJustify(std::string(before, ' ') + std::string(text), width);
}

std::string justify(std::string_view text, std::size_t width, uint8_t justification) {
  switch (justification) {
    case kJustifyCentre:
      return centre(text, width);
    case kJustifyRight:
      return rightJustify(text, width);
    default:
      return leftJustify(text, width);
  }
}

// Lays `text` over `line` from the 1-based position on; what would run past
// the end of the line is dropped.
void overlay(std::string& line, std::size_t position, std::string_view text) {
  if (position == 0 || position > line.size())
    return;
  std::size_t room = line.size() - (position - 1);
  line.replace(position - 1, std::min(room, text.size()), text.substr(0, room));
}

}  // namespace

TextTableColumn::TextTableColumn(const char* heading1Text, uint32_t minimum,
                                 uint8_t headingJustificationCode, uint8_t dataJustificationCode,
                                 const char* heading2Text, int32_t stretchableFlag)
    : heading1(heading1Text == nullptr ? "" : heading1Text),
      heading2(heading2Text == nullptr ? "" : heading2Text),
      headingJustification(headingJustificationCode),
      dataJustification(dataJustificationCode),
      minimumWidth(minimum),
      width(static_cast<uint32_t>(std::max(heading1.size(), heading2.size()))),
      stretchable(stretchableFlag) {
  if (minimumWidth == 0)
    minimumWidth = width;
  if (headingJustification == kJustifySame && dataJustification == kJustifySame) {
    headingJustification = kJustifyCentre;
    dataJustification = kJustifyCentre;
  } else if (headingJustification == kJustifySame) {
    headingJustification = dataJustification;
  } else if (dataJustification == kJustifySame) {
    dataJustification = headingJustification;
  }
}

TextTable::TextTable(bool borders, uint32_t margin) : borders_(borders), margin_(margin) {}

TextTable::~TextTable() = default;

void TextTable::addColumn(const TextTableColumn& column) {
  columns_.push_back(column);
  width_ = computeWidth();
}

namespace {

// The frame and margins around n columns of a table.
uint32_t frameWidth(std::size_t n, bool borders, uint32_t margin) {
  if (n == 0)
    return borders ? 2 : 0;
  uint32_t count = static_cast<uint32_t>(n);
  uint32_t total = 2 * margin * count;
  if (margin == 0 || borders)
    total += count - 1;
  if (borders)
    total += 2;
  return total;
}

}  // namespace

uint32_t TextTable::computeWidth() const {
  uint32_t total = frameWidth(columns_.size(), borders_, margin_);
  for (const TextTableColumn& column : columns_)
    total += column.effectiveWidth();
  return total;
}

uint32_t TextTable::minimumWidth() const {
  uint32_t total = frameWidth(columns_.size(), borders_, margin_);
  for (const TextTableColumn& column : columns_)
    total += column.minimumWidth;
  return total;
}

int TextTable::setWidth(uint32_t target) {
  uint32_t computed = computeWidth();
  if (computed < target) {
    uint32_t stretchable = 0;
    for (const TextTableColumn& column : columns_)
      stretchable += column.stretchable == 1 ? 1 : 0;
    // Without a column to widen the columns keep their widths; the table
    // still takes the target width, so its frame stands beyond the last
    // column.
    uint32_t extra = target - computed;
    uint32_t seen = 0;
    for (TextTableColumn& column : columns_) {
      if (column.stretchable != 1)
        continue;
      column.width = column.effectiveWidth() + extra / stretchable;
      if (++seen == stretchable)
        column.width += extra % stretchable;
    }
  } else if (target < computed) {
    if (minimumWidth() > target)
      return 0;
    // Stretchable columns give first, then every column; each gives what it
    // has above its minimum, taken from its effective width.
    uint32_t remaining = computed - target;
    for (int pass = 0; pass < 2 && remaining > 0; ++pass) {
      for (TextTableColumn& column : columns_) {
        if (remaining == 0)
          break;
        if (pass == 0 && column.stretchable != 1)
          continue;
        uint32_t effective = column.effectiveWidth();
        uint32_t taken = std::min(effective - column.minimumWidth, remaining);
        column.width = effective - taken;
        remaining -= taken;
      }
    }
  }
  width_ = target;
  return 1;
}

std::string TextTable::framedLine() const {
  std::string line(width_, ' ');
  if (borders_ && width_ >= 2) {
    line.front() = '|';
    line.back() = '|';
  }
  return line;
}

uint32_t TextTable::innerStart() const {
  return borders_ ? margin_ + 2 : margin_ + 1;
}

uint32_t TextTable::innerLength() const {
  uint32_t frame = borders_ ? 2 * margin_ + 2 : 2 * margin_;
  return width_ > frame ? width_ - frame : 0;
}

void TextTable::addBorder(std::string& text) const {
  if (!borders_)
    return;
  text += '+';
  text.append(width_ >= 2 ? width_ - 2 : 0, '-');
  text += "+\n";
}

void TextTable::addRule(std::string& text) const {
  if (!borders_)
    return;
  std::string line(width_, '-');
  overlay(line, 1, "+");
  std::size_t position = 1;
  for (const TextTableColumn& column : columns_) {
    position += 2 * margin_ + column.effectiveWidth() + 1;
    overlay(line, position, "+");
  }
  text += line;
  text += '\n';
}

void TextTable::addEmptyLine(std::string& text) const {
  if (!borders_) {
    text += '\n';
    return;
  }
  addTextLine(text, nullptr, nullptr, nullptr);
}

void TextTable::addTextLine(std::string& text, const char* left, const char* centred,
                            const char* right) const {
  std::string line = framedLine();
  uint32_t start = innerStart();
  uint32_t length = innerLength();
  if (length > 0) {
    if (left != nullptr)
      overlay(line, start, std::string_view(left).substr(0, length));
    if (centred != nullptr) {
      std::string_view cut = std::string_view(centred).substr(0, length);
      overlay(line, start + (length - cut.size()) / 2, cut);
    }
    if (right != nullptr) {
      std::string_view cut = std::string_view(right).substr(0, length);
      overlay(line, start + length - cut.size(), cut);
    }
  }
  text += line;
  text += '\n';
}

void TextTable::addFillLine(std::string& text, char fill) const {
  text.append(width_, fill);
  text += '\n';
}

std::string TextTable::columnLine(const std::vector<std::string>& texts, bool headings) const {
  std::string line = framedLine();
  std::size_t cursor = borders_ ? 2 : 1;
  std::size_t count = headings ? columns_.size() : std::min(columns_.size(), kMaxRowCells);
  for (std::size_t i = 0; i < count; ++i) {
    const TextTableColumn& column = columns_[i];
    std::size_t width = column.effectiveWidth();
    std::string_view cell = i < texts.size() ? std::string_view(texts[i]) : std::string_view();
    uint8_t justification = headings ? column.headingJustification : column.dataJustification;
    cursor += margin_;
    std::string field;
    if (!headings && justification == kJustifyLeft && cell.size() > width) {
      field = std::string(cell.substr(0, width));
      if (!field.empty() && field.back() != ' ')
        field.replace(field.size() - std::min<std::size_t>(2, field.size()), 2,
                      std::string(std::min<std::size_t>(2, field.size()), '.'));
    } else {
      field = justify(cell, width, justification);
    }
    overlay(line, cursor, field);
    cursor += width + margin_;
    if (borders_) {
      overlay(line, cursor, "|");
      cursor += 1;
    } else if (margin_ == 0) {
      cursor += 1;
    }
  }
  return line;
}

int TextTable::addHeadings(std::string& text, int* count) const {
  int lines = 0;
  for (int which = 1; which <= 2; ++which) {
    std::vector<std::string> texts;
    bool any = false;
    for (const TextTableColumn& column : columns_) {
      texts.push_back(which == 1 ? column.heading1 : column.heading2);
      any = any || !texts.back().empty();
    }
    if (!any)
      continue;
    text += columnLine(texts, true);
    text += '\n';
    ++lines;
  }
  if (count != nullptr)
    *count = lines;
  return lines;
}

void TextTable::addRow(std::string& text, const std::vector<std::string>& cells) const {
  text += columnLine(cells, false);
  text += '\n';
}

void TextTable::addParagraph(std::string& text, std::string_view paragraph, int* lineCount) const {
  const std::size_t inner = innerLength();
  const uint32_t start = innerStart();
  int lines = 0;
  auto emit = [&](std::string_view piece) {
    std::string line = framedLine();
    overlay(line, start, piece);
    text += line;
    text += '\n';
    ++lines;
  };
  if (inner == 0) {
    // Nothing fits into the line; the paragraph shows as one empty line.
    emit("");
  } else {
    std::size_t position = 0;
    do {
      std::size_t rest = paragraph.size() - position;
      // The window is the next `inner` characters, the most one line holds.
      // A blank just behind the window does not count, so a word that fills
      // the line exactly is cut like any word that does not fit.
      std::string_view window = paragraph.substr(position, inner);
      std::size_t feed = window.find('\n');
      if (feed != std::string_view::npos) {
        // The first line feed ends the line, so none reaches a framed line.
        emit(window.substr(0, feed));
        position += feed + 1;
      } else if (rest <= inner) {
        emit(paragraph.substr(position));
        position = paragraph.size();
      } else {
        std::size_t blank = window.find_last_of(' ');
        if (blank != std::string_view::npos && blank > 0) {
          emit(window.substr(0, blank));
          position += blank + 1;
        } else {
          // One word longer than the line: cut it with a hyphen in the last
          // position. A line of one character has no room for the hyphen.
          std::size_t take = inner > 1 ? inner - 1 : 1;
          std::string piece(paragraph.substr(position, take));
          if (inner > 1)
            piece += '-';
          emit(piece);
          position += take;
        }
      }
    } while (position < paragraph.size());
  }
  if (lineCount != nullptr)
    *lineCount = lines;
}

}  // namespace zentrova
