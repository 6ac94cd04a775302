/*
 * Wraps the engine's C interface so that failures turn into log lines and empty or zero results.
 * Getters by id share one path: fetch the value handle, then convert it; getters by name look the
 * id up first, and the eval functions take the handle from an expression instead. In the engine's
 * result codes 0 means failure. Texts pass through one buffer per object, so each has to be copied
 * out before the next call that uses it.
 */
#include "model/engine_access.h"

#include <cstring>
#include <set>

#include "host/generator_log.h"

namespace zentrova {

// Does nothing on purpose: failures are seen in the result codes and their text is fetched with
// sb_GetLastError.
void ignoreEngineError(uint32_t /*code*/, uint32_t /*detail*/) {}

EngineAccess::EngineAccess(uint32_t system, GeneratorLog* log) : log_(log), system_(system) {
  if (sb_GetSystemProductBase(system_, &productBase_) == 0)
    productBase_ = 0;
  // The callback in force is saved before it is replaced, because the destructor puts it back.
  if (sb_GetAPIErrorFunc(&savedCallback_) == 0)
    savedCallback_ = nullptr;
  sb_SetAPIErrorFunc(ignoreEngineError);
}

// Objects that overlap must go in reverse order. If the first one built went first, the second
// would afterwards put back the silent callback it had found, and the host's own would stay lost.
EngineAccess::~EngineAccess() {
  sb_SetAPIErrorFunc(savedCallback_);
}

char* EngineAccess::buffer() {
  // A call that fails without writing leaves an empty text, not an old one.
  buffer_[0] = '\0';
  return buffer_.data();
}

// The last byte is forced to a terminator, so a text that fills the whole buffer loses its final
// character instead of being read past the end.
std::string EngineAccess::bufferText() {
  buffer_.back() = '\0';
  return std::string(buffer_.data(), strnlen(buffer_.data(), buffer_.size()));
}

// Overwrites the shared buffer, so a text still needed from it must have been copied before.
int32_t EngineAccess::lastError(std::string& text) {
  int32_t code = 0;
  sb_GetLastError(&code, buffer(), kTextBufferSize);
  text = bufferText();
  return code;
}

// An empty text stands for the engine's own last error, which has to be fetched before another
// engine call can replace it.
void EngineAccess::reportError(std::string text) {
  if (text.empty())
    lastError(text);
  text += "\n";
  logError(text);
}

void EngineAccess::logError(const std::string& text) {
  if (log_ != nullptr)
    log_->write(kLogError, text);
}

// Passes the result through unchanged, so that a call can be wrapped in a return statement.
int32_t EngineAccess::checked(int32_t result, bool report) {
  if (result == 0 && report)
    reportError("");
  return result;
}

// The return value tells only whether the engine calls worked. A missing class, no instance or
// several instances are logged and still give a nonzero result with instance 0, so callers must
// test the instance.
int32_t EngineAccess::singleInstance(const std::string& className, uint32_t& instance) {
  instance = 0;
  uint32_t classId = 0;
  int32_t result = sb_GetClassID(productBase_, className.c_str(), &classId);
  if (result == 0)
    return result;
  if (classId == 0) {
    logError("Class " + className + " not found in product base.\n");
    return 1;
  }
  EngineIterator instances;
  result = sb_GetClassInstances(system_, classId, instances.receive());
  if (result == 0)
    return result;
  uint32_t count = 0;
  sb_Count(instances.get(), &count);
  if (count == 1) {
    uint32_t found = 0;
    if (sb_NextInternal(instances.get(), &found) != 0)
      instance = found;
  } else if (count > 1) {
    logError("More than 1 instance of class " + className + ".\n");
  } else {
    logError("There are no instances of class " + className + ".\n");
  }
  return result;
}

// Walks from the class up through its parents, counting the class as a kind of itself. For a
// parent chain C, B, A, asking for A takes three rounds. A failed parent lookup ends the walk with
// 0, the same as no match.
int32_t EngineAccess::isKindOf(uint32_t ancestor, uint32_t classId) {
  // A model whose parents form a cycle must not hold the walk for ever.
  std::set<uint32_t> seen;
  for (uint32_t current = classId; current != 0 && seen.insert(current).second;) {
    if (current == ancestor)
      return 1;
    uint32_t parent = 0;
    if (sb_GetClassParent(current, &parent) == 0)
      break;
    current = parent;
  }
  return 0;
}

// Id 0 stands for "no such attribute" throughout; it is set again after a failure in case the
// engine wrote something.
int32_t EngineAccess::attributeId(const char* name, uint32_t& id, bool report) {
  id = 0;
  int32_t result = sb_GetAttributeID(productBase_, name, &id);
  if (result == 0)
    id = 0;
  return checked(result, report);
}

int32_t EngineAccess::attributeValue(uint32_t instance, uint32_t id, EngineValue& value) {
  int32_t result = sb_GetInstanceAttrValue(instance, id, value.receive());
  if (result == 0)
    value.reset();  // a failed call hands out nothing usable
  return result;
}

// Common path of the getters by id. Id 0 returns at once without a log line, as the lookup has had
// its chance to report. When the engine succeeds but hands out no value, its nonzero code is
// returned and the reader is not called, so a nonzero result does not prove that a value was read.
template <typename Read>
int32_t EngineAccess::readValue(uint32_t instance, uint32_t id, bool report, Read read) {
  if (id == 0)
    return 0;
  EngineValue value;
  int32_t code = attributeValue(instance, id, value);
  if (!value)
    return checked(code, report);
  return read(value.get());
}

int32_t EngineAccess::getFloat(uint32_t instance, uint32_t id, float& result, bool report) {
  result = 0.0f;
  return readValue(instance, id, report, [&](uint32_t value) {
    float number = 0.0f;
    int32_t code = sb_GetAttrValueFloat(value, &number);
    // The number goes through a local, so the caller keeps 0 when the conversion fails.
    if (code != 0)
      result = number;
    return checked(code, report);
  });
}

int32_t EngineAccess::getBoolean(uint32_t instance, uint32_t id, bool& result, bool report) {
  result = false;
  return readValue(instance, id, report, [&](uint32_t value) {
    int32_t flag = 0;
    int32_t code = sb_GetAttrValueBoolean(value, &flag);
    if (code != 0)
      result = flag != 0;
    return checked(code, report);
  });
}

int32_t EngineAccess::getString(uint32_t instance, uint32_t id, std::string& text, bool report) {
  text.clear();
  return readValue(instance, id, report, [&](uint32_t value) {
    int32_t code = sb_GetAttrValueString(value, buffer(), kTextBufferSize);
    if (code != 0)
      text = bufferText();
    return checked(code, report);
  });
}

// Appends to the text instead of replacing it, one newline after each element: "a" and "b" add
// "a\nb\n". Use getMultiStringOrEmpty to start from an empty text. Failures are not logged here.
int32_t EngineAccess::getMultiString(uint32_t instance, uint32_t id, std::string& text) {
  return readValue(instance, id, false, [&](uint32_t value) {
    EngineIterator elements;
    int32_t code = sb_GetAttrValueMultiString(value, elements.receive());
    if (code == 0 || !elements)
      return 0;
    while (sb_NextStringVal(elements.get(), buffer(), kTextBufferSize) != 0)
      text += bufferText() + "\n";
    return code;
  });
}

// Unlike the other single-value getters, this leaves the caller's date as it was when nothing
// valid is delivered, so a default set beforehand survives.
int32_t EngineAccess::getDate(uint32_t instance, uint32_t id, CalendarDate& date, bool report) {
  return readValue(instance, id, report, [&](uint32_t value) {
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int32_t code = sb_GetAttrValueDate(value, &year, &month, &day, &hour, &minute, &second);
    if (code == 0)
      return checked(code, report);
    CalendarDate delivered{year, month, day};
    if (!delivered.isValid()) {
      if (report)
        reportError("Not a valid date: " + std::to_string(year) + "-" + std::to_string(month) +
                    "-" + std::to_string(day));
      return 0;
    }
    date = delivered;
    return code;
  });
}

// Writes into the value handle that the instance already has, with the time of day at zero.
// Without such a handle nothing is written.
int32_t EngineAccess::setDate(uint32_t instance, uint32_t id, const CalendarDate& date) {
  return readValue(instance, id, true, [&](uint32_t value) {
    return checked(sb_SetAttrValueDate(value, date.year, date.month, date.day, 0, 0, 0), true);
  });
}

int32_t EngineAccess::getStringOrEmpty(uint32_t instance, uint32_t id, std::string& text,
                                       bool report) {
  text.clear();
  return getString(instance, id, text, report);
}

int32_t EngineAccess::getMultiStringOrEmpty(uint32_t instance, uint32_t id, std::string& text) {
  text.clear();
  return getMultiString(instance, id, text);
}

// The report flag covers only the reading of the value; a name that cannot be found is logged in
// either case.
int32_t EngineAccess::getBooleanByName(uint32_t instance, const char* name, bool& result,
                                       bool report) {
  uint32_t id = 0;
  attributeId(name, id, true);
  return getBoolean(instance, id, result, report);
}

int32_t EngineAccess::getStringByName(uint32_t instance, const char* name, std::string& text,
                                      bool report) {
  uint32_t id = 0;
  attributeId(name, id, true);
  return getString(instance, id, text, report);
}

int32_t EngineAccess::getMultiStringByName(uint32_t instance, const char* name,
                                           std::string& text) {
  uint32_t id = 0;
  attributeId(name, id, true);
  return getMultiString(instance, id, text);
}

int32_t EngineAccess::readBoolean(uint32_t instance, const char* name, bool& result) {
  result = false;
  return getBooleanByName(instance, name, result, true);
}

// For attributes that a model may lack: a missing name is silent and gives an empty text, while a
// failed read of an existing one is logged.
int32_t EngineAccess::readString(uint32_t instance, const char* name, std::string& text) {
  text.clear();
  uint32_t id = 0;
  attributeId(name, id, false);
  if (id == 0)
    return 0;  // the model does not have the attribute: no line
  return getString(instance, id, text, true);
}

int32_t EngineAccess::systemDescription(std::string& text) {
  int32_t code = sb_GetSystemDescription(system_, buffer(), kTextBufferSize);
  text = code != 0 ? bufferText() : std::string();
  return code;
}

EngineValue EngineAccess::evaluate(uint32_t instance, const char* expression) {
  EngineValue value;
  // The result code is not needed: no value handle means no result.
  sb_EvaluateExpressionInContext(instance, expression, system_, value.receive());
  return value;
}

// The only evaluation here that logs a missing result; the others return zero or an empty text
// silently. False can therefore mean the expression's answer or a failure.
bool EngineAccess::evalBoolean(uint32_t instance, const char* expression) {
  EngineValue value = evaluate(instance, expression);
  if (!value) {
    reportError(std::string("Did not get a value_attribute_id for expresssion '") + expression + "'\n");
    return false;
  }
  int32_t flag = 0;
  return sb_GetAttrValueBoolean(value.get(), &flag) != 0 && flag != 0;
}

float EngineAccess::evalFloat(uint32_t instance, const char* expression) {
  EngineValue value = evaluate(instance, expression);
  float number = 0.0f;
  if (!value || sb_GetAttrValueFloat(value.get(), &number) == 0)
    return 0.0f;
  return number;
}

std::string EngineAccess::evalString(uint32_t instance, const char* expression) {
  EngineValue value = evaluate(instance, expression);
  if (!value || sb_GetAttrValueString(value.get(), buffer(), kTextBufferSize) == 0)
    return std::string();
  return bufferText();
}

// 0 means no instance as well as a failed evaluation.
uint32_t EngineAccess::evalInstance(uint32_t instance, const char* expression) {
  EngineValue value = evaluate(instance, expression);
  uint32_t result = 0;
  if (!value || sb_GetAttrValueInstance(value.get(), &result) == 0)
    return 0;
  return result;
}

// Starts over with a fresh iterator from the held value, so the same object can be walked again.
// The loop form is first, then next until 0 comes back.
int32_t MultiInstanceIterator::first(uint32_t& element) {
  element = 0;
  iterator_.reset();
  if (!value_ || sb_GetAttrValueMultiInstance(value_.get(), iterator_.receive()) == 0) {
    iterator_.reset();
    return 0;
  }
  return next(element);
}

// Gives 0 and element 0 at the end, and also when first was not called or failed.
int32_t MultiInstanceIterator::next(uint32_t& element) {
  element = 0;
  if (!iterator_)
    return 0;
  uint32_t found = 0;
  if (sb_NextInternal(iterator_.get(), &found) == 0)
    return 0;
  element = found;
  return 1;
}

int32_t MultiStringIterator::first(std::string& element) {
  element.clear();
  iterator_.reset();
  if (!value_ || sb_GetAttrValueMultiString(value_.get(), iterator_.receive()) == 0) {
    iterator_.reset();
    return 0;
  }
  return next(element);
}

// Callers must go by the return value and not by the text, since an element may itself be empty.
int32_t MultiStringIterator::next(std::string& element) {
  element.clear();
  if (!iterator_)
    return 0;
  char text[kElementSize] = {};
  int32_t delivered = sb_NextStringVal(iterator_.get(), text, kElementSize);
  // Elements are cut to kElementSize - 1 characters, and the terminator holds even when the engine
  // fills the whole array.
  text[kElementSize - 1] = '\0';
  element = text;
  return delivered != 0 ? 1 : 0;
}

}  // namespace zentrova
