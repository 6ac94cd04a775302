#include "scenario/json_document.h"

#include <set>
#include <vector>

#include "scenario/scenario_error.h"

namespace zentrova::scenario {
namespace {

// Walks a document and stops at the first member name that its object
// already has, or at the first error of the reader, whose place it keeps.
class DuplicateKeyFinder : public nlohmann::json_sax<Json> {
 public:
  std::string duplicatePath;  // empty when every name is unique
  bool failed = false;        // the reader found an error
  std::size_t errorEnd = 0;   // the offset just past the token of the error
  std::string errorToken;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& name) override {
    Frame& frame = frames_.back();
    frame.key = name;
    if (frame.keys.insert(name).second)
      return true;
    duplicatePath = path();
    return false;
  }
  bool parse_error(std::size_t end, const std::string& token,
                   const nlohmann::detail::exception&) override {
    failed = true;
    errorEnd = end;
    errorToken = token;
    return false;
  }

 private:
  struct Frame {
    bool object = false;
    std::set<std::string> keys;
    std::string key;
    std::size_t index = 0, next = 0;
  };

  bool value() {
    if (!frames_.empty() && !frames_.back().object)
      frames_.back().index = frames_.back().next++;
    return true;
  }
  bool open(bool object) {
    value();
    frames_.push_back(Frame{});
    frames_.back().object = object;
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }
  std::string path() const {
    std::string result;
    for (const Frame& frame : frames_) {
      if (frame.object)
        result += (result.empty() ? "" : ".") + frame.key;
      else
        result += "[" + std::to_string(frame.index) + "]";
    }
    return result;
  }

  std::vector<Frame> frames_;
};

// "line L, column C" of the character at the zero-based offset.
std::string position(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The reader's own explanation, without its error number and position.
std::string explanation(const std::string& what) {
  std::size_t column = what.find("column ");
  std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
  if (colon == std::string::npos)
    return what;
  return what.substr(colon + 2);
}

// The reader's own text without its "[json.exception.KIND.N] " tag.
std::string withoutTag(const std::string& what) {
  std::size_t end = what.find("] ");
  return what.compare(0, 1, "[") == 0 && end != std::string::npos ? what.substr(end + 2) : what;
}

// Walks the document for a member given twice and for the errors the reader
// throws other than syntax errors (`thrown`, null when it threw none): the
// only one a text can give is a number beyond the range of a 64-bit float
// (1e999), whose place only the walk can tell.
void checkWalk(const std::string& text, const std::string& file, const Json::exception* thrown) {
  DuplicateKeyFinder finder;
  Json::sax_parse(text, &finder);
  if (!finder.duplicatePath.empty())
    throw ScenarioError(file, finder.duplicatePath, "this field is given twice");
  if (thrown == nullptr)
    return;
  std::string where;
  if (finder.failed) {
    std::size_t start = finder.errorEnd >= finder.errorToken.size()
                            ? finder.errorEnd - finder.errorToken.size()
                            : 0;
    where = position(text, start);
  }
  const int kNumberOverflow = 406;
  if (thrown->id == kNumberOverflow && finder.failed)
    throw ScenarioError(
        file, where, "the number " + finder.errorToken + " is out of the range of a 64-bit float");
  throw ScenarioError(file, where, withoutTag(thrown->what()));
}

}  // namespace

Json parseJsonDocument(const std::string& text, const std::string& file) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The reader counts the offending character from 1.
    std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    throw ScenarioError(file, position(text, offset), explanation(e.what()));
  } catch (const Json::exception& e) {
    checkWalk(text, file, &e);
  }
  checkWalk(text, file, nullptr);
  return document;
}

}  // namespace zentrova::scenario
