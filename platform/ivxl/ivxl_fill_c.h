/*
 * Filling the in-memory product index from C: the products and features of
 * ivxl_fill.h with their default dates (no per-country overrides and no
 * conversions) and the index's current date.
 */
#ifndef PLATFORM_IVXL_IVXL_FILL_C_H_
#define PLATFORM_IVXL_IVXL_FILL_C_H_

#include <stddef.h>
#include <stdint.h>

#include "ivxl/ivxl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An entry of the index. `fields` holds name and text pairs, fieldCount
 * pairs in all; dates are YYYYMMDD, 0 for none. */
typedef struct IvxlFillEntry {
  const char* key; /* machine type "-" model for a product, the code for a feature */
  const char* description;
  const char* const* fields;
  size_t fieldCount;
  int32_t announce, available, withdrawn, fourth;
} IvxlFillEntry;

/* Removes every index (ivxl::reset). */
void ivxlFillReset(void);
/* Adds a product to the index of the product base; its entry. */
uint32_t ivxlFillAddProduct(uint32_t productBase, const IvxlFillEntry* product);
/* Adds a feature to a product entry; its entry, 0 for an unknown product entry. */
uint32_t ivxlFillAddFeature(uint32_t productBase, uint32_t productEntry,
                            const IvxlFillEntry* feature);
/* Sets the index's current date (vxlToday), YYYYMMDD. */
void ivxlFillSetToday(uint32_t productBase, int32_t today);

#ifdef __cplusplus
}
#endif

#endif /* PLATFORM_IVXL_IVXL_FILL_C_H_ */
