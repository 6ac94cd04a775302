// The validation's own reads from the configuration engine, beside the
// system reader: an application data text of the product base (the model
// folder) and a text attribute of a model class of the proposed system (the
// GU code and country code of ZOR_Gu). Failures are small status codes and
// lines of the trace file (source name "ztvvalsb"); nothing reaches the
// generator log.
#ifndef GEOVAL_ENGINE_VALUES_H_
#define GEOVAL_ENGINE_VALUES_H_

#include <cstdint>
#include <string>

namespace zentrova {

// Size of the text buffers of these reads, terminator included.
inline constexpr uint32_t kEngineTextSize = 256;

// Statuses of getInstAttrValueString.
enum : int {
  kAttrOk = 0,
  kAttrBadParms = 1,
  kAttrNoId = 2,
  kAttrNoValue = 3,
  kAttrTypeConflict = 4,
  kAttrNoText = 5,
};

// Statuses of getClassInstItID.
enum : int {
  kClassOk = 0,
  kClassBadParms = 1,
  kClassNoId = 2,
  kClassNoInstances = 3,
  kClassNoCount = 4,
};

// 1 when the engine has the application data key and its value, stripped of
// blanks at both ends, is not empty; 0 otherwise. `text` is untouched when
// the engine fails, else it holds the stripped value.
int getAppDataString(uint32_t productBase, const char* key, std::string& text);
// getAppDataString with the key "ModelDirectory".
int getModelDirectory(uint32_t productBase, std::string& text);

// The name of an attribute value type code ("String", "Multi-Float");
// "Unknown Type" for any other code.
const char* attrValueTypeName(int32_t typeCode);
// 1 when the value's type is the expected one. A type that can be read and
// differs is traced with both names; one that cannot be read counts as 0.
int checkAttrValueType(uint32_t value, int32_t expectedType);

// Reads the text value of the named attribute of an instance into buffer
// (at most size - 2 characters). Status kAttrOk, or the first failure:
// missing arguments, no attribute id, no value, a value that is not a text,
// an empty or unreadable text. Every failure is traced; a value handle
// obtained is always freed.
int getInstAttrValueString(uint32_t system, uint32_t instance, const char* attributeName,
                           char* buffer, uint32_t size);
// 1 with the text value in `text`; otherwise 0 and `text` is empty.
int getInstAttrString(uint32_t system, uint32_t instance, const char* attributeName,
                      std::string& text);

// Obtains an iterator over the instances of the named class. Status
// kClassOk, or the first failure: missing arguments, unknown class, no
// instances iterator, a count that fails or is 0. The first three are traced
// only with traceFlag set, the last always. With `iterator` given the caller
// owns what was obtained (also on failure, where it may be 0); without it the
// iterator is freed here.
int getClassInstItID(uint32_t productBase, uint32_t system, const char* className,
                     uint32_t* iterator, int traceFlag);
// 1 when some instance of the class has a non-empty text value of the
// attribute (the first such value is in `text`); otherwise 0 and `text` is
// empty.
int getClassAttrString(uint32_t productBase, uint32_t system, const char* className,
                       const char* attributeName, std::string& text, int traceFlag);

}  // namespace zentrova

#endif  // GEOVAL_ENGINE_VALUES_H_
