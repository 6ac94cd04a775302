// The validation's switch of the process-wide trace file: every validation
// reads the logging setting anew, switches the trace off when logging is off
// and on when it is on, and the first validation of the process that finds
// logging on moves the trace, for the rest of the process, to the file it
// names ("ztvval.log" in its model folder), deleting that file first.
#ifndef GEOVAL_VALIDATION_LOG_H_
#define GEOVAL_VALIDATION_LOG_H_

#include <string>

namespace zentrova {

// True when the profile setting "LOGGING" of section "ZENTROVA" is "ON"
// exactly; read anew on every call.
bool isValidationLoggingOn();

// Applies the logging setting to the trace: off disables it; on enables it
// and, the first time in the process, makes `path` the trace file (deleted
// first). Later validations keep writing to the file chosen first. A path
// the trace refuses (too long) does not count as a move: the trace stays
// where it was and the next call with logging on tries again.
void openValidationLog(const std::string& path);

// True once a validation has moved the trace file.
bool validationLogMoved();

// Restores the state of a new process: the trace not moved, its file
// "allog.log", enabled (tests).
void resetValidationLogForTesting();

}  // namespace zentrova

#endif  // GEOVAL_VALIDATION_LOG_H_
