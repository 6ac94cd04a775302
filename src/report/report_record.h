// One record of the report file: a line of fixed-column fields whose first
// two characters are the record number ("00" to "99"). The line feed that
// ends a record in the file is not part of it.
//
// Columns count from 1. Setters that write past the end of a record grow it
// with blanks first; getters of fields beyond the end read only the
// characters the record has. Number fields that would need more digits than
// their width hold the largest value that fits (all digits the highest digit
// of the base), so a field never spills into its neighbour.
#ifndef ZENTROVA_REPORT_REPORT_RECORD_H_
#define ZENTROVA_REPORT_REPORT_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace zentrova {

class ReportRecord {
 public:
  // An empty record.
  ReportRecord() = default;
  // `count` copies of `fill`; a count of 0 gives one character.
  ReportRecord(char fill, std::size_t count);
  // The characters of the text; a null text gives an empty record.
  explicit ReportRecord(std::string_view text);
  explicit ReportRecord(const char* text);
  // The first `count` characters of the text (the whole text when shorter);
  // a null text gives an empty record.
  ReportRecord(std::string_view text, std::size_t count);
  ReportRecord(const char* text, std::size_t count);

  void append(const char* chars, std::size_t count);
  void append(std::string_view chars);
  void append(const ReportRecord& record);

  // The record's characters (std::string keeps a terminating zero after
  // them).
  const std::string& text() const { return chars_; }
  std::size_t length() const { return chars_.size(); }
  bool empty() const { return chars_.empty(); }

  // The value of columns 1-2 when the record has two characters there and
  // both are decimal digits, otherwise -1.
  int recordNumber() const;
  // Writes n modulo 100 as two digits into columns 1-2; only when the record
  // has at least two characters.
  void setRecordNumber(int n);

  // Replaces the characters with those read from `in` up to `delimiter`,
  // which is consumed and not stored. Returns 1 when the stream is still
  // good after the read, 0 when it failed or reached its end (also when
  // characters were read before the end: a last line without a delimiter
  // comes back with 0).
  int readLine(std::istream& in, char delimiter);

  // The character at a column, '\0' beyond the end of the record.
  char characterAt(std::size_t column) const;
  // Columns column .. column + width - 1, as far as the record has them.
  std::string field(std::size_t column, std::size_t width) const;
  // The same field trimmed: leading blanks removed, trailing blanks, line
  // feeds and carriage returns removed.
  std::string trimmedField(std::size_t column, std::size_t width) const;
  // The two as views of the record's characters, valid until it changes:
  // for readers that only compare or parse a field.
  std::string_view fieldView(std::size_t column, std::size_t width) const;
  std::string_view trimmedFieldView(std::size_t column, std::size_t width) const;

  // Writes the text from a column as it stands (the record grows as needed).
  void setText(std::size_t column, std::string_view text);
  void setCharacter(std::size_t column, char c);
  // The text left-justified to `width` with `pad` (cut to its first `width`
  // characters).
  void setLeft(std::size_t column, std::size_t width, std::string_view text, char pad = ' ');
  // The text right-justified to `width` with `pad`; a longer text keeps its
  // first `width` characters.
  void setRight(std::size_t column, std::size_t width, std::string_view text, char pad = ' ');
  // The value's digits in `base` (2 to 36, lower-case letters) right-justified
  // to `width` with `pad`; a value that needs more digits is clamped to the
  // largest value of `width` digits. A base outside 2 to 36 counts as 10.
  void setNumber(std::size_t column, std::size_t width, uint64_t value, char pad = ' ',
                 int base = 10);

  // Cuts the record to its first `count` characters (nothing when shorter).
  void truncate(std::size_t count);

  friend bool operator==(const ReportRecord&, const ReportRecord&) = default;

 private:
  // Makes sure columns up to `lastColumn` exist, padding with blanks.
  void reach(std::size_t lastColumn);

  std::string chars_;
};

// The digits of `value` in `base`, right-justified to `width` with `pad`,
// clamped to the largest value of `width` digits. The shared rule of every
// number field of the report.
std::string numberField(uint64_t value, std::size_t width, char pad = ' ', int base = 10);

// Reads an unsigned number from at most `count` characters of `chars`:
// leading blanks are skipped (they count against `count`); then letters and
// digits are read (a digit has its value, a letter 10 for "a" up to 35 for
// "z", either case) until the first character whose value is not below the
// base. 0 when there are no characters, `count` is 0, the base is not
// between 2 and 36, or the first character after the blanks is neither a
// letter nor a digit. A value beyond 32 bits gives 4294967295.
uint32_t parseNumber(std::string_view chars, std::size_t count, int base);

// Trims a field read back from a record: leading blanks; trailing blanks,
// line feeds and carriage returns.
std::string trimField(std::string_view text);
std::string_view trimFieldView(std::string_view text);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_REPORT_RECORD_H_
