// Checksum library: a 32-bit checksum of a closed file's bytes.
#ifndef PLATFORM_CKZTV_CKZTV_H_
#define PLATFORM_CKZTV_CKZTV_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The checksum of the file's contents, seeded with a text of five decimal
// digits. 0 when the file cannot be read.
uint32_t ckztvChecksum(const char* fileName, const char* seed);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_CKZTV_CKZTV_H_
