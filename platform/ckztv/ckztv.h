// Checksum library: a 32-bit checksum of a closed file's bytes.
//
// Where this C interface differs from the original library's (for whoever
// brings the real one): ckztvChecksum is bound by name, the original is
// ordinal 1; the arguments (file name, seed text) and the result are the
// original's.
#ifndef PLATFORM_CKZTV_CKZTV_H_
#define PLATFORM_CKZTV_CKZTV_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The checksum of the file's contents, seeded with a text of five decimal
// digits. 0 when the file cannot be read.
//
// Algorithm: the CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320,
// register starting at 0xFFFFFFFF, result complemented) over the bytes of
// the seed text followed by the bytes of the file; in Python,
// zlib.crc32(seed.encode() + open(fileName, "rb").read()).
// The stand-in reads the file through the process's file interface (zfile),
// so it sees a report the library keeps in memory; a real library reads the
// disk.
uint32_t ckztvChecksum(const char* fileName, const char* seed);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_CKZTV_CKZTV_H_
