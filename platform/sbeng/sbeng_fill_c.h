/*
 * Filling the in-memory configuration engine from C: the functions of
 * sbeng_fill.h that a host written in C needs to build a product base and
 * its systems. Handles, failures and the meaning of each call are those of
 * sbeng_fill.h; texts are copied.
 */
#ifndef PLATFORM_SBENG_SBENG_FILL_C_H_
#define PLATFORM_SBENG_SBENG_FILL_C_H_

#include <stddef.h>
#include <stdint.h>

#include "sbeng/sbeng.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Removes everything (sbeng::reset). */
void sbFillReset(void);

/* A new product base; its handle. */
uint32_t sbFillAddProductBase(void);
/* Sets an application data text; 1 done, 0 for an unknown product base. */
int32_t sbFillSetAppData(uint32_t productBase, const char* key, const char* text);
/* Adds a class (parent 0 for a root class); its handle, 0 on failure. */
uint32_t sbFillAddClass(uint32_t productBase, const char* name, uint32_t parent);
/* The id of an attribute name, added when new; 0 on failure. */
uint32_t sbFillAddAttribute(uint32_t productBase, const char* name);

/* A new system of the product base; its handle, 0 on failure. */
uint32_t sbFillAddSystem(uint32_t productBase, const char* description);
/* Adds an instance of a class to a system; its handle, 0 on failure. */
uint32_t sbFillAddInstance(uint32_t system, uint32_t classId, const char* description,
                           const char* partNumber);

/* A typed value: `type` is SB_TYPE_BOOLEAN (boolean), SB_TYPE_FLOAT
 * (number), SB_TYPE_STRING (text), SB_TYPE_DATE (year, month, day),
 * SB_TYPE_INSTANCE (instance), SB_TYPE_MULTI_STRING (texts, textCount) or
 * SB_TYPE_MULTI_INSTANCE (instances, instanceCount); only the members of the
 * type are read. */
typedef struct SbFillValue {
  int32_t type;
  int32_t boolean;
  float number;
  const char* text;
  int32_t year, month, day;
  uint32_t instance;
  const char* const* texts;
  size_t textCount;
  const uint32_t* instances;
  size_t instanceCount;
} SbFillValue;

/* Sets an instance's value of an attribute; 1 done, 0 on failure. */
int32_t sbFillSetValue(uint32_t instance, uint32_t attributeId, const SbFillValue* value);
/* Sets the result of a model expression on an instance; 1 done, 0 on failure. */
int32_t sbFillSetExpression(uint32_t instance, const char* expression, const SbFillValue* value);

#ifdef __cplusplus
}
#endif

#endif /* PLATFORM_SBENG_SBENG_FILL_C_H_ */
