// Cutting a text into the lines of the report's "05" text blocks, and the
// look-up of a text in a list of texts.
#ifndef ZENTROVA_REPORT_TEXT_WRAP_H_
#define ZENTROVA_REPORT_TEXT_WRAP_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/named_text_list.h"

namespace zentrova {

// Empties the list and fills it with the text cut into lines of at most
// `width` characters. Line ends ("\r\n", "\r" or "\n") end a line; a longer
// line breaks at the last `breakChar` within reach (which is dropped), or
// else after width - 1 characters followed by "-". An empty text gives one
// empty line, a text ending in a line end an empty last line; a width of 1
// or less gives no lines. Returns the number of lines.
int wrapText(NamedTextList& list, std::string_view text, std::size_t width, char breakChar);

// 1 when some element equals the text exactly, else 0.
int listContainsText(const std::vector<std::string>& list, std::string_view text);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_TEXT_WRAP_H_
