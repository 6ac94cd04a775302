/*
 * Cuts a line into words at runs of blanks and turns a single word into a 32-bit number. The words
 * are views, so the caller's line must outlive them.
 */
#include "npt/npt_words.h"

#include <limits>

#include "common/text.h"

namespace zentrova {

std::vector<std::string_view> splitWords(std::string_view line, std::size_t limit) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size() && words.size() < limit) {
    while (i < line.size() && line[i] == ' ')
      ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ')
      ++i;
    // Trailing blanks leave start at the line's end, where no word is added.
    if (i > start)
      words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<int32_t> wordToInt32(std::string_view word) {
  std::optional<int64_t> value = parseInteger(word);
  // The range is checked before the cast narrows the value.
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

}  // namespace zentrova
