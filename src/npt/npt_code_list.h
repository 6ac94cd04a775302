// A list of codes or names held in one text: the separator, then each entry
// followed by the separator ("|A|B|"; the separator alone when empty), with a
// negated flag. The feature classes, machine upgrades and feature machine
// upgrades of a net price table carry such lists.
//
// Entries are compared exactly and case-sensitively; "*" has no special
// meaning here. An empty code never matches anything.
//
// The list keeps the positions of the separators in its text, so that the
// count and the n-th entry are found at once.
#ifndef ZENTROVA_NPT_NPT_CODE_LIST_H_
#define ZENTROVA_NPT_NPT_CODE_LIST_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class NPTCodeList {
 public:
  explicit NPTCodeList(int negated = 0, char separator = '|');
  virtual ~NPTCodeList() = default;
  NPTCodeList(const NPTCodeList&) = default;
  NPTCodeList& operator=(const NPTCodeList&) = default;
  NPTCodeList(NPTCodeList&&) = default;
  NPTCodeList& operator=(NPTCodeList&&) = default;

  const std::string& listText() const { return listText_; }
  const std::string& separator() const { return separator_; }
  // 1 when the list is negated ("!" in the source keyword), else 0.
  int negated() const { return negated_; }
  void setNegated(int negated) { negated_ = negated != 0 ? 1 : 0; }
  bool isEmpty() const { return listText_ == separator_; }

  // 1 when the list is empty, whatever `negated` says; otherwise whether the
  // code is listed, inverted when the list is negated.
  int matches(std::string_view code) const;
  // 1 when separator, code, separator occurs in the list text.
  int contains(std::string_view code) const;
  // Appends the code when it is not listed yet (1); otherwise 0 and no change.
  int add(std::string_view code);
  // Appends the text as an entry without a duplicate check.
  void append(std::string_view text);
  // The first entry that begins with the code ("47" finds "4711,3"), or "".
  std::string entryAfter(std::string_view code) const;
  // The n-th entry counting from 1; "" for 0 or beyond the last.
  std::string entry(uint32_t n) const;
  // Number of separators minus one; 0 when there is none.
  uint32_t count() const;
  // Fills the list from a source statement such as "Region! = ( US , CA );":
  // the pieces between the first "(" and the first ")", split at the
  // delimiter and stripped. A "!" at or before the "(" makes the list negated
  // (it is never cleared here). 0 and no change without a "(" followed later
  // by a ")".
  int parse(std::string_view statement, char delimiter);

  // Reads a compiled list line: the negated flag, one blank and the list
  // text (from the first character of the second word to the end of the
  // line). 0 at the end of the input, without a second word, or when the
  // flag is not a decimal number; a non-zero flag reads as 1.
  int read(std::istream& in);
  // Writes the compiled list line ("0 |A|B|") and its line end.
  void write(std::ostream& out) const;

 private:
  bool listed(std::string_view code) const;
  // The position of the first occurrence of separator and code (and the
  // separator again when closed) in the text, or npos.
  std::size_t findFramed(std::string_view code, bool closed) const;
  // Records the separators from that position of the text on.
  void indexFrom(std::size_t from);
  // The number of separators in the text, and the position of the k-th
  // (from 0): the text always begins with one.
  std::size_t separatorCount() const { return separator_.empty() ? 0 : separators_.size() + 1; }
  std::size_t separatorAt(std::size_t k) const { return k == 0 ? 0 : separators_[k - 1]; }

  std::string listText_;
  std::string separator_;
  // The position of every separator character in listText_ after its first
  // character (a separator), in order; an empty list allocates none.
  std::vector<std::size_t> separators_;
  int negated_ = 0;
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_CODE_LIST_H_
