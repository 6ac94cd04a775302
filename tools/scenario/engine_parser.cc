// The configuration engine's part of a scenario: the product base with its
// classes and attributes, and the systems with their instances and product
// lists.
#include <set>

#include "scenario/parser_parts.h"

namespace zentrova::scenario {
namespace {

// Levels of sub-entries below a product list entry. Well above what the
// product list reader follows (64 levels of nested features, two entry levels
// each), so that a scenario can go past the reader's limit; the bound keeps
// the recursion here and in the loader off the end of the stack.
constexpr int kMaxSubEntryLevels = 256;

// Keeps the members' order and accepts any name, even an empty one; each value must be readable as
// text.
std::vector<std::pair<std::string, std::string>> parseTextFields(const JsonNode& node) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& [name, value] : node.members())
    fields.emplace_back(name, value.text());
  return fields;
}

// The declared type of an attribute decides how its value is read, so state.attributes must be
// filled before any class or instance values are parsed.
std::vector<NamedValue> parseAttributeValues(const JsonNode& node, ParseState& state) {
  std::vector<NamedValue> values;
  for (const auto& [name, value] : node.members()) {
    auto attribute = state.attributes.find(name);
    if (attribute == state.attributes.end())
      value.fail("unknown attribute (declare it in productBase.attributes)");
    values.push_back({name, parseValue(value, attribute->second.type, state)});
  }
  return values;
}

std::vector<NamedValue> parseExpressions(const JsonNode& node, ParseState& state) {
  std::vector<NamedValue> values;
  for (const auto& [text, value] : node.members()) {
    if (text.empty())
      value.fail("an expression text must not be empty");
    // The type comes from the expression text where that tells it. Otherwise the value must be an
    // object that names its type, or null. ValueType::String below is then only a filler for the
    // parameter, since a plain value without a known type has already failed.
    std::optional<ValueType> type = expressionType(text);
    if (!type && !value.isObject() && !value.isNull())
      value.fail(
          "the method name does not tell the result type (_F, _S, _B, _CI, _mS, _mCI); write "
          "{\"type\": ..., \"value\": ...}");
    values.push_back({text, parseValue(value, type.value_or(ValueType::String), state)});
  }
  return values;
}

// Adds the named values of `from` that `into` does not have yet.
void addMissing(std::vector<NamedValue>& into, const std::vector<NamedValue>& from) {
  // Only names are compared, so a name whose value is empty also keeps the inherited one out. The
  // search covers values just added too, so a name repeated in `from` goes in once.
  for (const NamedValue& value : from) {
    bool present = false;
    for (const NamedValue& existing : into)
      present = present || existing.name == value.name;
    if (!present)
      into.push_back(value);
  }
}

// A null node declares a class with nothing but its name. Whether the parent exists is not checked
// here, because it may be declared further down; parseProductBase does that once it has read all
// classes.
ClassSpec parseClass(const std::string& name, const JsonNode& node, ParseState& state) {
  ClassSpec spec;
  spec.name = name;
  if (node.isNull())
    return spec;
  node.expectObject({"parent", "values", "expressions"});
  // A null parent counts as none. An empty text is refused instead, because an empty spec.parent
  // is how the rest of the code recognises a root class.
  if (auto parent = node.find("parent"); parent && !parent->isNull()) {
    spec.parent = parent->text();
    if (spec.parent.empty())
      parent->fail("a parent class name must not be empty");
  }
  if (auto values = node.find("values"))
    spec.values = parseAttributeValues(*values, state);
  if (auto expressions = node.find("expressions"))
    spec.expressions = parseExpressions(*expressions, state);
  return spec;
}

// `top` is the entry of the product list that `node` is `level` levels below.
EntrySpec parseEntry(const JsonNode& node, const std::string& system, ParseState& state,
                     const JsonNode& top, int level) {
  node.expectObject({"name", "quantity", "instance", "fields", "subEntries"});
  EntrySpec entry;
  entry.name = node.textOr("name", "");
  entry.quantity = node.int32Or("quantity", 1);
  if (auto instance = node.find("instance"); instance && !instance->isNull()) {
    entry.instance = instance->text();
    // An entry may only refer to an instance of its own system. This relies on parseSystem having
    // recorded the owner of each id, so the instances must be parsed before the product lists.
    auto owner = state.instanceSystems.find(entry.instance);
    if (owner == state.instanceSystems.end())
      instance->fail("unknown instance \"" + entry.instance + "\"");
    if (owner->second != system)
      instance->fail("instance \"" + entry.instance + "\" belongs to the " + owner->second +
                     " system");
  }
  if (auto fields = node.find("fields"))
    entry.fields = parseTextFields(*fields);
  if (auto subEntries = node.find("subEntries")) {
    // Entries at level 0 are the list's own, so an entry at level 256 is accepted as long as it
    // has no sub-entries; an empty "subEntries" there is fine. The failure is reported at the top
    // entry rather than at the deeply nested node.
    std::vector<JsonNode> subs = subEntries->elements();
    if (!subs.empty() && level == kMaxSubEntryLevels)
      top.fail("the sub-entries are nested deeper than " + std::to_string(kMaxSubEntryLevels) +
               " levels");
    for (const JsonNode& sub : subs)
      entry.subEntries.push_back(parseEntry(sub, system, state, top, level + 1));
  }
  return entry;
}

}  // namespace

// Reads attributes before classes whatever their order in the text, because class values are
// parsed by the declared attribute types. It leaves pointers into spec.classes in state.classes,
// so `spec` must stay in place, and its class list unchanged, while `state` is in use.
void parseProductBase(const JsonNode& node, ProductBaseSpec& spec, ParseState& state) {
  node.expectObject({"appData", "classes", "attributes"});
  if (auto appData = node.find("appData"))
    spec.appData = parseTextFields(*appData);
  if (auto attributes = node.find("attributes")) {
    for (const auto& [name, typeNode] : attributes->members()) {
      if (name.empty())
        typeNode.fail("an attribute name must not be empty");
      std::optional<ValueType> type = valueTypeFromName(typeNode.text());
      if (!type)
        typeNode.fail("unknown value type \"" + typeNode.text() +
                      "\" (boolean, float, string, date, instance, multiString, multiInstance)");
      spec.attributes.push_back({name, *type});
      state.attributes[name] = spec.attributes.back();
    }
  }
  // Keeps the node of each parent name, so that the checks after the loop can report an error at
  // the place where the parent is written.
  std::map<std::string, JsonNode> parentNodes;
  if (auto classes = node.find("classes")) {
    for (const auto& [name, classNode] : classes->members()) {
      if (name.empty())
        classNode.fail("a class name must not be empty");
      spec.classes.push_back(parseClass(name, classNode, state));
      if (!spec.classes.back().parent.empty())
        parentNodes.emplace(name, *classNode.find("parent"));
    }
  }
  // The pointers are taken only once the list is complete, since a push_back that reallocates
  // would leave earlier ones dangling.
  for (const ClassSpec& spec_class : spec.classes)
    state.classes[spec_class.name] = &spec_class;
  for (const ClassSpec& spec_class : spec.classes) {
    if (spec_class.parent.empty())
      continue;
    const JsonNode& parentNode = parentNodes.at(spec_class.name);
    if (!state.classes.count(spec_class.parent))
      parentNode.fail("unknown class \"" + spec_class.parent + "\"");
    // Every walk up the parents must reach a root.
    // An unknown class further up ends the walk: the class that names it
    // reports it.
    std::set<std::string> seen{spec_class.name};
    // Follows the parents and fails on the first name met twice. If A has parent B and B has
    // parent A, `seen` starts as {A}, B is added, and then A cannot be inserted again. A class
    // that merely leads into a loop fails in the same way.
    for (std::string parent = spec_class.parent; !parent.empty();) {
      if (!seen.insert(parent).second)
        parentNode.fail("the parents of class \"" + spec_class.name + "\" form a loop");
      auto found = state.classes.find(parent);
      if (found == state.classes.end())
        break;
      parent = found->second->parent;
    }
  }
}

// Allows "productList" as a member but does not read it; parseProductList does so in a separate
// step, when the instances are known. `name` is the system's name as used in error messages and as
// the recorded owner of each instance.
SystemSpec parseSystem(const JsonNode& node, const std::string& name, ParseState& state) {
  node.expectObject({"description", "instances", "productList"});
  SystemSpec system;
  system.description = node.textOr("description", "");
  if (auto instances = node.find("instances")) {
    for (const JsonNode& instanceNode : instances->elements()) {
      instanceNode.expectObject(
          {"id", "class", "description", "partNumber", "values", "expressions"});
      InstanceSpec instance;
      JsonNode idNode = instanceNode.at("id");
      instance.id = idNode.text();
      if (instance.id.empty())
        idNode.fail("an instance id must not be empty");
      // Both systems share state.instanceSystems, so an id must be unique across the two. The
      // engine fill depends on this, as it keeps all handles in one map by id.
      if (auto known = state.instanceSystems.find(instance.id);
          known != state.instanceSystems.end())
        idNode.fail("instance id \"" + instance.id + "\" is already used in the " + known->second +
                    " system");
      state.instanceSystems[instance.id] = name;
      JsonNode classNode = instanceNode.at("class");
      instance.className = classNode.text();
      auto found = state.classes.find(instance.className);
      if (found == state.classes.end())
        classNode.fail("unknown class \"" + instance.className + "\"");
      instance.description = instanceNode.textOr("description", "");
      instance.partNumber = instanceNode.textOr("partNumber", "");
      if (auto values = instanceNode.find("values"))
        instance.values = parseAttributeValues(*values, state);
      if (auto expressions = instanceNode.find("expressions"))
        instance.expressions = parseExpressions(*expressions, state);
      // Goes from the instance's own class up to the root and adds only names not yet present, so
      // the nearest definition wins. If Child gives x as 1 and its parent Base gives x as 2, an
      // instance of Child gets 1, unless it sets x itself. The walk ends, and at() finds each
      // parent, because parseProductBase refuses loops and unknown parents.
      for (const ClassSpec* spec = found->second; spec;
           spec = spec->parent.empty() ? nullptr : state.classes.at(spec->parent)) {
        addMissing(instance.values, spec->values);
        addMissing(instance.expressions, spec->expressions);
      }
      system.instances.push_back(std::move(instance));
    }
  }
  return system;
}

// Must follow parseSystem for the system itself, and for the other one too if an instance of the
// wrong system is to be reported as such rather than as unknown. A null list counts as absent,
// while an empty array still sets hasProductList.
void parseProductList(const JsonNode& node, const std::string& name, SystemSpec& system,
                      ParseState& state) {
  if (auto list = node.find("productList"); list && !list->isNull()) {
    system.hasProductList = true;
    // Each entry is passed twice, as the node to read and as the `top` that its sub-entries report
    // a nesting error at.
    for (const JsonNode& entry : list->elements())
      system.productList.push_back(parseEntry(entry, name, state, entry, 0));
  }
}

}  // namespace zentrova::scenario
