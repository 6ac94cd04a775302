// Engine values of a scenario: attribute values and expression results.
#include <cctype>
#include <cfloat>
#include <cmath>

#include "scenario/parser_parts.h"

namespace zentrova::scenario {
namespace {

bool leapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table directly; parseDateTime tests that before
// it calls.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// The number written in text[from, from + count), or -1 unless all are digits.
int digits(const std::string& text, std::size_t from, std::size_t count) {
  // A range that runs past the end gives -1 too. Digits alone can never produce a negative number,
  // so -1 is unambiguous.
  if (from + count > text.size())
    return -1;
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    if (!std::isdigit(static_cast<unsigned char>(text[i])))
      return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

DateTime parseDateTime(const JsonNode& node) {
  const std::string text = node.text();
  const char* form = "expected a date \"YYYY-MM-DD\" or \"YYYY-MM-DD HH:MM:SS\"";
  // Must come first: the fixed positions read below exist only in a text of 10 or 19 characters.
  if (text.size() != 10 && text.size() != 19)
    node.fail(form);
  if (text[4] != '-' || text[7] != '-')
    node.fail(form);
  DateTime date;
  date.year = digits(text, 0, 4);
  date.month = digits(text, 5, 2);
  date.day = digits(text, 8, 2);
  if (text.size() == 19) {
    // A "T" may stand in place of the space, as in "2024-02-29T08:30:00".
    if ((text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':')
      node.fail(form);
    date.hour = digits(text, 11, 2);
    date.minute = digits(text, 14, 2);
    date.second = digits(text, 17, 2);
  }
  // Catches any part that digits() refused, so a malformed text is reported as a wrong form and
  // not as a wrong day. A date without a time keeps the time fields DateTime starts with.
  if (date.year < 0 || date.month < 0 || date.day < 0 || date.hour < 0 || date.minute < 0 ||
      date.second < 0)
    node.fail(form);
  // The month is tested before daysInMonth is called, which keeps the table index in range. For
  // example, "2023-02-29" fails because 2023 has 28 days in February, and the year 0000 is
  // refused.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > daysInMonth(date.year, date.month))
    node.fail("\"" + text + "\" is not a day of the calendar");
  if (date.hour > 23 || date.minute > 59 || date.second > 59)
    node.fail("\"" + text + "\" is not a time of day");
  return date;
}

// Takes the result type from the suffix between the last "_" before the first "(" and that
// bracket. "Get_Name_S(a_B)" gives "S" and so a string; the argument plays no part. Case counts,
// and without a bracket, an underscore or a known suffix there is no type.
std::optional<ValueType> expressionType(const std::string& expression) {
  std::size_t open = expression.find('(');
  if (open == std::string::npos)
    return std::nullopt;
  std::string method = expression.substr(0, open);
  std::size_t underscore = method.rfind('_');
  if (underscore == std::string::npos)
    return std::nullopt;
  std::string suffix = method.substr(underscore + 1);
  if (suffix == "F")
    return ValueType::Float;
  if (suffix == "S")
    return ValueType::String;
  if (suffix == "B")
    return ValueType::Boolean;
  if (suffix == "CI")
    return ValueType::Instance;
  if (suffix == "mS")
    return ValueType::MultiString;
  if (suffix == "mCI")
    return ValueType::MultiInstance;
  return std::nullopt;
}

// Null means no value, whatever the type. An object such as {"type": "float", "value": 1.5}
// overrides the type the caller passed.
std::optional<Value> parseValue(const JsonNode& node, ValueType type, ParseState& state) {
  if (node.isNull())
    return std::nullopt;
  if (node.isObject()) {
    node.expectObject({"type", "value"});
    JsonNode typeNode = node.at("type");
    std::optional<ValueType> given = valueTypeFromName(typeNode.text());
    if (!given)
      typeNode.fail("unknown value type \"" + typeNode.text() +
                    "\" (boolean, float, string, date, instance, multiString, multiInstance)");
    JsonNode valueNode = node.at("value");
    // Limits the recursion below to one level.
    if (valueNode.isObject())
      valueNode.fail("a typed value cannot hold another typed value");
    return parseValue(valueNode, *given, state);
  }
  Value value;
  value.type = type;
  switch (type) {
    case ValueType::Boolean:
      value.boolean = node.boolean();
      break;
    case ValueType::Float:
      // Both tests are needed, as a comparison with NaN is false. 1e38 passes and 1e39 does not.
      value.number = node.number();
      // The engine holds 32-bit floats.
      if (!std::isfinite(value.number) || std::fabs(value.number) > FLT_MAX)
        node.fail("the number is out of the range of a 32-bit float");
      break;
    case ValueType::String:
      value.text = node.text();
      break;
    case ValueType::Date:
      value.date = parseDateTime(node);
      break;
    case ValueType::Instance:
      value.text = node.text();
      // The id is not looked up here, because its instance may be declared later; parseScenario
      // checks it. The node is kept so that an unknown id is reported where it stands.
      state.references.push_back({value.text, node});
      break;
    case ValueType::MultiString:
      value.texts = node.texts();
      break;
    case ValueType::MultiInstance:
      // Each element gets its own reference, so an error points at the one bad id. An empty array
      // is a value with no instances, unlike null.
      for (const JsonNode& element : node.elements()) {
        value.texts.push_back(element.text());
        state.references.push_back({value.texts.back(), element});
      }
      break;
  }
  return value;
}

}  // namespace zentrova::scenario
