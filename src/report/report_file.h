// The report file as the report writer writes it (and the placement file):
// created or replaced, written line by line, closed, and opened again to
// append the checksum record, all through the installed file system.
//
// Every write, flush and close is checked; the first failure (a folder that
// does not exist or cannot be written, a full disk, a file-size limit) is
// kept with its system error text. Writes after a failure, and writes to a
// file that could not be created, have no effect, so the caller can write on
// without checking each line and look at failed() once at the end.
#ifndef ZENTROVA_REPORT_REPORT_FILE_H_
#define ZENTROVA_REPORT_REPORT_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "zfile/zfile.h"

namespace zentrova {

class ReportFile {
 public:
  ReportFile() = default;
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Creates or replaces the file. Returns false (and records the failure)
  // when it cannot be created.
  bool create(const std::string& name);
  // Opens the file again for appending. Returns false (and records the
  // failure) when it cannot be opened.
  bool openForAppend(const std::string& name);

  // Writes the characters as they stand. Returns false once the file has
  // failed or is not open.
  bool write(std::string_view chars);
  // Hands buffered characters to the system.
  bool flush();
  // Flushes and closes; a failure of either is recorded. Closing a file that
  // is not open does nothing and returns true unless an earlier step failed.
  bool close();

  bool isOpen() const { return file_ != nullptr; }
  // True once any step since the last create() failed.
  bool failed() const { return failed_; }
  // What failed first, e.g. "cannot write report file out/r.ztv: File too
  // large"; empty while nothing failed.
  const std::string& failure() const { return failure_; }
  // Characters written since the last create() (appends included).
  uint64_t bytesWritten() const { return bytesWritten_; }

 private:
  void fail(std::string_view what, int error);

  std::unique_ptr<zfile::WritableFile> file_;
  std::string name_;
  bool failed_ = false;
  std::string failure_;
  uint64_t bytesWritten_ = 0;
};

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_REPORT_FILE_H_
