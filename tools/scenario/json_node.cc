/*
 * Walks a parsed JSON tree through typed readers, each of which throws a ScenarioError naming the
 * exact path when the value does not fit. Stepping down goes through child() or element(), which
 * hang a new step on the parent's chain, and path() turns that chain into text only on demand. The
 * readers that take a fallback build on find(), so the fallback covers an absent member and never
 * one of the wrong type.
 */
#include "scenario/json_node.h"

#include "scenario/scenario_error.h"

namespace zentrova::scenario {

std::string JsonNode::path() const {
  std::vector<const Step*> steps;
  for (const Step* step = step_.get(); step; step = step->parent.get())
    steps.push_back(step);
  std::string result;
  // The chain runs from the leaf up to the root, so it is read backwards. The steps "a", index 3
  // and "b" give "a[3].b": an index takes no dot, nor does the first key.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if ((*it)->isIndex)
      result += "[" + std::to_string((*it)->index) + "]";
    else
      result += (result.empty() ? "" : ".") + (*it)->key;
  }
  return result;
}

void JsonNode::fail(const std::string& what) const {
  throw ScenarioError(*file_, path(), what);
}

void JsonNode::expect(bool ok, const char* what) const {
  if (!ok)
    fail(std::string("expected ") + what + ", found " + json_->type_name());
}

JsonNode JsonNode::child(const std::string& key, const Json& json) const {
  return JsonNode(json, *file_, std::make_shared<const Step>(Step{step_, key, 0, false}));
}

JsonNode JsonNode::element(std::size_t index, const Json& json) const {
  return JsonNode(json, *file_, std::make_shared<const Step>(Step{step_, "", index, true}));
}

void JsonNode::expectObject(std::initializer_list<const char*> keys) const {
  expect(json_->is_object(), "an object");
  for (const auto& [key, value] : json_->items()) {
    bool known = key == "comment";
    for (const char* allowed : keys)
      known = known || key == allowed;
    // The failure is raised on the member's own node, so that the path names the unknown field and
    // not the object around it.
    if (!known)
      child(key, value).fail("unknown field");
  }
}

std::optional<JsonNode> JsonNode::find(const char* key) const {
  expect(json_->is_object(), "an object");
  auto it = json_->find(key);
  if (it == json_->end())
    return std::nullopt;
  return child(key, *it);
}

JsonNode JsonNode::at(const char* key) const {
  std::optional<JsonNode> node = find(key);
  // The child made for the failure holds the parent's JSON merely as a filler, since there is no
  // value to point to; fail() uses its path alone.
  if (!node)
    child(key, *json_).fail("missing");
  return *node;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
  expect(json_->is_object(), "an object");
  std::vector<std::pair<std::string, JsonNode>> result;
  for (const auto& [key, value] : json_->items()) {
    // The node is stored before the name is checked, because the failure below needs its path.
    result.emplace_back(key, child(key, value));
    // A NUL would cut the name silently.
    if (key.find('\0') != std::string::npos)
      result.back().second.fail("a name must not hold a NUL character");
  }
  return result;
}

std::vector<JsonNode> JsonNode::elements() const {
  expect(json_->is_array(), "an array");
  std::vector<JsonNode> result;
  for (std::size_t i = 0; i < json_->size(); ++i)
    result.push_back(element(i, (*json_)[i]));
  return result;
}

std::string JsonNode::text() const {
  expect(json_->is_string(), "a string");
  const std::string& value = json_->get_ref<const std::string&>();
  // The stand-ins take C strings: a NUL would cut the text silently.
  if (value.find('\0') != std::string::npos)
    fail("a text must not hold a NUL character");
  return value;
}

bool JsonNode::boolean() const {
  expect(json_->is_boolean(), "true or false");
  return json_->get<bool>();
}

double JsonNode::number() const {
  expect(json_->is_number(), "a number");
  return json_->get<double>();
}

int32_t JsonNode::int32() const {
  // Unsigned values are compared as uint64_t: read as int64_t, 18446744073709551615 would become
  // -1 and pass the range check. So 2147483647 is accepted, while 2147483648 falls through to the
  // failure.
  if (json_->is_number_integer()) {
    if (json_->is_number_unsigned()) {
      auto value = json_->get<uint64_t>();
      if (value <= static_cast<uint64_t>(INT32_MAX))
        return static_cast<int32_t>(value);
    } else {
      auto value = json_->get<int64_t>();
      if (value >= INT32_MIN && value <= INT32_MAX)
        return static_cast<int32_t>(value);
    }
    fail("the number is out of range (a 32-bit integer is expected)");
  }
  // The number's written form decides, not its value: 3.0 is refused too.
  if (json_->is_number_float())
    fail("expected a whole number, found " + json_->dump());
  expect(false, "a whole number");
  // Not reached, since expect(false) throws; expect() is not marked as never returning.
  return 0;
}

std::vector<std::string> JsonNode::texts() const {
  std::vector<std::string> result;
  for (const JsonNode& element : elements())
    result.push_back(element.text());
  return result;
}

std::string JsonNode::textOr(const char* key, const std::string& fallback) const {
  // A member that is present but null still yields a node, so text() fails on it instead of giving
  // the fallback.
  std::optional<JsonNode> node = find(key);
  return node ? node->text() : fallback;
}

int32_t JsonNode::int32Or(const char* key, int32_t fallback) const {
  std::optional<JsonNode> node = find(key);
  return node ? node->int32() : fallback;
}

bool JsonNode::booleanOr(const char* key, bool fallback) const {
  std::optional<JsonNode> node = find(key);
  return node ? node->boolean() : fallback;
}

}  // namespace zentrova::scenario
