// Filling the engine's data; see sbeng_fill.h.
#include "sbeng/sbeng_fill.h"

#include <utility>

#include "sbeng/engine_error.h"
#include "sbeng/engine_store.h"

namespace sbeng {

using internal::store;

// Builds typed values and fills the in-memory store that the engine's C functions read from. A
// configuration is built from the top down: a product base first, then its classes and attribute
// ids, then a system, its instances and finally their values or expression results, because each
// step looks up the handles of earlier ones. All functions below the value helpers work on the one
// shared store. The adding functions run their checks before they take a new handle, so a refused
// call returns 0 and leaves the store as it was.
Value Value::ofBoolean(bool boolean) {
  Value value;
  value.type = SB_TYPE_BOOLEAN;
  value.boolean = boolean;
  return value;
}

Value Value::ofFloat(float number) {
  Value value;
  value.type = SB_TYPE_FLOAT;
  value.number = number;
  return value;
}

// Taken by value and moved, so a caller passing a temporary pays for no copy of the text.
Value Value::ofString(std::string text) {
  Value value;
  value.type = SB_TYPE_STRING;
  value.text = std::move(text);
  return value;
}

// The time is set to midnight: ofDate(2024, 3, 5) equals ofDateTime with 2024, 3, 5, 0, 0, 0.
Value Value::ofDate(int32_t year, int32_t month, int32_t day) {
  return ofDateTime(DateTime{year, month, day, 0, 0, 0});
}

Value Value::ofDateTime(const DateTime& date) {
  Value value;
  value.type = SB_TYPE_DATE;
  value.date = date;
  return value;
}

Value Value::ofInstance(uint32_t instance) {
  Value value;
  value.type = SB_TYPE_INSTANCE;
  value.instance = instance;
  return value;
}

Value Value::ofStrings(std::vector<std::string> texts) {
  Value value;
  value.type = SB_TYPE_MULTI_STRING;
  value.texts = std::move(texts);
  return value;
}

Value Value::ofInstances(std::vector<uint32_t> instances) {
  Value value;
  value.type = SB_TYPE_MULTI_INSTANCE;
  value.instances = std::move(instances);
  return value;
}

bool operator==(const DateTime& a, const DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

bool operator==(const Value& a, const Value& b) {
  // Once the types match, one switch serves both sides. ofBoolean(true) and ofFloat(1.0f) differ
  // here already.
  if (a.type != b.type)
    return false;
  switch (a.type) {
    case SB_TYPE_BOOLEAN:
      return a.boolean == b.boolean;
    case SB_TYPE_FLOAT:
      // Exact comparison without a tolerance; a NaN is unequal even to itself.
      return a.number == b.number;
    case SB_TYPE_STRING:
      return a.text == b.text;
    case SB_TYPE_DATE:
      return a.date == b.date;
    case SB_TYPE_INSTANCE:
      return a.instance == b.instance;
    case SB_TYPE_MULTI_STRING:
      return a.texts == b.texts;
    case SB_TYPE_MULTI_INSTANCE:
      return a.instances == b.instances;
    default:
      // Two values of the same type outside the cases above count as equal, whatever their members
      // hold.
      return true;
  }
}

void reset() {
  store() = internal::Store{};
  // The error state is cleared by its own call, since replacing the store does not cover it.
  internal::resetErrors();
}

uint32_t addProductBase() {
  uint32_t handle = store().newHandle();
  store().productBases[handle] = internal::ProductBase{};
  return handle;
}

bool setAppData(uint32_t productBase, const std::string& key, const std::string& text) {
  internal::ProductBase* base = store().productBase(productBase);
  if (base == nullptr)
    return false;
  base->appData[key] = text;
  return true;
}

uint32_t addClass(uint32_t productBase, const std::string& name, uint32_t parent) {
  internal::ProductBase* base = store().productBase(productBase);
  // A used name is refused here, whereas addAttribute returns the existing id for one.
  if (base == nullptr || name.empty() || base->classes.count(name) != 0)
    return 0;
  if (parent != 0) {
    internal::Class* parentClass = store().findClass(parent);
    if (parentClass == nullptr || parentClass->productBase != productBase)
      return 0;
  }
  uint32_t handle = store().newHandle();
  store().classes[handle] = internal::Class{productBase, name, parent};
  // The class is entered twice, by handle in the store and by name in its product base; the
  // duplicate check above relies on the second entry.
  base->classes[name] = handle;
  return handle;
}

// Parent 0 skips the checks and makes the class a root.
bool setClassParent(uint32_t classId, uint32_t parent) {
  internal::Class* changed = store().findClass(classId);
  if (changed == nullptr)
    return false;
  if (parent != 0) {
    internal::Class* parentClass = store().findClass(parent);
    // Refuses a parent that already derives from this class. If B derives from A,
    // setClassParent(A, B) finds that B is a kind of A and returns false, so walks up the parents
    // still end.
    if (parentClass == nullptr || parentClass->productBase != changed->productBase ||
        store().isKindOf(parent, classId))
      return false;
  }
  changed->parent = parent;
  return true;
}

uint32_t addAttribute(uint32_t productBase, const std::string& name) {
  internal::ProductBase* base = store().productBase(productBase);
  if (base == nullptr || name.empty())
    return 0;
  auto known = base->attributes.find(name);
  if (known != base->attributes.end())
    return known->second;
  uint32_t handle = store().newHandle();
  store().attributes[handle] = internal::Attribute{productBase, name};
  base->attributes[name] = handle;
  return handle;
}

uint32_t addSystem(uint32_t productBase, const std::string& description) {
  if (store().productBase(productBase) == nullptr)
    return 0;
  uint32_t handle = store().newHandle();
  store().systems[handle] = internal::System{productBase, description, {}};
  return handle;
}

uint32_t addInstance(uint32_t system, uint32_t classId, const std::string& description,
                     const std::string& partNumber) {
  internal::System* owner = store().system(system);
  internal::Class* instanceClass = store().findClass(classId);
  if (owner == nullptr || instanceClass == nullptr ||
      instanceClass->productBase != owner->productBase)
    return 0;
  uint32_t handle = store().newHandle();
  store().instances[handle] = internal::Instance{system, classId, description, partNumber, {}, {}};
  // Appending keeps the order in which instances were added to the system.
  owner->instances.push_back(handle);
  return handle;
}

bool setValue(uint32_t instance, uint32_t attributeId, const Value& value) {
  internal::Instance* owner = store().instance(instance);
  internal::Attribute* attribute = store().attribute(attributeId);
  if (owner == nullptr || attribute == nullptr || !internal::isHeldType(value.type) ||
      attribute->productBase != store().productBaseOf(*owner))
    return false;
  owner->values[attributeId] = value;
  return true;
}

bool clearValue(uint32_t instance, uint32_t attributeId) {
  internal::Instance* owner = store().instance(instance);
  // The null test must come first; erase then returns 0 when there was nothing to remove.
  return owner != nullptr && owner->values.erase(attributeId) != 0;
}

bool setExpression(uint32_t instance, const std::string& expression, const Value& value) {
  internal::Instance* owner = store().instance(instance);
  if (owner == nullptr || expression.empty() || !internal::isHeldType(value.type))
    return false;
  // The text is the key as it stands, so an added space makes a different expression.
  owner->expressions[expression] = value;
  return true;
}

// Returns a copy, so changing the result leaves the store untouched. An unknown instance and a
// missing value both give nothing.
std::optional<Value> value(uint32_t instance, uint32_t attributeId) {
  internal::Instance* owner = store().instance(instance);
  if (owner == nullptr)
    return std::nullopt;
  auto found = owner->values.find(attributeId);
  if (found == owner->values.end())
    return std::nullopt;
  return found->second;
}

// Counts entries in the handle table, not the values set on instances: setValue alone does not
// raise it.
int32_t openValueCount() {
  return static_cast<int32_t>(store().values.size());
}
int32_t openIteratorCount() {
  return static_cast<int32_t>(store().iterators.size());
}

}  // namespace sbeng
