/*
 * Writes one system of the store as lines of text: two header lines, then a line for each instance
 * followed by its indented values and expression results. systemDump looks the records up by
 * handle and leaves each value to valueText, which puts the type name before the formatted
 * content. Texts pass through quoted, so a newline in them does not break the line structure. The
 * store is only read.
 */
#include "sbeng/system_dump.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace sbeng::internal {
namespace {

// Puts a backslash before quotes and backslashes and writes a newline as the two characters \n;
// other characters pass unchanged. For example, the three characters a"b come out as "a\"b" with
// the outer quotes included.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string dateText(const DateTime& date) {
  char text[64];
  // Zero padding gives fixed columns: year 2024, month 3, day 5 at midnight prints as 2024-03-05
  // 00:00:00.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day,
                date.hour, date.minute, date.second);
  return text;
}

std::string valueText(const Value& value) {
  std::ostringstream out;
  out << typeName(value.type);
  switch (value.type) {
    case SB_TYPE_BOOLEAN:
      out << (value.boolean ? " true" : " false");
      break;
    case SB_TYPE_FLOAT:
      // Uses the stream's default format of six significant digits, so 2.5 prints as 2.5 and
      // 1234567 as 1.23457e+06.
      out << ' ' << value.number;
      break;
    case SB_TYPE_STRING:
      out << ' ' << quoted(value.text);
      break;
    case SB_TYPE_DATE:
      out << ' ' << dateText(value.date);
      break;
    case SB_TYPE_INSTANCE:
      out << ' ' << value.instance;
      break;
    case SB_TYPE_MULTI_STRING:
      // The first item follows a space and later ones a comma, as in "a", "b"; an empty list
      // leaves just the type name.
      for (size_t i = 0; i < value.texts.size(); ++i)
        out << (i == 0 ? " " : ", ") << quoted(value.texts[i]);
      break;
    case SB_TYPE_MULTI_INSTANCE:
      for (size_t i = 0; i < value.instances.size(); ++i)
        out << (i == 0 ? " " : ", ") << value.instances[i];
      break;
    default:
      break;
  }
  return out.str();
}

// An id without a record is shown as # and its number, such as #12, so the dump still completes.
std::string attributeName(const Store& data, uint32_t attributeId) {
  auto found = data.attributes.find(attributeId);
  return found == data.attributes.end() ? "#" + std::to_string(attributeId) : found->second.name;
}

std::string className(const Store& data, uint32_t classId) {
  auto found = data.classes.find(classId);
  return found == data.classes.end() ? "#" + std::to_string(classId) : found->second.name;
}

}  // namespace

std::string systemDump(const Store& data, uint32_t system) {
  std::ostringstream out;
  // The system must exist: at() throws std::out_of_range for an unknown handle, and so does the
  // instance lookup below.
  const System& saved = data.systems.at(system);
  out << "System " << system << ' ' << quoted(saved.description) << '\n';
  out << "Product base " << saved.productBase << '\n';
  for (uint32_t handle : saved.instances) {
    const Instance& instance = data.instances.at(handle);
    out << "Instance " << handle << " of " << className(data, instance.classId) << ' '
        << quoted(instance.description) << " part number " << quoted(instance.partNumber) << '\n';
    // Values are stored by attribute id, so this map re-sorts them by name for output. It holds
    // pointers into instance.values, which stay valid because the store is not changed during the
    // dump.
    std::map<std::string, const Value*> byName;
    for (const auto& [attributeId, value] : instance.values)
      byName[attributeName(data, attributeId)] = &value;
    for (const auto& [name, value] : byName)
      out << "  " << name << ": " << valueText(*value) << '\n';
    for (const auto& [expression, value] : instance.expressions)
      out << "  " << expression << ": " << valueText(value) << '\n';
  }
  return out.str();
}

}  // namespace sbeng::internal
