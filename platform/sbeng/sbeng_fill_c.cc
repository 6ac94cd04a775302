/*
 * Lets C callers fill the engine by forwarding each call to the sbeng function behind it. C
 * strings become std::string on the way in, with null taken as empty text, and bool results come
 * back as 1 or 0. The two setters first turn the tagged SbFillValue into an sbeng::Value through
 * toValue, and reach the engine only when that succeeds. Nothing is kept here between calls.
 */
#include "sbeng/sbeng_fill_c.h"

#include <optional>
#include <string>
#include <vector>

#include "sbeng/sbeng_fill.h"

namespace {

std::string text(const char* s) {
  return s == nullptr ? std::string() : std::string(s);
}

// Reads only the members that belong to v->type, so a caller may leave the others unset. Gives no
// value for a null pointer or a type not listed in the switch.
std::optional<sbeng::Value> toValue(const SbFillValue* v) {
  if (v == nullptr)
    return std::nullopt;
  switch (v->type) {
    case SB_TYPE_BOOLEAN:
      return sbeng::Value::ofBoolean(v->boolean != 0);
    case SB_TYPE_FLOAT:
      return sbeng::Value::ofFloat(v->number);
    case SB_TYPE_STRING:
      return sbeng::Value::ofString(text(v->text));
    case SB_TYPE_DATE:
      return sbeng::Value::ofDate(v->year, v->month, v->day);
    case SB_TYPE_INSTANCE:
      return sbeng::Value::ofInstance(v->instance);
    case SB_TYPE_MULTI_STRING: {
      std::vector<std::string> texts;
      // A null array gives an empty list whatever textCount says. A null element becomes an empty
      // text instead of being dropped, so the later texts keep their positions.
      for (size_t i = 0; v->texts != nullptr && i < v->textCount; ++i)
        texts.push_back(text(v->texts[i]));
      return sbeng::Value::ofStrings(std::move(texts));
    }
    case SB_TYPE_MULTI_INSTANCE: {
      std::vector<uint32_t> instances;
      // As for texts, a null array means an empty list and instanceCount is then not used.
      if (v->instances != nullptr)
        instances.assign(v->instances, v->instances + v->instanceCount);
      return sbeng::Value::ofInstances(std::move(instances));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

extern "C" {

void sbFillReset(void) {
  sbeng::reset();
}

uint32_t sbFillAddProductBase(void) {
  return sbeng::addProductBase();
}

int32_t sbFillSetAppData(uint32_t productBase, const char* key, const char* value) {
  return sbeng::setAppData(productBase, text(key), text(value)) ? 1 : 0;
}

uint32_t sbFillAddClass(uint32_t productBase, const char* name, uint32_t parent) {
  return sbeng::addClass(productBase, text(name), parent);
}

uint32_t sbFillAddAttribute(uint32_t productBase, const char* name) {
  return sbeng::addAttribute(productBase, text(name));
}

uint32_t sbFillAddSystem(uint32_t productBase, const char* description) {
  return sbeng::addSystem(productBase, text(description));
}

uint32_t sbFillAddInstance(uint32_t system, uint32_t classId, const char* description,
                           const char* partNumber) {
  return sbeng::addInstance(system, classId, text(description), text(partNumber));
}

int32_t sbFillSetValue(uint32_t instance, uint32_t attributeId, const SbFillValue* value) {
  std::optional<sbeng::Value> v = toValue(value);
  // An empty v ends the && early, so *v is never read without a value and the result is 0, the
  // same as for a refusal by the engine.
  return v && sbeng::setValue(instance, attributeId, *v) ? 1 : 0;
}

int32_t sbFillSetExpression(uint32_t instance, const char* expression, const SbFillValue* value) {
  std::optional<sbeng::Value> v = toValue(value);
  return v && sbeng::setExpression(instance, text(expression), *v) ? 1 : 0;
}

}  // extern "C"
