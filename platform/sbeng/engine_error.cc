/*
 * Keeps one last error and one callback for the process, and gives failing calls a single way out.
 * A failure passes through fail, which stores the code and text, notifies the callback and returns
 * 0 for the caller to hand on. Successful calls leave the stored error as it was.
 */
#include "sbeng/engine_error.h"

#include <algorithm>
#include <cstring>

namespace sbeng::internal {
namespace {

LastError& lastErrorData() {
  static LastError error;
  return error;
}

sb_ErrorFunc& callbackData() {
  static sb_ErrorFunc callback = nullptr;
  return callback;
}

}  // namespace

const LastError& lastError() {
  return lastErrorData();
}
sb_ErrorFunc errorCallback() {
  return callbackData();
}
void setErrorCallback(sb_ErrorFunc callback) {
  callbackData() = callback;
}

void resetErrors() {
  lastErrorData() = LastError{};
  callbackData() = nullptr;
}

int32_t fail(int32_t code, uint32_t detail, std::string_view text) {
  return fail(code, detail, {text});
}

// The pieces must not view the last error's own text, because it is cleared before they are
// appended.
int32_t fail(int32_t code, uint32_t detail, std::initializer_list<std::string_view> pieces) {
  LastError& error = lastErrorData();
  error.code = code;
  error.text.clear();
  for (std::string_view piece : pieces)
    error.text += piece;
  // The callback may read the last error, so it is stored first.
  if (sb_ErrorFunc callback = callbackData())
    callback(static_cast<uint32_t>(code), detail);
  return 0;
}

// A cut text counts as success: "abcdef" with size 4 stores "abc" and returns 1, without recording
// an error.
int32_t copyText(const std::string& text, char* buffer, uint32_t size, uint32_t detail) {
  if (buffer == nullptr || size == 0)
    return fail(SB_ERR_BAD_ARGUMENT, detail,
                "No buffer for the text (size " + std::to_string(size) + ")");
  size_t length = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 1;
}

}  // namespace sbeng::internal
