// The engine's last error and error callback, and the bounded copy of texts
// into callers' buffers.
#ifndef PLATFORM_SBENG_ENGINE_ERROR_H_
#define PLATFORM_SBENG_ENGINE_ERROR_H_

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "sbeng/sbeng.h"

namespace sbeng::internal {

struct LastError {
  int32_t code = SB_ERR_NONE;
  std::string text;
};

const LastError& lastError();
sb_ErrorFunc errorCallback();
void setErrorCallback(sb_ErrorFunc callback);
// Clears the last error and the callback.
void resetErrors();

// Records a failure (code, text), calls the callback with (code, detail)
// when one is set, and returns 0, the result of a failing call.
int32_t fail(int32_t code, uint32_t detail, std::string_view text);
// As above, with the text made of the pieces one after another (the last
// error's text keeps its room, so a failure asked for again and again makes
// no new string).
int32_t fail(int32_t code, uint32_t detail, std::initializer_list<std::string_view> pieces);

// Copies the text into the buffer, cut to size - 1 characters and terminated;
// 1 on success. A missing buffer or size 0 writes nothing and fails.
int32_t copyText(const std::string& text, char* buffer, uint32_t size, uint32_t detail);

}  // namespace sbeng::internal

#endif  // PLATFORM_SBENG_ENGINE_ERROR_H_
