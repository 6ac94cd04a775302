/*
 * Resolves handles to entries of the engine's single in-memory store and follows the links between
 * them: value handle to instance to value, class to parent, instance to system to product base.
 * Lookups answer an unknown handle with null or 0 and record no error, which leaves the reporting
 * to the caller.
 */
#include "sbeng/engine_store.h"

namespace sbeng::internal {
namespace {

// Uses find rather than operator[], which would create an entry for an unknown handle.
template <typename Map>
typename Map::mapped_type* lookUp(Map& map, uint32_t handle) {
  auto found = map.find(handle);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

ProductBase* Store::productBase(uint32_t handle) {
  return lookUp(productBases, handle);
}
Class* Store::findClass(uint32_t handle) {
  return lookUp(classes, handle);
}
Attribute* Store::attribute(uint32_t handle) {
  return lookUp(attributes, handle);
}
System* Store::system(uint32_t handle) {
  return lookUp(systems, handle);
}
Instance* Store::instance(uint32_t handle) {
  return lookUp(instances, handle);
}
ValueRef* Store::valueRef(uint32_t handle) {
  return values.find(handle);
}
Iterator* Store::iterator(uint32_t handle) {
  return iterators.find(handle);
}

// The reference holds ids, not a pointer to the value, so each call searches again and sees the
// current state. The expression pointer decides which of the instance's two maps is searched;
// attributeId counts only when it is null.
Value* Store::referredValue(const ValueRef& ref) {
  Instance* owner = instance(ref.instance);
  if (owner == nullptr)
    return nullptr;
  if (ref.expression == nullptr)
    return lookUp(owner->values, ref.attributeId);
  auto found = owner->expressions.find(*ref.expression);
  return found == owner->expressions.end() ? nullptr : &found->second;
}

// Climbs from the class towards its root. If class 9 has parent 5 and 5 has parent 2, then 9 is a
// kind of 2 after three comparisons, but 2 is not a kind of 9. Parent 0 ends the climb.
bool Store::isKindOf(uint32_t classId, uint32_t ancestor) const {
  // Parents are checked for cycles when they are set; the bound guards anyway.
  for (size_t steps = 0; classId != 0 && steps <= classes.size(); ++steps) {
    if (classId == ancestor)
      return true;
    auto found = classes.find(classId);
    classId = found == classes.end() ? 0 : found->second.parent;
  }
  return false;
}

uint32_t Store::productBaseOf(const Instance& instance) const {
  auto found = systems.find(instance.system);
  return found == systems.end() ? 0 : found->second.productBase;
}

// Must list the same types as typeName below, or a held type would be reported as unknown in
// messages.
bool isHeldType(int32_t type) {
  switch (type) {
    case SB_TYPE_BOOLEAN:
    case SB_TYPE_FLOAT:
    case SB_TYPE_STRING:
    case SB_TYPE_DATE:
    case SB_TYPE_INSTANCE:
    case SB_TYPE_MULTI_STRING:
    case SB_TYPE_MULTI_INSTANCE:
      return true;
    default:
      return false;
  }
}

const char* typeName(int32_t type) {
  switch (type) {
    case SB_TYPE_BOOLEAN:
      return "Boolean";
    case SB_TYPE_FLOAT:
      return "Float";
    case SB_TYPE_STRING:
      return "String";
    case SB_TYPE_DATE:
      return "Date";
    case SB_TYPE_INSTANCE:
      return "Instance";
    case SB_TYPE_MULTI_STRING:
      return "Multi-String";
    case SB_TYPE_MULTI_INSTANCE:
      return "Multi-Instance";
    default:
      return "Unknown Type";
  }
}

Store& store() {
  static Store data;
  return data;
}

}  // namespace sbeng::internal
