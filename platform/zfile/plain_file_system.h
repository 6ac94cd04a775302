// The operating system's files, through the POSIX calls.
#ifndef PLATFORM_ZFILE_PLAIN_FILE_SYSTEM_H_
#define PLATFORM_ZFILE_PLAIN_FILE_SYSTEM_H_

#include "zfile/zfile.h"

namespace zfile {

class PlainFileSystem : public FileSystem {
 public:
  int create(const std::string& name, OpenMode mode, std::unique_ptr<WritableFile>& file) override;
  int read(const std::string& name, std::string& contents) override;
  // Pieces of up to 64 KiB, as read(2) gives them.
  int readPieces(const std::string& name,
                 const std::function<void(std::string_view)>& take) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int status(const std::string& name, FileInfo& info) override;
  int list(const std::string& folder, std::vector<std::string>& names) override;
  int appendLine(const std::string& name, std::string_view text) override;
};

}  // namespace zfile

#endif  // PLATFORM_ZFILE_PLAIN_FILE_SYSTEM_H_
