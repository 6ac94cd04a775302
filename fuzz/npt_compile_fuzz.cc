// Fuzzes the net price table source check and compiler with the input as the
// source: the counts must agree with the findings, every finding must have
// the error-file form, and a source that compiles must give a compiled file
// that loads back to the same text.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "host/trace_file.h"
#include "npt/npt_syntax.h"
#include "npt/npt_table.h"

namespace {

using fuzzcheck::printable;

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// "Error!" or "Warning!", optionally "  Line # n", then " : " and at most 511
// characters.
bool wellFormed(const std::string& message) {
  std::size_t at = startsWith(message, "Error!") ? 6 : startsWith(message, "Warning!") ? 8 : 0;
  if (at == 0)
    return false;
  if (message.compare(at, 9, "  Line # ") == 0) {
    at += 9;
    const std::size_t digits = message.find_first_not_of("0123456789", at);
    if (digits == at)
      return false;
    at = digits == std::string::npos ? message.size() : digits;
  }
  return at == message.size() ||
         (message.compare(at, 3, " : ") == 0 && message.size() - at - 3 <= 511);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zentrova::traceSetDisabled(1);
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Each finding is checked as it arrives, without keeping a copy.
  uint32_t messages = 0;
  uint32_t errors = 0;
  zentrova::NPT_Syntax syntax;
  syntax.setMessageSink([&](const std::string& message) {
    FUZZ_CHECK(wellFormed(message), printable(message));
    ++messages;
    errors += startsWith(message, "Error!") ? 1 : 0;
  });
  zentrova::NPTable table;
  std::istringstream source(text);
  const int compiled = table.compileStream(source, syntax);

  FUZZ_CHECK(syntax.errorCount == errors, printable(text));
  FUZZ_CHECK(syntax.warningCount == messages - errors, printable(text));
  if (compiled == 0)
    return 0;
  FUZZ_CHECK(errors == 0, printable(text));

  const std::string written = table.compiledFileText();
  zentrova::NPTable loaded;
  std::istringstream in(written);
  FUZZ_CHECK(loaded.loadCompiled(in) == 1,
             printable(text) + " wrote " + printable(written) + ": " + loaded.errorText);
  FUZZ_CHECK(loaded.compiledFileText() == written,
             printable(written) + " loaded as " + printable(loaded.compiledFileText()));
  return 0;
}
