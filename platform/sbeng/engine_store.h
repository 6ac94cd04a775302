// The engine's in-memory data: product bases, classes, attributes, systems,
// instances with their values and expression results, and the value handles
// and iterators handed out. One counter gives every handle.
#ifndef PLATFORM_SBENG_ENGINE_STORE_H_
#define PLATFORM_SBENG_ENGINE_STORE_H_

#include <stdint.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sbeng/sbeng_fill.h"

namespace sbeng::internal {

struct ProductBase {
  // Looked up by C texts without making strings of them.
  std::map<std::string, std::string, std::less<>> appData;
  std::map<std::string, uint32_t, std::less<>> classes;     // name -> class
  std::map<std::string, uint32_t, std::less<>> attributes;  // name -> attribute id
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
  std::map<std::string, Value, std::less<>> expressions;
};

// What a value handle refers to: an attribute value (no expression) or an
// expression result of an instance. The expression is the key of the
// instance's entry, which stays until the store is emptied.
struct ValueRef {
  uint32_t instance = 0;
  uint32_t attributeId = 0;
  const std::string* expression = nullptr;
};

// A walk over a copy of its elements: instances, or texts.
struct Iterator {
  bool overTexts = false;
  std::vector<uint32_t> instances;
  std::vector<std::string> texts;
  size_t position = 0;

  size_t size() const { return overTexts ? texts.size() : instances.size(); }
};

// The value handles or iterators handed out and not freed yet, by handle.
// Handles only grow and few are open at a time, so they are kept in handle
// order in one array: an open is an append, and the array keeps its room.
// A pointer to an entry holds until the next add or erase.
template <typename T>
class HandleTable {
 public:
  void add(uint32_t handle, T entry) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), handle, before);
    entries_.emplace(at, handle, std::move(entry));
  }
  T* find(uint32_t handle) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), handle, before);
    return at != entries_.end() && at->first == handle ? &at->second : nullptr;
  }
  // 1 when the handle was open, else 0.
  size_t erase(uint32_t handle) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), handle, before);
    if (at == entries_.end() || at->first != handle)
      return 0;
    entries_.erase(at);
    return 1;
  }
  size_t size() const { return entries_.size(); }

 private:
  static bool before(const std::pair<uint32_t, T>& entry, uint32_t handle) {
    return entry.first < handle;
  }
  std::vector<std::pair<uint32_t, T>> entries_;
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
  HandleTable<ValueRef> values;
  HandleTable<Iterator> iterators;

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
