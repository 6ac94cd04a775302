#include "scenario/json_document.h"

#include <vector>

#include "scenario/scenario_error.h"

namespace zentrova::scenario {
namespace {

// Builds the document in one pass of the reader and notes on the way the
// first member name that its object already has, and the place of the
// reader's error, so that neither needs a second pass over the text. An
// object finds a name given twice itself when the member is added; the
// document keeps the last value of such a name.
class StrictDocumentBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit StrictDocumentBuilder(Json& document) : document_(document) {}

  std::string duplicatePath;  // empty when every name is unique
  bool failed = false;        // the reader found an error
  std::size_t errorEnd = 0;   // the offset just past the token of the error
  std::string errorToken;

  bool null() { return add(nullptr) != nullptr; }
  bool boolean(bool b) { return add(b) != nullptr; }
  bool number_integer(number_integer_t n) { return add(n) != nullptr; }
  bool number_unsigned(number_unsigned_t n) { return add(n) != nullptr; }
  bool number_float(number_float_t n, const string_t&) { return add(n) != nullptr; }
  bool string(string_t& s) { return add(s) != nullptr; }
  bool binary(binary_t& b) { return add(Json::binary(b)) != nullptr; }
  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool start_array(std::size_t) { return open(Json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(string_t& name) {
    Frame& frame = frames_.back();
    auto [member, added] = frame.value->get_ref<Json::object_t&>().emplace(name, Json());
    // The names and values of an object's members stay where they are while
    // the value of its last member is read.
    frame.key = &member->first;
    member_ = &member->second;
    if (!added && duplicatePath.empty())
      duplicatePath = path();
    return true;
  }
  // Notes the place and throws the reader's error.
  template <class Exception>
  bool parse_error(std::size_t end, const std::string& token, const Exception& error) {
    failed = true;
    errorEnd = end;
    errorToken = token;
    throw error;
  }

 private:
  struct Frame {
    Json* value = nullptr;  // the object or array being read
    const std::string* key = nullptr;
    std::size_t index = 0, next = 0;
  };

  // Puts a value where the reader is: the document, the next element of an
  // array, or the member whose name came last.
  template <class Value>
  Json* add(Value&& value) {
    if (frames_.empty()) {
      document_ = Json(std::forward<Value>(value));
      return &document_;
    }
    Frame& frame = frames_.back();
    if (frame.value->is_array()) {
      frame.index = frame.next++;
      Json::array_t& elements = frame.value->get_ref<Json::array_t&>();
      elements.emplace_back(std::forward<Value>(value));
      return &elements.back();
    }
    *member_ = Json(std::forward<Value>(value));
    return member_;
  }
  bool open(Json::value_t type) {
    Json* value = add(type);
    frames_.push_back(Frame{value});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }
  std::string path() const {
    std::string result;
    for (const Frame& frame : frames_) {
      if (frame.value->is_object())
        result += (result.empty() ? "" : ".") + *frame.key;
      else
        result += "[" + std::to_string(frame.index) + "]";
    }
    return result;
  }

  Json& document_;
  Json* member_ = nullptr;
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

// Throws for an error of the reader other than a syntax error (`thrown`):
// the only one a text can give is a number beyond the range of a 64-bit
// float (1e999), whose place the builder noted. A member given twice before
// it is reported first, as it comes first in the text.
[[noreturn]] void throwReaderError(const std::string& text, const std::string& file,
                                   const StrictDocumentBuilder& builder,
                                   const Json::exception& thrown) {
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
  if (thrown.id == kNumberOverflow && builder.failed)
    throw ScenarioError(
        file, where, "the number " + builder.errorToken + " is out of the range of a 64-bit float");
  throw ScenarioError(file, where, withoutTag(thrown.what()));
}

}  // namespace

Json parseJsonDocument(const std::string& text, const std::string& file) {
  Json document;
  StrictDocumentBuilder builder(document);
  try {
    Json::sax_parse(text, &builder);
  } catch (const Json::parse_error& e) {
    // The reader counts the offending character from 1.
    std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    throw ScenarioError(file, position(text, offset), explanation(e.what()));
  } catch (const Json::exception& e) {
    throwReaderError(text, file, builder, e);
  }
  if (!builder.duplicatePath.empty())
    throw ScenarioError(file, builder.duplicatePath, "this field is given twice");
  return document;
}

}  // namespace zentrova::scenario
