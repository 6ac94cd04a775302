#include "report/report_file.h"

#include <cerrno>
#include <cstring>

namespace zentrova {

ReportFile::~ReportFile() {
  if (file_ != nullptr)
    std::fclose(file_);
}

void ReportFile::fail(std::string_view what, int error) {
  if (failed_)
    return;
  failed_ = true;
  failure_ = std::string(what) + " report file " + name_;
  if (error != 0)
    failure_ += std::string(": ") + std::strerror(error);
}

bool ReportFile::create(const std::string& name) {
  close();
  name_ = name;
  failed_ = false;
  failure_.clear();
  bytesWritten_ = 0;
  errno = 0;
  file_ = std::fopen(name.c_str(), "wb");
  if (file_ == nullptr) {
    fail("cannot create", errno);
    return false;
  }
  return true;
}

bool ReportFile::openForAppend(const std::string& name) {
  close();
  name_ = name;
  errno = 0;
  file_ = std::fopen(name.c_str(), "ab");
  if (file_ == nullptr) {
    fail("cannot open again", errno);
    return false;
  }
  return true;
}

bool ReportFile::write(std::string_view chars) {
  if (file_ == nullptr || failed_)
    return false;
  if (chars.empty())
    return true;
  errno = 0;
  if (std::fwrite(chars.data(), 1, chars.size(), file_) != chars.size()) {
    fail("cannot write", errno);
    return false;
  }
  bytesWritten_ += chars.size();
  return true;
}

bool ReportFile::flush() {
  if (file_ == nullptr || failed_)
    return !failed_;
  errno = 0;
  if (std::fflush(file_) != 0) {
    fail("cannot write", errno);
    return false;
  }
  return true;
}

bool ReportFile::close() {
  if (file_ == nullptr)
    return !failed_;
  errno = 0;
  const bool flushed = std::fflush(file_) == 0;
  const int flushError = errno;
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  const int closeError = errno;
  file_ = nullptr;
  if (!flushed)
    fail("cannot write", flushError);
  else if (!closed)
    fail("cannot close", closeError);
  return !failed_;
}

}  // namespace zentrova
