#include "scenario/json_document.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "scenario/scenario_error.h"

namespace zentrova::scenario {
namespace {

// Builds the document in one pass of the reader and notes on the way the
// first member name that its object already has, and the place of the
// reader's error, so that neither needs a second pass over the text.
//
// Each object or array is gathered in a frame of its own and moved into its
// parent whole when it ends. An object's members are gathered as pairs of
// plain names and values, which move when their list grows; the document's
// own objects hold constant names, so a list of those copies every value
// (with everything below it) each time it grows. The document keeps the
// last value of a name given twice.
class StrictDocumentBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  // Room for the depth of a usual scenario, so that the frames are seldom
  // moved.
  explicit StrictDocumentBuilder(Json& document) : document_(document) { frames_.reserve(16); }

  std::string duplicatePath;  // empty when every name is unique
  bool failed = false;        // the reader found an error
  std::size_t errorEnd = 0;   // the offset just past the token of the error
  std::string errorToken;
  int errorId = 0;        // the reader's number of the error
  std::string errorText;  // the reader's own text of it
  // For a syntax error, the offending character, counted from 1.
  std::optional<std::size_t> syntaxErrorByte;

  bool null() { return add(Json(nullptr)); }
  bool boolean(bool b) { return add(Json(b)); }
  bool number_integer(number_integer_t n) { return add(Json(n)); }
  bool number_unsigned(number_unsigned_t n) { return add(Json(n)); }
  bool number_float(number_float_t n, const string_t&) { return add(Json(n)); }
  bool string(string_t& s) { return add(Json(std::move(s))); }
  bool binary(binary_t& b) { return add(Json::binary(std::move(b))); }
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(string_t& name) {
    Frame& frame = frames_[depth_ - 1];
    frame.current = frame.find(name);
    if (frame.current == Frame::kNone) {
      frame.current = frame.members.size();
      frame.members.emplace_back(std::move(name), Json());
      frame.noteName(frame.current);
    } else if (duplicatePath.empty()) {
      duplicatePath = path();
    }
    return true;
  }
  // Notes the reader's error and its place and stops the reader, which
  // then gives up without throwing through its own frames.
  template <class Exception>
  bool parse_error(std::size_t end, const std::string& token, const Exception& error) {
    failed = true;
    errorEnd = end;
    errorToken = token;
    errorId = error.id;
    errorText = error.what();
    if constexpr (std::is_base_of_v<Json::parse_error, Exception>)
      syntaxErrorByte = error.byte;
    return false;
  }

 private:
  struct Frame {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Up to this many members a name is looked for by a walk over them;
    // beyond it through a set of the names.
    static constexpr std::size_t kWalkedMembers = 16;

    bool isObject = false;
    std::vector<std::pair<std::string, Json>> members;  // of an object
    std::size_t current = kNone;                        // the member being read
    std::unordered_set<std::string> names;              // of a large object
    Json::array_t elements;                             // of an array, read so far

    std::size_t find(const std::string& name) const {
      if (members.size() <= kWalkedMembers || names.count(name) != 0) {
        for (std::size_t i = 0; i < members.size(); ++i)
          if (members[i].first == name)
            return i;
      }
      return kNone;
    }
    void noteName(std::size_t at) {
      if (members.size() == kWalkedMembers + 1) {
        for (const auto& member : members)
          names.insert(member.first);
      } else if (members.size() > kWalkedMembers + 1) {
        names.insert(members[at].first);
      }
    }
  };

  // Puts a finished value where the reader is: the document, the next
  // element of an array, or the member whose name came last.
  bool add(Json&& value) {
    if (depth_ == 0) {
      document_ = std::move(value);
      return true;
    }
    Frame& frame = frames_[depth_ - 1];
    if (frame.isObject) {
      frame.members[frame.current].second = std::move(value);
    } else {
      frame.elements.push_back(std::move(value));
    }
    return true;
  }
  // A frame, once made, is used again for the values of its depth, so that
  // its lists keep the room they grew to.
  bool open(bool isObject) {
    if (depth_ == frames_.size())
      frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.isObject = isObject;
    frame.current = Frame::kNone;
    return true;
  }
  bool close() {
    Frame& frame = frames_[--depth_];
    Json value;
    if (frame.isObject) {
      value = Json(Json::value_t::object);
      Json::object_t& object = value.get_ref<Json::object_t&>();
      // The members go in as they are, their names checked already.
      object.reserve(frame.members.size());
      for (auto& [name, member] : frame.members)
        object.emplace_back(std::move(name), std::move(member));
      frame.members.clear();
      if (!frame.names.empty())
        frame.names.clear();
    } else {
      value = Json(Json::value_t::array);
      Json::array_t& elements = value.get_ref<Json::array_t&>();
      elements.reserve(frame.elements.size());
      for (Json& element : frame.elements)
        elements.push_back(std::move(element));
      frame.elements.clear();
    }
    return add(std::move(value));
  }
  // The path of the member whose name came last; an array is being read at
  // its next element.
  std::string path() const {
    std::string result;
    for (std::size_t depth = 0; depth < depth_; ++depth) {
      const Frame& frame = frames_[depth];
      if (frame.isObject)
        result += (result.empty() ? "" : ".") + frame.members[frame.current].first;
      else
        result += "[" + std::to_string(frame.elements.size()) + "]";
    }
    return result;
  }

  Json& document_;
  std::vector<Frame> frames_;  // the first depth_ are open
  std::size_t depth_ = 0;
};

// "line L, column C" of the character at the zero-based offset. The line
// ends are found with memchr, so that the place of an error late in a long
// document costs no more than a look at its bytes.
std::string position(const std::string& text, std::size_t offset) {
  const char* const begin = text.data();
  const char* const end = begin + std::min(offset, text.size());
  const char* lineStart = begin;
  std::size_t line = 1;
  while (const void* found =
             std::memchr(lineStart, '\n', static_cast<std::size_t>(end - lineStart))) {
    lineStart = static_cast<const char*>(found) + 1;
    ++line;
  }
  const std::size_t column = static_cast<std::size_t>(end - lineStart) + 1;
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

// Throws for an error of the reader other than a syntax error:
// the only one a text can give is a number beyond the range of a 64-bit
// float (1e999), whose place the builder noted. A member given twice before
// it is reported first, as it comes first in the text.
[[noreturn]] void throwReaderError(const std::string& text, const std::string& file,
                                   const StrictDocumentBuilder& builder, int id,
                                   const std::string& what) {
  if (!builder.duplicatePath.empty())
    throw ScenarioError(file, builder.duplicatePath, "this field is given twice");
  std::string where;
  if (builder.failed) {
    std::size_t start = builder.errorEnd >= builder.errorToken.size()
                            ? builder.errorEnd - builder.errorToken.size()
                            : 0;
    where = position(text, start);
  }
  const int kNumberOverflow = 406;
  if (id == kNumberOverflow && builder.failed)
    throw ScenarioError(
        file, where, "the number " + builder.errorToken + " is out of the range of a 64-bit float");
  throw ScenarioError(file, where, withoutTag(what));
}

}  // namespace

Json parseJsonDocument(const std::string& text, const std::string& file) {
  Json document;
  StrictDocumentBuilder builder(document);
  bool read = false;
  try {
    read = Json::sax_parse(text, &builder);
  } catch (const Json::exception& e) {
    throwReaderError(text, file, builder, e.id, e.what());
  }
  if (!read && builder.syntaxErrorByte) {
    const std::size_t byte = *builder.syntaxErrorByte;
    throw ScenarioError(file, position(text, byte > 0 ? byte - 1 : 0),
                        explanation(builder.errorText));
  }
  if (!read)
    throwReaderError(text, file, builder, builder.errorId, builder.errorText);
  if (!builder.duplicatePath.empty())
    throw ScenarioError(file, builder.duplicatePath, "this field is given twice");
  return document;
}

}  // namespace zentrova::scenario
