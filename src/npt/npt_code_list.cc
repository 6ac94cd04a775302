/*
 * Keeps codes in one separator-framed string beside an index of separator positions. Searches by
 * code scan the string for the framed code, while counting and fetching by number use the index.
 * Whatever changes the text must therefore bring the index up to date: append() indexes only its
 * new tail, whereas parse() and read() clear the index and start again. Both check their input
 * before changing anything, so a failure leaves the list as it was.
 */
#include "npt/npt_code_list.h"

#include <string.h>

#include <algorithm>
#include <istream>
#include <ostream>

#include "common/text.h"
#include "npt/npt_words.h"

namespace zentrova {

NPTCodeList::NPTCodeList(int negated, char separator)
    : listText_(1, separator), separator_(1, separator), negated_(negated != 0 ? 1 : 0) {}

// Only adds positions, so a caller that replaces the text must clear separators_ first. For
// "|A|B|" it records 2 and 4.
void NPTCodeList::indexFrom(std::size_t from) {
  if (separator_.empty())
    return;
  // The text begins with the separator, which is not recorded.
  for (std::size_t at = listText_.find(separator_[0], std::max<std::size_t>(from, 1));
       at != std::string::npos; at = listText_.find(separator_[0], at + 1))
    separators_.push_back(at);
}

std::size_t NPTCodeList::findFramed(std::string_view code, bool closed) const {
  if (separator_.empty())
    return std::string::npos;
  // The leading separator ties the match to the start of an entry; with the closing one as well,
  // "47" does not find "4711".
  std::string framed = separator_;
  framed.append(code);
  if (closed)
    framed += separator_;
  // One pass of the C library's substring search over the text: far cheaper
  // than a comparison at every separator when the list is long.
  const void* found = memmem(listText_.data(), listText_.size(), framed.data(), framed.size());
  return found == nullptr
             ? std::string::npos
             : static_cast<std::size_t>(static_cast<const char*>(found) - listText_.data());
}

bool NPTCodeList::listed(std::string_view code) const {
  return findFramed(code, true) != std::string::npos;
}

int NPTCodeList::matches(std::string_view code) const {
  // Tested before the empty list, which accepts every other code.
  if (code.empty())
    return 0;
  if (isEmpty())
    return 1;
  return listed(code) != (negated_ != 0) ? 1 : 0;
}

int NPTCodeList::contains(std::string_view code) const {
  return !code.empty() && listed(code) ? 1 : 0;
}

int NPTCodeList::add(std::string_view code) {
  // The duplicate test is exact, also for an empty entry.
  if (listed(code))
    return 0;
  append(code);
  return 1;
}

void NPTCodeList::append(std::string_view text) {
  const std::size_t from = listText_.size();
  listText_.append(text);
  listText_ += separator_;
  indexFrom(from);
}

std::string NPTCodeList::entryAfter(std::string_view code) const {
  if (code.empty() || separator_.empty())
    return std::string();
  std::size_t at = findFramed(code, false);
  if (at == std::string::npos)
    return std::string();
  std::size_t begin = at + 1;
  std::size_t end = listText_.find(separator_[0], begin);
  if (end == std::string::npos)
    return std::string();
  return listText_.substr(begin, end - begin);
}

std::string NPTCodeList::entry(uint32_t n) const {
  if (n == 0 || n > separatorCount())
    return std::string();
  const std::size_t from = separatorAt(n - 1) + 1;
  if (from >= listText_.size())
    return std::string();
  // Reached only when text follows the last separator, as in "|A|B" read without a closing one:
  // entry 2 is then "B".
  if (n == separatorCount())
    return listText_.substr(from);
  // In "|A|B|" entry 2 runs from 3 up to the separator at 4, giving "B".
  return listText_.substr(from, separatorAt(n) - from);
}

uint32_t NPTCodeList::count() const {
  return separator_.empty() ? 0 : static_cast<uint32_t>(separators_.size());
}

int NPTCodeList::parse(std::string_view statement, char delimiter) {
  std::size_t open = statement.find('(');
  std::size_t close = statement.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return 0;
  listText_ = separator_;
  separators_.clear();
  indexFrom(1);
  std::size_t bang = statement.find('!');
  if (bang != std::string_view::npos && bang <= open)
    negated_ = 1;
  std::string_view inner = statement.substr(open + 1, close - open - 1);
  for (;;) {
    std::size_t cut = inner.find(delimiter);
    // Runs at least once, so "()" stores one empty entry as "||", which isEmpty() does not count
    // as empty. Repeated pieces are dropped.
    add(strip(inner.substr(0, cut)));
    if (cut == std::string_view::npos)
      break;
    inner.remove_prefix(cut + 1);
  }
  return 1;
}

int NPTCodeList::read(std::istream& in) {
  std::string line;
  if (!readTextLine(in, line))
    return 0;
  std::vector<std::string_view> words = splitWords(line, 2);
  if (words.size() < 2)
    return 0;
  std::optional<int32_t> flag = wordToInt32(words[0]);
  if (!flag)
    return 0;
  negated_ = *flag != 0 ? 1 : 0;
  // Cut from the line rather than taken as a word, so blanks inside entries survive.
  listText_ = line.substr(static_cast<std::size_t>(words[1].data() - line.data()));
  // The text's own first character becomes the separator, whatever the constructor set.
  separator_ = listText_.substr(0, 1);
  separators_.clear();
  indexFrom(1);
  return 1;
}

void NPTCodeList::write(std::ostream& out) const {
  out << negated_ << ' ' << listText_ << '\n';
}

}  // namespace zentrova
