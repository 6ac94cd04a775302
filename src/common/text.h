// Text helpers shared by every part of the generator: justification to fixed
// widths, stripping, upper-casing, checked number parsing and the base-36
// sequence text. Texts are std::string values holding 8-bit characters.
#ifndef ZENTROVA_COMMON_TEXT_H_
#define ZENTROVA_COMMON_TEXT_H_

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace zentrova {

// Pads on the right with `pad` to `width` characters, or cuts to the first
// `width` characters.
std::string leftJustify(std::string_view text, std::size_t width, char pad = ' ');
// Pads on the left with `pad` to `width` characters, or cuts to the first
// `width` characters.
std::string rightJustify(std::string_view text, std::size_t width, char pad = ' ');
// Removes leading and trailing blanks.
std::string strip(std::string_view text);
// Removes leading characters that occur in `chars`.
std::string stripLeading(std::string_view text, std::string_view chars);
std::string upperCase(std::string_view text);

// Parses a whole decimal integer (optional sign, surrounding blanks allowed).
// Empty, non-digit and out-of-range texts give nothing.
std::optional<int64_t> parseInteger(std::string_view text);

// A number in base 36 with lower-case letters ("a" for 10).
std::string base36(uint32_t value);
// The sequence text of a number: base 36, right-justified to three characters
// with "0"; a number above "zzz" (46,655) keeps all its digits ("1000").
std::string sequenceText(uint32_t value);

// The text form of an engine instance number: unsigned decimal. Log lines,
// the base-edit marker of a product's comments and the report use this one
// form.
std::string instanceText(uint32_t instance);
// The text form of a floating-point value: whole numbers without a fraction
// ("2", "32", "-5"), others with up to seven significant digits ("2.5").
// Non-finite values give "0".
std::string floatText(double value);
// A floating-point value truncated toward zero, in decimal ("3" for 3.7, "-2"
// for -2.5). Defined for every value; non-finite values give "0".
std::string truncatedText(double value);
// The decimal number at the start of a text (leading blanks and a sign
// allowed); 0 when the text does not start with one, clamped to the 32-bit
// range.
int32_t leadingInteger(std::string_view text);
// The number written by the digits 0-9 at the start of a text, read as far
// as there are digits ("2000x" gives 2000); 0 when the text starts with no
// digit. Nothing when the digits make a number too large for 32 bits.
std::optional<int32_t> leadingDigits(std::string_view text);
// Whether the text is one or more of the digits 0-9 and nothing else (no
// blanks, no sign).
bool isDecimalDigits(std::string_view text);

// Reads the next line of an outside text file into `line`, without its line
// end: lines end in "\n" or "\r\n", and the last line may have none. False
// when the stream holds no further line.
bool readTextLine(std::istream& in, std::string& line);

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_TEXT_H_
