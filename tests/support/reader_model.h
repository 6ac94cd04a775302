// A test model for the configured-system reader, as scenario text: a product
// base that declares every attribute the reader asks for and classes that
// give every value it reads with an error report, so that a model read from
// it logs no error unless a test takes something away. The attributes of the
// reader's own lists (order attributes, cached ids) come from those lists.
// Tests and benchmarks add instances and product list entries as JSON.
#ifndef SUPPORT_READER_MODEL_H_
#define SUPPORT_READER_MODEL_H_

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text.h"
#include "model/configured_system.h"
#include "model/order_attribute_ids.h"
#include "support/json_text.h"

namespace zentrova::testing {

// An expression with one text argument, as the reader writes it.
inline std::string keyExpression(const std::string& method, const std::string& key) {
  return "?this." + method + "(\"" + key + "\")";
}

// One system of the model.
struct SystemModel {
  std::map<std::string, std::string> envValues;
  std::map<std::string, std::string> envExpressions;
  std::map<std::string, std::string> guValues;
  std::vector<std::string> instances;  // further instances, JSON objects
  std::vector<std::string> entries;    // product list entries, JSON objects
  bool hasProductList = true;
  bool hasConfigEnv = true;
  bool hasGu = true;
  std::string description = "Test system";
};

struct ReaderModel {
  ReaderModel() {
    // The attributes the reader names in its code: the order-attributes
    // component's and the ones whose ids each system resolves once.
    for (int a = 0; a < OrderAttributeIds::kCount; ++a)
      declare(OrderAttributeIds::name(static_cast<OrderAttributeIds::Attribute>(a)));
    for (const char* name : kCachedAttributeNames)
      declare(name);
    // The ones it reads by name from the environment, the geography unit and
    // the order-attributes component.
    const char* environmentNames[] = {"zor_s_model_name",
                                      "zor_s_npt_file_name",
                                      "zor_s_zentrova_model_interface_version",
                                      "zor_s_model_level",
                                      "zor_ztv_rack_id_feature_codes_S",
                                      "zor_ztv_rack_eia_feature_codes_S",
                                      "zor_ztv_grouped_feature_code_S",
                                      "STATIC_zor_rejoin_features_S",
                                      "zor_vpdDateStampID_S",
                                      "zor_vpdTimeStampID_S",
                                      "zor_opportunity_number_S",
                                      "zor_s_lock_status",
                                      "zor_entitled_customer_number_S",
                                      "zor_contract_number_S",
                                      "zor_price_class_S",
                                      "zor_description_use_S",
                                      "zor_s_country_code",
                                      "zor_s_gu_code",
                                      "zor_s_selected_language",
                                      "zor_ISO_country_code_S",
                                      "zor_b_aod",
                                      "zor_leave_base_unchanged_B",
                                      "zor_b_dasd_pp_report",
                                      "zor_b_requires_pc",
                                      "zor_requires_identification_B",
                                      "zor_b_chpid_report",
                                      "zor_use_model_defined_mtm_sorting_B",
                                      "zor_locked_due_to_placeholder_RPQ_B",
                                      "zor_placeholder_RPQ_present_B",
                                      "zor_valuepack_present_B",
                                      "zor_integrated_mtm_present_B",
                                      "zor_baseedit_user_changed_software_B",
                                      "zor_baseedit_user_changed_hardware_B",
                                      "PRIVATE_zor_ztv_splitting_required_B",
                                      "zor_use_entitled_price_B",
                                      "zor_b_no_v20_required",
                                      "description_S",
                                      "PROTECTED_zor_generate_rejoin_features_B"};
    for (const char* name : environmentNames)
      declare(name);
    attributes["zor_i_order_attributes"] = "\"instance\"";

    // Values every ZOR_Config_Env instance reads cleanly.
    for (const auto& attribute : attributes)
      giveCleanValue(envClassValues, attribute.first);
    envClassValues["zor_d_crad"] = "\"2025-09-01\"";
    envClassValues["zor_ms_comments"] = "[]";
    envClassExpressions[keyExpression("zor_get_additional_ztv_data_from_model_mS", "")] = "[]";
    envClassExpressions[keyExpression("zor_get_user_selected_error_messages_mS", "")] = "[]";
    envClassExpressions["?this.zor_pcs_requires_software_entitlement_records_in_sap_dsw_B()"] =
        "false";
    envClassExpressions["?this.zor_pcs_is_solution_B()"] = "false";

    // The order-attributes components: every text and flag the reader reads
    // with an error report (the SIU ids are resolved, not read).
    for (int a = 0; a < OrderAttributeIds::kCount; ++a) {
      const auto attribute = static_cast<OrderAttributeIds::Attribute>(a);
      if (attribute == OrderAttributeIds::kSiuId || attribute == OrderAttributeIds::kSubSiuId)
        continue;
      giveCleanValue(oaValues, OrderAttributeIds::name(attribute));
    }
    oaValues["description_S"] = "\"\"";
    oaValues["PROTECTED_zor_generate_rejoin_features_B"] = "false";
    oaExpressions["?this.zor_ztv_mtm_is_a_rack_B()"] = "false";

    // Every product, feature and rack content.
    itemValues["zor_b_do_not_netout_B"] = "false";
    itemValues["zor_place_req"] = "\"NO\"";
    itemExpressions["?this.zor_defer_eval_in_ZTV_B()"] = "false";
    itemExpressions["?this.zor_instance_type_S()"] = "\"I\"";
  }

  // Gives a text attribute "" and a boolean false in the values; other
  // types get none.
  void giveCleanValue(std::map<std::string, std::string>& values, const std::string& name) const {
    const std::string& type = attributes.at(name);
    if (type == kText)
      values[name] = "\"\"";
    else if (type == kBoolean)
      values[name] = "false";
  }

  // Declares an attribute of the type its name tells: "zor_ms_" or "_mS"
  // multi-text, "zor_b_" or "_B" boolean, "zor_d_" date, the object id and
  // the unit counts float, every other text.
  void declare(const std::string& name) {
    const std::string floats[] = {"zor_object_id", "zor_x_units", "zor_y_units", "zor_z_units",
                                  "zor_t_units"};
    std::string type = kText;
    if (name.starts_with("zor_ms_") || name.ends_with("_mS"))
      type = kMultiText;
    else if (name.starts_with("zor_b_") || name.ends_with("_B"))
      type = kBoolean;
    else if (name.starts_with("zor_d_"))
      type = "\"date\"";
    else if (std::find(std::begin(floats), std::end(floats), name) != std::end(floats))
      type = "\"float\"";
    attributes[name] = type;
  }

  // Takes an attribute out of the model, with every value given for it.
  void removeAttribute(const std::string& name) {
    attributes.erase(name);
    envClassValues.erase(name);
    oaValues.erase(name);
    itemValues.erase(name);
  }

  // Declares the environment of a system of that interface version.
  void setInterfaceVersion(SystemModel& system, const std::string& version) {
    system.envValues["zor_s_zentrova_model_interface_version"] = quoted(version);
  }

  // Adds a product entry with its bundle (product instance, order attributes
  // instance) and its feature entries, and the group-processing answer for
  // its SIU id.
  std::string productEntry(SystemModel& system, const std::string& name, const std::string& siuId,
                           const std::string& productInstance, const std::string& oaInstance,
                           const std::vector<std::string>& features = {}, int quantity = 1,
                           const std::map<std::string, std::string>& extraFields = {}) {
    std::map<std::string, std::string> fields = {{"zor_siu_state", "\"CPUSIU\""},
                                                 {"Category", "\"Hardware\""},
                                                 {"zor_s_siu_id", quoted(siuId)}};
    for (const auto& [k, v] : extraFields)
      fields[k] = v;
    std::vector<std::string> bundle;
    if (!productInstance.empty())
      bundle.push_back("{\"instance\": " + quoted(productInstance) + "}");
    if (!oaInstance.empty())
      bundle.push_back("{\"instance\": " + quoted(oaInstance) + "}");
    std::vector<std::string> subs = {"{\"name\": \"bundle\", \"subEntries\": " + array(bundle) +
                                     "}"};
    for (const std::string& f : features)
      subs.push_back(f);
    std::string entry =
        "{\"name\": " + quoted(name) + ", \"quantity\": " + std::to_string(quantity) +
        ", \"fields\": " + object(fields) + ", \"subEntries\": " + array(subs) + "}";
    const std::string siu20 = rightJustify(strip(siuId), 20);
    system.envExpressions[keyExpression("zor_requires_group_processing_B", siu20)] = "false";
    system.entries.push_back(entry);
    return entry;
  }

  std::string json() const {
    std::map<std::string, std::string> classes;
    classes["ZOR_Config_Env"] =
        "{" + valuesAndExpressions(envClassValues, envClassExpressions) + "}";
    if (hasGuClass)
      classes["ZOR_Gu"] =
          "{\"values\": {\"zor_s_country_code\": \"DE\", \"zor_s_gu_code\": \"EMEA\", "
          "\"zor_s_selected_language\": \"EN\", \"zor_ISO_country_code_S\": \"DE\", "
          "\"zor_b_no_v20_required\": false}}";
    classes["ZOR_Order_Attributes"] = "{" + valuesAndExpressions(oaValues, oaExpressions) + "}";
    classes["ZOR_Item"] = "{" + valuesAndExpressions(itemValues, itemExpressions) + "}";
    classes["ZOR_Feature"] = "{\"parent\": \"ZOR_Item\"}";
    for (const auto& [k, v] : extraClasses)
      classes[k] = v;

    std::map<std::string, std::string> systems;
    if (proposed)
      systems["proposed"] = systemJson(*proposed, "p-");
    if (installed)
      systems["installed"] = systemJson(*installed, "i-");

    std::map<std::string, std::string> top;
    top["productBase"] =
        "{\"classes\": " + object(classes) + ", \"attributes\": " + object(attributes) + "}";
    top["systems"] = object(systems);
    if (!productIndex.empty())
      top["productIndex"] = productIndex;
    top["pinned"] = pinned;
    if (logging)
      top["profile"] = "{\"ZENTROVA\": {\"LOGGING\": \"ON\"}}";
    if (!modelFolder.empty())
      top["modelFolder"] = modelFolder;
    return object(top);
  }

  // "values": {...}, "expressions": {...} of a class or an instance.
  static std::string valuesAndExpressions(const std::map<std::string, std::string>& values,
                                          const std::map<std::string, std::string>& expressions) {
    return "\"values\": " + object(values) + ", \"expressions\": " + object(expressions);
  }

  std::string systemJson(const SystemModel& system, const std::string& prefix) const {
    std::vector<std::string> instances;
    if (system.hasConfigEnv) {
      instances.push_back("{\"id\": " + quoted(prefix + "env") +
                          ", \"class\": \"ZOR_Config_Env\", " +
                          valuesAndExpressions(system.envValues, system.envExpressions) + "}");
    }
    if (system.hasGu) {
      instances.push_back("{\"id\": " + quoted(prefix + "gu") +
                          ", \"class\": \"ZOR_Gu\", \"values\": " + object(system.guValues) + "}");
    }
    for (const std::string& i : system.instances)
      instances.push_back(i);
    std::string out =
        "{\"description\": " + quoted(system.description) + ", \"instances\": " + array(instances);
    if (system.hasProductList)
      out += ", \"productList\": " + array(system.entries);
    return out + "}";
  }

  // Attribute types as the scenario names them.
  static constexpr const char* kText = "\"string\"";
  static constexpr const char* kBoolean = "\"boolean\"";
  static constexpr const char* kMultiText = "\"multiString\"";

  std::map<std::string, std::string> attributes;
  std::map<std::string, std::string> envClassValues;
  std::map<std::string, std::string> envClassExpressions;
  std::map<std::string, std::string> oaValues;
  std::map<std::string, std::string> oaExpressions;
  std::map<std::string, std::string> itemValues;
  std::map<std::string, std::string> itemExpressions;
  std::map<std::string, std::string> extraClasses;
  std::unique_ptr<SystemModel> proposed = std::make_unique<SystemModel>();
  std::unique_ptr<SystemModel> installed;
  std::string productIndex = "{\"products\": {}}";
  std::string modelFolder;
  std::string pinned = "{\"now\": \"2025-06-02 09:30:00\", \"indexToday\": 20250602}";
  bool logging = false;
  bool hasGuClass = true;
};

// An instance of the model as JSON.
inline std::string instanceJson(const std::string& id, const std::string& cls,
                                const std::map<std::string, std::string>& values = {},
                                const std::map<std::string, std::string>& expressions = {},
                                const std::string& description = "",
                                const std::string& partNumber = "") {
  std::string out = "{\"id\": " + quoted(id) + ", \"class\": " + quoted(cls);
  if (!values.empty())
    out += ", \"values\": " + object(values);
  if (!expressions.empty())
    out += ", \"expressions\": " + object(expressions);
  if (!description.empty())
    out += ", \"description\": " + quoted(description);
  if (!partNumber.empty())
    out += ", \"partNumber\": " + quoted(partNumber);
  return out + "}";
}

// A feature entry whose first sub-entry stands for the instance. With nested
// feature entries the first sub-entry stands for none; its sub-entries are an
// entry whose first sub-entry stands for the instance, then the nested
// entries.
inline std::string featureEntry(const std::string& name, const std::string& instance,
                                int quantity = 1, const std::vector<std::string>& nested = {},
                                const std::map<std::string, std::string>& fields = {}) {
  std::string first = "{\"instance\": " + quoted(instance) + "}";
  if (!nested.empty()) {
    std::vector<std::string> level = {"{\"subEntries\": [" + first + "]}"};
    for (const std::string& n : nested)
      level.push_back(n);
    first = "{\"subEntries\": " + array(level) + "}";
  }
  std::string out = "{\"name\": " + quoted(name) + ", \"quantity\": " + std::to_string(quantity);
  if (!fields.empty())
    out += ", \"fields\": " + object(fields);
  return out + ", \"subEntries\": [" + first + "]}";
}

}  // namespace zentrova::testing

#endif  // SUPPORT_READER_MODEL_H_
