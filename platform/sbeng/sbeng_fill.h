// Filling the in-memory configuration engine (tests, scenario loader, host
// tool).
//
// The engine holds product bases (classes with their parents, attribute names
// with their ids, application data) and systems (a product base, a
// description, instances). An instance has a class, a description, a part
// number, typed values per attribute id and typed results of model
// expressions, keyed by the exact expression text ("?this.zor_x_S()").
//
// Every handle (product base, class, attribute id, system, instance, value,
// iterator) comes from one counter, so handles of different kinds never
// collide; 0 means none. sb_GetAttributeID accepts a product base or a system.
//
// A value handle refers to the stored attribute value or expression result,
// not to a copy: sb_SetAttrValueDate changes what later reads see.
// Iterators walk a copy of their elements taken when they were created.
//
// Failing calls return 0, set the last error (code and text) and call the
// error callback when one is set; successful calls leave the last error as it
// was. The end of a walk (sb_NextInternal, sb_NextStringVal) returns 0 without
// being an error. Answers that are not failures: sb_GetClassID of a name the
// product base lacks gives 1 and class 0. Failures: sb_GetAttributeID of an
// unknown name (id 0); sb_GetInstanceAttrValue of an instance without a value
// for a known attribute (value 0); an expression without a result (value 0);
// a buffer that is missing or of size 0 (nothing is written). Texts longer
// than the buffer are cut to size - 1 characters, which is not a failure.
//
// sb_GetClassInstances gives the instances of the class and of the classes
// derived from it, in the order they were added to the system.
#ifndef PLATFORM_SBENG_SBENG_FILL_H_
#define PLATFORM_SBENG_SBENG_FILL_H_

#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "call_recording/call_recording.h"
#include "sbeng/sbeng.h"

namespace sbeng {

struct DateTime {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A typed attribute value or expression result. `type` is one of
// SB_TYPE_BOOLEAN, SB_TYPE_FLOAT, SB_TYPE_STRING, SB_TYPE_DATE,
// SB_TYPE_INSTANCE, SB_TYPE_MULTI_STRING or SB_TYPE_MULTI_INSTANCE; only the
// member of that type is read.
struct Value {
  int32_t type = SB_TYPE_STRING;
  bool boolean = false;
  float number = 0.0f;
  std::string text;
  DateTime date;
  uint32_t instance = 0;
  std::vector<std::string> texts;
  std::vector<uint32_t> instances;

  static Value ofBoolean(bool boolean);
  static Value ofFloat(float number);
  static Value ofString(std::string text);
  static Value ofDate(int32_t year, int32_t month, int32_t day);
  static Value ofDateTime(const DateTime& date);
  static Value ofInstance(uint32_t instance);
  static Value ofStrings(std::vector<std::string> texts);
  static Value ofInstances(std::vector<uint32_t> instances);
};

bool operator==(const DateTime& a, const DateTime& b);
bool operator==(const Value& a, const Value& b);  // compares the member of the type

// Removes everything, frees every handle, zeroes the counters, clears the
// last error and the error callback.
void reset();

// Creates an empty product base; returns its handle.
uint32_t addProductBase();
// Sets (or replaces) an application data text; false for an unknown product base.
bool setAppData(uint32_t productBase, const std::string& key, const std::string& text);
// Adds a class; `parent` is 0 for a root class or a class of the same product
// base. Returns 0 for an unknown product base, an empty or already used name
// or a parent that is not a class of the product base.
uint32_t addClass(uint32_t productBase, const std::string& name, uint32_t parent = 0);
// Changes the parent of a class (so classes can be added in any order);
// false for unknown handles, another product base's parent or a cycle.
bool setClassParent(uint32_t classId, uint32_t parent);
// Returns the id of an attribute name, adding it when the product base does
// not know it yet; 0 for an unknown product base or an empty name.
uint32_t addAttribute(uint32_t productBase, const std::string& name);

// Creates a system of a product base; 0 for an unknown product base.
uint32_t addSystem(uint32_t productBase, const std::string& description);
// Adds an instance of a class of the system's product base; 0 for an unknown
// system or a class of another product base.
uint32_t addInstance(uint32_t system, uint32_t classId, const std::string& description,
                     const std::string& partNumber);

// Sets (or replaces) an instance's value of an attribute of its product base;
// false for unknown handles, an attribute of another product base or a type
// a Value cannot hold.
bool setValue(uint32_t instance, uint32_t attributeId, const Value& value);
// Removes the value; false when the instance had none.
bool clearValue(uint32_t instance, uint32_t attributeId);
// Sets (or replaces) the result of a model expression on an instance; false
// for an unknown instance, an empty expression or a type a Value cannot hold.
bool setExpression(uint32_t instance, const std::string& expression, const Value& value);

// The stored value (as sb_SetAttrValueDate left it); nothing when none.
std::optional<Value> value(uint32_t instance, uint32_t attributeId);

// Value handles and iterators handed out and not freed yet.
int32_t openValueCount();
int32_t openIteratorCount();

// Notes every later call of the engine's C functions in `into` until it is
// called with null (off by default); see call_recording.h.
void recordCalls(callrec::Recording* into);
// Raises *depth for the span of every later call of the engine's C functions
// (nested calls add up) until it is called with null; see call_recording.h.
void markCalls(int* depth);
// The last handle the engine gave out.
uint32_t lastHandle();

}  // namespace sbeng

#endif  // PLATFORM_SBENG_SBENG_FILL_H_
