// The engine's in-memory data: product bases, classes, attributes, systems,
// instances with their values and expression results, and the value handles
// and iterators handed out. One counter gives every handle.
#ifndef PLATFORM_SBENG_ENGINE_STORE_H_
#define PLATFORM_SBENG_ENGINE_STORE_H_

#include <stdint.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "sbeng/sbeng_fill.h"

namespace sbeng::internal {

struct ProductBase {
  std::map<std::string, std::string> appData;
  std::map<std::string, uint32_t> classes;     // name -> class
  std::map<std::string, uint32_t> attributes;  // name -> attribute id
};

struct Class {
  uint32_t productBase = 0;
  std::string name;
  uint32_t parent = 0;
};

struct Attribute {
  uint32_t productBase = 0;
  std::string name;
};

struct System {
  uint32_t productBase = 0;
  std::string description;
  std::vector<uint32_t> instances;  // in the order they were added
};

struct Instance {
  uint32_t system = 0;
  uint32_t classId = 0;
  std::string description;
  std::string partNumber;
  std::map<uint32_t, Value> values;  // attribute id -> value
  std::map<std::string, Value> expressions;
};

// What a value handle refers to: an attribute value (expression empty) or an
// expression result of an instance.
struct ValueRef {
  uint32_t instance = 0;
  uint32_t attributeId = 0;
  std::string expression;
};

// A walk over a copy of its elements: instances, or texts.
struct Iterator {
  bool overTexts = false;
  std::vector<uint32_t> instances;
  std::vector<std::string> texts;
  size_t position = 0;

  size_t size() const { return overTexts ? texts.size() : instances.size(); }
};

struct Store {
  uint32_t lastHandle = 0;
  std::map<uint32_t, ProductBase> productBases;
  std::map<uint32_t, Class> classes;
  std::map<uint32_t, Attribute> attributes;
  std::map<uint32_t, System> systems;
  // Hashed: a large model has hundreds of thousands of instances, and the
  // reader looks one up in nearly every call.
  std::unordered_map<uint32_t, Instance> instances;
  std::map<uint32_t, ValueRef> values;
  std::map<uint32_t, Iterator> iterators;

  uint32_t newHandle() { return ++lastHandle; }

  // Lookups; null for an unknown handle.
  ProductBase* productBase(uint32_t handle);
  Class* findClass(uint32_t handle);
  Attribute* attribute(uint32_t handle);
  System* system(uint32_t handle);
  Instance* instance(uint32_t handle);
  ValueRef* valueRef(uint32_t handle);
  Iterator* iterator(uint32_t handle);

  // The stored value a value handle refers to; null when it is gone.
  Value* referredValue(const ValueRef& ref);
  // True when the class is `ancestor` or has it among its parents.
  bool isKindOf(uint32_t classId, uint32_t ancestor) const;
  // The product base of an instance (0 when unknown).
  uint32_t productBaseOf(const Instance& instance) const;
};

// True for the types a Value can hold.
bool isHeldType(int32_t type);
// "Boolean", "Float", ... for a held type; "Unknown Type" otherwise.
const char* typeName(int32_t type);

// The process-wide engine data.
Store& store();

}  // namespace sbeng::internal

#endif  // PLATFORM_SBENG_ENGINE_STORE_H_
