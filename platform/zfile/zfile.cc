/*
 * Holds one process-wide pointer, where null means the plain file system. The exchange releases
 * and the load acquires, so a thread that sees a new pointer also sees the object as set up before
 * install().
 */
#include "zfile/zfile.h"

#include <atomic>
#include <cstring>

#include "zfile/plain_file_system.h"

namespace zfile {
namespace {

std::atomic<FileSystem*> gInstalled{nullptr};

}  // namespace

FileSystem& plain() {
  static PlainFileSystem fileSystem;
  return fileSystem;
}

FileSystem& current() {
  FileSystem* installed = gInstalled.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : plain();
}

FileSystem* install(FileSystem* fileSystem) {
  FileSystem* previous = gInstalled.exchange(fileSystem, std::memory_order_acq_rel);
  // Never null, so ScopedFileSystem can hand the result back to install() as it is.
  return previous != nullptr ? previous : &plain();
}

std::string errorText(int error) {
  return std::strerror(error);
}

}  // namespace zfile
