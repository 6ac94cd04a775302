// Test access to the checksum library.
//
// The checksum is the CRC-32 used by zlib and PNG (reflected polynomial
// 0xEDB88320, initial value 0xFFFFFFFF, final exclusive-or 0xFFFFFFFF) over
// the bytes of the seed text followed by the bytes of the file; in Python:
// zlib.crc32(seed.encode() + open(name, "rb").read()). A file that cannot be
// opened or read gives 0.
#ifndef PLATFORM_CKZTV_CKZTV_FILL_H_
#define PLATFORM_CKZTV_CKZTV_FILL_H_

#include <stdint.h>

#include <string>

#include "ckztv/ckztv.h"

namespace ckztv {

// Zeroes the call count and forgets the last call.
void reset();
// The checksum of the seed followed by the bytes, as ckztvChecksum computes it.
uint32_t checksumOfBytes(const std::string& seed, const std::string& bytes);
// Calls of ckztvChecksum since the last reset, and the arguments of the last.
int32_t callCount();
std::string lastFileName();
std::string lastSeed();
// Raises *depth for the span of every later ckztvChecksum call until it is
// called with null (see call_recording.h), so that a benchmark can tell the
// checksum's allocations (it reads the whole file) from the library's.
void markCalls(int* depth);

}  // namespace ckztv

#endif  // PLATFORM_CKZTV_CKZTV_FILL_H_
