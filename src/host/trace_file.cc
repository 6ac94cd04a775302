/*
 * Formats trace lines into one static buffer and appends them to the trace file through the
 * current zfile object. traceLine builds the prefix and message and hands the result to
 * traceWrite, which can also be called directly. The path, the disabled flag and both buffers are
 * process-wide state, so each formatted line overwrites the one before it.
 */
#include "host/trace_file.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "zfile/zfile.h"

namespace zentrova {
namespace {

constexpr char kDefaultTraceName[] = "allog.log";
// Room for any path the system accepts, terminator included.
constexpr size_t kPathBufferSize = 4096;

// Plain data, constant-initialised: nothing runs at load time.
constinit int gDisabled = 0;
// Points at the literal or at gPathBuffer, not at a caller's string, so a name given to traceOpen
// need not outlive the call.
constinit const char* gTracePath = kDefaultTraceName;
constinit char gPathBuffer[kPathBufferSize] = {};
constinit char gLineBuffer[kTraceLineSize] = {};

}  // namespace

const char* traceSourceName(const char* path) {
  if (path == nullptr)
    return nullptr;
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\' || *p == ':')
      name = p + 1;
  }
  return name;
}

int traceWrite(const char* text) {
  if (gDisabled != 0)
    return 0;
  const int error = zfile::current().appendLine(gTracePath, text != nullptr ? text : "");
  return error == 0 ? 1 : 0;
}

void traceSetDisabled(int disabled) {
  gDisabled = disabled;
}

bool traceDisabled() {
  return gDisabled != 0;
}

int traceOpen(const char* name) {
  if (name == nullptr || *name == '\0')
    name = kDefaultTraceName;
  size_t length = std::strlen(name);
  // The longest name accepted has 4095 characters: it fills positions 0 to 4094 and the terminator
  // goes to 4095.
  if (length >= kPathBufferSize)
    return 0;
  traceCopy(gPathBuffer, name, kPathBufferSize - 1);
  gTracePath = gPathBuffer;
  zfile::current().remove(gTracePath);
  return 1;
}

const char* tracePath() {
  return gTracePath;
}

void traceCopy(char* destination, const char* source, size_t n) {
  if (destination == nullptr)
    return;
  size_t i = 0;
  if (source != nullptr) {
    for (; i < n && source[i] != '\0'; ++i)
      destination[i] = source[i];
  }
  for (; i < n; ++i)
    destination[i] = '\0';
  destination[n] = '\0';
}

char* traceLineBuffer() {
  return gLineBuffer;
}

int traceLine(const char* sourcePath, int line, const char* format, ...) {
  const char* source = traceSourceName(sourcePath);
  int prefix = std::snprintf(gLineBuffer, kTraceLineSize, "[%s(%i)]: ", source ? source : "", line);
  // snprintf returns the length it wanted, not what fitted, so a very long source name has to be
  // clamped before it serves as an offset.
  size_t used = prefix < 0 ? 0 : static_cast<size_t>(prefix);
  if (used >= kTraceLineSize)
    used = kTraceLineSize - 1;
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args; the copy is for formatting a cut line a second time.
  va_copy(again, args);
  int length = std::vsnprintf(gLineBuffer + used, kTraceLineSize - used, format, args);
  va_end(args);
  // After a prefix of 20 characters a message of 1003 still fits, while 1004 reaches 1024 and is
  // cut.
  if (length > 0 && used + static_cast<size_t>(length) >= kTraceLineSize) {
    // The line was cut: keep the line end the whole message ends with.
    std::vector<char> whole(static_cast<size_t>(length) + 1);
    std::vsnprintf(whole.data(), whole.size(), format, again);
    if (whole[static_cast<size_t>(length) - 1] == '\n')
      gLineBuffer[kTraceLineSize - 2] = '\n';
  }
  va_end(again);
  return traceWrite(gLineBuffer);
}

double traceClockSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void traceResetForTesting() {
  gDisabled = 0;
  gTracePath = kDefaultTraceName;
  gPathBuffer[0] = '\0';
  gLineBuffer[0] = '\0';
}

}  // namespace zentrova
