// A value of a parsed JSON document together with its path in the document,
// so that every complaint about it names the exact field.
#ifndef ZENTROVA_TOOLS_SCENARIO_JSON_NODE_H_
#define ZENTROVA_TOOLS_SCENARIO_JSON_NODE_H_

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentrova::scenario {

using Json = nlohmann::ordered_json;

class JsonNode {
 public:
  // The root of a document read from `file`; both must outlive the node.
  JsonNode(const Json& json, const std::string& file) : json_(&json), file_(&file) {}

  const std::string& path() const { return path_; }
  const Json& json() const { return *json_; }
  // Throws the ScenarioError "file: path: what".
  [[noreturn]] void fail(const std::string& what) const;

  bool isNull() const { return json_->is_null(); }
  bool isObject() const { return json_->is_object(); }
  bool isArray() const { return json_->is_array(); }
  bool isString() const { return json_->is_string(); }

  // Fails unless the node is an object whose members are all among `keys`
  // (a "comment" member is always allowed and ignored).
  void expectObject(std::initializer_list<const char*> keys) const;
  // The member `key`, nothing when the object has none.
  std::optional<JsonNode> find(const char* key) const;
  // The member `key`; fails when it is missing.
  JsonNode at(const char* key) const;
  // The members of an object, in document order.
  std::vector<std::pair<std::string, JsonNode>> members() const;
  // The elements of an array.
  std::vector<JsonNode> elements() const;

  std::string text() const;
  bool boolean() const;
  double number() const;
  int32_t int32() const;
  std::vector<std::string> texts() const;
  // The member `key` read with one of the readers above, or `fallback`.
  std::string textOr(const char* key, const std::string& fallback) const;
  int32_t int32Or(const char* key, int32_t fallback) const;
  bool booleanOr(const char* key, bool fallback) const;

 private:
  JsonNode(const Json& json, const std::string& file, std::string path)
      : json_(&json), file_(&file), path_(std::move(path)) {}
  JsonNode child(const std::string& key, const Json& json) const;
  void expect(bool ok, const char* what) const;

  const Json* json_;
  const std::string* file_;
  std::string path_;
};

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_JSON_NODE_H_
