#include "geoval/validation_log.h"

#include <string_view>

#include "host/trace_file.h"
#include "qtrfuncs/qtrfuncs.h"

namespace zentrova {
namespace {

// Set by the first validation that finds logging on.
constinit bool gTraceMoved = false;

}  // namespace

bool isValidationLoggingOn() {
  char answer[64] = {};
  qtrGetProfileString(answer, sizeof answer, "LOGGING", "ZENTROVA", "");
  answer[sizeof answer - 1] = '\0';
  return std::string_view(answer) == "ON";
}

void openValidationLog(const std::string& path) {
  if (!isValidationLoggingOn()) {
    traceSetDisabled(1);
    return;
  }
  traceSetDisabled(0);
  if (!gTraceMoved) {
    traceOpen(path.c_str());
    gTraceMoved = true;
  }
}

bool validationLogMoved() {
  return gTraceMoved;
}

void resetValidationLogForTesting() {
  gTraceMoved = false;
  traceResetForTesting();
}

}  // namespace zentrova
