/*
 * Filling the in-memory product list library from C: sbvxl::addProductList
 * (sbvxl_fill.h) with the entry tree given as a flat array.
 */
#ifndef PLATFORM_SBVXL_SBVXL_FILL_C_H_
#define PLATFORM_SBVXL_SBVXL_FILL_C_H_

#include <stddef.h>
#include <stdint.h>

#include "sbvxl/sbvxl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One entry of a product list. `parent` is the index in the array of the
 * entry it is a sub-entry of (an earlier element), or -1 for a product
 * entry. `fields` holds name and text pairs, fieldCount pairs in all. */
typedef struct SbvxlFillEntry {
  const char* name;
  int32_t quantity;
  uint32_t instance; /* engine instance, 0 for none */
  int32_t parent;
  const char* const* fields;
  size_t fieldCount;
} SbvxlFillEntry;

/* Removes every list (sbvxl::reset). */
void sbvxlFillReset(void);
/* Adds a product list of the entries in array order (each under its parent)
 * for the engine system (0 for none); its handle, 0 when a parent index is
 * not an earlier element. */
uint32_t sbvxlFillAddProductList(uint32_t system, const SbvxlFillEntry* entries, size_t count);

#ifdef __cplusplus
}
#endif

#endif /* PLATFORM_SBVXL_SBVXL_FILL_C_H_ */
