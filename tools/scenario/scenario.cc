/*
 * Translates value types to their scenario names and back through a single table, so that both
 * directions agree.
 */
#include "scenario/scenario.h"

namespace zentrova::scenario {
namespace {

struct TypeName {
  ValueType type;
  const char* name;
};

constexpr TypeName kTypeNames[] = {
    {ValueType::Boolean, "boolean"},
    {ValueType::Float, "float"},
    {ValueType::String, "string"},
    {ValueType::Date, "date"},
    {ValueType::Instance, "instance"},
    {ValueType::MultiString, "multiString"},
    {ValueType::MultiInstance, "multiInstance"},
};

}  // namespace

std::optional<ValueType> valueTypeFromName(const std::string& name) {
  // Names must match exactly, case included: "Float" finds nothing.
  for (const TypeName& entry : kTypeNames)
    if (name == entry.name)
      return entry.type;
  return std::nullopt;
}

const char* valueTypeName(ValueType type) {
  for (const TypeName& entry : kTypeNames)
    if (type == entry.type)
      return entry.name;
  // Each enumerator has a row, so this is reached only by a value outside the enum's names.
  return "";
}

}  // namespace zentrova::scenario
