// Language resource library: message texts by number.
//
// Where this C interface differs from the original's (for whoever brings
// the real one): the original is a library of string resources, loaded by
// its name ("KD7" + language) and read by number through the platform's
// resource calls. Here the same three steps are functions of their own:
// kd7Load by name, kd7Text by number into a buffer and its size (the size
// right after the buffer; the result is the whole text's length), kd7Free.
// The texts are a file beside the libraries ("KD7EN_US.txt").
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
