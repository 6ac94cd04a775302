// Trace text of the validation with its run-dependent parts masked, for
// comparing whole trace files in tests.
#ifndef TESTS_GEOVAL_TRACE_MASKING_H_
#define TESTS_GEOVAL_TRACE_MASKING_H_

#include <cctype>
#include <string>

namespace zentrova::testing {

// Every "[<source>(<digits>)]" becomes "[<source>(#)]"; with dropPrefix the
// prefix "[<source>(<digits>)]: " goes entirely. Every " Elapsed time: <number>
// secs." is dropped.
inline std::string maskTrace(const std::string& text, const std::string& source,
                             bool dropPrefix = false) {
  std::string out;
  const std::string open = "[" + source + "(";
  const std::string elapsed = " Elapsed time: ";
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, open.size(), open) == 0) {
      std::size_t j = i + open.size();
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
        ++j;
      if (j > i + open.size() && text.compare(j, 2, ")]") == 0) {
        if (dropPrefix && text.compare(j + 2, 2, ": ") == 0) {
          i = j + 4;
        } else {
          out += open + "#)]";
          i = j + 2;
        }
        continue;
      }
    }
    if (text.compare(i, elapsed.size(), elapsed) == 0) {
      std::size_t end = text.find(" secs.", i);
      if (end != std::string::npos) {
        i = end + 6;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace zentrova::testing

#endif  // TESTS_GEOVAL_TRACE_MASKING_H_
