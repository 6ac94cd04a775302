// An output stream on a file of the installed file system, for code that
// writes with operator<<. Like std::ofstream: a file that cannot be created,
// or a write that fails, leaves the stream in a failed state in which later
// writes are lost; the file is closed when the stream is destroyed.
#ifndef ZENTROVA_COMMON_OUTPUT_FILE_STREAM_H_
#define ZENTROVA_COMMON_OUTPUT_FILE_STREAM_H_

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "zfile/zfile.h"

namespace zentrova {

class OutputFileStream : public std::ostream {
 public:
  OutputFileStream(const std::string& name, zfile::OpenMode mode);
  ~OutputFileStream() override;
  OutputFileStream(const OutputFileStream&) = delete;
  OutputFileStream& operator=(const OutputFileStream&) = delete;

  bool isOpen() const { return buffer_.file != nullptr; }
  // Closes the file; a failure of the close sets the failed state.
  void close();
  // The first error of the file (creating, writing, closing); 0 while none.
  int error() const { return buffer_.error; }

 private:
  // Passes every character straight to the file, which buffers on its own.
  struct Buffer : std::streambuf {
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* chars, std::streamsize count) override;
    int sync() override;
    std::unique_ptr<zfile::WritableFile> file;
    int error = 0;
  };
  Buffer buffer_;
};

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_OUTPUT_FILE_STREAM_H_
