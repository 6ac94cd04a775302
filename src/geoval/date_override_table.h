// The date-override file "ztvval.tst" of the model folder: dates that take
// the place of the product index's for a product ("TYPE-MODEL"), a feature
// (the feature code alone, under every product) or an upgrade path
// ("FROMTYPE-FROMMODEL->TOTYPE-TOMODEL", one direction only).
//
// One line per thing: its key, then date words "A" (announced), "V"
// (available), "W" (withdrawn) and "M" (kept, used by no rule) directly
// followed by YYYYMMDD, read as a number as far as there are digits. Words
// are separated by blanks or tabs; a word that begins with ";" and the rest
// of its line are a comment; other words are ignored. Blank lines and lines
// beginning with ";" are skipped. Lines end with "\n" or "\r\n"; the last
// one may have no line end.
#ifndef GEOVAL_DATE_OVERRIDE_TABLE_H_
#define GEOVAL_DATE_OVERRIDE_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

// One line of the file; each date is 0 when the line gives none.
struct DateOverride {
  std::string key;
  int32_t announce = 0;
  int32_t available = 0;
  int32_t withdrawn = 0;
  int32_t fourth = 0;
};

class DateOverrideTable {
 public:
  DateOverrideTable();

  // Reads the file unless its name is the one loaded last (exact), which
  // keeps the lines. Otherwise the lines of an earlier file are dropped; a
  // file that is missing or cannot be read leaves the table empty. A date
  // word whose digits make a number too large for 32 bits gives no date and
  // a trace line. True when the table holds at least one line.
  bool load(const std::string& fileName);
  // Reads the lines of a file's bytes in place of the lines held (the name
  // is kept as the one loaded last). True when the table holds a line.
  bool loadBytes(const std::string& fileName, std::string_view bytes);

  // The dates of the first line whose key equals `key` exactly (the fourth
  // only when `fourth` is given). False when no line has it; the outputs are
  // then untouched.
  bool find(std::string_view key, int32_t& announce, int32_t& available, int32_t& withdrawn,
            int32_t* fourth = nullptr) const;

  const std::string& fileName() const { return fileName_; }
  const std::vector<DateOverride>& lines() const { return lines_; }

 private:
  // Parses one line into the table (nothing for a blank or comment line).
  void addLine(std::string_view line, int lineNumber);

  std::string fileName_;
  std::vector<DateOverride> lines_;
};

}  // namespace zentrova

#endif  // GEOVAL_DATE_OVERRIDE_TABLE_H_
