/*
 * Cuts source lines into the parts the table check works on and tests dates and the tails of
 * codes. The functions share no state and see just the text passed in, so a value that runs over
 * several lines has to be joined by the caller. A part that is not there comes back as an empty
 * string or '\0', not as an error. statementKeyword and valueOf do not look for comments, so these
 * must be cut off beforehand.
 */
#include "npt/npt_source_text.h"

#include "common/text.h"
#include "npt/npt_words.h"

namespace zentrova {
namespace {

constexpr int kDaysInMonth[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether the code has a wildcard tail of `least` to `most` "*" and nothing
// else from its first "*" on (a code without "*" passes).
bool hasWildcardTail(std::string_view code, std::size_t least, std::size_t most) {
  std::size_t star = code.find('*');
  if (star == std::string_view::npos)
    return true;
  // With limits 2 and 3, "9672**" passes, "9672*" has too few stars and "9672**A" fails on the
  // letter after them.
  std::string_view tail = code.substr(star);
  if (tail.find_first_not_of('*') != std::string_view::npos)
    return false;
  return tail.size() >= least && tail.size() <= most;
}

}  // namespace

std::string stripComments(std::string_view text) {
  // npos is the largest size_t, so min picks the earlier marker and, when neither is found, substr
  // keeps the whole text.
  std::size_t cut = std::min(text.find("//"), text.find("/*"));
  return std::string(text.substr(0, cut));
}

bool isSectionHeader(std::string_view line, std::string_view keyword) {
  std::size_t colon = line.find(':');
  return colon != std::string_view::npos && strip(line.substr(0, colon)) == keyword;
}

std::string featureClassName(std::string_view line) {
  std::string header = stripComments(line);
  // The brace is cut off before the search for the colon, so a ":" inside the braces is not taken
  // for the header's own.
  std::size_t brace = header.find('{');
  if (brace != std::string::npos)
    header.erase(brace);
  std::size_t colon = header.find(':');
  if (colon == std::string::npos)
    return std::string();
  std::vector<std::string_view> words = splitWords(std::string_view(header).substr(colon + 1));
  return words.empty() ? std::string() : std::string(words[0]);
}

std::string statementKeyword(std::string_view statement) {
  std::size_t equals = statement.find('=');
  if (equals == std::string_view::npos)
    return std::string();
  return strip(statement.substr(0, equals));
}

std::string valueOf(std::string_view statement) {
  std::size_t equals = statement.find('=');
  if (equals == std::string_view::npos)
    return std::string();
  std::size_t start = statement.find_first_not_of(' ', equals + 1);
  if (start == std::string_view::npos)
    return std::string();
  // Just a blank ends the word: "= YES ;" gives "YES", but "= A;B" gives "A;B", as a ";" is
  // dropped only at the end.
  std::size_t end = statement.find(' ', start);
  std::string word(statement.substr(start, end == std::string_view::npos ? end : end - start));
  if (!word.empty() && word.back() == ';')
    word.pop_back();
  return word;
}

std::string parenContents(std::string_view text) {
  std::size_t open = text.find('(');
  if (open == std::string_view::npos)
    return std::string();
  std::size_t close = text.find(')', open + 1);
  if (close == std::string_view::npos)
    return std::string(text.substr(open + 1));
  return std::string(text.substr(open + 1, close - open - 1));
}

char firstNonBlank(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  return at == std::string_view::npos ? '\0' : line[at];
}

int daysInMonth(int month, int year) {
  if (month < 1 || month > 12)
    return 0;
  return kDaysInMonth[isLeapYear(year) ? 1 : 0][month - 1];
}

int isValidDate(std::string_view text) {
  if (text.size() != 8)
    return 0;
  for (char c : text) {
    if (!isDigit(c))
      return 0;
  }
  const int year =
      (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  const int month = (text[4] - '0') * 10 + (text[5] - '0');
  const int day = (text[6] - '0') * 10 + (text[7] - '0');
  // A month outside 1 to 12 has 0 days, so no day passes; 20230229 fails because 29 is above 28.
  return day >= 1 && day <= daysInMonth(month, year) ? 1 : 0;
}

bool isValidFeatureCode(std::string_view code) {
  return hasWildcardTail(code, 1, 4);
}

bool isValidMachineCode(std::string_view code) {
  return hasWildcardTail(code, 2, 3);
}

}  // namespace zentrova
