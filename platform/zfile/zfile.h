// The file interface: every file the library and its stand-ins create, read,
// rename, remove or look at goes through one FileSystem, so that a host can
// keep the files in memory and a test can make any single operation fail.
//
// The process uses one FileSystem at a time: the plain one (the operating
// system's files) unless install() put another in its place. Operations
// return 0 on success or a system error number (ENOENT, EACCES, ENOSPC, EIO,
// ...), the same numbers strerror() describes.
//
// Unlike a stream, the interface has no partial results: create gives an open
// file or an error, read gives the whole file or an error, write stores all
// of its bytes or reports an error. The one exception is readPieces, which
// hands a file over in pieces so that a large one need not be held whole.
#ifndef PLATFORM_ZFILE_ZFILE_H_
#define PLATFORM_ZFILE_ZFILE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zfile {

// What status() tells of a name.
struct FileInfo {
  bool isDirectory = false;
  uint64_t size = 0;
  // Time of the last change, in nanoseconds of a clock that only matters for
  // comparing two files of one file system.
  int64_t modified = 0;
  // Two names with equal (device, identity) lead to one file.
  uint64_t device = 0;
  uint64_t identity = 0;
};

// A file open for writing. Destroying it closes it (an error of that close
// is lost: call close() to see it).
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Stores all the bytes after those written so far.
  virtual int write(std::string_view bytes) = 0;
  // Hands what is buffered to the system.
  virtual int flush() = 0;
  // Flushes and closes; the file accepts nothing afterwards.
  virtual int close() = 0;
};

enum class OpenMode {
  kReplace,  // create the file, or empty an existing one
  kAppend,   // create the file, or keep an existing one and write at its end
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens the file for writing. On failure `file` is left empty.
  virtual int create(const std::string& name, OpenMode mode,
                     std::unique_ptr<WritableFile>& file) = 0;
  // Reads the whole file into `contents` (emptied first).
  virtual int read(const std::string& name, std::string& contents) = 0;
  // Hands the file's bytes to `take` in order, in pieces (of any size, the
  // whole file at most); after an error some pieces may have been handed.
  // `take` must not use the file system. Unless a file system does better,
  // it reads the whole file and hands it over as one piece.
  virtual int readPieces(const std::string& name,
                         const std::function<void(std::string_view)>& take) {
    std::string contents;
    const int error = read(name, contents);
    if (error == 0)
      take(contents);
    return error;
  }
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& name) = 0;
  // ENOENT when nothing has the name.
  virtual int status(const std::string& name, FileInfo& info) = 0;
  // The names (not paths) of the entries of a folder, in no set order.
  virtual int list(const std::string& folder, std::vector<std::string>& names) = 0;
  // Opens the file for appending (creating it when needed), writes the text
  // and closes it, so that the file is complete after every line.
  virtual int appendLine(const std::string& name, std::string_view text) = 0;
};

// The file system in use.
FileSystem& current();
// Puts `fileSystem` in use for the whole process (null: the plain one again)
// and returns the one used before. The caller keeps it alive while in use
// and until every file created through it is closed.
// Not to be called while a generation runs.
FileSystem* install(FileSystem* fileSystem);
// The operating system's files.
FileSystem& plain();

// The system's text for an error number, e.g. "No space left on device".
std::string errorText(int error);

// Installs a file system for the life of the object and then restores the one
// used before.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& fileSystem) : previous_(install(&fileSystem)) {}
  ~ScopedFileSystem() { install(previous_); }
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace zfile

#endif  // PLATFORM_ZFILE_ZFILE_H_
