// The common base of the net price table loader and the source checker: the
// source and compiled file names of one table, and the line reader over a
// source table with its comment handling, mark and rewind.
//
// Comments: "//" runs to the end of the line, "/*" up to the next "*/",
// across lines. A line inside a block comment is skipped whole (the closing
// line too); a line whose first word begins with "//" or "/*" is a comment
// line; empty and blank-only lines are skipped.
#ifndef ZENTROVA_NPT_NPT_FILE_BASE_H_
#define ZENTROVA_NPT_NPT_FILE_BASE_H_

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace zentrova {

class NPTFileBase {
 public:
  NPTFileBase();
  virtual ~NPTFileBase() = default;
  NPTFileBase(const NPTFileBase&) = delete;
  NPTFileBase& operator=(const NPTFileBase&) = delete;

  // Resets the reader state and names the files: `sourcePath` is the name and
  // `compiledPath` the compiled name when one is given (not empty), else the
  // name; the file-name part (after the last "/" or "\\") of each is
  // upper-cased, the folder is kept. When the compiled path differs from the
  // source path and its file name has an extension it is kept; otherwise its
  // extension is replaced by ".NPC" ("tables/upg.npt" gives
  // "tables/UPG.NPC").
  void setFileNames(std::string_view name, std::string_view compiledName = {});

  // Reads a whole file as the input (true when it could be read), or reads
  // from a stream the caller keeps alive until closeInput.
  bool openInput(const std::string& path);
  void attachInput(std::istream& in);
  void closeInput();

  // Reads the next source line (without its line end) and counts it: 1 for a
  // content line, 0 for an empty, blank-only or comment line, -1 when the
  // input holds no further line (nothing is counted then).
  int readSourceLine(std::string& line);
  // Reads on to the next content line; false at the end of the input.
  bool readContentLine(std::string& line);
  // Back to the start: line number 0, no block comment, then mark.
  void rewind();
  // Saves the line number, the comment state and the input position.
  void mark();
  // Returns to the state saved by mark.
  void resetToMark();
  // Returns to the mark, then reads until a content line holds "}" or the
  // input ends.
  void skipSection();

  int inBlockComment = 0;
  uint32_t lineNumber = 0;
  uint32_t markLineNumber = 0;
  uint32_t blockCommentLine = 0;  // the line that opened the current block comment
  std::string compiledPath;
  std::string sourcePath;

 private:
  // The bytes of the file openInput read; made only then, so that a reader
  // of a stream sets up no stream of its own.
  std::unique_ptr<std::istringstream> file_;
  std::istream* input_ = nullptr;
  std::streampos markPosition_ = 0;
  int markInBlockComment_ = 0;
  uint32_t markBlockCommentLine_ = 0;
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_FILE_BASE_H_
