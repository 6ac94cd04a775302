// Plain-text tables of fixed width: bordered boxes with column headings,
// rules, rows of cells, free paragraphs wrapped to the table width and filler
// lines. Every operation appends finished lines, each ending with "\n", to a
// text the caller owns; the table keeps only its columns and its geometry.
//
// Line geometry. With borders a line holds "|", then per column: margin
// blanks, the cell in the column's effective width, margin blanks, "|".
// Without borders it holds per column: margin blanks, the cell, margin blanks,
// and one blank between two columns only when the margin is 0. Positions are
// counted from 1; every line starts as `width` blanks and texts are laid over
// it.
#ifndef GEOVAL_TEXT_TABLE_H_
#define GEOVAL_TEXT_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

// Justification codes of headings and cells.
enum : uint8_t {
  kJustifyLeft = 0,
  kJustifyCentre = 1,
  kJustifyRight = 2,
  kJustifySame = 3,  // the same as the column's other justification
};

struct TextTableColumn {
  // A null heading counts as empty. The width becomes the length of the
  // longer heading line; a minimum width of 0 becomes that length too. A
  // heading justification of kJustifySame takes the data justification, a
  // data justification of kJustifySame the resulting heading justification;
  // both kJustifySame make both centred.
  TextTableColumn(const char* heading1, uint32_t minimumWidth, uint8_t headingJustification,
                  uint8_t dataJustification, const char* heading2 = nullptr,
                  int32_t stretchable = 0);

  // The larger of minimum width and width.
  uint32_t effectiveWidth() const { return width > minimumWidth ? width : minimumWidth; }

  std::string heading1;
  std::string heading2;
  uint8_t headingJustification;
  uint8_t dataJustification;
  uint32_t minimumWidth;
  uint32_t width;
  int32_t stretchable;  // 1: setWidth widens or narrows this column first
};

class TextTable {
 public:
  // Cells addRow fills at most.
  static constexpr std::size_t kMaxRowCells = 10;

  TextTable(bool borders, uint32_t margin);
  virtual ~TextTable();

  // Appends a copy of the column and sets the width to the computed width,
  // so columns are added before the table is fitted.
  void addColumn(const TextTableColumn& column);

  // The width of a line from the effective column widths; 0 (2 with
  // borders) without columns.
  uint32_t computeWidth() const;
  // The same over the minimum widths.
  uint32_t minimumWidth() const;
  // Fits the table to `target`: widens the stretchable columns, or narrows
  // the stretchable columns and then all columns, never below a column's
  // minimum. 1 when the table now has that width; 0 when the target is below
  // the minimum width or no column can widen (the table is left as it was).
  int setWidth(uint32_t target);

  uint32_t width() const { return width_; }
  bool borders() const { return borders_; }
  uint32_t margin() const { return margin_; }
  const std::vector<TextTableColumn>& columns() const { return columns_; }

  // With borders "+", width - 2 times "-", "+"; without borders nothing.
  void addBorder(std::string& text) const;
  // With borders a line of "-" with "+" at position 1 and where every
  // column's closing "|" stands; without borders nothing.
  void addRule(std::string& text) const;
  // With borders "|", blanks, "|"; without borders a single "\n".
  void addEmptyLine(std::string& text) const;
  // One line across the inner width; each text is optional (null = absent)
  // and cut to the inner length. Later texts overwrite earlier ones.
  void addTextLine(std::string& text, const char* left, const char* centred,
                   const char* right) const;
  // `width` times the character (also without borders).
  void addFillLine(std::string& text, char fill) const;
  // The heading lines that some column fills: 0, 1 or 2 lines; the number is
  // returned and also stored through `count` when given.
  int addHeadings(std::string& text, int* count = nullptr) const;
  // The paragraph wrapped to the inner length, each line framed like a text
  // line; an empty paragraph gives one empty line. The number of lines is
  // stored through `lineCount` when given.
  void addParagraph(std::string& text, std::string_view paragraph, int* lineCount = nullptr) const;
  // One line with one cell per column, for at most the first kMaxRowCells
  // columns; cells beyond the columns are ignored, a column without a cell
  // shows an empty one. A left-justified cell longer than its column is cut,
  // and when the cut text does not end with a blank its last two characters
  // become "..".
  void addRow(std::string& text, const std::vector<std::string>& cells) const;

 private:
  // `width_` blanks, framed with "|" at both ends with borders.
  std::string framedLine() const;
  // Start position and length of the inner area of text lines.
  uint32_t innerStart() const;
  uint32_t innerLength() const;
  // Lays the texts of one heading line or row into a framed line.
  std::string columnLine(const std::vector<std::string>& texts, bool headings) const;

  bool borders_;
  std::vector<TextTableColumn> columns_;
  uint32_t width_ = 0;
  uint32_t margin_;
};

}  // namespace zentrova

#endif  // GEOVAL_TEXT_TABLE_H_
