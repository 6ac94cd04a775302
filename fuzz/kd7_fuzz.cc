// Fuzzes the language resource text parser with the input as the content of
// a resource file, then the texts it gave through the C interface: each text
// copied into buffers of every interesting size (allocated to exactly that
// size, so a write past the end is caught), and the texts written back in
// the file format and read again.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "kd7/kd7.h"
#include "kd7/kd7_fill.h"

namespace {

using fuzzcheck::printable;

// The file-format form of a text: "\" and line ends escaped.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

void checkCopy(uint32_t library, uint32_t number, const std::string& text, uint32_t size) {
  std::unique_ptr<char[]> buffer(new char[size == 0 ? 1 : size]);
  std::memset(buffer.get(), 'x', size == 0 ? 1 : size);
  int32_t length = kd7Text(library, number, size == 0 ? nullptr : buffer.get(), size);
  auto detail = [&] {
    return "text " + std::to_string(number) + " " + printable(text) + ", buffer of " +
           std::to_string(size);
  };
  FUZZ_CHECK(length == static_cast<int32_t>(text.size()), detail());
  if (size == 0)
    return;
  std::size_t copied = text.size() < size - 1 ? text.size() : size - 1;
  FUZZ_CHECK(buffer[copied] == '\0' && std::memcmp(buffer.get(), text.data(), copied) == 0,
             detail());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string content(reinterpret_cast<const char*>(data), size);
  std::map<uint32_t, std::string> texts;
  std::string error;
  if (!kd7::parseTexts(content, &texts, &error)) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0, "failure without a line: " + printable(error));
    return 0;
  }
  FUZZ_CHECK(error.empty(), "success with an error text: " + printable(error));

  kd7::defineLibrary("KD7FUZZ", texts);
  uint32_t library = kd7Load("KD7FUZZ");
  FUZZ_CHECK(library != 0, std::string("a defined library did not load"));
  bool carriageReturn = false;
  for (const auto& [number, text] : texts) {
    uint32_t length = static_cast<uint32_t>(text.size());
    for (uint32_t bufferSize : {0u, 1u, 2u, length, length + 1, length + 2})
      checkCopy(library, number, text, bufferSize);
    carriageReturn = carriageReturn || text.find('\r') != std::string::npos;
  }
  char buffer[8];
  FUZZ_CHECK(kd7Text(library, 1000000000u, buffer, sizeof buffer) == 0 && buffer[0] == '\0',
             std::string("a number beyond nine digits has a text"));
  kd7Free(library);
  FUZZ_CHECK(kd7Text(library, texts.empty() ? 0 : texts.begin()->first, buffer, 8) == 0,
             std::string("a freed library still answers"));

  // Written back in the file format, the texts read the same. A text holding
  // a carriage return has no exact written form (one ending a line is taken
  // for a "\r\n" line end), so those are left out.
  if (!carriageReturn) {
    std::string written = "# written back\n";
    for (const auto& [number, text] : texts)
      written += std::to_string(number) + "\t" + escaped(text) + "\n";
    std::map<uint32_t, std::string> again;
    FUZZ_CHECK(kd7::parseTexts(written, &again, &error) && again == texts,
               "the written-back texts read differently: " + printable(written));
  }
  return 0;
}
