/*
 * Looks up feature codes in a class's code list, fills that list from source lines, and moves the
 * class to and from its compiled text form. addCodeStatement stores each entry as "code" or
 * "code,weight", and codeWeight later takes it apart at the comma. The exchange flag must be set
 * before codes are added, since it decides which of the two forms is stored.
 */
#include "npt/npt_feature_class.h"

#include <istream>
#include <ostream>

#include "common/text.h"
#include "npt/npt_words.h"

namespace zentrova {

NPTFeatureClass::NPTFeatureClass(std::string_view name, int flag)
    : name(name), displayStatus(flag), exchange(flag) {}

int NPTFeatureClass::codeWeight(std::string_view code, int32_t* weight) const {
  std::string entry = codes.entryAfter(code);
  if (entry.empty())
    return 0;
  std::size_t comma = entry.find(',');
  if (weight != nullptr && comma != std::string::npos)
    *weight = leadingInteger(std::string_view(entry).substr(comma + 1));
  return 1;
}

int NPTFeatureClass::addCodeStatement(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos)
    return 0;
  const std::size_t end = line.find_first_of(",;", equals + 1);
  if (end == std::string_view::npos)
    return 0;
  const std::string code = strip(line.substr(equals + 1, end - equals - 1));
  if (exchange == 0)
    return codes.add(code);
  // For "Code = 4711, Weight = 3;" the search resumes at the first ",", so the weight is "3" and
  // the stored entry "4711,3".
  const std::size_t weightEquals = line.find('=', end);
  if (weightEquals == std::string_view::npos)
    return 0;
  const std::size_t semicolon = line.find(';', weightEquals + 1);
  if (semicolon == std::string_view::npos)
    return 0;
  const std::string weight = strip(line.substr(weightEquals + 1, semicolon - weightEquals - 1));
  // The added "," makes the lookup match whole codes: with "4711,3" listed, "471" can still be
  // added.
  if (!codes.entryAfter(code + ",").empty())
    return 0;
  codes.append(code + "," + weight);
  return 1;
}

int NPTFeatureClass::read(std::istream& in) {
  std::string line;
  if (!readTextLine(in, line))
    return 0;
  std::vector<std::string_view> words = splitWords(line, 5);
  if (words.size() < 5)
    return 0;
  const std::optional<int32_t> status = wordToInt32(words[1]);
  const std::optional<int32_t> type = wordToInt32(words[2]);
  // The dates are the numbers their leading digits write, as the compiler
  // stores them ("2005-12-31" is 2005, no digits 0 for no limit); only a
  // digit run too large for 32 bits fails the class.
  const std::optional<int32_t> begin = leadingDigits(words[3]);
  const std::optional<int32_t> end = leadingDigits(words[4]);
  // All four numbers are checked before a field is assigned, so a bad first line leaves the class
  // as it was; a list that fails later does not.
  if (!status || !type || !begin || !end)
    return 0;
  name = std::string(words[0]);
  displayStatus = *status;
  exchange = *type;
  beginDate = *begin;
  endDate = *end;
  return region.read(in) && country.read(in) && conditional.read(in) && codes.read(in) ? 1 : 0;
}

void NPTFeatureClass::write(std::ostream& out) const {
  out << name << ' ' << displayStatus << ' ' << exchange << ' ' << beginDate << ' ' << endDate
      << '\n';
  region.write(out);
  country.write(out);
  conditional.write(out);
  codes.write(out);
}

}  // namespace zentrova
