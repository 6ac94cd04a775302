// Profile lookup: named settings grouped in sections.
#ifndef PLATFORM_QTRFUNCS_QTRFUNCS_H_
#define PLATFORM_QTRFUNCS_QTRFUNCS_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Copies the text of setting `name` of `section` (or `defaultText` when it is
// not set) into result, cut to size - 1 characters. Returns its length.
int32_t qtrGetProfileString(char* result, uint32_t size, const char* name, const char* section,
                            const char* defaultText);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_QTRFUNCS_QTRFUNCS_H_
