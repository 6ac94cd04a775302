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
  // A refused path leaves the trace where it was; the next validation that
  // finds logging on tries the move again.
  if (!gTraceMoved)
    gTraceMoved = traceOpen(path.c_str()) == 1;
}

bool validationLogMoved() {
  return gTraceMoved;
}

void resetValidationLogForTesting() {
  gTraceMoved = false;
  traceResetForTesting();
}

}  // namespace zentrova
