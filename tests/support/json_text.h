// Builders of JSON text for the scenarios that tests and benchmarks write:
// strings, objects of names to JSON values and arrays of JSON values.
#ifndef SUPPORT_JSON_TEXT_H_
#define SUPPORT_JSON_TEXT_H_

#include <map>
#include <string>
#include <vector>

namespace zentrova::testing {

// `"text"` as a JSON string (quotes and backslashes escaped).
inline std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

// The elements joined with ", " between `open` and `close`.
inline std::string joined(const char* open, const std::vector<std::string>& elements,
                          const char* close) {
  std::string out = open;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i != 0)
      out += ", ";
    out += elements[i];
  }
  return out + close;
}

// {"k": v, ...} from a map of names to JSON values.
inline std::string object(const std::map<std::string, std::string>& members) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : members)
    pairs.push_back(quoted(name) + ": " + value);
  return joined("{", pairs, "}");
}

// [e, ...] from JSON values.
inline std::string array(const std::vector<std::string>& elements) {
  return joined("[", elements, "]");
}

}  // namespace zentrova::testing

#endif  // SUPPORT_JSON_TEXT_H_
