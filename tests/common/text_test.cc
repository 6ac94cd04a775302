/*
 * Pins down the helpers that write and read report texts: padding, base-36 numbering, number
 * conversion, trimming and line reading. The tests share no state, so each can be read and changed
 * alone. Three integer readers differ in what they refuse: parseInteger wants the whole text to be
 * a number, leadingInteger takes a signed start and clamps it, and leadingDigits takes unsigned
 * digits and gives no value when they exceed 32 bits.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace zentrova {
namespace {

TEST(Text, JustifyPadsAndCuts) {
  EXPECT_EQ(leftJustify("ab", 4), "ab  ");
  EXPECT_EQ(leftJustify("abcdef", 4), "abcd");
  EXPECT_EQ(rightJustify("7", 3, '0'), "007");
  // A text that is too long loses its end even when right-justified: the first three characters
  // stay, not the last three.
  EXPECT_EQ(rightJustify("abcdef", 3), "abc");
}

// Digits run from 0 to 9 and then a to z, so 35 is "00z" and 36 carries to "010". Three places end
// at 46655, which is 36 * 36 * 36 - 1; a larger value widens the text instead of being cut.
TEST(Text, SequenceTextIsBase36RightJustified) {
  struct Case {
    uint32_t value;
    const char* text;
  } cases[] = {{0, "000"},  {1, "001"},     {10, "00a"},     {35, "00z"},
               {36, "010"}, {46655, "zzz"}, {46656, "1000"}, {1679616, "10000"}};
  for (const auto& c : cases)
    EXPECT_EQ(sequenceText(c.value), c.text) << c.value;
}

TEST(Text, ParseIntegerRejectsGarbageAndOverflow) {
  EXPECT_EQ(parseInteger(" 42 "), 42);
  EXPECT_EQ(parseInteger("-7"), -7);
  EXPECT_FALSE(parseInteger(""));
  EXPECT_FALSE(parseInteger("12x"));
  EXPECT_FALSE(parseInteger("+-33"));
  EXPECT_FALSE(parseInteger("--3"));
  EXPECT_FALSE(parseInteger("99999999999999999999"));
}

TEST(Text, StripAndUpper) {
  EXPECT_EQ(strip("  a b  "), "a b");
  EXPECT_EQ(strip("   "), "");
  EXPECT_EQ(stripLeading("000120", "0"), "120");
  EXPECT_EQ(upperCase("ab.npt"), "AB.NPT");
}

TEST(Text, NumberTextsOfInstancesAndFloats) {
  EXPECT_EQ(instanceText(0), "0");
  EXPECT_EQ(instanceText(4294967295u), "4294967295");
  EXPECT_EQ(floatText(2.0), "2");
  EXPECT_EQ(floatText(32.0), "32");
  EXPECT_EQ(floatText(2.5), "2.5");
  EXPECT_EQ(floatText(-0.0), "0");
  // 0.1f is not exactly 0.1, so the digits must stop at float precision.
  EXPECT_EQ(floatText(0.1f), "0.1");
  EXPECT_EQ(truncatedText(3.7), "3");
  EXPECT_EQ(truncatedText(-2.5), "-2");
  EXPECT_EQ(truncatedText(0.4), "0");
  // 1e20 exceeds the range of a 64-bit integer, so the truncation must not rely on a cast to one.
  EXPECT_EQ(truncatedText(1e20), "100000000000000000000");
  EXPECT_EQ(truncatedText(std::nan("")), "0");
}

TEST(Text, LeadingIntegerTakesTheNumberAtTheStart) {
  EXPECT_EQ(leadingInteger("123"), 123);
  EXPECT_EQ(leadingInteger("12abc"), 12);
  EXPECT_EQ(leadingInteger(" -7x"), -7);
  EXPECT_EQ(leadingInteger("abc"), 0);
  EXPECT_EQ(leadingInteger(""), 0);
  EXPECT_EQ(leadingInteger("99999999999999999999"), 2147483647);
}

// Dates written as words: the digits at the start, no sign or blank read.
TEST(Text, LeadingDigitsRefuseOnlyANumberPast32Bits) {
  // The limit applies to the value, not to the number of digits: leading zeros before 2147483647
  // are accepted, while 2147483648 is one too many.
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"20140428", 20140428},
      {"2000x", 2000},
      {"2000022", 2000022},
      {"0", 0},
      {"", 0},
      {"x1", 0},
      {" 5", 0},
      {"-5", 0},
      {"2147483647", 2147483647},
      {"00002147483647x", 2147483647},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(leadingDigits(c.text), c.value) << c.text;
}

TEST(Text, DecimalDigitsAreOnlyDigits) {
  EXPECT_TRUE(isDecimalDigits("0"));
  EXPECT_TRUE(isDecimalDigits("0042"));
  EXPECT_FALSE(isDecimalDigits(""));
  EXPECT_FALSE(isDecimalDigits(" 1"));
  EXPECT_FALSE(isDecimalDigits("+1"));
  EXPECT_FALSE(isDecimalDigits("12a"));
}

TEST(Text, ReadTextLineTakesLfAndCrlfEndsAndAnUnendedLastLine) {
  std::istringstream in("one\ntwo\r\n\r\nthree \r\nlast");
  std::vector<std::string> lines;
  std::string line;
  while (readTextLine(in, line))
    lines.push_back(line);
  // Just the line end is removed, so "three " keeps its blank and the empty line stays an entry.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three ", "last"}));
  std::istringstream empty("");
  EXPECT_FALSE(readTextLine(empty, line));
  std::istringstream endsWithLineEnd("a\n");
  EXPECT_TRUE(readTextLine(endsWithLineEnd, line));
  // A final line feed ends the last line and does not start an empty one.
  EXPECT_FALSE(readTextLine(endsWithLineEnd, line));
}

}  // namespace
}  // namespace zentrova
