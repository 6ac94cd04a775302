/*
 * Holds one open file and keeps the first error of the steps done on it. Each step hands a nonzero
 * error to fail(), and once that is recorded, write() does nothing until create() clears it.
 * openForAppend() keeps both the failure and the byte count, so a reopened file goes on from the
 * earlier state.
 */
#include "report/report_file.h"

namespace zentrova {

ReportFile::~ReportFile() = default;

void ReportFile::fail(std::string_view what, int error) {
  if (failed_)
    return;
  failed_ = true;
  failure_ = std::string(what) + " report file " + name_;
  if (error != 0)
    failure_ += ": " + zfile::errorText(error);
}

bool ReportFile::create(const std::string& name) {
  close();
  name_ = name;
  failed_ = false;
  failure_.clear();
  bytesWritten_ = 0;
  if (int error = zfile::current().create(name, zfile::OpenMode::kReplace, file_); error != 0) {
    fail("cannot create", error);
    return false;
  }
  return true;
}

bool ReportFile::openForAppend(const std::string& name) {
  // Closed before the name changes, so that a failure of the earlier file is recorded under its
  // own name.
  close();
  name_ = name;
  if (int error = zfile::current().create(name, zfile::OpenMode::kAppend, file_); error != 0) {
    fail("cannot open again", error);
    return false;
  }
  return true;
}

bool ReportFile::write(std::string_view chars) {
  if (file_ == nullptr || failed_)
    return false;
  if (chars.empty())
    return true;
  if (int error = file_->write(chars); error != 0) {
    fail("cannot write", error);
    return false;
  }
  bytesWritten_ += chars.size();
  return true;
}

bool ReportFile::flush() {
  if (file_ == nullptr || failed_)
    return !failed_;
  if (int error = file_->flush(); error != 0) {
    fail("cannot write", error);
    return false;
  }
  return true;
}

bool ReportFile::close() {
  if (file_ == nullptr)
    return !failed_;
  // Flushed first, so that a failure of the buffered writes is named as one.
  const int flushError = failed_ ? 0 : file_->flush();
  // Closed even when the flush failed; file_ is then reset whatever the result, so a second
  // close() finds nothing to do.
  const int closeError = file_->close();
  file_.reset();
  if (flushError != 0)
    fail("cannot write", flushError);
  else if (closeError != 0)
    fail("cannot close", closeError);
  return !failed_;
}

}  // namespace zentrova
