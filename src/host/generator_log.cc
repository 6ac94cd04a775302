/*
 * Sends an entry to the message file, the log file or both, depending on its level, and keeps the
 * counters from which the result bits are later derived. Files are created on first use under the
 * base name valid at that moment, so a later base name affects only files not yet open. Notes and
 * warnings also depend on a profile switch that is read once and remembered.
 */
#include "host/generator_log.h"

#include <utility>

#include "qtrfuncs/qtrfuncs.h"

namespace zentrova {
namespace {

// Creates the file for output, replacing an existing one. A file that cannot
// be created leaves the stream in a failed state; writes to it are lost.
std::unique_ptr<OutputFileStream> createFile(const std::string& name) {
  return std::make_unique<OutputFileStream>(name, zfile::OpenMode::kReplace);
}

void put(std::ostream& stream, std::string_view text) {
  // Writes by length, because a string_view need not end in a zero byte.
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

GeneratorLog::GeneratorLog() = default;

GeneratorLog::~GeneratorLog() {
  logFile_.reset();
  messageFile_.reset();
}

void GeneratorLog::write(uint8_t level, std::string_view text) {
  // Level 0 passes through this block and the error block, raising two counters; level 1 skips the
  // error block and is counted as a note below.
  if (level == kLogUserError || level == kLogUserMessage) {
    ++messageCount_;
    openMessageFile();
    put(*messageFile_, text);
    messageFile_->flush();
  }
  if (level == kLogUserError || level == kLogError) {
    ++errorCount_;
    openLogFile();
    put(*logFile_, "ERROR: ");
    put(*logFile_, text);
    logFile_->flush();
    return;
  }
  // Counted before the switch is asked, so the result bits for notes do not depend on whether
  // logging is on.
  ++noteCount_;
  if (!isLoggingOn())
    return;
  openLogFile();
  if (level == kLogWarning)
    put(*logFile_, "Warning:  ");
  put(*logFile_, text);
  logFile_->flush();
}

void GeneratorLog::writeDirect(std::string_view text) {
  openLogFile();
  put(*logFile_, text);
  logFile_->flush();
}

std::ostream& GeneratorLog::logStream() {
  openLogFile();
  return *logFile_;
}

bool GeneratorLog::isLoggingOn() {
  if (switchRead_)
    return loggingOn_;
  switchRead_ = true;
  char answer[64] = {};
  qtrGetProfileString(answer, sizeof answer, "LOGGING", "ZENTROVA", "");
  answer[sizeof answer - 1] = '\0';
  // The comparison is exact, so "on" or "ON " leaves logging off.
  loggingOn_ = std::string_view(answer) == "ON";
  return loggingOn_;
}

void GeneratorLog::openLogFile() {
  if (!logFile_)
    logFile_ = createFile(baseName_ + ".log");
}

void GeneratorLog::openMessageFile() {
  if (!messageFile_)
    messageFile_ = createFile(baseName_ + ".msg");
}

void GeneratorLog::setBaseName(std::string baseName) {
  baseName_ = std::move(baseName);
}

}  // namespace zentrova
