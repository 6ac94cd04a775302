/*
 * Works out a table's two file names and reads its source line by line, telling content from
 * comments and blank lines. readSourceLine classifies each line and keeps the line count and block
 * comment state; readContentLine and skipSection build on it. Attaching an input leaves the
 * counters and the mark as they were, so setFileNames or rewind must reset them before a second
 * input is read.
 */
#include "npt/npt_file_base.h"

#include <istream>

#include "common/text.h"
#include "host/generator_context.h"
#include "zfile/zfile.h"

namespace zentrova {
namespace {

// The path with its file-name part upper-cased.
std::string upperFileName(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string out(path.substr(0, start));
  out += upperCase(path.substr(start));
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Whether the first word of the line begins with the prefix.
bool firstWordBegins(std::string_view line, std::string_view prefix) {
  std::size_t first = line.find_first_not_of(' ');
  return first != std::string_view::npos && startsWith(line.substr(first), prefix);
}

}  // namespace

NPTFileBase::NPTFileBase() {
  setFileNames("");
}

void NPTFileBase::setFileNames(std::string_view name, std::string_view compiledName) {
  inBlockComment = 0;
  lineNumber = 0;
  markLineNumber = 0;
  blockCommentLine = 0;
  markPosition_ = 0;
  markInBlockComment_ = 0;
  markBlockCommentLine_ = 0;
  sourcePath = upperFileName(name);
  compiledPath = compiledName.empty() ? sourcePath : upperFileName(compiledName);
  // With "a/upg.npt" and no compiled name both paths start as "a/UPG.NPT", so the compiled one
  // becomes "a/UPG.NPC"; a given "b/upg.bin" stays "b/UPG.BIN".
  const bool hasExtension = stripExtension(compiledPath) != compiledPath;
  if (compiledPath == sourcePath || !hasExtension)
    compiledPath = stripExtension(compiledPath) + ".NPC";
}

bool NPTFileBase::openInput(const std::string& path) {
  // The old input goes first, so after a failed read there is no input and readSourceLine returns
  // -1.
  closeInput();
  std::string bytes;
  if (zfile::current().read(path, bytes) != 0)
    return false;
  file_ = std::make_unique<std::istringstream>(std::move(bytes));
  input_ = file_.get();
  return true;
}

void NPTFileBase::attachInput(std::istream& in) {
  closeInput();
  input_ = &in;
}

void NPTFileBase::closeInput() {
  file_.reset();
  input_ = nullptr;
}

int NPTFileBase::readSourceLine(std::string& line) {
  line.clear();
  if (input_ == nullptr || !readTextLine(*input_, line))
    return -1;
  ++lineNumber;
  if (inBlockComment != 0) {
    if (line.find("*/") != std::string::npos)
      inBlockComment = 0;
    return 0;
  }
  const std::size_t slashes = line.find("//");
  const std::size_t open = line.find("/*");
  if (slashes == std::string::npos && open == std::string::npos)
    return line.find_first_not_of(' ') == std::string::npos ? 0 : 1;
  if (slashes != std::string::npos && (open == std::string::npos || slashes < open))
    return firstWordBegins(line, "//") ? 0 : 1;
  // Only a "*/" after the "/*" closes it: one before it (or the "*" of
  // "/*/") closes nothing, and the comment swallows the following lines.
  if (line.find("*/", open + 2) == std::string::npos) {
    inBlockComment = 1;
    blockCommentLine = lineNumber;
  }
  return firstWordBegins(line, "/*") ? 0 : 1;
}

bool NPTFileBase::readContentLine(std::string& line) {
  for (;;) {
    int kind = readSourceLine(line);
    if (kind < 0)
      return false;
    if (kind == 1)
      return true;
  }
}

void NPTFileBase::rewind() {
  if (input_ != nullptr) {
    // seekg fails while the stream's fail state is set, so what a read past the end left behind is
    // cleared first.
    input_->clear();
    input_->seekg(0);
  }
  lineNumber = 0;
  inBlockComment = 0;
  blockCommentLine = 0;
  mark();
}

void NPTFileBase::mark() {
  markLineNumber = lineNumber;
  markInBlockComment_ = inBlockComment;
  markBlockCommentLine_ = blockCommentLine;
  if (input_ != nullptr) {
    // A read that hit the end sets the stream's end state, in which the
    // position cannot be told; the end is still where the next read starts.
    input_->clear();
    markPosition_ = input_->tellg();
  }
}

void NPTFileBase::resetToMark() {
  lineNumber = markLineNumber;
  inBlockComment = markInBlockComment_;
  blockCommentLine = markBlockCommentLine_;
  // A position of -1 means that tellg failed; the counters still go back, but the stream stays
  // where it is.
  if (input_ != nullptr && markPosition_ != std::streampos(-1)) {
    input_->clear();
    input_->seekg(markPosition_);
  }
}

void NPTFileBase::skipSection() {
  // Starting again from the mark finds the "}" even when the caller has already read past it, so
  // the mark must lie before that line. The next read begins after it.
  resetToMark();
  std::string line;
  while (readContentLine(line)) {
    if (line.find('}') != std::string::npos)
      break;
  }
}

}  // namespace zentrova
