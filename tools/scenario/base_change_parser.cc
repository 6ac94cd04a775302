// The base changes of a scenario, per report file name.
#include "scenario/parser_parts.h"

namespace zentrova::scenario {
namespace {

// A state byte: a whole number from 0 to 255.
uint8_t parseState(const JsonNode& node) {
  int32_t state = node.int32();
  // The range is tested before the cast because narrowing to uint8_t wraps: 256 would become 0 and
  // -1 would become 255.
  if (state < 0 || state > 255)
    node.fail("a state is a whole number from 0 to 255");
  return static_cast<uint8_t>(state);
}

// The code is read without a fallback, the quantity falls back to 1, and an absent state leaves
// the member as idatobj::Feature initialises it.
idatobj::Feature parseBaseChangeFeature(const JsonNode& node) {
  node.expectObject({"code", "quantity", "state"});
  idatobj::Feature feature;
  feature.code = node.at("code").text();
  feature.quantity = node.int32Or("quantity", 1);
  if (auto state = node.find("state"))
    feature.state = parseState(*state);
  return feature;
}

// Only typeModel is read without a fallback. Absent text members become empty strings, and an
// absent "features" leaves the list empty.
idatobj::Product parseBaseChangeProduct(const JsonNode& node) {
  node.expectObject(
      {"typeModel", "serial", "state", "relatedSerial", "customerNumber", "features"});
  idatobj::Product product;
  product.typeModel = node.at("typeModel").text();
  product.serial = node.textOr("serial", "");
  if (auto state = node.find("state"))
    product.state = parseState(*state);
  product.relatedSerial = node.textOr("relatedSerial", "");
  product.customerNumber = node.textOr("customerNumber", "");
  if (auto features = node.find("features"))
    for (const JsonNode& feature : features->elements())
      product.features.push_back(parseBaseChangeFeature(feature));
  return product;
}

}  // namespace

// Keeps the reports in the order node.members() yields them, as a list of pairs rather than a map.
// A report with an empty product list still gets its pair, so "no changes" stays distinct from "no
// report".
std::vector<std::pair<std::string, std::vector<idatobj::Product>>> parseBaseChanges(
    const JsonNode& node) {
  std::vector<std::pair<std::string, std::vector<idatobj::Product>>> reports;
  for (const auto& [report, products] : node.members()) {
    if (report.empty())
      products.fail("a report file name must not be empty");
    std::vector<idatobj::Product> changes;
    for (const JsonNode& product : products.elements())
      changes.push_back(parseBaseChangeProduct(product));
    reports.emplace_back(report, std::move(changes));
  }
  return reports;
}

}  // namespace zentrova::scenario
