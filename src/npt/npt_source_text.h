// Text operations on the lines of a net price table source: comments,
// section headers, statement keywords and values, code lists, dates and the
// wildcard tails of codes.
#ifndef ZENTROVA_NPT_NPT_SOURCE_TEXT_H_
#define ZENTROVA_NPT_NPT_SOURCE_TEXT_H_

#include <string>
#include <string_view>

namespace zentrova {

// The text before the first "//" or "/*" it holds.
std::string stripComments(std::string_view text);
// Whether the line has a ":" and the text before it, stripped, is the keyword.
bool isSectionHeader(std::string_view line, std::string_view keyword);
// The name of a FeatureClass header line: the first word after its first
// ":", once comments and everything from its "{" on are cut off; "" when
// there is none. The check and the compiler both take the name so, so that
// a header the check passes (its "{" on a later line, say) compiles.
std::string featureClassName(std::string_view line);
// The stripped text before the first "=" of a statement; "" without "=".
std::string statementKeyword(std::string_view statement);
// The first word after the first "=", without a trailing ";"; "" without "=".
std::string valueOf(std::string_view statement);
// The text between the first "(" and the first ")" after it, or up to the end
// when no ")" follows; "" without "(".
std::string parenContents(std::string_view text);
// The first character of the line that is not a blank, or '\0'.
char firstNonBlank(std::string_view line);

// Days of the month (1 to 12) in that year by the Gregorian rule; 0 for any
// other month.
int daysInMonth(int month, int year);
// 1 for a YYYYMMDD text of eight digits with a valid month and day, else 0.
int isValidDate(std::string_view text);
// A feature code may end in 1 to 4 "*", a machine code in 2 or 3; from the
// first "*" on the code holds nothing else.
bool isValidFeatureCode(std::string_view code);
bool isValidMachineCode(std::string_view code);

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_SOURCE_TEXT_H_
