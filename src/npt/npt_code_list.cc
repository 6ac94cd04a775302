#include "npt/npt_code_list.h"

#include <istream>
#include <ostream>

#include "common/text.h"
#include "npt/npt_words.h"

namespace zentrova {

NPTCodeList::NPTCodeList(int negated, char separator)
    : listText_(1, separator), separator_(1, separator), negated_(negated != 0 ? 1 : 0) {}

bool NPTCodeList::listed(std::string_view code) const {
  std::string framed = separator_;
  framed.append(code);
  framed += separator_;
  return listText_.find(framed) != std::string::npos;
}

int NPTCodeList::matches(std::string_view code) const {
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
  listText_.append(text);
  listText_ += separator_;
}

std::string NPTCodeList::entryAfter(std::string_view code) const {
  if (code.empty() || separator_.empty())
    return std::string();
  std::string start = separator_;
  start.append(code);
  std::size_t at = listText_.find(start);
  if (at == std::string::npos)
    return std::string();
  std::size_t begin = at + 1;
  std::size_t end = listText_.find(separator_[0], begin);
  if (end == std::string::npos)
    return std::string();
  return listText_.substr(begin, end - begin);
}

std::string NPTCodeList::entry(uint32_t n) const {
  if (n == 0 || separator_.empty())
    return std::string();
  const char sep = separator_[0];
  std::size_t at = std::string::npos;
  std::size_t from = 0;
  for (uint32_t i = 0; i < n; ++i) {
    at = listText_.find(sep, from);
    if (at == std::string::npos)
      return std::string();
    from = at + 1;
  }
  if (from >= listText_.size())
    return std::string();
  std::size_t end = listText_.find(sep, from);
  if (end == std::string::npos)
    return listText_.substr(from);
  return listText_.substr(from, end - from);
}

uint32_t NPTCodeList::count() const {
  if (separator_.empty())
    return 0;
  uint32_t separators = 0;
  for (char c : listText_) {
    if (c == separator_[0])
      ++separators;
  }
  return separators == 0 ? 0 : separators - 1;
}

int NPTCodeList::parse(std::string_view statement, char delimiter) {
  std::size_t open = statement.find('(');
  std::size_t close = statement.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return 0;
  listText_ = separator_;
  std::size_t bang = statement.find('!');
  if (bang != std::string_view::npos && bang <= open)
    negated_ = 1;
  std::string_view inner = statement.substr(open + 1, close - open - 1);
  for (;;) {
    std::size_t cut = inner.find(delimiter);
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
  std::vector<std::string_view> words = splitWords(line);
  if (words.size() < 2)
    return 0;
  std::optional<int32_t> flag = wordToInt32(words[0]);
  if (!flag)
    return 0;
  negated_ = *flag != 0 ? 1 : 0;
  listText_ = line.substr(static_cast<std::size_t>(words[1].data() - line.data()));
  separator_ = listText_.substr(0, 1);
  return 1;
}

void NPTCodeList::write(std::ostream& out) const {
  out << negated_ << ' ' << listText_ << '\n';
}

}  // namespace zentrova
