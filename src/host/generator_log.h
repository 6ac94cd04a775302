// The levelled log of one generator object: counts user messages, errors and
// notes, writes user messages to the message file (base name + ".msg") and the
// rest to the log file (base name + ".log"). Both files are created at their
// first line and stay open until the log is destroyed.
#ifndef HOST_GENERATOR_LOG_H_
#define HOST_GENERATOR_LOG_H_

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "common/output_file_stream.h"

namespace zentrova {

// Log levels. 0: user message that is also an error; 1: user message; 2: error;
// 3: warning; 4 to 255: note.
enum : uint8_t {
  kLogUserError = 0,
  kLogUserMessage = 1,
  kLogError = 2,
  kLogWarning = 3,
  kLogNote = 4,
};

class GeneratorLog {
 public:
  GeneratorLog();
  ~GeneratorLog();
  GeneratorLog(const GeneratorLog&) = delete;
  GeneratorLog& operator=(const GeneratorLog&) = delete;

  // Logs one entry. The text is written unchanged (it carries its own "\n");
  // only the level's prefix ("ERROR: ", "Warning:  ") is added. Counts whether
  // or not the text reaches a file; every stream is flushed after the entry.
  //   level 0: message + error; message file: text; log file: "ERROR: " + text
  //   level 1: message + note;  message file: text; log file: text when logging
  //   level 2: error;           log file: "ERROR: " + text
  //   level 3: note;            log file: "Warning:  " + text when logging
  //   level 4+: note;           log file: text when logging
  void write(uint8_t level, std::string_view text);

  // Logs a level-4 note whose text is made only when it reaches the log
  // file: `makeText` runs only with logging on, and the note counts either
  // way. For notes written per unit, whose texts would otherwise be built
  // and dropped.
  template <typename MakeText>
  void note(MakeText&& makeText) {
    if (isLoggingOn())
      write(kLogNote, makeText());
    else
      ++noteCount_;
  }

  // Writes text straight to the log file (opening it when needed, whether
  // logging is on or off) and flushes. Changes no counter and never reaches
  // the message file: debugging aids, "Return code: ", system-save lines.
  void writeDirect(std::string_view text);

  // The log file stream, opened when it is not open yet, whether logging is
  // on or off. Callers writing a debugging aid ask isLoggingOn() first.
  std::ostream& logStream();

  // True when the profile setting "LOGGING" of section "ZENTROVA" is "ON"
  // exactly. Read once per log object, at the first call.
  bool isLoggingOn();

  // Create base name + ".log" / ".msg", replacing an existing file, unless
  // the stream exists already. A file that cannot be created leaves a stream
  // in a failed state that still counts as existing.
  void openLogFile();
  void openMessageFile();

  // The base name for files not opened yet.
  void setBaseName(std::string baseName);
  const std::string& baseName() const { return baseName_; }

  int32_t messageCount() const { return messageCount_; }  // levels 0 and 1
  int32_t errorCount() const { return errorCount_; }      // levels 0 and 2
  int32_t noteCount() const { return noteCount_; }        // level 1 and 3+

  // True once the log file stream exists (even in a failed state).
  bool hasLogFile() const { return logFile_ != nullptr; }
  bool hasMessageFile() const { return messageFile_ != nullptr; }

 private:
  int32_t messageCount_ = 0;
  int32_t errorCount_ = 0;
  int32_t noteCount_ = 0;
  std::unique_ptr<OutputFileStream> logFile_;
  std::unique_ptr<OutputFileStream> messageFile_;
  std::string baseName_;
  bool loggingOn_ = false;
  bool switchRead_ = false;
};

}  // namespace zentrova

#endif  // HOST_GENERATOR_LOG_H_
