/*
 * Turns the bytes of the override file into a list of keyed date entries and looks keys up in it.
 * load reads the bytes and passes them to loadBytes, which splits them into lines; addLine then
 * splits each line into words and appends at most one entry. The name of the last file is
 * remembered along with its lines, so repeated loads of the same name cost nothing. Entries stay
 * in file order, which find relies on.
 */
#include "geoval/date_override_table.h"

#include <cerrno>

#include "common/text.h"
#include "host/trace_file.h"
#include "zfile/zfile.h"

namespace zentrova {

namespace {

constexpr const char* kTraceSource = "geoval2";
constexpr std::size_t kInitialCapacity = 100;
constexpr std::string_view kWordSeparators = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The words of a line; runs of separators count as one.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> result;
  std::size_t start = line.find_first_not_of(kWordSeparators);
  while (start != std::string_view::npos) {
    std::size_t end = line.find_first_of(kWordSeparators, start);
    result.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : line.find_first_not_of(kWordSeparators, end);
  }
  return result;
}

}  // namespace

DateOverrideTable::DateOverrideTable() {
  lines_.reserve(kInitialCapacity);
}

bool DateOverrideTable::load(const std::string& fileName) {
  // The name is remembered after a failed read too, so a file that was missing is not looked for
  // again until another name has been loaded.
  if (fileName == fileName_)
    return !lines_.empty();
  std::string bytes;
  if (int error = zfile::current().read(fileName, bytes); error != 0) {
    fileName_ = fileName;
    lines_.clear();
    // A missing file is an ordinary case and leaves no trace line; other read errors do.
    if (error != ENOENT)
      traceLine(kTraceSource, __LINE__, "Date-override file '%s' cannot be read.\n",
                fileName.c_str());
    return false;
  }
  return loadBytes(fileName, bytes);
}

bool DateOverrideTable::loadBytes(const std::string& fileName, std::string_view bytes) {
  fileName_ = fileName;
  lines_.clear();
  int lineNumber = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // Without a further line end, end is npos and substr takes all that remains, so a last line
    // without "\n" is still parsed.
    std::string_view view = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++lineNumber;
    if (!view.empty() && view.back() == '\r')
      view.remove_suffix(1);
    // Left in place, the mark would become part of the first key, which would then match no
    // lookup, or would hide a leading ";".
    if (lineNumber == 1 && view.substr(0, kByteOrderMark.size()) == kByteOrderMark)
      view.remove_prefix(kByteOrderMark.size());
    addLine(view, lineNumber);
  }
  return !lines_.empty();
}

void DateOverrideTable::addLine(std::string_view line, int lineNumber) {
  std::vector<std::string_view> lineWords = words(line);
  // Taking the first character of a word needs no check, since words returns no empty ones.
  if (lineWords.empty() || lineWords.front().front() == ';')
    return;
  DateOverride entry;
  entry.key = std::string(lineWords.front());
  // In "X-1 A20250701 ;W20260101" the announcement date is set and the loop ends at ";", so
  // withdrawn stays 0. If a letter occurs twice, the later word overwrites the earlier one.
  for (std::size_t i = 1; i < lineWords.size(); ++i) {
    std::string_view word = lineWords[i];
    if (word.front() == ';')
      break;
    int32_t* date = nullptr;
    switch (word.front()) {
      case 'A':
        date = &entry.announce;
        break;
      case 'V':
        date = &entry.available;
        break;
      case 'W':
        date = &entry.withdrawn;
        break;
      case 'M':
        date = &entry.fourth;
        break;
      default:
        continue;
    }
    // The digits after the letter, read as far as they go, are the date as
    // a number ("A2000x" is 2000, no digits give 0); the rules compare the
    // numbers, so no calendar check is made here. Only digits too many for
    // a 32-bit number are refused, as no date.
    const std::optional<int32_t> value = leadingDigits(word.substr(1));
    *date = value.value_or(0);
    if (!value) {
      std::string shown(word);
      traceLine(kTraceSource, __LINE__,
                "Date-override file '%s' line %d: '%s' is too large a number and gives no "
                "date.\n",
                fileName_.c_str(), lineNumber, shown.c_str());
    }
  }
  // A line with a key and no date words is stored too, with all dates 0, and find reports it as a
  // match.
  lines_.push_back(std::move(entry));
}

bool DateOverrideTable::find(std::string_view key, int32_t& announce, int32_t& available,
                             int32_t& withdrawn, int32_t* fourth) const {
  // A linear search in file order, so among lines with the same key the first one counts.
  for (const DateOverride& entry : lines_) {
    if (entry.key != key)
      continue;
    announce = entry.announce;
    available = entry.available;
    withdrawn = entry.withdrawn;
    if (fourth != nullptr)
      *fourth = entry.fourth;
    return true;
  }
  return false;
}

}  // namespace zentrova
