// The pieces of the scenario parser, one per part of the file. Internal to
// the scenario library.
#ifndef ZENTROVA_TOOLS_SCENARIO_PARSER_PARTS_H_
#define ZENTROVA_TOOLS_SCENARIO_PARSER_PARTS_H_

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenario/json_node.h"
#include "scenario/scenario.h"

namespace zentrova::scenario {

// A reference to an instance by id, checked once every instance is known.
struct InstanceReference {
  std::string id;
  JsonNode node;  // where the reference is written
};

// What the parts learn about each other while the file is read.
struct ParseState {
  std::map<std::string, AttributeSpec> attributes;
  std::map<std::string, const ClassSpec*> classes;
  std::map<std::string, std::string> instanceSystems;  // instance id to system name
  std::vector<InstanceReference> references;
};

// A value of the given type, or nothing for null. An object
// {"type": T, "value": V} gives its own type.
std::optional<Value> parseValue(const JsonNode& node, ValueType type, ParseState& state);
// "YYYY-MM-DD", optionally followed by " HH:MM:SS" or "THH:MM:SS".
DateTime parseDateTime(const JsonNode& node);
// The result type an expression's method name gives by its suffix
// ("_F", "_S", "_B", "_CI", "_mS", "_mCI"); nothing when it gives none.
std::optional<ValueType> expressionType(const std::string& expression);

// Fills `spec`, whose classes the state then points to.
void parseProductBase(const JsonNode& node, ProductBaseSpec& spec, ParseState& state);
// Reads a system's instances; `name` is "proposed" or "installed".
SystemSpec parseSystem(const JsonNode& node, const std::string& name, ParseState& state);
// Reads its product list, once the instances of every system are known.
void parseProductList(const JsonNode& node, const std::string& name, SystemSpec& system,
                      ParseState& state);
ivxl::Index parseProductIndex(const JsonNode& node);
// The base changes per report file name, in the order of the file.
std::vector<std::pair<std::string, std::vector<idatobj::Product>>> parseBaseChanges(
    const JsonNode& node);

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_PARSER_PARTS_H_
