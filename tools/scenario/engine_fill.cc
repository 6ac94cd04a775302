// Fills the configuration engine and the product list stand-ins.
#include <map>
#include <string>

#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "scenario/loader_parts.h"

namespace zentrova::scenario {
namespace {

// `describe()` names what the engine was given; it is called only when the
// engine refused it, so that a fill builds no text for what succeeds.
template <typename Describe>
uint32_t checked(uint32_t handle, Describe describe) {
  // Handle 0 means refusal, so a handle that comes back from here is never 0. Other code in this
  // file can therefore use 0 for "none".
  if (handle == 0)
    throw LoadError("the engine refused " + std::string(describe()));
  return handle;
}

// The overload for engine calls that answer with a success flag instead of a handle; the
// argument's type picks between the two.
template <typename Describe>
void checked(bool done, Describe describe) {
  if (!done)
    throw LoadError("the engine refused " + std::string(describe()));
}

// Turns a scenario value into an engine value. Instance references are ids in the scenario and
// handles in the engine, so `instances` must already hold each id that the value names.
sbeng::Value engineValue(const Value& value, const std::map<std::string, uint32_t>& instances) {
  switch (value.type) {
    case ValueType::Boolean:
      return sbeng::Value::ofBoolean(value.boolean);
    case ValueType::Float:
      // The scenario's number is narrowed to the engine's 32-bit float, so 0.1 arrives as the
      // nearest float and whole numbers above 16777216 may be rounded.
      return sbeng::Value::ofFloat(static_cast<float>(value.number));
    case ValueType::String:
      return sbeng::Value::ofString(value.text);
    case ValueType::Date:
      return sbeng::Value::ofDateTime(sbeng::DateTime{value.date.year, value.date.month,
                                                      value.date.day, value.date.hour,
                                                      value.date.minute, value.date.second});
    case ValueType::Instance:
      // at() throws std::out_of_range for an id without a handle, where operator[] could not be
      // used on the const map.
      return sbeng::Value::ofInstance(instances.at(value.text));
    case ValueType::MultiString:
      return sbeng::Value::ofStrings(value.texts);
    case ValueType::MultiInstance: {
      std::vector<uint32_t> handles;
      for (const std::string& id : value.texts)
        handles.push_back(instances.at(id));
      return sbeng::Value::ofInstances(std::move(handles));
    }
  }
  // Reached only when value.type matches none of the cases above; the result is then a default
  // engine value.
  return sbeng::Value{};
}

// Adds the system and its instances; values follow once every instance of
// both systems has a handle.
uint32_t addSystem(uint32_t productBase, const SystemSpec& system,
                   const std::map<std::string, uint32_t>& classes, LoadedScenario& loaded) {
  uint32_t handle =
      checked(sbeng::addSystem(productBase, system.description), [] { return "a system"; });
  // Both systems write into the one map loaded.instances, so ids must be unique across them: a
  // repeated id would replace the earlier handle.
  for (const InstanceSpec& instance : system.instances)
    loaded.instances[instance.id] =
        checked(sbeng::addInstance(handle, classes.at(instance.className), instance.description,
                                   instance.partNumber),
                [&] { return "instance " + instance.id; });
  return handle;
}

// Must run after addSystem has run for each system of the scenario, since a value may refer to an
// instance by id. A named value that holds nothing is skipped and the engine gets no call for it.
void setValues(const SystemSpec& system, const std::map<std::string, uint32_t>& attributes,
               const LoadedScenario& loaded) {
  for (const InstanceSpec& instance : system.instances) {
    uint32_t handle = loaded.instances.at(instance.id);
    for (const NamedValue& value : instance.values)
      if (value.value)
        checked(sbeng::setValue(handle, attributes.at(value.name),
                                engineValue(*value.value, loaded.instances)),
                [&] { return "value " + value.name + " of instance " + instance.id; });
    for (const NamedValue& expression : instance.expressions)
      if (expression.value)
        checked(sbeng::setExpression(handle, expression.name,
                                     engineValue(*expression.value, loaded.instances)),
                [&] { return "expression " + expression.name + " of instance " + instance.id; });
  }
}

// Builds an entry with everything below it by calling itself for each sub-entry. The recursion is
// as deep as the scenario's nesting, which the parser limits.
sbvxl::Entry listEntry(const EntrySpec& spec, const LoadedScenario& loaded) {
  sbvxl::Entry entry;
  entry.name = spec.name;
  entry.quantity = spec.quantity;
  // An empty id stands for an entry without an instance and becomes 0, which no instance can have
  // because checked() refuses that handle.
  entry.instance = spec.instance.empty() ? 0 : loaded.instances.at(spec.instance);
  entry.fields = spec.fields;
  for (const EntrySpec& sub : spec.subEntries)
    entry.subEntries.push_back(listEntry(sub, loaded));
  return entry;
}

// Returns 0 for a system without a product list. A list that is present but empty is still added,
// with no entries.
uint32_t addProductList(const SystemSpec& system, uint32_t systemHandle,
                        const LoadedScenario& loaded) {
  if (!system.hasProductList)
    return 0;
  std::vector<sbvxl::Entry> entries;
  for (const EntrySpec& spec : system.productList)
    entries.push_back(listEntry(spec, loaded));
  return sbvxl::addProductList(systemHandle, entries);
}

}  // namespace

// Works in stages that depend on each other: the product base, classes, parents, attributes, the
// instances of both systems, and then values. Each stage looks up handles by name or id that an
// earlier one stored. A refusal throws LoadError and ends the fill, with `loaded` holding what was
// stored up to then.
void fillEngine(const Scenario& scenario, const std::string& modelDirectory,
                LoadedScenario& loaded) {
  const ProductBaseSpec& base = scenario.productBase;
  uint32_t productBase = checked(sbeng::addProductBase(), [] { return "a product base"; });
  loaded.productBase = productBase;
  for (const auto& data : base.appData)
    checked(sbeng::setAppData(productBase, data.first, data.second),
            [&] { return "application data " + data.first; });
  // Sent after the scenario's own application data, so a ModelDirectory given there reaches the
  // engine before this one. An empty directory sends nothing.
  if (!modelDirectory.empty())
    checked(sbeng::setAppData(productBase, "ModelDirectory", modelDirectory),
            [] { return "application data ModelDirectory"; });
  std::map<std::string, uint32_t> classes;
  for (const ClassSpec& spec : base.classes)
    classes[spec.name] =
        checked(sbeng::addClass(productBase, spec.name), [&] { return "class " + spec.name; });
  // Parents are set in a second pass because a class may be listed before its parent. With Child
  // first and Base second, classes.at("Base") would throw if this were done while adding Child.
  for (const ClassSpec& spec : base.classes)
    if (!spec.parent.empty())
      checked(sbeng::setClassParent(classes.at(spec.name), classes.at(spec.parent)),
              [&] { return "the parent of class " + spec.name; });
  std::map<std::string, uint32_t> attributes;
  for (const AttributeSpec& spec : base.attributes)
    attributes[spec.name] = checked(sbeng::addAttribute(productBase, spec.name),
                                    [&] { return "attribute " + spec.name; });
  // Both systems get their instances before either gets values, so that a value of the installed
  // system can refer to an instance of the proposed one.
  if (scenario.installed)
    loaded.installedSystem = addSystem(productBase, *scenario.installed, classes, loaded);
  if (scenario.proposed)
    loaded.proposedSystem = addSystem(productBase, *scenario.proposed, classes, loaded);
  if (scenario.installed)
    setValues(*scenario.installed, attributes, loaded);
  if (scenario.proposed)
    setValues(*scenario.proposed, attributes, loaded);
}

// Needs fillEngine to have run on the same `loaded`, which supplies the system handles and the
// instance handles that the entries refer to. A system the scenario lacks leaves its product list
// handle untouched.
void fillProductLists(const Scenario& scenario, LoadedScenario& loaded) {
  if (scenario.installed)
    loaded.installedProductList =
        addProductList(*scenario.installed, loaded.installedSystem, loaded);
  if (scenario.proposed)
    loaded.proposedProductList = addProductList(*scenario.proposed, loaded.proposedSystem, loaded);
}

}  // namespace zentrova::scenario
