// The product index of a scenario.
#include "scenario/parser_parts.h"

namespace zentrova::scenario {
namespace {

// A date of the index: YYYYMMDD as a whole number, 0 for none. Other numbers
// are kept as they are, so that a scenario can hold a broken index.
int32_t parseIndexDate(const JsonNode& node) {
  int32_t date = node.int32();
  // Only the sign is checked, so a number that is no calendar date, such as 20251340, passes.
  if (date < 0)
    node.fail("a date is YYYYMMDD or 0, not a negative number");
  return date;
}

// Each date is optional on its own; an absent one keeps the value that ivxl::Dates starts with.
ivxl::Dates parseDates(const JsonNode& node) {
  node.expectObject({"announce", "available", "withdrawn", "fourth"});
  ivxl::Dates dates;
  if (auto date = node.find("announce"))
    dates.announce = parseIndexDate(*date);
  if (auto date = node.find("available"))
    dates.available = parseIndexDate(*date);
  if (auto date = node.find("withdrawn"))
    dates.withdrawn = parseIndexDate(*date);
  if (auto date = node.find("fourth"))
    dates.fourth = parseIndexDate(*date);
  return dates;
}

// "dates" and "countries" of an entry or conversion.
ivxl::DateSet parseDateSet(const JsonNode& node) {
  // Receives the whole entry rather than a node of its own, and picks out two members. The
  // caller's expectObject must therefore list "dates" and "countries" among the allowed names.
  ivxl::DateSet set;
  if (auto dates = node.find("dates"))
    set.dates = parseDates(*dates);
  if (auto countries = node.find("countries")) {
    for (const auto& [country, dates] : countries->members()) {
      if (country.empty())
        dates.fail("a country code must not be empty");
      // A country gets a complete set of its own. Dates it leaves out are not filled in from the
      // general "dates" here.
      set.byCountry[country] = parseDates(dates);
    }
  }
  return set;
}

// The result is ordered by field name, not by the order in the scenario.
std::map<std::string, std::string> parseFields(const JsonNode& node) {
  std::map<std::string, std::string> fields;
  for (const auto& [name, value] : node.members()) {
    if (name.empty())
      value.fail("a field name must not be empty");
    fields[name] = value.text();
  }
  return fields;
}

// The code is the member name under "features", so it is passed in and not looked for inside the
// node.
ivxl::Feature parseFeature(const std::string& code, const JsonNode& node) {
  node.expectObject({"description", "fields", "dates", "countries"});
  ivxl::Feature feature;
  feature.code = code;
  feature.description = node.textOr("description", "");
  if (auto fields = node.find("fields"))
    feature.fields = parseFields(*fields);
  feature.dates = parseDateSet(node);
  return feature;
}

// Features are members named by code, whereas conversions are an array, so several conversions may
// name the same target.
ivxl::Product parseProduct(const std::string& key, const JsonNode& node) {
  node.expectObject({"description", "fields", "dates", "countries", "features", "conversions"});
  ivxl::Product product;
  product.key = key;
  product.description = node.textOr("description", "");
  if (auto fields = node.find("fields"))
    product.fields = parseFields(*fields);
  product.dates = parseDateSet(node);
  if (auto features = node.find("features"))
    for (const auto& [code, feature] : features->members())
      product.features.push_back(parseFeature(code, feature));
  if (auto conversions = node.find("conversions")) {
    for (const JsonNode& conversionNode : conversions->elements()) {
      conversionNode.expectObject({"to", "dates", "countries"});
      ivxl::Conversion conversion;
      // The target key is not looked up among the products, so a conversion can point to a product
      // that the index does not hold.
      conversion.targetKey = conversionNode.at("to").text();
      conversion.dates = parseDateSet(conversionNode);
      product.conversions.push_back(std::move(conversion));
    }
  }
  return product;
}

}  // namespace

// All three members are optional, and an absent one leaves its part of the index as ivxl::Index
// starts it. Products keep the order in which members() yields them.
ivxl::Index parseProductIndex(const JsonNode& node) {
  node.expectObject({"open", "fields", "products"});
  ivxl::Index index;
  if (auto open = node.find("open")) {
    // The two named results are written as text. Any other text fails, so that a misspelt name is
    // not taken for a status.
    if (open->isString()) {
      std::string status = open->text();
      if (status == "ok")
        index.openStatus = VXL_OPEN_OK;
      else if (status == "versionError")
        index.openStatus = VXL_OPEN_VERSION_ERROR;
      else
        open->fail("expected \"ok\", \"versionError\" or a status number");
    } else {
      // A number is passed on unchecked, which lets a scenario give an open status that has no
      // name here.
      index.openStatus = open->int32();
    }
  }
  if (auto fields = node.find("fields"))
    index.fieldNames = fields->texts();
  if (auto products = node.find("products"))
    for (const auto& [key, product] : products->members())
      index.products.push_back(parseProduct(key, product));
  return index;
}

}  // namespace zentrova::scenario
