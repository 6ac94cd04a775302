/*
 * Reads texts out of the engine through its sb_ calls and copies them into the caller's buffers or
 * strings. A class attribute is read by walking the instances of the class: getClassInstItID
 * supplies the iterator, and each instance goes through getInstAttrString to
 * getInstAttrValueString. Engine calls count as successful only when they return 1, and handles
 * are checked for 0 as well. Attribute values and iterators are engine handles that have to be
 * released, so the functions here free what they obtain or leave it to their caller.
 */
#include "geoval/engine_values.h"

#include "common/text.h"
#include "host/trace_file.h"
#include "sbeng/sbeng.h"

namespace zentrova {

namespace {

constexpr const char* kTraceSource = "ztvvalsb";

// Lets a null name be traced, since "%s" must not be given a null pointer.
const char* orEmpty(const char* text) {
  return text == nullptr ? "" : text;
}

}  // namespace

// A text of blanks only counts as absent: it returns 0 with text emptied. When the engine call
// itself fails, text keeps what it held before.
int getAppDataString(uint32_t productBase, const char* key, std::string& text) {
  char buffer[kEngineTextSize] = "";
  if (sb_GetAppData(productBase, key, buffer, sizeof buffer) != 1)
    return 0;
  // Guarantees a terminator before the buffer is read as a C string, whatever the engine wrote.
  buffer[sizeof buffer - 1] = '\0';
  text = strip(buffer);
  return text.empty() ? 0 : 1;
}

int getModelDirectory(uint32_t productBase, std::string& text) {
  return getAppDataString(productBase, "ModelDirectory", text);
}

const char* attrValueTypeName(int32_t typeCode) {
  switch (typeCode) {
    case SB_TYPE_BOOLEAN:
      return "Boolean";
    case SB_TYPE_COMPONENT:
      return "Component";
    case SB_TYPE_DATATYPE:
      return "DataType";
    case SB_TYPE_FLOAT:
      return "Float";
    case SB_TYPE_RESOURCE:
      return "Resource";
    case SB_TYPE_STRING:
      return "String";
    case SB_TYPE_DATE:
      return "Date";
    case SB_TYPE_INSTANCE:
      return "Instance";
    case SB_TYPE_MULTI_BOOLEAN:
      return "Multi-Boolean";
    case SB_TYPE_MULTI_COMPONENT:
      return "Multi-Component";
    case SB_TYPE_MULTI_DATATYPE:
      return "Multi-DataType";
    case SB_TYPE_MULTI_FLOAT:
      return "Multi-Float";
    case SB_TYPE_MULTI_RESOURCE:
      return "Multi-Resource";
    case SB_TYPE_MULTI_STRING:
      return "Multi-String";
    case SB_TYPE_MULTI_DATE:
      return "Multi-Date";
    case SB_TYPE_MULTI_INSTANCE:
      return "Multi-Instance";
    default:
      return "Unknown Type";
  }
}

int checkAttrValueType(uint32_t value, int32_t expectedType) {
  int32_t type = 0;
  if (sb_GetAttrValueType(value, &type) != 1) {
    // Drops whatever a failed call may have left in type, so that it cannot match the expected
    // type by accident.
    type = 0;
  } else if (type != expectedType) {
    traceLine(kTraceSource, __LINE__, "The attribute value is not of type '%s' but of type '%s'.\n",
              attrValueTypeName(expectedType), attrValueTypeName(type));
  }
  return type == expectedType ? 1 : 0;
}

// The steps build on each other: name to attribute id, id to value handle, type check, then the
// text. Each failure has its own status and a trace line. The buffer is written only once the type
// is known to be a string; after the earlier failures it holds what the caller put there.
int getInstAttrValueString(uint32_t system, uint32_t instance, const char* attributeName,
                           char* buffer, uint32_t size) {
  if (system == 0 || instance == 0 || attributeName == nullptr || buffer == nullptr || size == 0) {
    traceLine(kTraceSource, __LINE__, "getInstAttrValueString('%s') Bad Parms.\n",
              orEmpty(attributeName));
    return kAttrBadParms;
  }
  uint32_t attributeId = 0;
  if (sb_GetAttributeID(system, attributeName, &attributeId) != 1 || attributeId == 0) {
    traceLine(kTraceSource, __LINE__, "Unable to get attributeID for '%s'.\n", attributeName);
    return kAttrNoId;
  }
  uint32_t value = 0;
  if (sb_GetInstanceAttrValue(instance, attributeId, &value) != 1 || value == 0) {
    // A call that reports failure may still have set a handle, and this return bypasses the
    // release at the end.
    if (value != 0)
      sb_FreeAttrValue(value);
    traceLine(kTraceSource, __LINE__, "Unable to get InstanceAttrValue for '%s'.\n", attributeName);
    return kAttrNoValue;
  }
  int status = kAttrOk;
  if (checkAttrValueType(value, SB_TYPE_STRING) == 0) {
    traceLine(kTraceSource, __LINE__, "Type conflict for attribute '%s'.\n", attributeName);
    status = kAttrTypeConflict;
  } else {
    buffer[0] = '\0';
    // An empty text is treated like a failed call, so kAttrOk means at least one character. The
    // buffer is emptied again in case the engine wrote part of a text before failing.
    if (sb_GetAttrValueString(value, buffer, size - 1) != 1 || buffer[0] == '\0') {
      buffer[0] = '\0';
      traceLine(kTraceSource, __LINE__, "Unable to get AttrValueString for '%s'.\n", attributeName);
      status = kAttrNoText;
    }
    buffer[size - 1] = '\0';
  }
  // Reached after a type conflict and a missing text too, so the value is released on each path
  // that obtained one.
  sb_FreeAttrValue(value);
  return status;
}

// Reduces the detailed status to 1 or 0 and empties text on failure. Unlike getAppDataString it
// does not strip, so a value of blanks only is accepted as a text.
int getInstAttrString(uint32_t system, uint32_t instance, const char* attributeName,
                      std::string& text) {
  char buffer[kEngineTextSize] = "";
  if (getInstAttrValueString(system, instance, attributeName, buffer, sizeof buffer) != kAttrOk) {
    text.clear();
    return 0;
  }
  text = buffer;
  return 1;
}

int getClassInstItID(uint32_t productBase, uint32_t system, const char* className,
                     uint32_t* iterator, int traceFlag) {
  uint32_t local = 0;
  // The walk goes to the caller's iterator or, when none is passed, to a local one, which makes
  // the function usable as a mere test for instances. It is zeroed first so that a nonzero value
  // afterwards means a handle to free.
  uint32_t& walk = iterator != nullptr ? *iterator : local;
  walk = 0;
  int status = kClassOk;
  uint32_t classId = 0;
  uint32_t count = 0;
  if (productBase == 0 || system == 0 || className == nullptr) {
    if (traceFlag)
      traceLine(kTraceSource, __LINE__, "getClassInstItID('%s') Bad Parms.\n", orEmpty(className));
    status = kClassBadParms;
  } else if (sb_GetClassID(productBase, className, &classId) != 1 || classId == 0) {
    // The engine answers a name it lacks with class 0.
    if (traceFlag)
      traceLine(kTraceSource, __LINE__, "Unable to obtain ID for class '%s'!\n", className);
    status = kClassNoId;
  } else if (sb_GetClassInstances(system, classId, &walk) != 1 || walk == 0) {
    if (traceFlag)
      traceLine(kTraceSource, __LINE__, "Unable to obtain instances of class '%s'!\n", className);
    status = kClassNoInstances;
  } else if (sb_Count(walk, &count) != 1 || count == 0) {
    traceLine(kTraceSource, __LINE__,
              "Unable to obtain count for instances of class '%s' -or- count = 0!\n", className);
    status = kClassNoCount;
  }
  // Only the local iterator is released here; one returned through the pointer belongs to the
  // caller, whatever the status.
  if (iterator == nullptr && local != 0)
    sb_FreeIterator(local);
  return status;
}

int getClassAttrString(uint32_t productBase, uint32_t system, const char* className,
                       const char* attributeName, std::string& text, int traceFlag) {
  text.clear();
  uint32_t iterator = 0;
  int found = 0;
  if (getClassInstItID(productBase, system, className, &iterator, traceFlag) == kClassOk) {
    uint32_t instance = 0;
    // Stops at the first instance that yields a text. If the first of three has no value and the
    // second has "X", text becomes "X" and the third is not read.
    while (sb_NextInternal(iterator, &instance) == 1) {
      if (getInstAttrString(system, instance, attributeName, text) == 1) {
        found = 1;
        break;
      }
    }
  }
  // The iterator is ours on every path, also when the class had no instances.
  if (iterator != 0)
    sb_FreeIterator(iterator);
  if (!found)
    text.clear();
  return found;
}

}  // namespace zentrova
