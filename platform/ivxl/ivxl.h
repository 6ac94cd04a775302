// Product index library: products and features of a product base with their
// fields, descriptions, announcement, availability and withdrawal dates and
// conversions, per region and country. Every operation takes the index
// handle first. Dates are integers YYYYMMDD, 0 meaning no date; texts are
// copied into the caller's buffer and always terminated.
//
// Where this C interface differs from the original library's (for whoever
// brings the real one):
// - The functions are bound by name; the original's are imported by ordinal.
// - Texts that the original hands back in the class library's string type
//   (vxlFieldValue and vxlDescription: the text; vxlFirstConversion and
//   vxlNextConversion: the target key) are a buffer and its size here, the
//   size right after the buffer.
// - vxlFieldValue and vxlDescription return a status, which the original
//   does not give and the generator does not rely on.
#ifndef PLATFORM_IVXL_IVXL_H_
#define PLATFORM_IVXL_IVXL_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Open statuses.
enum { VXL_OPEN_OK = 1, VXL_OPEN_NOT_FOUND = 3, VXL_OPEN_VERSION_ERROR = 4 };

// Opens the index of a product base: returns VXL_OPEN_OK, VXL_OPEN_NOT_FOUND
// or another value for a version error. *handle receives a new non-zero
// handle even when the open failed; every lookup on it then answers "not
// found" (status 0, entry 0, empty text, dates 0, today 0, no conversion).
// Every handle is released by vxlClose.
int32_t vxlOpen(uint32_t productBase, uint32_t* handle);
// 1 when a live handle was released; 0 (and no effect) for 0 or any other.
int32_t vxlClose(uint32_t handle);

// productKey is machine type, "-", model ("2064-1C1"). 1 when found.
int32_t vxlFindProduct(uint32_t handle, const char* productKey, uint32_t* entry);
int32_t vxlFindFeature(uint32_t handle, uint32_t productEntry, const char* featureCode,
                       uint32_t* entry);
int32_t vxlFieldId(uint32_t handle, const char* fieldName, uint32_t* fieldId);
// The text of a field of an entry, "" when it has none.
// The entry's description, "" when there is none.
// The original library gives these two no status, so callers use the text
// alone. The stand-in answers 1 when the entry (and its field) exists and
// the whole text was written, 0 otherwise (also for a text cut to the
// buffer).
int32_t vxlFieldValue(uint32_t handle, uint32_t entry, uint32_t fieldId, char* buffer,
                      uint32_t size);
int32_t vxlDescription(uint32_t handle, uint32_t entry, char* buffer, uint32_t size);
// The index's current date, YYYYMMDD; 0 on a failed open. The handle names
// the index; the product base passed along is not consulted.
int32_t vxlToday(uint32_t handle, uint32_t productBase);
// 1 when the entry exists; the dates answer for the handle's country.
int32_t vxlDates(uint32_t handle, uint32_t entry, int32_t* announce, int32_t* available,
                 int32_t* withdrawn, int32_t* fourth);
// Conversions of a product: non-zero while one is delivered. The walk is
// kept per handle: First starts it over, Next continues it for the same
// product entry and answers 0 for any other.
int32_t vxlFirstConversion(uint32_t handle, uint32_t productEntry, char* targetKey, uint32_t size,
                           int32_t* announce, int32_t* available, int32_t* withdrawn,
                           int32_t* fourth);
int32_t vxlNextConversion(uint32_t handle, uint32_t productEntry, char* targetKey, uint32_t size,
                          int32_t* announce, int32_t* available, int32_t* withdrawn,
                          int32_t* fourth);
// Later date queries on this handle answer for this region and country.
// Returns 1 on a live handle.
int32_t setRegionCountry(uint32_t handle, const char* guCode, const char* countryCode,
                         const char* countrySuffix, uint32_t reserved);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_IVXL_IVXL_H_
