// The system reader's access to the configuration engine: typed readers of
// attribute values by id or by name, model expressions ("?this.zor_x_S()"),
// iterators over multi-valued results, the single instance of a model class,
// and error reports into the generator log at level 2.
//
// While an EngineAccess exists the engine's error callback is an empty one,
// so engine errors reach the log only where a reader reports them; the
// destructor puts back the callback it found. Objects alive at the same time
// must be destroyed in the reverse order of their construction for the first
// callback to come back.
//
// Results are the engine's result codes (1 success, 0 failure) unless said
// otherwise. A `report` flag asks for one "ERROR: " line with the engine's
// last error text when the call fails. Every value handle and iterator
// obtained is freed before the call returns, on every path.
#ifndef MODEL_ENGINE_ACCESS_H_
#define MODEL_ENGINE_ACCESS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "common/calendar_date.h"
#include "model/engine_handle.h"
#include "sbeng/sbeng.h"

namespace zentrova {

class GeneratorLog;

// The error callback installed while an EngineAccess exists: does nothing.
void ignoreEngineError(uint32_t code, uint32_t detail);

class EngineAccess {
 public:
  // Size of the text buffer every text value, description and error text is
  // read into; longer texts arrive cut to what fits (always terminated).
  static constexpr std::size_t kTextBufferSize = 2048;

  // Takes the system's product base and silences the engine's error callback.
  // The log is not owned and may be null (then nothing is logged).
  EngineAccess(uint32_t system, GeneratorLog* log);
  // Puts back the error callback found at construction.
  ~EngineAccess();
  EngineAccess(const EngineAccess&) = delete;
  EngineAccess& operator=(const EngineAccess&) = delete;

  GeneratorLog* log() const { return log_; }
  uint32_t system() const { return system_; }
  uint32_t productBase() const { return productBase_; }

  // --- Errors ---
  // The engine's last error code; `text` receives its text.
  int32_t lastError(std::string& text);
  // Logs text + "\n" at level 2 ("ERROR: " + text + "\n" in the log file);
  // an empty text stands for the engine's last error text.
  void reportError(std::string text);

  // --- Classes and instances ---
  // The one instance of a model class, 0 unless the system has exactly one.
  // A class the product base lacks, none or several instances each log one
  // error line and still return 1; callers test the instance. A failing
  // engine call returns 0 without a line.
  int32_t singleInstance(const std::string& className, uint32_t& instance);
  // 1 when the class is the ancestor or has it among its parents, else 0.
  // The walk ends at the root, at a failing call and at a class met twice.
  int32_t isKindOf(uint32_t ancestor, uint32_t classId);

  // --- Attribute values by id (an id of 0 gives 0 and logs nothing) ---
  // The product base's id of an attribute name, 0 when the model lacks it.
  int32_t attributeId(const char* name, uint32_t& id, bool report);
  // 0.0 / false / "" first; the value when the engine gives one.
  int32_t getFloat(uint32_t instance, uint32_t id, float& result, bool report);
  int32_t getBoolean(uint32_t instance, uint32_t id, bool& result, bool report);
  int32_t getString(uint32_t instance, uint32_t id, std::string& text, bool report);
  // Appends every element + "\n" to the text (not cleared first); never
  // reports.
  int32_t getMultiString(uint32_t instance, uint32_t id, std::string& text);
  // Stores the value's year, month and day when the engine delivers a real
  // calendar date; otherwise the date is left as it was and 0 returned.
  int32_t getDate(uint32_t instance, uint32_t id, CalendarDate& date, bool report);
  // The attribute takes the date (time 00:00:00); a failure is always
  // reported.
  int32_t setDate(uint32_t instance, uint32_t id, const CalendarDate& date);

  // "" first, then the typed reader.
  int32_t getStringOrEmpty(uint32_t instance, uint32_t id, std::string& text, bool report);
  int32_t getMultiStringOrEmpty(uint32_t instance, uint32_t id, std::string& text);

  // --- By name: the id is looked up with report, then the typed reader runs
  // with the caller's flag, so a missing attribute costs one error line ---
  int32_t getBooleanByName(uint32_t instance, const char* name, bool& result, bool report);
  int32_t getStringByName(uint32_t instance, const char* name, std::string& text,
                          bool report);
  int32_t getMultiStringByName(uint32_t instance, const char* name, std::string& text);

  // Boolean by name, false first: a model without the attribute, or an
  // attribute without a value, is an error line.
  int32_t readBoolean(uint32_t instance, const char* name, bool& result);
  // Text by name, "" first: a model without the attribute gives "", result 0
  // and no line; an attribute without a readable value is an error line.
  int32_t readString(uint32_t instance, const char* name, std::string& text);

  // The engine's description of the system.
  int32_t systemDescription(std::string& text);

  // --- Model expressions: "?this." + method + "()"; the method's suffix
  // (_B, _F, _S, _CI, _mS, _mCI) names the type of its result ---
  // The expression's value in the context of the instance; none when the
  // model gives no result. Pass it to a MultiStringIterator (_mS) or a
  // MultiInstanceIterator (_mCI).
  EngineValue evaluate(uint32_t instance, const char* expression);
  // false, and one error line, when the expression gives no value.
  bool evalBoolean(uint32_t instance, const char* expression);
  // The other three log nothing: 0.0, "" or 0 when there is no value.
  float evalFloat(uint32_t instance, const char* expression);
  std::string evalString(uint32_t instance, const char* expression);
  uint32_t evalInstance(uint32_t instance, const char* expression);

 private:
  // The value handle of an attribute of an instance (none when 0 comes back).
  int32_t attributeValue(uint32_t instance, uint32_t id, EngineValue& value);
  // The frame of every typed reader: an id of 0 gives 0; an attribute without
  // a value handle gives the failed call (reported when asked); otherwise
  // `read` gets the value handle and gives the result. The handle is freed
  // when this returns.
  template <typename Read>
  int32_t readValue(uint32_t instance, uint32_t id, bool report, Read read);
  // Writes the text (with its own line end) at level 2.
  void logError(const std::string& text);
  // Reports a failed call (result 0) when asked; returns the result.
  int32_t checked(int32_t result, bool report);
  char* buffer();
  // The buffer's text, terminated within the buffer.
  std::string bufferText();

  GeneratorLog* log_;
  uint32_t system_;
  uint32_t productBase_ = 0;
  std::array<char, kTextBufferSize> buffer_{};
  sb_ErrorFunc savedCallback_ = nullptr;
};

// Walks the instances of a multi-instance value (_mCI). Owns the value and
// its engine iterator; the iterator is freed before the value.
class MultiInstanceIterator {
 public:
  explicit MultiInstanceIterator(EngineValue value) : value_(std::move(value)) {}

  // Starts the walk over (freeing an earlier iterator); 1 and the first
  // element, or 0 (element 0) when there is none.
  int32_t first(uint32_t& element);
  // 1 and the next element, or 0 (element 0) at the end.
  int32_t next(uint32_t& element);

 private:
  EngineValue value_;
  EngineIterator iterator_;
};

// Walks the texts of a multi-text value (_mS); elements longer than
// kElementSize - 1 characters arrive cut.
class MultiStringIterator {
 public:
  static constexpr std::size_t kElementSize = 1024;

  explicit MultiStringIterator(EngineValue value) : value_(std::move(value)) {}

  // As MultiInstanceIterator; the text is "" when nothing was delivered.
  int32_t first(std::string& element);
  int32_t next(std::string& element);

 private:
  EngineValue value_;
  EngineIterator iterator_;
};

}  // namespace zentrova

#endif  // MODEL_ENGINE_ACCESS_H_
