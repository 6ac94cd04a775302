// Fuzzes the shared text helpers: the checked integer parsers against a
// plain reference reading, the line reader of outside text files, and the
// justification, stripping, base-36 and number-text helpers against the
// properties their callers rely on.
//
// The whole input is the text for the parsers (so a seed is a plain number
// text); widths, pads and numbers come from its last bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "common/text.h"
#include "fuzz_check.h"

namespace {

using fuzzcheck::printable;

// Runs each text helper on fuzzed input and compares the result with a second, simpler reading or
// with a property that must hold. The entry point gives the whole input to the parsers and the
// line reader, then draws a width, a pad, numbers and a character set from the same bytes for the
// other checks. No state passes from one run to the next. The blank stripping here serves both the
// integer reference and the check of strip(), and takes only the space character as a blank, so a
// tab stays.
std::string_view stripBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// Blanks, at most one sign, one or more digits, blanks; in the 64-bit range.
std::optional<int64_t> referenceInteger(std::string_view text) {
  // Only the outer blanks go. One between the sign and the digits, as in "- 5", meets the digit
  // test below and gives nothing.
  std::string_view v = stripBlanks(text);
  bool negative = false;
  if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
    negative = v.front() == '-';
    v.remove_prefix(1);
  }
  if (v.empty())
    return std::nullopt;
  // The negative side reaches one further: 2^63 against 2^63 - 1.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t magnitude = 0;
  for (char c : v) {
    if (c < '0' || c > '9')
      return std::nullopt;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, so the magnitude never passes the limit. For a positive text at
    // 922337203685477580, a digit 7 gives the bound 922337203685477580 and is taken, while a digit
    // 8 gives 922337203685477579 and is refused.
    if (magnitude > (limit - digit) / 10)
      return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative)
    return static_cast<int64_t>(magnitude);
  // 2^63 has no positive int64_t form, so it can't be converted and negated like the others.
  if (magnitude == uint64_t{1} << 63)
    return std::numeric_limits<int64_t>::min();
  return -static_cast<int64_t>(magnitude);
}

// Leading blanks, an optional sign, the digits that follow; 0 without
// digits; clamped to the 32-bit range.
int32_t referenceLeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  // Reads the sign and steps past it in one go; a second sign then counts as a non-digit and the
  // result is 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  int64_t magnitude = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    magnitude = magnitude * 10 + (text[i] - '0');
    // The cap keeps the next multiplication within 64 bits however many digits follow.
    // "99999999999" stays at 4294967296 and comes out as 2147483647.
    if (magnitude > (int64_t{1} << 32))
      magnitude = int64_t{1} << 32;  // already beyond either limit
  }
  if (!digits)
    return 0;
  int64_t value = negative ? -magnitude : magnitude;
  // Clamping comes after the sign is applied, so -2147483648 is kept as it is while 2147483648
  // drops by one.
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string describe(std::optional<int64_t> value) {
  return value ? std::to_string(*value) : std::string("nothing");
}

// The value of a base-36 text of lower-case letters and digits; nothing for
// another character or a value beyond 32 bits.
std::optional<uint64_t> readBase36(std::string_view text) {
  uint64_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'z')
      digit = c - 'a' + 10;
    else
      return std::nullopt;
    // The value is below 2^32 before this step, so the product can't overflow 64 bits. "10" reads
    // as 1 * 36 + 0 = 36. An empty text reads as 0, which the callers must rule out themselves.
    value = value * 36 + static_cast<uint64_t>(digit);
    if (value > std::numeric_limits<uint32_t>::max())
      return std::nullopt;
  }
  return value;
}

void checkParsers(std::string_view text) {
  std::optional<int64_t> parsed = zentrova::parseInteger(text);
  std::optional<int64_t> expected = referenceInteger(text);
  // Two empty optionals compare equal, so a text both sides refuse passes.
  FUZZ_CHECK(parsed == expected, "parseInteger(" + printable(text) + ") gave " + describe(parsed) +
                                     ", expected " + describe(expected));

  int32_t leading = zentrova::leadingInteger(text);
  int32_t expectedLeading = referenceLeadingInteger(text);
  FUZZ_CHECK(leading == expectedLeading, "leadingInteger(" + printable(text) + ") gave " +
                                             std::to_string(leading) + ", expected " +
                                             std::to_string(expectedLeading));
}

void checkStripping(std::string_view text, std::string_view chars) {
  std::string stripped = zentrova::strip(text);
  FUZZ_CHECK(stripped == stripBlanks(text),
             "strip(" + printable(text) + ") gave " + printable(stripped));

  std::string rest = zentrova::stripLeading(text, chars);
  // The characters form a set, not a prefix: "0012" with "0" leaves "12". An empty set strips
  // nothing, and a text made up of the set leaves nothing.
  std::size_t begin = text.find_first_not_of(chars);
  std::string_view expected = begin == std::string_view::npos ? "" : text.substr(begin);
  FUZZ_CHECK(rest == expected, "stripLeading(" + printable(text) + ", " + printable(chars) +
                                   ") gave " + printable(rest));

  std::string upper = zentrova::upperCase(text);
  FUZZ_CHECK(upper.size() == text.size(), "upperCase changed the length of " + printable(text));
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters for bytes above 127: toupper is undefined for a negative char.
    char want = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    FUZZ_CHECK(upper[i] == want, "upperCase(" + printable(text) + ") gave " + printable(upper));
  }
}

// Both helpers must give exactly the asked width. "abc" in width 5 with pad '*' becomes "abc**"
// and "**abc"; in width 2 both give "ab", the start of the text.
void checkJustification(std::string_view text, std::size_t width, char pad) {
  std::string left = zentrova::leftJustify(text, width, pad);
  std::string right = zentrova::rightJustify(text, width, pad);
  auto detail = [&] {
    return "text " + printable(text) + ", width " + std::to_string(width) + ", pad " +
           printable(std::string_view(&pad, 1)) + ": left " + printable(left) + ", right " +
           printable(right);
  };
  FUZZ_CHECK(left.size() == width && right.size() == width, detail());
  std::size_t kept = text.size() < width ? text.size() : width;
  FUZZ_CHECK(left.compare(0, kept, text.substr(0, kept)) == 0, detail());
  FUZZ_CHECK(left.find_first_not_of(pad, kept) == std::string::npos, detail());
  if (text.size() >= width) {
    FUZZ_CHECK(right == text.substr(0, width), detail());
  } else {
    FUZZ_CHECK(right.compare(width - text.size(), text.size(), text) == 0, detail());
    // At least, not equal, because the text may itself begin with the pad. If everything is pad,
    // the search gives npos, which also passes.
    FUZZ_CHECK(right.find_first_not_of(pad) >= width - text.size(), detail());
  }
}

void checkBase36(uint32_t value) {
  std::string digits = zentrova::base36(value);
  std::optional<uint64_t> back = readBase36(digits);
  FUZZ_CHECK(back && *back == value,
             "base36(" + std::to_string(value) + ") gave " + printable(digits));
  // Rules out leading zeros, which readBase36 would accept, and an empty text for 0, which it
  // would read as 0.
  FUZZ_CHECK(value == 0 ? digits == "0" : digits[0] != '0',
             "base36(" + std::to_string(value) + ") gave " + printable(digits));

  std::string sequence = zentrova::sequenceText(value);
  back = readBase36(sequence);
  FUZZ_CHECK(back && *back == value,
             "sequenceText(" + std::to_string(value) + ") gave " + printable(sequence));
  // Three digits reach "zzz", which is 36^3 - 1 = 46655; 46656 needs four, "1000". Smaller values
  // are filled up with zeros, so 5 is "005".
  FUZZ_CHECK((sequence.size() == 3) == (value <= 46655) && sequence.size() >= 3,
             "sequenceText(" + std::to_string(value) + ") gave " + printable(sequence));

  FUZZ_CHECK(zentrova::instanceText(value) == std::to_string(value),
             "instanceText(" + std::to_string(value) + ")");
}

void checkNumberTexts(double value) {
  char shown[64];
  std::snprintf(shown, sizeof shown, "%.17g", value);
  std::string text = zentrova::floatText(value);
  std::string truncated = zentrova::truncatedText(value);
  if (!std::isfinite(value)) {
    FUZZ_CHECK(text == "0" && truncated == "0", std::string("non-finite ") + shown + ": " +
                                                    printable(text) + ", " + printable(truncated));
    return;
  }
  char* end = nullptr;
  double back = std::strtod(text.c_str(), &end);
  // The end pointer shows that strtod used the whole text. An empty text would pass that test too,
  // hence the first condition.
  FUZZ_CHECK(!text.empty() && *end == '\0',
             std::string("floatText(") + shown + ") gave " + printable(text));
  // Rounding is allowed up to a millionth of the value.
  FUZZ_CHECK(back == value || std::fabs(back - value) <= 1e-6 * std::fabs(value),
             std::string("floatText(") + shown + ") gave " + printable(text));
  // Whole numbers below 1e15 must come back exactly, without a point or an exponent. Negative zero
  // belongs here and must lose its sign.
  if (value == std::trunc(value) && std::fabs(value) < 1e15)
    FUZZ_CHECK(text.find_first_of(".e") == std::string::npos && back == value && text != "-0",
               std::string("floatText(") + shown + ") gave " + printable(text));

  back = std::strtod(truncated.c_str(), &end);
  // Truncation goes towards zero: -2.7 gives "-2" and -0.5 gives "0". As no exponent is allowed, a
  // huge value must be written out in digits.
  FUZZ_CHECK(!truncated.empty() && *end == '\0' && back == std::trunc(value) &&
                 truncated.find_first_not_of("-0123456789") == std::string::npos &&
                 truncated != "-0",
             std::string("truncatedText(") + shown + ") gave " + printable(truncated));
}

// The lines readTextLine gives are the input's lines without their "\n" or
// "\r\n" ends (a last line may have none, or a lone "\r" taken for one).
void checkTextLines(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  // Counts the input bytes accounted for so far, line ends included.
  std::size_t at = 0;
  while (zentrova::readTextLine(in, line)) {
    auto detail = [&] {
      return "readTextLine gave " + printable(line) + " at " + std::to_string(at) + " of " +
             printable(text);
    };
    FUZZ_CHECK(text.compare(at, line.size(), line) == 0, detail());
    at += line.size();
    std::string_view end = text.substr(at, 2);
    // Looks at one byte only, since the second may belong to the next line. For "a\r\nb" the count
    // goes from 1 to 3 by the branch below, then to 4.
    if (end.substr(0, 1) == "\n") {
      at += 1;
    } else if (end == "\r\n") {
      at += 2;
    } else {
      // With no line end here, this must be the last line; a lone "\r" at the very end is counted
      // as used.
      FUZZ_CHECK(at == text.size() || (end == "\r" && at + 1 == text.size()), detail());
      at = text.size();
    }
  }
  // Catches a reader that stops early; for an empty input it must give no line at all.
  FUZZ_CHECK(at == text.size(),
             "readTextLine stopped at " + std::to_string(at) + " of " + printable(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  checkParsers(text);
  checkTextLines(text);

  // The provider takes numbers from the end of the input.
  FuzzedDataProvider provider(data, size);
  // The order of these draws decides which input bytes become which value, so changing it gives
  // existing seeds another meaning.
  std::size_t width = provider.ConsumeIntegralInRange<std::size_t>(0, 300);
  char pad = provider.ConsumeIntegral<char>();
  uint32_t number = provider.ConsumeIntegral<uint32_t>();
  uint64_t bits = provider.ConsumeIntegral<uint64_t>();
  double real;
  // Copying the bits reaches every kind of double, including NaN, infinities and subnormals.
  std::memcpy(&real, &bits, sizeof real);
  // Strings come from the front of the input, so the set often holds the text's own first
  // characters and stripLeading has something to strip.
  std::string chars = provider.ConsumeRandomLengthString(8);

  checkStripping(text, chars);
  checkJustification(text, width, pad);
  checkBase36(number);
  checkNumberTexts(real);
  // Gives multiples of a sixteenth, which raw bits rarely form: 40 becomes 2.5, and -8 becomes
  // -0.5, whose truncated text must be "0".
  checkNumberTexts(static_cast<double>(static_cast<int64_t>(bits)) / 16);
  return 0;
}
