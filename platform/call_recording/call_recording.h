// A recording of the calls made to the stand-ins of the configuration
// engine, the product list library and the product index, for benchmarks
// that replay the outside-library work of a generation without our code.
//
// Recording is off unless a recording is attached to a stand-in (its fill
// header's recordCalls); then each C function of its interface notes itself
// on entry, with its number and handle arguments (buffer sizes included) and
// its texts. Output places are not noted: a replay gives its own.
// sb_GetAPIErrorFunc and sb_SetAPIErrorFunc are not noted (they pass
// function pointers and do no work).
//
// Each stand-in gives every handle it creates from one counter that only
// grows. The recording keeps each counter as it stood when recording began:
// a handle above it was made during the recorded run, so a replay that makes
// the same calls in the same order finds it moved by the same distance as its
// own counter.
#ifndef PLATFORM_CALL_RECORDING_CALL_RECORDING_H_
#define PLATFORM_CALL_RECORDING_CALL_RECORDING_H_

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace callrec {

enum Library : uint8_t { kEngine, kProductList, kProductIndex, kLibraryCount };

enum Function : uint8_t {
  // Engine.
  kSbGetSystemProductBase,
  kSbSaveSystem,
  kSbGetSystemDescription,
  kSbGetAppData,
  kSbGetClassID,
  kSbGetClassParent,
  kSbGetClassInstances,
  kSbGetInstanceClass,
  kSbCount,
  kSbNextInternal,
  kSbNextStringVal,
  kSbFreeIterator,
  kSbGetAttributeID,
  kSbGetInstanceAttrValue,
  kSbGetAttrValueType,
  kSbGetAttrValueBoolean,
  kSbGetAttrValueFloat,
  kSbGetAttrValueInstance,
  kSbGetAttrValueString,
  kSbGetAttrValueDate,
  kSbSetAttrValueDate,
  kSbGetAttrValueMultiString,
  kSbGetAttrValueMultiInstance,
  kSbFreeAttrValue,
  kSbEvaluateExpressionInContext,
  kSbGetInstanceDescription,
  kSbGetInstancePartNumber,
  kSbGetLastError,
  // Product list library.
  kSbvxlOpen,
  kSbvxlClose,
  kSbvxlProductWalk,
  kSbvxlCount,
  kSbvxlNext,
  kSbvxlSubEntries,
  kSbvxlCloseWalk,
  kSbvxlInstance,
  kSbvxlName,
  kSbvxlField,
  kSbvxlQuantity,
  // Product index.
  kVxlOpen,
  kVxlClose,
  kVxlFindProduct,
  kVxlFindFeature,
  kVxlFieldId,
  kVxlFieldValue,
  kVxlDescription,
  kVxlToday,
  kVxlDates,
  kVxlFirstConversion,
  kVxlNextConversion,
  kSetRegionCountry,
  kFunctionCount
};

class Recording {
 public:
  // Where each call begins in words(): the function and the counts of its
  // numbers and texts, then the numbers, then the texts' ids (kNoText for a
  // null pointer).
  static constexpr uint32_t kNoText = 0xFFFFFFFFu;
  static uint32_t header(Function function, std::size_t numbers, std::size_t texts) {
    return function | static_cast<uint32_t>(numbers) << 8 | static_cast<uint32_t>(texts) << 16;
  }

  void note(Function function, std::initializer_list<uint32_t> numbers,
            std::initializer_list<const char*> texts = {}) {
    words_.push_back(header(function, numbers.size(), texts.size()));
    words_.insert(words_.end(), numbers.begin(), numbers.end());
    for (const char* text : texts)
      words_.push_back(text == nullptr ? kNoText : textId(text));
    ++calls_;
  }

  const std::vector<uint32_t>& words() const { return words_; }
  const std::vector<std::string>& texts() const { return texts_; }
  std::size_t calls() const { return calls_; }

  // Each stand-in's handle counter when recording began.
  uint32_t handleBase[kLibraryCount] = {};

 private:
  uint32_t textId(const char* text) {
    auto [it, added] = textIds_.emplace(text, static_cast<uint32_t>(texts_.size()));
    if (added)
      texts_.push_back(it->first);
    return it->second;
  }

  std::vector<uint32_t> words_;
  std::vector<std::string> texts_;
  std::unordered_map<std::string, uint32_t> textIds_;
  std::size_t calls_ = 0;
};

// The span of one call of a stand-in's C function: while it lasts, the depth
// it was given (if any) is one higher, nested calls adding up, so that a
// benchmark can tell what the stand-ins allocate from what our code does.
class [[nodiscard]] Inside {
 public:
  explicit Inside(int* depth) : depth_(depth) {
    if (depth_ != nullptr)
      ++*depth_;
  }
  ~Inside() {
    if (depth_ != nullptr)
      --*depth_;
  }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;

 private:
  int* depth_;
};

// A stand-in's side: the recording its calls are noted in, if any, and the
// depth its calls mark, if any.
class Hook {
 public:
  // Starts noting in `into` (null: stops), keeping the stand-in's handle
  // counter as it stands.
  void attach(Recording* into, Library library, uint32_t lastHandle) {
    into_ = into;
    if (into != nullptr)
      into->handleBase[library] = lastHandle;
  }
  // Starts marking calls in `depth` (null: stops).
  void markCalls(int* depth) { depth_ = depth; }

  // On entry to a C function: notes the call and marks it until the returned
  // span ends (the function's end).
  Inside enter(Function function, std::initializer_list<uint32_t> numbers,
               std::initializer_list<const char*> texts = {}) {
    if (into_ != nullptr)
      into_->note(function, numbers, texts);
    return Inside(depth_);
  }

 private:
  Recording* into_ = nullptr;
  int* depth_ = nullptr;
};

}  // namespace callrec

#endif  // PLATFORM_CALL_RECORDING_CALL_RECORDING_H_
