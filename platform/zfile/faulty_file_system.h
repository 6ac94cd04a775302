// A FileSystem in front of another that counts every operation and can make
// one of them fail: the k-th operation returns a chosen error (ENOSPC,
// EACCES, EIO, ...) without being done, or, for a write, stores only the
// first half of its bytes and then returns the error (a write cut short);
// optionally every operation after it fails as well.
// Closing a file whose close is failed still releases it in the file system
// behind, as a failing close(2) does.
//
// It also keeps the list of operations done, and counts the files open for
// writing, so that a test can tell that a run left none open.
#ifndef PLATFORM_ZFILE_FAULTY_FILE_SYSTEM_H_
#define PLATFORM_ZFILE_FAULTY_FILE_SYSTEM_H_

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "zfile/zfile.h"

namespace zfile {

enum class Operation {
  kCreate,
  kRead,
  kWrite,
  kFlush,
  kClose,
  kRename,
  kRemove,
  kStatus,
  kList,
  kAppendLine,
};
const char* operationName(Operation operation);

struct OperationRecord {
  Operation operation;
  std::string name;  // the file (for rename, the source)
};

struct Fault {
  int64_t at = 0;           // the number (from 1) of the operation that fails; 0: none
  int error = EIO;          // what it returns
  bool shortWrite = false;  // a failed write or appendLine stores half its bytes first
  bool lasting = false;     // every later operation fails too (a disk that stays full)
};

class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& target);
  ~FaultyFileSystem() override;

  // Sets the fault and starts counting (and recording) from 0 again.
  void reset(Fault fault = {});

  int create(const std::string& name, OpenMode mode, std::unique_ptr<WritableFile>& file) override;
  int read(const std::string& name, std::string& contents) override;
  // Counted and failed as a read.
  int readPieces(const std::string& name,
                 const std::function<void(std::string_view)>& take) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int status(const std::string& name, FileInfo& info) override;
  int list(const std::string& folder, std::vector<std::string>& names) override;
  int appendLine(const std::string& name, std::string_view text) override;

  int64_t operationCount() const;
  std::vector<OperationRecord> operations() const;
  // Whether the fault was reached.
  bool faulted() const;
  // Files created through this object and not yet closed or destroyed.
  int openFiles() const;

 private:
  class File;
  // Counts the operation; the error to return when it fails. `cutShort`
  // tells a write whether to store half its bytes first.
  int next(Operation operation, const std::string& name, bool* cutShort = nullptr);

  FileSystem& target_;
  mutable std::mutex mutex_;
  Fault fault_;
  int64_t count_ = 0;
  bool faulted_ = false;
  int openFiles_ = 0;
  std::vector<OperationRecord> operations_;
};

}  // namespace zfile

#endif  // PLATFORM_ZFILE_FAULTY_FILE_SYSTEM_H_
