#include "report/text_wrap.h"

#include <algorithm>

namespace zentrova {
namespace {

// Every "\r\n" becomes "\n", then every remaining "\r" becomes "\n".
std::string normalizeLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

int wrapText(NamedTextList& list, std::string_view text, std::size_t width, char breakChar) {
  const std::string s = normalizeLineEnds(text);
  list.lines.clear();
  if (width <= 1)
    return 0;
  // Positions count from 0 here: pos is the first character of the next line.
  std::size_t pos = 0;
  for (;;) {
    std::size_t feed = s.find('\n', pos);
    if (feed != std::string::npos && feed < pos + width) {
      list.addLine(std::string_view(s).substr(pos, feed - pos));
      pos = feed + 1;
      continue;
    }
    // The rest fits: the text ends within the next `width` characters.
    if (s.size() <= pos + width) {
      list.addLine(std::string_view(s).substr(pos));
      break;
    }
    // The last break character among the next width + 1 characters (a break
    // right after a full line still gives that line); it must lie after pos.
    std::size_t breakAt = s.rfind(breakChar, pos + width);
    if (breakAt != std::string::npos && breakAt > pos) {
      list.addLine(std::string_view(s).substr(pos, breakAt - pos));
      pos = breakAt + 1;
    } else {
      list.addLine(s.substr(pos, width - 1) + "-");
      pos += width - 1;
    }
  }
  return static_cast<int>(list.lines.size());
}

int listContainsText(const std::vector<std::string>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end() ? 1 : 0;
}

}  // namespace zentrova
