#include "ckztv/ckztv.h"

#include <array>
#include <string>
#include <string_view>

#include "call_recording/call_recording.h"
#include "ckztv/ckztv_fill.h"
#include "zfile/zfile.h"

namespace ckztv {
namespace {

struct State {
  int32_t calls = 0;
  int* depth = nullptr;  // raised while a call runs, when set
  std::string fileName;
  std::string seed;
};

State& state() {
  static State s;
  return s;
}

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Running CRC register: starts at 0xFFFFFFFF; the checksum is its complement.
uint32_t update(uint32_t crc, const unsigned char* bytes, size_t length) {
  const auto& table = crcTable();
  for (size_t i = 0; i < length; ++i)
    crc = table[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
  return crc;
}

uint32_t update(uint32_t crc, const std::string& text) {
  return update(crc, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace

void reset() {
  int* const depth = state().depth;
  state() = State{};
  state().depth = depth;
}

void markCalls(int* depth) {
  state().depth = depth;
}

uint32_t checksumOfBytes(const std::string& seed, const std::string& bytes) {
  return update(update(0xFFFFFFFFu, seed), bytes) ^ 0xFFFFFFFFu;
}

int32_t callCount() {
  return state().calls;
}
std::string lastFileName() {
  return state().fileName;
}
std::string lastSeed() {
  return state().seed;
}

}  // namespace ckztv

extern "C" uint32_t ckztvChecksum(const char* fileName, const char* seed) {
  using namespace ckztv;
  const callrec::Inside inside(state().depth);
  ++state().calls;
  state().fileName = fileName == nullptr ? "" : fileName;
  state().seed = seed == nullptr ? "" : seed;
  if (fileName == nullptr)
    return 0;
  // Read through the process's file interface, so that a report kept in
  // memory is checked as it was written; in pieces, so that a large report
  // is not held whole.
  uint32_t crc = update(0xFFFFFFFFu, state().seed);
  const int error = zfile::current().readPieces(fileName, [&crc](std::string_view piece) {
    crc = update(crc, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
  });
  return error != 0 ? 0 : crc ^ 0xFFFFFFFFu;
}
