/*
 * Connects std::ostream to a writable file. The buffer sets up no put area, so characters arrive
 * through overflow() or xsputn() and go straight to the file. Its first error is kept and stops
 * later writes.
 */
#include "common/output_file_stream.h"

namespace zentrova {

OutputFileStream::OutputFileStream(const std::string& name, zfile::OpenMode mode)
    : std::ostream(nullptr) {
  // The base is built before buffer_ exists and so starts with null; attaching the buffer also
  // clears the bad state null had set.
  rdbuf(&buffer_);
  buffer_.error = zfile::current().create(name, mode, buffer_.file);
  if (buffer_.error != 0)
    setstate(std::ios::badbit);
}

OutputFileStream::~OutputFileStream() {
  close();
}

void OutputFileStream::close() {
  if (buffer_.file == nullptr)
    return;
  const int error = buffer_.file->close();
  buffer_.file.reset();
  if (error != 0) {
    // An earlier write error is kept over that of the close.
    if (buffer_.error == 0)
      buffer_.error = error;
    setstate(std::ios::badbit);
  }
}

OutputFileStream::Buffer::int_type OutputFileStream::Buffer::overflow(int_type c) {
  // An end-of-file argument carries no character, so success is returned without writing.
  if (traits_type::eq_int_type(c, traits_type::eof()))
    return traits_type::not_eof(c);
  const char one = traits_type::to_char_type(c);
  return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}

std::streamsize OutputFileStream::Buffer::xsputn(const char* chars, std::streamsize count) {
  if (file == nullptr || error != 0)
    return 0;
  if (count <= 0)
    return 0;
  error = file->write(std::string_view(chars, static_cast<std::size_t>(count)));
  return error == 0 ? count : 0;
}

int OutputFileStream::Buffer::sync() {
  if (file == nullptr || error != 0)
    return -1;
  error = file->flush();
  return error == 0 ? 0 : -1;
}

}  // namespace zentrova
