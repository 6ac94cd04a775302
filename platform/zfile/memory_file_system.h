// Files kept in memory: a FileSystem for hosts and tests that must not touch
// the disk (a fuzz target running thousands of generations a second, a test
// that wants to see every file a run wrote).
//
// Names are compared after lexical normalisation ("out/./r.ztv" and
// "out//r.ztv" are "out/r.ztv"; a leading "./" is dropped). Folders need not
// be made: a folder exists when a file lies in it or addFolder named it, and
// a file can be created in any folder, unless requireFolders asked for the
// disk's rule (creating or renaming into a folder that does not exist fails
// with ENOENT; the current folder, the ones above it and "/" always exist). A removed or replaced
// file that is still open keeps receiving its writes, as on a POSIX disk, but is no longer found by
// name.
#ifndef PLATFORM_ZFILE_MEMORY_FILE_SYSTEM_H_
#define PLATFORM_ZFILE_MEMORY_FILE_SYSTEM_H_

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "zfile/zfile.h"

namespace zfile {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();
  ~MemoryFileSystem() override;

  int create(const std::string& name, OpenMode mode, std::unique_ptr<WritableFile>& file) override;
  int read(const std::string& name, std::string& contents) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int status(const std::string& name, FileInfo& info) override;
  int list(const std::string& folder, std::vector<std::string>& names) override;
  int appendLine(const std::string& name, std::string_view text) override;

  // Direct access for whoever fills or inspects the files.
  void put(const std::string& name, std::string contents);
  std::optional<std::string> contents(const std::string& name) const;
  void addFolder(const std::string& name);
  // Whether a file can only be created in (or renamed into) an existing
  // folder, as on a disk. Off at first.
  void requireFolders(bool required);
  // Every file by normalised name.
  std::map<std::string, std::string> files() const;
  // Files open for writing now.
  int openFiles() const;
  // Forgets every file and folder (open files keep their own bytes).
  void clear();

  static std::string normalName(const std::string& name);

 private:
  struct Node;
  class File;
  std::shared_ptr<Node> findLocked(const std::string& normal) const;
  bool isFolderLocked(const std::string& normal) const;
  // ENOENT (ENOTDIR) when folders are required and the one of `normal` does
  // not exist (is a file).
  int checkParentLocked(const std::string& normal) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Node>> files_;
  std::set<std::string> folders_;
  int64_t clock_ = 0;
  uint64_t nextIdentity_ = 1;
  int openFiles_ = 0;
  bool requireFolders_ = false;
};

}  // namespace zfile

#endif  // PLATFORM_ZFILE_MEMORY_FILE_SYSTEM_H_
