// The process-wide trace file of the net price table and validation code.
// Every line is appended to the trace file by opening and closing it, so the
// file is complete at any moment. Lines go to "allog.log" in the current
// folder until traceOpen moves the trace for the rest of the process.
//
// The state is shared by everything in the process without a lock: one
// generation at a time.
#ifndef HOST_TRACE_FILE_H_
#define HOST_TRACE_FILE_H_

#include <cstddef>

namespace zentrova {

// Size of the shared line buffer, terminator included.
inline constexpr size_t kTraceLineSize = 1024;

// The part of a source path after its last "/", "\\" or ":"; the whole path
// when it has none; null for null.
const char* traceSourceName(const char* path);

// Appends text unchanged (never used as a format). 1 when the text reached
// the trace file, 0 otherwise and while disabled.
int traceWrite(const char* text);

// Non-zero stops all writing; 0 resumes it.
void traceSetDisabled(int disabled);
bool traceDisabled();

// Makes the named file the trace file and deletes it; a null or empty name
// chooses "allog.log". A name too long for the path buffer is refused whole
// (the trace stays where it is and nothing is deleted), since a cut name
// would point at another file. Returns 1 when the trace was moved, 0 when
// the name was refused.
int traceOpen(const char* name);
// The file traceWrite appends to.
const char* tracePath();

// Copies at most n characters of source into destination, zero-fills the rest
// of the first n positions and puts a terminator at position n (destination
// holds n + 1). A null destination does nothing; a null source stores "".
void traceCopy(char* destination, const char* source, size_t n);

// The shared line buffer (kTraceLineSize characters).
char* traceLineBuffer();

// Formats "[<source name>(<line>)]: " followed by the printf-style message into
// the line buffer, bounded by its size, and writes it. A line too long for
// the buffer is cut, keeping its final line end. Returns traceWrite's result.
int traceLine(const char* sourcePath, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Seconds from a steady clock, for the elapsed-time lines of the callers.
double traceClockSeconds();

// Restores the state of a new process (trace to "allog.log", enabled).
void traceResetForTesting();

}  // namespace zentrova

#endif  // HOST_TRACE_FILE_H_
