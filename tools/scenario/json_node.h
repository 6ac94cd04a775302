// A value of a parsed JSON document together with its path in the document,
// so that every complaint about it names the exact field. A node keeps only
// its own step of the path and shares its parent's, so that deep documents
// cost memory in proportion to their size; the whole path is put together
// when it is asked for.
#ifndef ZENTROVA_TOOLS_SCENARIO_JSON_NODE_H_
#define ZENTROVA_TOOLS_SCENARIO_JSON_NODE_H_

#include <cstdint>
#include <initializer_list>
#include <memory>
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

  // "systems.proposed.instances[3].class"; "" at the root.
  std::string path() const;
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
  // The members of an object, in document order. Fails at a member whose
  // name holds a NUL character: the names reach the stand-ins as C strings.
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
  // One step down from the parent: a member name, or an array index.
  struct Step {
    std::shared_ptr<const Step> parent;  // null for a member or element of the root
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
  };

  JsonNode(const Json& json, const std::string& file, std::shared_ptr<const Step> step)
      : json_(&json), file_(&file), step_(std::move(step)) {}
  JsonNode child(const std::string& key, const Json& json) const;
  JsonNode element(std::size_t index, const Json& json) const;
  void expect(bool ok, const char* what) const;

  const Json* json_;
  const std::string* file_;
  std::shared_ptr<const Step> step_;  // null at the root
};

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_JSON_NODE_H_
