// The engine's C interface over the in-memory store.
#include "sbeng/sbeng.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "call_recording/call_recording.h"
#include "sbeng/engine_error.h"
#include "sbeng/engine_store.h"
#include "sbeng/sbeng_fill.h"
#include "sbeng/system_dump.h"
#include "zfile/zfile.h"

using sbeng::Value;
using sbeng::internal::copyText;
using sbeng::internal::fail;
using sbeng::internal::store;
using sbeng::internal::typeName;

namespace {

// The functions that use the hook enter it before they check their arguments, so calls that then
// fail reach it too.
callrec::Hook hook;  // off until a benchmark attaches a recording

std::string number(uint32_t handle) {
  return std::to_string(handle);
}

// Callers use this before looking up any handle, so a null result pointer is reported even when
// the handle is unknown as well.
int32_t noResultPlace(uint32_t detail) {
  return fail(SB_ERR_BAD_ARGUMENT, detail, "No place for the result");
}

// The handle doubles as the callback's detail. The temporary from number lives until the full call
// ends, so the view of it stays valid while fail joins the pieces.
int32_t unknown(const char* kind, uint32_t handle) {
  return fail(SB_ERR_UNKNOWN_HANDLE, handle, {"Unknown ", kind, " ", number(handle)});
}

// The value a value handle refers to, of the type asked for (SB_TYPE_NONE:
// any type); null after recording the failure.
Value* valueOf(uint32_t handle, int32_t type) {
  // Two different things can be gone: the handle itself, or the value behind a handle that is
  // still open. They give different error codes. The pointer returned leads into the store, so
  // writing through it changes the model.
  sbeng::internal::ValueRef* ref = store().valueRef(handle);
  if (ref == nullptr) {
    unknown("value", handle);
    return nullptr;
  }
  Value* value = store().referredValue(*ref);
  if (value == nullptr) {
    fail(SB_ERR_NO_VALUE, handle, "Value " + number(handle) + " is no longer held by the model");
    return nullptr;
  }
  if (type != SB_TYPE_NONE && value->type != type) {
    fail(SB_ERR_TYPE_MISMATCH, handle,
         "Value " + number(handle) + " is a " + typeName(value->type) + " value, not a " +
             typeName(type) + " value");
    return nullptr;
  }
  return value;
}

// Value handles and iterators draw on the same counter, so an iterator passed where a value is
// expected finds no entry and is reported as unknown.
uint32_t newValueHandle(sbeng::internal::ValueRef ref) {
  uint32_t handle = store().newHandle();
  store().values.add(handle, std::move(ref));
  return handle;
}

// The table takes over the walk with its copied elements and keeps them until sb_FreeIterator is
// called.
uint32_t newIterator(sbeng::internal::Iterator iterator) {
  uint32_t handle = store().newHandle();
  store().iterators.add(handle, std::move(iterator));
  return handle;
}

// 2024 and 2000 are leap years; 1900 is not, since it divides by 100 but not by 400.
bool isLeapYear(int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isValidDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                     int32_t second) {
  static const int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it is used as an index into kDays.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
    return false;
  // February 2024 gives 28 + 1 = 29, so the 29th is accepted; in 2023 the limit stays 28 and the
  // same day is refused.
  int32_t days = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
  return day <= days && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
         second <= 59;
}

}  // namespace

// The result is set to 0 before the lookup, so a caller that ignores the return value sees 0 and
// not an old handle. The other functions that hand out handles or ids through a cleared result
// follow the same pattern.
int32_t sb_GetSystemProductBase(uint32_t system, uint32_t* productBase) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetSystemProductBase, {system});
  if (productBase == nullptr)
    return noResultPlace(system);
  *productBase = 0;
  sbeng::internal::System* found = store().system(system);
  if (found == nullptr)
    return unknown("system", system);
  *productBase = found->productBase;
  return 1;
}

int32_t sb_SaveSystem(uint32_t system, const char* fileName, uint32_t flags) {
  const callrec::Inside inside = hook.enter(callrec::kSbSaveSystem, {system, flags}, {fileName});
  if (store().system(system) == nullptr)
    return unknown("system", system);
  // Checked before the file is created, and before the name is joined into a message, which needs
  // a non-null text.
  if (fileName == nullptr || *fileName == '\0')
    return fail(SB_ERR_BAD_ARGUMENT, system, "No file name to save system " + number(system));
  // Written through the process's file interface, so that the saved system
  // lands wherever the library's own files do.
  zfile::FileSystem& files = zfile::current();
  std::unique_ptr<zfile::WritableFile> file;
  int error = files.create(fileName, zfile::OpenMode::kReplace, file);
  if (error == 0) {
    error = file->write(sbeng::internal::systemDump(store(), system));
    // The file is closed even after a failed write. The first error is kept, and an error from
    // close counts as a failed save too, since buffered data may only be written at that point.
    const int closed = file->close();
    if (error == 0)
      error = closed;
  }
  // The error number only decides success here; the caller gets SB_ERR_CANNOT_WRITE for a failed
  // create, write or close alike.
  if (error != 0)
    return fail(SB_ERR_CANNOT_WRITE, system,
                "Cannot write system " + number(system) + " to '" + fileName + "'");
  return 1;
}

int32_t sb_GetSystemDescription(uint32_t system, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetSystemDescription, {system, size});
  sbeng::internal::System* found = store().system(system);
  if (found == nullptr)
    return unknown("system", system);
  // A description longer than the buffer is cut and still returns 1, so the caller cannot tell
  // from the result that text was lost.
  return copyText(found->description, buffer, size, system);
}

int32_t sb_GetAppData(uint32_t productBase, const char* key, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAppData, {productBase, size}, {key});
  sbeng::internal::ProductBase* base = store().productBase(productBase);
  if (base == nullptr)
    return unknown("product base", productBase);
  // The map compares the key as a C text, which would read through a null pointer.
  if (key == nullptr)
    return fail(SB_ERR_BAD_ARGUMENT, productBase, "No application data key");
  auto found = base->appData.find(key);
  // An undefined key is a failure with its own code, so it can be told from a key whose text is
  // empty, which succeeds.
  if (found == base->appData.end())
    return fail(SB_ERR_NOT_FOUND, productBase,
                std::string("Application data '") + key + "' is not defined");
  return copyText(found->second, buffer, size, productBase);
}

// A return of 1 does not prove that the class exists: callers must test the id as well. On that
// path neither the last error nor the callback is touched.
int32_t sb_GetClassID(uint32_t productBase, const char* className, uint32_t* classId) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetClassID, {productBase}, {className});
  if (classId == nullptr)
    return noResultPlace(productBase);
  *classId = 0;
  sbeng::internal::ProductBase* base = store().productBase(productBase);
  if (base == nullptr)
    return unknown("product base", productBase);
  if (className == nullptr)
    return fail(SB_ERR_BAD_ARGUMENT, productBase, "No class name");
  // A model without the class is an answer, not a failure: class id 0.
  auto found = base->classes.find(className);
  if (found != base->classes.end())
    *classId = found->second;
  return 1;
}

// A root class succeeds with parent 0, so a caller climbing the hierarchy stops at 0 instead of
// waiting for a failure.
int32_t sb_GetClassParent(uint32_t classId, uint32_t* parent) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetClassParent, {classId});
  if (parent == nullptr)
    return noResultPlace(classId);
  *parent = 0;
  sbeng::internal::Class* found = store().findClass(classId);
  if (found == nullptr)
    return unknown("class", classId);
  *parent = found->parent;
  return 1;
}

// Collects the matches at once into a new iterator, so instances added to the system later do not
// appear in the walk. No match still succeeds, with an iterator over nothing that must be freed
// like any other.
int32_t sb_GetClassInstances(uint32_t system, uint32_t classId, uint32_t* iterator) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetClassInstances, {system, classId});
  if (iterator == nullptr)
    return noResultPlace(system);
  *iterator = 0;
  sbeng::internal::System* owner = store().system(system);
  if (owner == nullptr)
    return unknown("system", system);
  sbeng::internal::Class* found = store().findClass(classId);
  if (found == nullptr)
    return unknown("class", classId);
  // A class of another product base is reported as a mistake, which would otherwise look like a
  // system without such instances.
  if (found->productBase != owner->productBase)
    return fail(
        SB_ERR_BAD_ARGUMENT, classId,
        "Class " + found->name + " is not a class of the product base of system " + number(system));
  sbeng::internal::Iterator walk;
  for (uint32_t instance : owner->instances) {
    // Subclasses are included: asking for class 5 also finds instances of class 9 when 9 descends
    // from 5. The system's list must name stored instances only, because at throws for a missing
    // one.
    if (store().isKindOf(store().instances.at(instance).classId, classId))
      walk.instances.push_back(instance);
  }
  *iterator = newIterator(std::move(walk));
  return 1;
}

// Gives the instance's own class; to test for a broader class, climb from it with
// sb_GetClassParent.
int32_t sb_GetInstanceClass(uint32_t instance, uint32_t* classId) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetInstanceClass, {instance});
  if (classId == nullptr)
    return noResultPlace(instance);
  *classId = 0;
  sbeng::internal::Instance* found = store().instance(instance);
  if (found == nullptr)
    return unknown("instance", instance);
  *classId = found->classId;
  return 1;
}

// Counts the whole walk, not what is left: after two steps through five elements it still gives 5.
// It works for both kinds of iterator and does not move them.
int32_t sb_Count(uint32_t iterator, uint32_t* count) {
  const callrec::Inside inside = hook.enter(callrec::kSbCount, {iterator});
  if (count == nullptr)
    return noResultPlace(iterator);
  *count = 0;
  sbeng::internal::Iterator* walk = store().iterator(iterator);
  if (walk == nullptr)
    return unknown("iterator", iterator);
  *count = static_cast<uint32_t>(walk->size());
  return 1;
}

int32_t sb_NextInternal(uint32_t iterator, uint32_t* element) {
  const callrec::Inside inside = hook.enter(callrec::kSbNextInternal, {iterator});
  if (element == nullptr)
    return noResultPlace(iterator);
  *element = 0;
  sbeng::internal::Iterator* walk = store().iterator(iterator);
  if (walk == nullptr)
    return unknown("iterator", iterator);
  if (walk->overTexts)
    return fail(SB_ERR_TYPE_MISMATCH, iterator,
                "Iterator " + number(iterator) + " walks texts, not instances");
  // The end returns 0 like a failure, but records no error and calls no callback. A last error
  // read after it therefore belongs to an earlier call.
  if (walk->position >= walk->instances.size())
    return 0;  // the end of the walk
  *element = walk->instances[walk->position++];
  return 1;
}

int32_t sb_NextStringVal(uint32_t iterator, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbNextStringVal, {iterator, size});
  sbeng::internal::Iterator* walk = store().iterator(iterator);
  if (walk == nullptr)
    return unknown("iterator", iterator);
  if (!walk->overTexts)
    return fail(SB_ERR_TYPE_MISMATCH, iterator,
                "Iterator " + number(iterator) + " walks instances, not texts");
  // The end is tested before the buffer, so a finished walk returns 0 quietly even when no buffer
  // is given.
  if (walk->position >= walk->texts.size()) {
    if (buffer != nullptr && size > 0)
      buffer[0] = '\0';
    return 0;  // the end of the walk
  }
  // The position moves only after a successful copy, so a call refused for a missing buffer can be
  // repeated without losing the text. A cut text counts as delivered, and the next call goes on to
  // the following one.
  if (copyText(walk->texts[walk->position], buffer, size, iterator) == 0)
    return 0;
  ++walk->position;
  return 1;
}

// Also discards the copied elements. A second call with the same handle fails as unknown.
int32_t sb_FreeIterator(uint32_t iterator) {
  const callrec::Inside inside = hook.enter(callrec::kSbFreeIterator, {iterator});
  if (store().iterators.erase(iterator) == 0)
    return unknown("iterator", iterator);
  return 1;
}

int32_t sb_GetAttributeID(uint32_t productBase, const char* attributeName, uint32_t* attributeId) {
  const callrec::Inside inside =
      hook.enter(callrec::kSbGetAttributeID, {productBase}, {attributeName});
  if (attributeId == nullptr)
    return noResultPlace(productBase);
  *attributeId = 0;
  // A system stands for its product base here.
  uint32_t baseHandle = productBase;
  // With system 12 of product base 3, the search uses 3 while failures still report 12, the handle
  // the caller knows. Trying the system first is unambiguous because all handles come from one
  // counter.
  if (sbeng::internal::System* system = store().system(productBase))
    baseHandle = system->productBase;
  sbeng::internal::ProductBase* base = store().productBase(baseHandle);
  if (base == nullptr)
    return unknown("product base", productBase);
  if (attributeName == nullptr)
    return fail(SB_ERR_BAD_ARGUMENT, productBase, "No attribute name");
  auto found = base->attributes.find(attributeName);
  if (found == base->attributes.end())
    return fail(SB_ERR_NOT_FOUND, productBase, {"Attribute '", attributeName, "' is not defined"});
  *attributeId = found->second;
  return 1;
}

// Each successful call opens a new handle, even for the same attribute, and each must be given
// back with sb_FreeAttrValue. The handle stores the two ids, so later reads see the value as it is
// then.
int32_t sb_GetInstanceAttrValue(uint32_t instance, uint32_t attributeId, uint32_t* value) {
  const callrec::Inside inside =
      hook.enter(callrec::kSbGetInstanceAttrValue, {instance, attributeId});
  if (value == nullptr)
    return noResultPlace(instance);
  *value = 0;
  sbeng::internal::Instance* owner = store().instance(instance);
  if (owner == nullptr)
    return unknown("instance", instance);
  sbeng::internal::Attribute* attribute = store().attribute(attributeId);
  // An attribute of another product base is treated as undefined here. A defined attribute that
  // this instance leaves unset gets a different code below, so callers can tell the two apart.
  if (attribute == nullptr || attribute->productBase != store().productBaseOf(*owner))
    return fail(
        SB_ERR_NOT_FOUND, attributeId,
        "Attribute id " + number(attributeId) + " is not defined for instance " + number(instance));
  if (owner->values.count(attributeId) == 0)
    return fail(
        SB_ERR_NO_VALUE, instance,
        {"Instance ", number(instance), " has no value for attribute '", attribute->name, "'"});
  *value = newValueHandle({instance, attributeId, nullptr});
  return 1;
}

// Accepts a value of any type, so callers can ask here first and then pick the getter that
// matches; the typed getters refuse other types.
int32_t sb_GetAttrValueType(uint32_t value, int32_t* typeCode) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAttrValueType, {value});
  if (typeCode == nullptr)
    return noResultPlace(value);
  *typeCode = SB_TYPE_NONE;
  Value* held = valueOf(value, SB_TYPE_NONE);
  if (held == nullptr)
    return 0;
  *typeCode = held->type;
  return 1;
}

// The result is written only on success: unlike the functions that return handles through a
// cleared result, a failure leaves the caller's variable as it was.
int32_t sb_GetAttrValueBoolean(uint32_t value, int32_t* result) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAttrValueBoolean, {value});
  if (result == nullptr)
    return noResultPlace(value);
  Value* held = valueOf(value, SB_TYPE_BOOLEAN);
  if (held == nullptr)
    return 0;
  *result = held->boolean ? 1 : 0;
  return 1;
}

// No conversion takes place: a String value holding "1.5" fails with SB_ERR_TYPE_MISMATCH.
int32_t sb_GetAttrValueFloat(uint32_t value, float* result) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAttrValueFloat, {value});
  if (result == nullptr)
    return noResultPlace(value);
  Value* held = valueOf(value, SB_TYPE_FLOAT);
  if (held == nullptr)
    return 0;
  *result = held->number;
  return 1;
}

// The result is an ordinary instance handle, not a new one, so there is nothing to free beyond the
// value handle itself.
int32_t sb_GetAttrValueInstance(uint32_t value, uint32_t* instance) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAttrValueInstance, {value});
  if (instance == nullptr)
    return noResultPlace(value);
  Value* held = valueOf(value, SB_TYPE_INSTANCE);
  if (held == nullptr)
    return 0;
  *instance = held->instance;
  return 1;
}

int32_t sb_GetAttrValueString(uint32_t value, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAttrValueString, {value, size});
  Value* held = valueOf(value, SB_TYPE_STRING);
  if (held == nullptr)
    return 0;
  // Reached only for a String value; a missing buffer is therefore reported after an unknown
  // handle or a wrong type.
  return copyText(held->text, buffer, size, value);
}

// Writes nothing until the handle and type have been checked, so a failure leaves all six
// variables unchanged.
int32_t sb_GetAttrValueDate(uint32_t value, int32_t* year, int32_t* month, int32_t* day,
                            int32_t* hour, int32_t* minute, int32_t* second) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAttrValueDate, {value});
  // The time parts are optional.
  if (year == nullptr || month == nullptr || day == nullptr)
    return noResultPlace(value);
  Value* held = valueOf(value, SB_TYPE_DATE);
  if (held == nullptr)
    return 0;
  *year = held->date.year;
  *month = held->date.month;
  *day = held->date.day;
  if (hour != nullptr)
    *hour = held->date.hour;
  if (minute != nullptr)
    *minute = held->date.minute;
  if (second != nullptr)
    *second = held->date.second;
  return 1;
}

int32_t sb_SetAttrValueDate(uint32_t value, int32_t year, int32_t month, int32_t day, int32_t hour,
                            int32_t minute, int32_t second) {
  // The casts keep the bits of negative numbers for the hook: year -1 is passed as 4294967295. The
  // checks below use the signed originals.
  const callrec::Inside inside = hook.enter(
      callrec::kSbSetAttrValueDate,
      {value, static_cast<uint32_t>(year), static_cast<uint32_t>(month), static_cast<uint32_t>(day),
       static_cast<uint32_t>(hour), static_cast<uint32_t>(minute), static_cast<uint32_t>(second)});
  Value* held = valueOf(value, SB_TYPE_DATE);
  if (held == nullptr)
    return 0;
  // Refused as a whole before anything is stored, so the old date survives a bad part such as
  // month 13.
  if (!isValidDateTime(year, month, day, hour, minute, second))
    return fail(SB_ERR_BAD_ARGUMENT, value,
                "Not a valid date: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                    std::to_string(day) + " " + std::to_string(hour) + ":" +
                    std::to_string(minute) + ":" + std::to_string(second));
  // Changes the value inside the model, so every open handle that refers to it reads the new date.
  held->date = sbeng::DateTime{year, month, day, hour, minute, second};
  return 1;
}

int32_t sb_GetAttrValueMultiString(uint32_t value, uint32_t* iterator) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAttrValueMultiString, {value});
  if (iterator == nullptr)
    return noResultPlace(value);
  *iterator = 0;
  Value* held = valueOf(value, SB_TYPE_MULTI_STRING);
  if (held == nullptr)
    return 0;
  sbeng::internal::Iterator walk;
  // This flag decides which list size counts and which function may step the walk:
  // sb_NextStringVal accepts it, sb_NextInternal refuses it.
  walk.overTexts = true;
  // The texts are copied, so the walk goes on unchanged after the value handle is freed.
  walk.texts = held->texts;
  *iterator = newIterator(std::move(walk));
  return 1;
}

int32_t sb_GetAttrValueMultiInstance(uint32_t value, uint32_t* iterator) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetAttrValueMultiInstance, {value});
  if (iterator == nullptr)
    return noResultPlace(value);
  *iterator = 0;
  Value* held = valueOf(value, SB_TYPE_MULTI_INSTANCE);
  if (held == nullptr)
    return 0;
  // overTexts keeps its default of false, which makes this a walk for sb_NextInternal. The order
  // is that of the stored value, and a repeated instance is visited again.
  sbeng::internal::Iterator walk;
  walk.instances = held->instances;
  *iterator = newIterator(std::move(walk));
  return 1;
}

// Closes the handle only; the value stays in its instance and can be reached through a new handle.
int32_t sb_FreeAttrValue(uint32_t value) {
  const callrec::Inside inside = hook.enter(callrec::kSbFreeAttrValue, {value});
  if (store().values.erase(value) == 0)
    return unknown("value", value);
  return 1;
}

// Computes nothing: it finds a result already stored with the instance under the exact expression
// text, so "a+b" does not find "a + b". The handle it gives works with the typed getters and is
// freed like that of an attribute value.
int32_t sb_EvaluateExpressionInContext(uint32_t instance, const char* expression, uint32_t system,
                                       uint32_t* value) {
  const callrec::Inside inside =
      hook.enter(callrec::kSbEvaluateExpressionInContext, {instance, system}, {expression});
  if (value == nullptr)
    return noResultPlace(instance);
  *value = 0;
  sbeng::internal::Instance* context = store().instance(instance);
  if (context == nullptr)
    return unknown("instance", instance);
  if (store().system(system) == nullptr)
    return unknown("system", system);
  // The system adds no information to the lookup; it must simply agree with the one the instance
  // belongs to.
  if (context->system != system)
    return fail(SB_ERR_BAD_ARGUMENT, instance,
                "Instance " + number(instance) + " is not an instance of system " + number(system));
  if (expression == nullptr)
    return fail(SB_ERR_BAD_ARGUMENT, instance, "No expression");
  // The new handle points at the key inside this map entry, not at the caller's text, so the
  // caller may release its expression after the call. Adding other entries does not move a
  // std::map key.
  auto found = context->expressions.find(std::string_view(expression));
  if (found == context->expressions.end())
    return fail(SB_ERR_NOT_FOUND, instance,
                {"Expression '", expression, "' has no result for instance ", number(instance)});
  *value = newValueHandle({instance, 0, &found->first});
  return 1;
}

int32_t sb_GetInstanceDescription(uint32_t instance, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetInstanceDescription, {instance, size});
  sbeng::internal::Instance* found = store().instance(instance);
  if (found == nullptr)
    return unknown("instance", instance);
  return copyText(found->description, buffer, size, instance);
}

// An instance whose part number is empty succeeds with an empty text; only an unknown instance or
// a missing buffer fails.
int32_t sb_GetInstancePartNumber(uint32_t instance, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetInstancePartNumber, {instance, size});
  sbeng::internal::Instance* found = store().instance(instance);
  if (found == nullptr)
    return unknown("instance", instance);
  return copyText(found->partNumber, buffer, size, instance);
}

// Both outputs are optional, so code or text can be asked for alone. The error stays until the
// next failure or reset, so it is meaningful only right after a call that failed.
int32_t sb_GetLastError(int32_t* code, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbGetLastError, {size});
  // Reading the last error never changes it: it cannot fail.
  const sbeng::internal::LastError& last = sbeng::internal::lastError();
  if (code != nullptr)
    *code = last.code;
  // Copied by hand because copyText would record a new failure for a missing buffer and overwrite
  // the very error being read.
  if (buffer != nullptr && size > 0) {
    size_t length = std::min<size_t>(last.text.size(), size - 1);
    last.text.copy(buffer, length);
    buffer[length] = '\0';
  }
  return 1;
}

// Gives null when no callback is set. The failure detail is 0 because no handle is involved.
int32_t sb_GetAPIErrorFunc(sb_ErrorFunc* callback) {
  if (callback == nullptr)
    return noResultPlace(0);
  *callback = sbeng::internal::errorCallback();
  return 1;
}

// Null switches the callback off. The previous one is not returned, so a caller that wants to
// restore it must fetch it first.
int32_t sb_SetAPIErrorFunc(sb_ErrorFunc callback) {
  sbeng::internal::setErrorCallback(callback);
  return 1;
}

namespace sbeng {

// Hands over the highest handle number issued so far, so larger numbers belong to handles given
// out after the recording was attached.
void recordCalls(callrec::Recording* into) {
  hook.attach(into, callrec::kEngine, store().lastHandle);
}

void markCalls(int* depth) {
  hook.markCalls(depth);
}

// 0 until the first handle is issued; reading it does not use up a number.
uint32_t lastHandle() {
  return store().lastHandle;
}

}  // namespace sbeng
