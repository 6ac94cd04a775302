// A test model for the configured-system reader, as scenario text: a product
// base that declares every attribute the reader asks for and classes that
// give every value it reads with an error report, so that a model read from
// it logs no error unless a test takes something away. Tests and benchmarks
// add instances and product list entries as JSON.
#ifndef TESTS_MODEL_READER_MODEL_H_
#define TESTS_MODEL_READER_MODEL_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text.h"

namespace zentrova::testing {

// `"text"` as a JSON string (quotes and backslashes escaped).
inline std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

// {"k": v, ...} from a map of names to JSON values.
inline std::string object(const std::map<std::string, std::string>& members) {
  std::string out = "{";
  for (const auto& [name, value] : members) {
    if (out.size() > 1)
      out += ", ";
    out += quoted(name) + ": " + value;
  }
  return out + "}";
}

inline std::string array(const std::vector<std::string>& elements) {
  std::string out = "[";
  for (const std::string& e : elements) {
    if (out.size() > 1)
      out += ", ";
    out += e;
  }
  return out + "]";
}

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
    const char* strings[] = {"zor_s_model_name",
                             "zor_s_npt_file_name",
                             "zor_s_zentrova_model_interface_version",
                             "zor_s_model_level",
                             "zor_s_ccn",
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
                             "zor_s_serial_number",
                             "zor_s_siu_id",
                             "zor_s_subsiu_id",
                             "zor_s_order_number",
                             "zor_s_original_order_number",
                             "zor_s_system_type",
                             "zor_s_system_number",
                             "zor_s_system_number_flag",
                             "zor_s_customer_number",
                             "zor_service_type_S",
                             "zor_s_product_status",
                             "zor_s_source_flag",
                             "zor_s_designated_cpu_serial",
                             "zor_s_designated_cpu_type",
                             "zor_s_install",
                             "zor_s_create_partnumber",
                             "zor_frame_number_S",
                             "zor_s_designated_cpu_description",
                             "zor_tolkplus_seq_number_S",
                             "description_S",
                             "zor_s_zentrova_instance_type",
                             "zor_s_plant_name",
                             "zor_specialpricing",
                             "zor_cloud_computing_usage_rate_type_S",
                             "zor_placed_in_id",
                             "zor_s_connect_type",
                             "zor_place_req",
                             "zor_x_axis_position",
                             "zor_y_axis_position",
                             "zor_z_axis_position",
                             "zor_t_axis_position",
                             "zor_y_unit_name",
                             "zor_z_unit_name"};
    for (const char* name : strings)
      attributes[name] = "\"string\"";
    const char* booleans[] = {"zor_b_aod",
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
                              "zor_b_upgrade_status",
                              "PROTECTED_zor_generate_rejoin_features_B",
                              "zor_pricing_ignore_feature_B",
                              "zor_b_do_not_netout_B"};
    for (const char* name : booleans)
      attributes[name] = "\"boolean\"";
    const char* multiStrings[] = {"zor_ms_comments",
                                  "zor_ms_rpo_adds",
                                  "zor_ms_rpo_removes",
                                  "zor_ms_feature_comments",
                                  "zor_ms_publications",
                                  "zor_ms_net_price_fc_additions",
                                  "zor_additional_ztv_data_mS",
                                  "zor_report_output_data_mS"};
    for (const char* name : multiStrings)
      attributes[name] = "\"multiString\"";
    const char* floats[] = {"zor_object_id", "zor_x_units", "zor_y_units", "zor_z_units",
                            "zor_t_units"};
    for (const char* name : floats)
      attributes[name] = "\"float\"";
    attributes["zor_d_crad"] = "\"date\"";
    attributes["zor_i_order_attributes"] = "\"instance\"";

    // Values every ZOR_Config_Env instance reads cleanly.
    for (const char* name : strings)
      envClassValues[name] = "\"\"";
    for (const char* name : booleans)
      envClassValues[name] = "false";
    envClassValues["zor_d_crad"] = "\"2025-09-01\"";
    envClassValues["zor_ms_comments"] = "[]";
    envClassExpressions[keyExpression("zor_get_additional_ztv_data_from_model_mS", "")] = "[]";
    envClassExpressions[keyExpression("zor_get_user_selected_error_messages_mS", "")] = "[]";
    envClassExpressions["?this.zor_pcs_requires_software_entitlement_records_in_sap_dsw_B()"] =
        "false";
    envClassExpressions["?this.zor_pcs_is_solution_B()"] = "false";

    // The order-attributes components.
    const char* oaTexts[] = {"zor_s_serial_number",
                             "zor_s_ccn",
                             "zor_s_order_number",
                             "zor_s_original_order_number",
                             "zor_s_system_type",
                             "zor_s_system_number",
                             "zor_s_system_number_flag",
                             "zor_s_customer_number",
                             "zor_service_type_S",
                             "zor_s_product_status",
                             "zor_s_source_flag",
                             "zor_s_designated_cpu_serial",
                             "zor_s_designated_cpu_type",
                             "zor_s_install",
                             "zor_s_create_partnumber",
                             "zor_frame_number_S",
                             "zor_s_designated_cpu_description",
                             "zor_tolkplus_seq_number_S",
                             "description_S"};
    for (const char* name : oaTexts)
      oaValues[name] = "\"\"";
    oaValues["zor_b_upgrade_status"] = "false";
    oaValues["PROTECTED_zor_generate_rejoin_features_B"] = "false";
    oaExpressions["?this.zor_ztv_mtm_is_a_rack_B()"] = "false";

    // Every product, feature and rack content.
    itemValues["zor_b_do_not_netout_B"] = "false";
    itemValues["zor_place_req"] = "\"NO\"";
    itemExpressions["?this.zor_defer_eval_in_ZTV_B()"] = "false";
    itemExpressions["?this.zor_instance_type_S()"] = "\"I\"";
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
    classes["ZOR_Config_Env"] = "{\"values\": " + object(envClassValues) +
                                ", \"expressions\": " + object(envClassExpressions) + "}";
    if (hasGuClass)
      classes["ZOR_Gu"] =
          "{\"values\": {\"zor_s_country_code\": \"DE\", \"zor_s_gu_code\": \"EMEA\", "
          "\"zor_s_selected_language\": \"EN\", \"zor_ISO_country_code_S\": \"DE\", "
          "\"zor_b_no_v20_required\": false}}";
    classes["ZOR_Order_Attributes"] =
        "{\"values\": " + object(oaValues) + ", \"expressions\": " + object(oaExpressions) + "}";
    classes["ZOR_Item"] = "{\"values\": " + object(itemValues) +
                          ", \"expressions\": " + object(itemExpressions) + "}";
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

  std::string systemJson(const SystemModel& system, const std::string& prefix) const {
    std::vector<std::string> instances;
    if (system.hasConfigEnv) {
      instances.push_back(
          "{\"id\": " + quoted(prefix + "env") + ", \"class\": \"ZOR_Config_Env\", \"values\": " +
          object(system.envValues) + ", \"expressions\": " + object(system.envExpressions) + "}");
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

#endif  // TESTS_MODEL_READER_MODEL_H_
