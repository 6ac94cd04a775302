/*
 * Maps the file interface to POSIX calls and turns each failure into an error number. Writers from
 * create() collect small writes in a buffer, which reaches the descriptor through writeAll() when
 * it would overflow, on flush or on close; appendLine() skips the buffer. Reading a whole file is
 * built on readPieces(). Methods set errno to 0 before their first call, so that lastError()
 * cannot report a number left by earlier work.
 */
#include "zfile/plain_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zfile {
namespace {

// The error of the call that just failed; never 0, so that a failure is
// never taken for success.
int lastError() {
  return errno != 0 ? errno : EIO;
}

// Writes all the bytes to the descriptor, resuming after short writes.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      // A signal came before anything was written, so the same bytes are tried again.
      if (errno == EINTR)
        continue;
      return lastError();
    }
    // Without this exit, a write that takes nothing and reports no error would repeat forever.
    if (done == 0)
      return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return 0;
}

// A descriptor with a buffer in front of it, so that many small writes make
// few system calls.
class PlainWritableFile : public WritableFile {
 public:
  explicit PlainWritableFile(int fd) : fd_(fd) {}
  ~PlainWritableFile() override { close(); }

  int write(std::string_view bytes) override {
    if (fd_ < 0)
      return EBADF;
    // With 60,000 bytes held, a piece of 10,000 would pass the limit of 65,536, so the buffer is
    // emptied first and the piece then starts a new one. Flushing before a large piece is written
    // directly keeps the bytes in order.
    if (buffer_.size() + bytes.size() > kBufferSize) {
      if (int error = flush(); error != 0)
        return error;
      if (bytes.size() >= kBufferSize)
        return writeAll(fd_, bytes);
    }
    buffer_.append(bytes);
    return 0;
  }

  int flush() override {
    if (fd_ < 0)
      return EBADF;
    const int error = writeAll(fd_, buffer_);
    // Cleared after a failure too: part of the buffer may have been written, and sending it again
    // would repeat that part. The error is returned here but not remembered, so the caller has to
    // keep it.
    buffer_.clear();
    return error;
  }

  int close() override {
    if (fd_ < 0)
      return 0;
    // The descriptor is closed even when the flush fails, and the flush error, being the earlier
    // one, is returned.
    const int flushError = flush();
    const int closeError = ::close(fd_) == 0 ? 0 : lastError();
    // Set whether or not the close succeeded, because the number may soon belong to another file
    // and must not be closed twice.
    fd_ = -1;
    return flushError != 0 ? flushError : closeError;
  }

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  int fd_;
  std::string buffer_;
};

}  // namespace

int PlainFileSystem::create(const std::string& name, OpenMode mode,
                            std::unique_ptr<WritableFile>& file) {
  file.reset();
  // The two modes differ in one flag: O_TRUNC empties an existing file, O_APPEND puts each write
  // at its current end. The umask narrows the 0666 permissions of a new file.
  const int flags =
      O_WRONLY | O_CREAT | O_CLOEXEC | (mode == OpenMode::kAppend ? O_APPEND : O_TRUNC);
  errno = 0;
  const int fd = ::open(name.c_str(), flags, 0666);
  if (fd < 0)
    return lastError();
  file = std::make_unique<PlainWritableFile>(fd);
  return 0;
}

int PlainFileSystem::read(const std::string& name, std::string& contents) {
  contents.clear();
  const int error =
      readPieces(name, [&contents](std::string_view piece) { contents.append(piece); });
  // Pieces read before the error are dropped, so the caller sees a whole file or nothing.
  if (error != 0)
    contents.clear();
  return error;
}

int PlainFileSystem::readPieces(const std::string& name,
                                const std::function<void(std::string_view)>& take) {
  errno = 0;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return lastError();
  struct stat info {};
  // Opening a folder for reading can succeed, so its type is checked before any piece is handed
  // over. From here on, errors only end the loop, and the descriptor is closed on the way out.
  int error = ::fstat(fd, &info) == 0 ? 0 : lastError();
  if (error == 0 && S_ISDIR(info.st_mode))
    error = EISDIR;
  char buffer[64 * 1024];
  while (error == 0) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      error = lastError();
    else if (got == 0)
      break;
    else
      take(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  ::close(fd);
  return error;
}

int PlainFileSystem::rename(const std::string& from, const std::string& to) {
  errno = 0;
  // An existing target file is replaced in one step, as POSIX rename does.
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : lastError();
}

int PlainFileSystem::remove(const std::string& name) {
  errno = 0;
  return std::remove(name.c_str()) == 0 ? 0 : lastError();
}

int PlainFileSystem::status(const std::string& name, FileInfo& info) {
  info = FileInfo{};
  struct stat found {};
  errno = 0;
  // stat follows symbolic links, so a link reports the device and identity of the file it leads
  // to.
  if (::stat(name.c_str(), &found) != 0)
    return lastError();
  info.isDirectory = S_ISDIR(found.st_mode);
  info.size = static_cast<uint64_t>(found.st_size);
  // 2 seconds and 5 nanoseconds give 2000000005. The cast comes first so that the product is
  // computed in 64 bits.
  info.modified = static_cast<int64_t>(found.st_mtim.tv_sec) * 1000000000 + found.st_mtim.tv_nsec;
  info.device = static_cast<uint64_t>(found.st_dev);
  info.identity = static_cast<uint64_t>(found.st_ino);
  return 0;
}

int PlainFileSystem::list(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  errno = 0;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr)
    return lastError();
  int error = 0;
  for (;;) {
    // readdir returns null both at the end and on an error, and only an error changes errno. It is
    // reset before each call to tell the two apart.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    const std::string_view entryName = entry->d_name;
    if (entryName != "." && entryName != "..")
      names.emplace_back(entryName);
  }
  ::closedir(dir);
  if (error != 0)
    names.clear();
  return error;
}

int PlainFileSystem::appendLine(const std::string& name, std::string_view text) {
  errno = 0;
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0)
    return lastError();
  const int writeError = writeAll(fd, text);
  // Closes after a failed write too; the close error counts only if the write succeeded.
  const int closeError = ::close(fd) == 0 ? 0 : lastError();
  return writeError != 0 ? writeError : closeError;
}

}  // namespace zfile
