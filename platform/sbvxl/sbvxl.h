// Product list library: the configuration engine's list of the products and
// features of a system, walked entry by entry. Handles are 32-bit values, 0
// meaning none; texts are copied into the caller's buffer (1,024 characters
// by convention) and are always terminated.
//
// Where this C interface differs from the original library's (for whoever
// brings the real one):
// - The functions are bound by name; the original's are imported by
//   ordinal. The arguments are the original's (its text functions take the
//   buffer's size too).
#ifndef PLATFORM_SBVXL_SBVXL_H_
#define PLATFORM_SBVXL_SBVXL_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { SBVXL_TEXT_SIZE = 1024 };

// Opens the product list of an engine system; *productList receives its
// handle. Returns 1 on success.
int32_t sbvxlOpen(uint32_t system, uint32_t value, uint32_t flags, uint32_t* productList);
// Closes a product list opened with sbvxlOpen. Returns 1 on success, 0 for a
// handle that is not open.
int32_t sbvxlClose(uint32_t productList);

// A walk over the product entries of a list.
int32_t sbvxlProductWalk(uint32_t productList, uint32_t* walk);
// The number of entries of a walk.
int32_t sbvxlCount(uint32_t walk, uint32_t* count);
// Non-zero and the next entry (the first on the first call); 0 at the end.
int32_t sbvxlNext(uint32_t walk, uint32_t* entry);
// A walk over an entry's sub-entries.
int32_t sbvxlSubEntries(uint32_t entry, uint32_t* walk);
int32_t sbvxlCloseWalk(uint32_t walk);

// The engine instance an entry stands for (0 for none).
int32_t sbvxlInstance(uint32_t entry, uint32_t* instance);
int32_t sbvxlName(uint32_t entry, char* buffer, uint32_t size);
// A named field of the entry; "" when the entry has no such field.
int32_t sbvxlField(uint32_t entry, const char* fieldName, char* buffer, uint32_t size);
int32_t sbvxlQuantity(uint32_t entry, int32_t* quantity);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_SBVXL_SBVXL_H_
