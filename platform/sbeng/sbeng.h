// Configuration engine: the C interface the report generator reads configured
// systems through. Every handle (system, product base, class, instance,
// attribute id, value, iterator) is a 32-bit value, 0 meaning none. Calls
// return 1 on success and 0 on failure; texts are copied into the caller's
// buffer of the size passed and are always terminated.
//
// Where this C interface differs from the original library's (for whoever
// brings the real one):
// - sb_GetInstancePartNumber takes the buffer's size after the buffer; the
//   original takes the instance and the buffer alone (its callers pass 512
//   characters).
// Every other function keeps the original's arguments; like all of them it
// is bound by name.
#ifndef PLATFORM_SBENG_SBENG_H_
#define PLATFORM_SBENG_SBENG_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Type codes of attribute values (sb_GetAttrValueType). The engine stores the
// types marked "held"; the others exist in models this engine does not hold.
enum {
  SB_TYPE_NONE = 0,
  SB_TYPE_BOOLEAN = 7000,  // held
  SB_TYPE_COMPONENT = 7001,
  SB_TYPE_DATATYPE = 7002,
  SB_TYPE_FLOAT = 7003,  // held
  SB_TYPE_RESOURCE = 7004,
  SB_TYPE_STRING = 7005,    // held
  SB_TYPE_DATE = 7006,      // held
  SB_TYPE_INSTANCE = 7007,  // held
  SB_TYPE_MULTI_BOOLEAN = 7100,
  SB_TYPE_MULTI_COMPONENT = 7101,
  SB_TYPE_MULTI_DATATYPE = 7102,
  SB_TYPE_MULTI_FLOAT = 7103,
  SB_TYPE_MULTI_RESOURCE = 7104,
  SB_TYPE_MULTI_STRING = 7105,  // held
  SB_TYPE_MULTI_DATE = 7106,
  SB_TYPE_MULTI_INSTANCE = 7107  // held
};

// Error codes of sb_GetLastError and of the error callback.
enum {
  SB_ERR_NONE = 0,
  SB_ERR_UNKNOWN_HANDLE = 1,  // a handle of the wrong kind, never given out or freed
  SB_ERR_BAD_ARGUMENT = 2,    // a missing pointer, text or buffer, or a value out of range
  SB_ERR_NOT_FOUND = 3,       // no such attribute, application data or expression
  SB_ERR_NO_VALUE = 4,        // the instance has no value for the attribute
  SB_ERR_TYPE_MISMATCH = 5,   // the value or iterator is of another type
  SB_ERR_CANNOT_WRITE = 6     // a file could not be written
};

// The error callback: the engine calls it with the error code and the handle
// the failing call was given (0 when none) whenever a call fails.
typedef void (*sb_ErrorFunc)(uint32_t code, uint32_t detail);

int32_t sb_GetSystemProductBase(uint32_t system, uint32_t* productBase);
int32_t sb_SaveSystem(uint32_t system, const char* fileName, uint32_t flags);
int32_t sb_GetSystemDescription(uint32_t system, char* buffer, uint32_t size);
int32_t sb_GetAppData(uint32_t productBase, const char* key, char* buffer, uint32_t size);

int32_t sb_GetClassID(uint32_t productBase, const char* className, uint32_t* classId);
int32_t sb_GetClassParent(uint32_t classId, uint32_t* parent);
int32_t sb_GetClassInstances(uint32_t system, uint32_t classId, uint32_t* iterator);
int32_t sb_GetInstanceClass(uint32_t instance, uint32_t* classId);

// Iterators over instances (sb_GetClassInstances, sb_GetAttrValueMultiInstance)
// and over texts (sb_GetAttrValueMultiString).
int32_t sb_Count(uint32_t iterator, uint32_t* count);
int32_t sb_NextInternal(uint32_t iterator, uint32_t* element);
int32_t sb_NextStringVal(uint32_t iterator, char* buffer, uint32_t size);
int32_t sb_FreeIterator(uint32_t iterator);

int32_t sb_GetAttributeID(uint32_t productBase, const char* attributeName, uint32_t* attributeId);
int32_t sb_GetInstanceAttrValue(uint32_t instance, uint32_t attributeId, uint32_t* value);
int32_t sb_GetAttrValueType(uint32_t value, int32_t* typeCode);
int32_t sb_GetAttrValueBoolean(uint32_t value, int32_t* result);
int32_t sb_GetAttrValueFloat(uint32_t value, float* result);
int32_t sb_GetAttrValueInstance(uint32_t value, uint32_t* instance);
int32_t sb_GetAttrValueString(uint32_t value, char* buffer, uint32_t size);
int32_t sb_GetAttrValueDate(uint32_t value, int32_t* year, int32_t* month, int32_t* day,
                            int32_t* hour, int32_t* minute, int32_t* second);
// Changes the attribute the value was read from.
int32_t sb_SetAttrValueDate(uint32_t value, int32_t year, int32_t month, int32_t day, int32_t hour,
                            int32_t minute, int32_t second);
int32_t sb_GetAttrValueMultiString(uint32_t value, uint32_t* iterator);
int32_t sb_GetAttrValueMultiInstance(uint32_t value, uint32_t* iterator);
int32_t sb_FreeAttrValue(uint32_t value);

// Evaluates a model expression such as "?this.zor_method_S()" with the
// instance as its context; the value handle is 0 when there is no result.
int32_t sb_EvaluateExpressionInContext(uint32_t instance, const char* expression, uint32_t system,
                                       uint32_t* value);

int32_t sb_GetInstanceDescription(uint32_t instance, char* buffer, uint32_t size);
int32_t sb_GetInstancePartNumber(uint32_t instance, char* buffer, uint32_t size);

int32_t sb_GetLastError(int32_t* code, char* buffer, uint32_t size);
int32_t sb_GetAPIErrorFunc(sb_ErrorFunc* callback);
int32_t sb_SetAPIErrorFunc(sb_ErrorFunc callback);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_SBENG_SBENG_H_
