// A title and a sequence of text lines: the validation sections, the order's
// user-selected error messages and the report's wrapped text blocks. The
// title is empty at construction; the report writers read the lines in order
// and ignore the title.
#ifndef ZENTROVA_COMMON_NAMED_TEXT_LIST_H_
#define ZENTROVA_COMMON_NAMED_TEXT_LIST_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

struct NamedTextList {
  std::vector<std::string> lines;
  std::string title;

  void addLine(std::string_view line) { lines.emplace_back(line); }
  bool empty() const { return lines.empty(); }
  std::size_t size() const { return lines.size(); }
  void clear() {
    lines.clear();
    title.clear();
  }
};

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_NAMED_TEXT_LIST_H_
