/*
 * Passes file operations on to another file system, after next has recorded and numbered each one
 * and decided whether it fails. Files opened by create are wrapped in File, so their writes,
 * flushes and closes share the same numbering as the calls on the file system itself. The mutex
 * guards the fault, the counters and the record, and is not held while the file system behind does
 * its work. A File refers back to its owner, which must outlive it.
 */
#include "zfile/faulty_file_system.h"

#include <cerrno>

namespace zfile {

const char* operationName(Operation operation) {
  switch (operation) {
    case Operation::kCreate:
      return "create";
    case Operation::kRead:
      return "read";
    case Operation::kWrite:
      return "write";
    case Operation::kFlush:
      return "flush";
    case Operation::kClose:
      return "close";
    case Operation::kRename:
      return "rename";
    case Operation::kRemove:
      return "remove";
    case Operation::kStatus:
      return "status";
    case Operation::kList:
      return "list";
    case Operation::kAppendLine:
      return "appendLine";
  }
  // Reached only for a value outside the enumeration, since each enumerator returns above.
  return "?";
}

// A non-null target_ means the file is open and counted in openFiles_; release ends both together.
class FaultyFileSystem::File : public WritableFile {
 public:
  File(FaultyFileSystem& owner, std::unique_ptr<WritableFile> target, std::string name)
      : owner_(owner), target_(std::move(target)), name_(std::move(name)) {}
  // Dropping an open file releases it without a close operation: nothing is recorded and no fault
  // can strike.
  ~File() override {
    if (target_ != nullptr)
      release();
  }

  int write(std::string_view bytes) override {
    if (target_ == nullptr)
      return EBADF;
    bool cutShort = false;
    // The flag is set only for the operation the fault names. A 5-byte write cut short passes on 5
    // / 2 = 2 bytes, and the fault's error is returned whatever that partial write gave.
    if (int error = owner_.next(Operation::kWrite, name_, &cutShort); error != 0) {
      if (cutShort)
        target_->write(bytes.substr(0, bytes.size() / 2));
      return error;
    }
    return target_->write(bytes);
  }

  int flush() override {
    if (target_ == nullptr)
      return EBADF;
    if (int error = owner_.next(Operation::kFlush, name_); error != 0)
      return error;
    return target_->flush();
  }

  int close() override {
    // A repeated close succeeds and is not counted, whereas write and flush on a closed file
    // return EBADF.
    if (target_ == nullptr)
      return 0;
    const int error = owner_.next(Operation::kClose, name_);
    // Runs even when the close is made to fail, so the file behind is not left open. The injected
    // error takes precedence over the target's own result.
    const int closed = target_->close();
    release();
    return error != 0 ? error : closed;
  }

 private:
  void release() {
    target_.reset();
    // Locks the owner's mutex, which is not recursive, so a File must not be closed or destroyed
    // while that mutex is held.
    std::lock_guard<std::mutex> lock(owner_.mutex_);
    --owner_.openFiles_;
  }

  FaultyFileSystem& owner_;
  std::unique_ptr<WritableFile> target_;
  std::string name_;
};

FaultyFileSystem::FaultyFileSystem(FileSystem& target) : target_(target) {}
FaultyFileSystem::~FaultyFileSystem() = default;

void FaultyFileSystem::reset(Fault fault) {
  // openFiles_ is deliberately not cleared here: files still open will each decrement it when they
  // are released.
  std::lock_guard<std::mutex> lock(mutex_);
  fault_ = fault;
  count_ = 0;
  faulted_ = false;
  operations_.clear();
}

// Records the operation before deciding, so failed ones are counted and listed too. Takes the
// mutex itself, so callers must not hold it.
int FaultyFileSystem::next(Operation operation, const std::string& name, bool* cutShort) {
  std::lock_guard<std::mutex> lock(mutex_);
  operations_.push_back({operation, name});
  ++count_;
  // With at = 3, operations 1 and 2 pass and 3 fails; 4 and later pass again unless lasting is
  // set.
  if (fault_.at == 0 || count_ < fault_.at || (count_ > fault_.at && !fault_.lasting))
    return 0;
  faulted_ = true;
  // Only the operation numbered at is cut short; under a lasting fault the later writes store
  // nothing.
  if (cutShort != nullptr)
    *cutShort = fault_.shortWrite && count_ == fault_.at;
  // A fault with error 0 is reported as EIO, because callers take 0 to mean that the operation may
  // go ahead.
  return fault_.error != 0 ? fault_.error : EIO;
}

int FaultyFileSystem::create(const std::string& name, OpenMode mode,
                             std::unique_ptr<WritableFile>& file) {
  // Clears the caller's pointer first, so a failure leaves it null. A file it held is released at
  // this point, before next takes the mutex.
  file.reset();
  if (int error = next(Operation::kCreate, name); error != 0)
    return error;
  std::unique_ptr<WritableFile> opened;
  if (int error = target_.create(name, mode, opened); error != 0)
    return error;
  {
    // Counted only after the target has opened the file, so a failed create leaves the count
    // unchanged.
    std::lock_guard<std::mutex> lock(mutex_);
    ++openFiles_;
  }
  file = std::make_unique<File>(*this, std::move(opened), name);
  return 0;
}

int FaultyFileSystem::read(const std::string& name, std::string& contents) {
  contents.clear();
  if (int error = next(Operation::kRead, name); error != 0)
    return error;
  return target_.read(name, contents);
}

int FaultyFileSystem::readPieces(const std::string& name,
                                 const std::function<void(std::string_view)>& take) {
  if (int error = next(Operation::kRead, name); error != 0)
    return error;
  return target_.readPieces(name, take);
}

int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  if (int error = next(Operation::kRename, from); error != 0)
    return error;
  return target_.rename(from, to);
}

int FaultyFileSystem::remove(const std::string& name) {
  if (int error = next(Operation::kRemove, name); error != 0)
    return error;
  return target_.remove(name);
}

int FaultyFileSystem::status(const std::string& name, FileInfo& info) {
  // Cleared before the fault check, so an injected failure does not leave old data in the output;
  // read and list do likewise.
  info = FileInfo{};
  if (int error = next(Operation::kStatus, name); error != 0)
    return error;
  return target_.status(name, info);
}

int FaultyFileSystem::list(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  if (int error = next(Operation::kList, folder); error != 0)
    return error;
  return target_.list(folder, names);
}

int FaultyFileSystem::appendLine(const std::string& name, std::string_view text) {
  bool cutShort = false;
  // Follows the same half-then-error rule as File::write, but on the text of the line.
  if (int error = next(Operation::kAppendLine, name, &cutShort); error != 0) {
    if (cutShort)
      target_.appendLine(name, text.substr(0, text.size() / 2));
    return error;
  }
  return target_.appendLine(name, text);
}

int64_t FaultyFileSystem::operationCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

std::vector<OperationRecord> FaultyFileSystem::operations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy made under the lock, so later operations do not alter what the caller holds.
  return operations_;
}

bool FaultyFileSystem::faulted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Tells only of injected failures; an error from the file system behind does not set it.
  return faulted_;
}

int FaultyFileSystem::openFiles() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return openFiles_;
}

}  // namespace zfile
