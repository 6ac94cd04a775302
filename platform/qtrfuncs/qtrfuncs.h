// Profile lookup: named settings grouped in sections.
//
// Where this C interface differs from the original library's (for whoever
// brings the real one):
// - qtrGetProfileString is bound by name; the original is ordinal 3.
// - It takes the result buffer's size right after the buffer; the original
//   takes the result text, the setting name, the section name and the
//   default text only.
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
