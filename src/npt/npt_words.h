// Word access for the lines of a compiled net price table: words are
// separated by runs of blanks, and numbers in them are whole decimal words.
#ifndef ZENTROVA_NPT_NPT_WORDS_H_
#define ZENTROVA_NPT_NPT_WORDS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zentrova {

// The words of a line, as views into it. Leading, trailing and repeated
// blanks give no empty words; only the blank (0x20) separates. With a limit,
// at most that many words, the first ones (the rest of the line is not
// split).
std::vector<std::string_view> splitWords(std::string_view line, std::size_t limit = SIZE_MAX);

// A word read as a signed 32-bit decimal number; nothing for an empty word,
// a word with other characters than a sign and digits, or a number out of
// range.
std::optional<int32_t> wordToInt32(std::string_view word);

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_WORDS_H_
