// Checks shared by the fuzz targets: a property that does not hold prints
// what broke, with the texts involved, and aborts, so that libFuzzer keeps
// the input that broke it.
#ifndef ZENTROVA_FUZZ_FUZZ_CHECK_H_
#define ZENTROVA_FUZZ_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

// The text in double quotes, with control and non-ASCII bytes as \xNN.
inline std::string printable(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

[[noreturn]] inline void fail(const char* file, int line, const char* condition,
                              const std::string& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, detail.c_str());
  std::abort();
}

}  // namespace fuzzcheck

// Aborts with `detail` (a std::string, built only on failure) when the
// condition is false.
#define FUZZ_CHECK(condition, detail)                              \
  do {                                                             \
    if (!(condition))                                              \
      ::fuzzcheck::fail(__FILE__, __LINE__, #condition, (detail)); \
  } while (false)

#endif  // ZENTROVA_FUZZ_FUZZ_CHECK_H_
