// Language resource library: message texts by number.
#ifndef PLATFORM_KD7_KD7_H_
#define PLATFORM_KD7_KD7_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Loads the resource library of that name ("KD7EN_US"); 0 when it is missing.
uint32_t kd7Load(const char* libraryName);
// Copies text `number` into buffer, cut to size - 1 characters and always
// terminated; returns the whole text's length (so a result of size - 1 or
// more means it was cut), 0 when there is none.
int32_t kd7Text(uint32_t library, uint32_t number, char* buffer, uint32_t size);
void kd7Free(uint32_t library);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_KD7_KD7_H_
