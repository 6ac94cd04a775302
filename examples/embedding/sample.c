/*
 * The sample's data and its loading. The product base declares the classes
 * and every attribute the report generator reads, so that the system reads
 * without an error; the values are given as texts and converted by the
 * attribute's type (booleans "true"/"false", numbers, dates "YYYY-MM-DD",
 * lists of texts joined by "|").
 */
#include "sample.h"

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ivxl/ivxl_fill_c.h"
#include "sbeng/sbeng_fill_c.h"
#include "sbvxl/sbvxl_fill_c.h"

/* Gives the type by which setValues converts the text of a setting. */
typedef struct Attribute {
  const char* name;
  int32_t type;
} Attribute;

/* An attribute value (typed by the attribute) as text. */
typedef struct Setting {
  /* The name has to occur in kAttributes, otherwise no type is found and loading fails. Lists of
     settings end with a NULL name. */
  const char* attribute;
  const char* value;
} Setting;

/* A model expression's result, typed by the entry, as text. */
typedef struct Expression {
  /* The whole call text is the key, including quoted arguments and their blanks. */
  const char* expression;
  /* Stated with each entry because expressions are not listed in kAttributes. */
  int32_t type;
  const char* value;
} Expression;

/* The one source of attribute types. It has no closing NULL entry, since its readers take the
   count from sizeof. The instance-typed entry is only declared: toValue has no conversion for that
   type, so no setting can use it. */
static const Attribute kAttributes[] = {
    {"zor_s_model_name", SB_TYPE_STRING},
    {"zor_s_npt_file_name", SB_TYPE_STRING},
    {"zor_s_zentrova_model_interface_version", SB_TYPE_STRING},
    {"zor_s_model_level", SB_TYPE_STRING},
    {"zor_s_ccn", SB_TYPE_STRING},
    {"zor_b_aod", SB_TYPE_BOOLEAN},
    {"zor_leave_base_unchanged_B", SB_TYPE_BOOLEAN},
    {"zor_b_dasd_pp_report", SB_TYPE_BOOLEAN},
    {"zor_b_requires_pc", SB_TYPE_BOOLEAN},
    {"zor_requires_identification_B", SB_TYPE_BOOLEAN},
    {"zor_b_chpid_report", SB_TYPE_BOOLEAN},
    {"zor_use_model_defined_mtm_sorting_B", SB_TYPE_BOOLEAN},
    {"zor_locked_due_to_placeholder_RPQ_B", SB_TYPE_BOOLEAN},
    {"zor_placeholder_RPQ_present_B", SB_TYPE_BOOLEAN},
    {"zor_valuepack_present_B", SB_TYPE_BOOLEAN},
    {"zor_integrated_mtm_present_B", SB_TYPE_BOOLEAN},
    {"zor_baseedit_user_changed_software_B", SB_TYPE_BOOLEAN},
    {"zor_baseedit_user_changed_hardware_B", SB_TYPE_BOOLEAN},
    {"zor_ztv_rack_id_feature_codes_S", SB_TYPE_STRING},
    {"zor_ztv_rack_eia_feature_codes_S", SB_TYPE_STRING},
    {"zor_ztv_grouped_feature_code_S", SB_TYPE_STRING},
    {"STATIC_zor_rejoin_features_S", SB_TYPE_STRING},
    {"PRIVATE_zor_ztv_splitting_required_B", SB_TYPE_BOOLEAN},
    {"zor_vpdDateStampID_S", SB_TYPE_STRING},
    {"zor_vpdTimeStampID_S", SB_TYPE_STRING},
    {"zor_opportunity_number_S", SB_TYPE_STRING},
    {"zor_s_lock_status", SB_TYPE_STRING},
    {"zor_entitled_customer_number_S", SB_TYPE_STRING},
    {"zor_contract_number_S", SB_TYPE_STRING},
    {"zor_price_class_S", SB_TYPE_STRING},
    {"zor_description_use_S", SB_TYPE_STRING},
    {"zor_use_entitled_price_B", SB_TYPE_BOOLEAN},
    {"zor_d_crad", SB_TYPE_DATE},
    {"zor_ms_comments", SB_TYPE_MULTI_STRING},
    {"zor_s_country_code", SB_TYPE_STRING},
    {"zor_s_gu_code", SB_TYPE_STRING},
    {"zor_s_selected_language", SB_TYPE_STRING},
    {"zor_ISO_country_code_S", SB_TYPE_STRING},
    {"zor_b_no_v20_required", SB_TYPE_BOOLEAN},
    {"zor_ms_rpo_adds", SB_TYPE_MULTI_STRING},
    {"zor_ms_rpo_removes", SB_TYPE_MULTI_STRING},
    {"zor_ms_feature_comments", SB_TYPE_MULTI_STRING},
    {"zor_s_serial_number", SB_TYPE_STRING},
    {"zor_b_upgrade_status", SB_TYPE_BOOLEAN},
    {"zor_s_siu_id", SB_TYPE_STRING},
    {"zor_s_subsiu_id", SB_TYPE_STRING},
    {"zor_s_order_number", SB_TYPE_STRING},
    {"zor_s_original_order_number", SB_TYPE_STRING},
    {"zor_s_system_type", SB_TYPE_STRING},
    {"zor_s_system_number", SB_TYPE_STRING},
    {"zor_s_system_number_flag", SB_TYPE_STRING},
    {"zor_s_customer_number", SB_TYPE_STRING},
    {"zor_service_type_S", SB_TYPE_STRING},
    {"zor_s_product_status", SB_TYPE_STRING},
    {"zor_s_source_flag", SB_TYPE_STRING},
    {"zor_s_designated_cpu_serial", SB_TYPE_STRING},
    {"zor_s_designated_cpu_type", SB_TYPE_STRING},
    {"zor_s_install", SB_TYPE_STRING},
    {"zor_ms_publications", SB_TYPE_MULTI_STRING},
    {"zor_ms_net_price_fc_additions", SB_TYPE_MULTI_STRING},
    {"zor_s_create_partnumber", SB_TYPE_STRING},
    {"zor_frame_number_S", SB_TYPE_STRING},
    {"zor_s_designated_cpu_description", SB_TYPE_STRING},
    {"zor_tolkplus_seq_number_S", SB_TYPE_STRING},
    {"description_S", SB_TYPE_STRING},
    {"PROTECTED_zor_generate_rejoin_features_B", SB_TYPE_BOOLEAN},
    {"zor_i_order_attributes", SB_TYPE_INSTANCE},
    {"zor_s_zentrova_instance_type", SB_TYPE_STRING},
    {"zor_s_plant_name", SB_TYPE_STRING},
    {"zor_specialpricing", SB_TYPE_STRING},
    {"zor_pricing_ignore_feature_B", SB_TYPE_BOOLEAN},
    {"zor_cloud_computing_usage_rate_type_S", SB_TYPE_STRING},
    {"zor_b_do_not_netout_B", SB_TYPE_BOOLEAN},
    {"zor_additional_ztv_data_mS", SB_TYPE_MULTI_STRING},
    {"zor_placed_in_id", SB_TYPE_STRING},
    {"zor_s_connect_type", SB_TYPE_STRING},
    {"zor_object_id", SB_TYPE_FLOAT},
    {"zor_place_req", SB_TYPE_STRING},
    {"zor_x_axis_position", SB_TYPE_STRING},
    {"zor_y_axis_position", SB_TYPE_STRING},
    {"zor_z_axis_position", SB_TYPE_STRING},
    {"zor_t_axis_position", SB_TYPE_STRING},
    {"zor_y_unit_name", SB_TYPE_STRING},
    {"zor_z_unit_name", SB_TYPE_STRING},
    {"zor_x_units", SB_TYPE_FLOAT},
    {"zor_y_units", SB_TYPE_FLOAT},
    {"zor_z_units", SB_TYPE_FLOAT},
    {"zor_t_units", SB_TYPE_FLOAT},
    {"zor_report_output_data_mS", SB_TYPE_MULTI_STRING},
};
/* Set on the server's order attributes before its own values, so the blank serial number here is
   followed by "0210417". Attributes the server does not set itself, such as the status INSTALLED,
   keep these values. */
static const Setting kOrderAttributesDefaults[] = {
    {"zor_s_serial_number", ""},
    {"zor_s_ccn", ""},
    {"zor_b_upgrade_status", "false"},
    {"zor_s_order_number", ""},
    {"zor_s_original_order_number", ""},
    {"zor_s_system_type", ""},
    {"zor_s_system_number", ""},
    {"zor_s_system_number_flag", ""},
    {"zor_s_customer_number", "4711001"},
    {"zor_service_type_S", ""},
    {"zor_s_product_status", "INSTALLED"},
    {"zor_s_source_flag", ""},
    {"zor_s_designated_cpu_serial", ""},
    {"zor_s_designated_cpu_type", ""},
    {"zor_s_install", ""},
    {"zor_s_create_partnumber", "N"},
    {"zor_frame_number_S", ""},
    {"zor_s_designated_cpu_description", ""},
    {"zor_tolkplus_seq_number_S", ""},
    {"description_S", ""},
    {"PROTECTED_zor_generate_rejoin_features_B", "false"},
    {NULL, NULL}};
/* The SIU id in the argument is padded on the left to 20 characters, 12 blanks and "SIU00417". It
   has to stay in step with the zor_s_siu_id field of the product list entry. */
static const Expression kOrderAttributesExpressions[] = {
    {"?this.zor_get_additional_ztv_data_from_model_mS(\"            SIU00417\")",
     SB_TYPE_MULTI_STRING, ""},
    {"?this.zor_mtm_sequence_number_F()", SB_TYPE_FLOAT, "0"},
    {"?this.zor_mtm_parent_sequence_number_F()", SB_TYPE_FLOAT, "0"},
    {"?this.zor_ztv_height_in_eia_units_F()", SB_TYPE_FLOAT, "0"},
    {"?this.zor_ztv_mtm_is_a_rack_B()", SB_TYPE_BOOLEAN, "false"},
    {"?this.zor_get_requested_maintenance_level_S()", SB_TYPE_STRING, ""},
    {"?this.zor_ztv_packet_number_F()", SB_TYPE_FLOAT, "0"},
    {"?this.zor_replication_quantity_F()", SB_TYPE_FLOAT, "1"},
    {NULL, 0, NULL}};
/* Shared by the server and the processor module, the two instances whose classes derive from
   ZOR_Component. */
static const Setting kComponentDefaults[] = {{"zor_b_do_not_netout_B", "false"},
                                             {"zor_s_zentrova_instance_type", ""},
                                             {"zor_s_plant_name", ""},
                                             {"zor_specialpricing", ""},
                                             {"zor_pricing_ignore_feature_B", "false"},
                                             {"zor_place_req", "NO"},
                                             {NULL, NULL}};
/* Texts of every type stand side by side here; "2016-03-15" becomes a date and the comment a list
   of one text only because kAttributes says so. */
static const Setting kEnvValues[] = {
    {"zor_s_model_name", "PSERIES"},
    {"zor_s_npt_file_name", ""},
    {"zor_s_zentrova_model_interface_version", "1"},
    {"zor_s_model_level", "2025.06"},
    {"zor_s_ccn", ""},
    {"zor_b_aod", "false"},
    {"zor_leave_base_unchanged_B", "false"},
    {"zor_b_dasd_pp_report", "false"},
    {"zor_b_requires_pc", "false"},
    {"zor_requires_identification_B", "false"},
    {"zor_b_chpid_report", "false"},
    {"zor_use_model_defined_mtm_sorting_B", "false"},
    {"zor_locked_due_to_placeholder_RPQ_B", "false"},
    {"zor_placeholder_RPQ_present_B", "false"},
    {"zor_valuepack_present_B", "false"},
    {"zor_integrated_mtm_present_B", "false"},
    {"zor_baseedit_user_changed_software_B", "false"},
    {"zor_baseedit_user_changed_hardware_B", "false"},
    {"zor_ztv_rack_id_feature_codes_S", "4650"},
    {"zor_ztv_rack_eia_feature_codes_S", ""},
    {"zor_ztv_grouped_feature_code_S", ""},
    {"STATIC_zor_rejoin_features_S", ""},
    {"PRIVATE_zor_ztv_splitting_required_B", "false"},
    {"zor_vpdDateStampID_S", "20160311"},
    {"zor_vpdTimeStampID_S", "141500"},
    {"zor_opportunity_number_S", ""},
    {"zor_s_lock_status", ""},
    {"zor_entitled_customer_number_S", "4711001"},
    {"zor_contract_number_S", ""},
    {"zor_price_class_S", ""},
    {"zor_description_use_S", "1"},
    {"zor_use_entitled_price_B", "false"},
    {"zor_d_crad", "2016-03-15"},
    {"zor_ms_comments", "Installed base as recorded on 2016-03-11."},
    {NULL, NULL}};
/* An empty text of a list type becomes a list without entries. The query with the SIU id answers
   one line, while the one with an empty argument answers none. */
static const Expression kEnvExpressions[] = {
    {"?this.zor_get_additional_ztv_data_from_model_mS(\"\")", SB_TYPE_MULTI_STRING, ""},
    {"?this.zor_get_user_selected_error_messages_mS(\"\")", SB_TYPE_MULTI_STRING, ""},
    {"?this.zor_pcs_requires_software_entitlement_records_in_sap_dsw_B()", SB_TYPE_BOOLEAN,
     "false"},
    {"?this.zor_pcs_is_solution_B()", SB_TYPE_BOOLEAN, "false"},
    {"?this.zor_get_additional_ztv_data_from_model_mS(\"            SIU00417\")",
     SB_TYPE_MULTI_STRING, "MODEL PSERIES LEVEL 2025.06"},
    {"?this.zor_requires_group_processing_B(\"            SIU00417\")", SB_TYPE_BOOLEAN, "false"},
    {NULL, 0, NULL}};
static const Setting kGuValues[] = {
    {"zor_s_country_code", "DE"},       {"zor_s_gu_code", "EMEA"},
    {"zor_s_selected_language", "EN"},  {"zor_ISO_country_code_S", "DE"},
    {"zor_b_no_v20_required", "false"}, {NULL, NULL}};
static const Setting kServerValues[] = {{"zor_object_id", "1001"}, {NULL, NULL}};
/* Applied after kOrderAttributesDefaults. The comments attribute has no default there, so it is
   set only here. */
static const Setting kServerAttributeValues[] = {
    {"zor_s_serial_number", "0210417"},
    {"zor_s_system_number", "SYS0417"},
    {"zor_s_install", "20160311"},
    {"zor_s_order_number", "ORD-20160301"},
    {"zor_ms_comments", "Installed by branch office Stuttgart."},
    {"description_S", "Server 8286-42A"},
    {NULL, NULL}};
/* Differs from the server's 1001, so the two components have distinct object ids. */
static const Setting kProcessorValues[] = {{"zor_object_id", "1002"}, {NULL, NULL}};

/* The most parts a list value can have; it sizes the arrays the callers of toValue provide. */
enum { kMaxTexts = 8 };

/* The result is always 0, so a caller can report and fail in one return statement. It also suits
   addInstance, where 0 means no instance. */
static int fail(const char* what) {
  fprintf(stderr, "embedding host: the stand-ins refused %s\n", what);
  return 0;
}

/* Searches the table from the front. An unknown name yields SB_TYPE_NONE, which toValue refuses,
   so a misspelt attribute in a settings table ends the loading with its name in the message. */
static int32_t attributeType(const char* name) {
  size_t i;
  for (i = 0; i < sizeof kAttributes / sizeof kAttributes[0]; ++i) {
    if (strcmp(kAttributes[i].name, name) == 0)
      return kAttributes[i].type;
  }
  return SB_TYPE_NONE;
}

/* Converts the text into a value of the type; `texts` holds the parts of a
 * list and `copy` its text, split in place. */
static int toValue(int32_t type, const char* text, SbFillValue* value, const char** texts,
                   char* copy, size_t copySize) {
  /* Clears the members the type does not use and starts textCount at 0, from which the list loop
     counts. */
  memset(value, 0, sizeof *value);
  value->type = type;
  switch (type) {
    case SB_TYPE_BOOLEAN:
      /* The comparison is exact: "true" gives 1, and any other text, "TRUE" included, gives 0
         without a failure. */
      value->boolean = strcmp(text, "true") == 0;
      return 1;
    case SB_TYPE_FLOAT:
      value->number = strtof(text, NULL);
      return 1;
    case SB_TYPE_STRING:
      /* Points at the caller's text and makes no copy. */
      value->text = text;
      return 1;
    case SB_TYPE_DATE:
      /* All three numbers have to be found: "2016-03-15" gives 2016, 3 and 15, while "2016-03" is
         refused. */
      return sscanf(text, "%d-%d-%d", &value->year, &value->month, &value->day) == 3;
    case SB_TYPE_MULTI_STRING: {
      char* part;
      /* The closing zero needs a place too, so the callers' 256 bytes take up to 255 characters. A
         longer text is refused, not cut. */
      if (strlen(text) >= copySize)
        return 0;
      strcpy(copy, text);
      /* The value now refers to both buffers of the caller, which have to outlive its use. */
      value->texts = texts;
      /* "a|b" stores "a", turns the bar into a zero, stores "b" and stops as no bar follows, with
         a count of 2. An empty text skips the loop and leaves the list empty. Parts after the
         eighth are dropped. */
      for (part = copy; *text != '\0' && value->textCount < kMaxTexts;) {
        char* bar = strchr(part, '|');
        texts[value->textCount++] = part;
        if (bar == NULL)
          break;
        *bar = '\0';
        part = bar + 1;
      }
      return 1;
    }
    default:
      /* Reached for SB_TYPE_NONE and for instance-typed attributes, which have no text form here. */
      return 0;
  }
}

/* A NULL list counts as empty and succeeds. The first refusal ends the loop, and the values set
   before it stay on the instance. */
static int setValues(uint32_t productBase, uint32_t instance, const Setting* settings) {
  for (; settings != NULL && settings->attribute != NULL; ++settings) {
    SbFillValue value;
    const char* texts[kMaxTexts];
    char copy[256];
    /* loadSample has already added every attribute of the table, so this call serves to get the id
       for the name. */
    uint32_t id = sbFillAddAttribute(productBase, settings->attribute);
    /* The conversion comes first, so a value that could not be converted is not handed on. */
    if (!toValue(attributeType(settings->attribute), settings->value, &value, texts, copy,
                 sizeof copy) ||
        !sbFillSetValue(instance, id, &value))
      return fail(settings->attribute);
  }
  return 1;
}

/* Works like setValues, but takes the type from the entry and uses the expression's text itself as
   the key, so neither a product base nor an id is needed. */
static int setExpressions(uint32_t instance, const Expression* expressions) {
  for (; expressions != NULL && expressions->expression != NULL; ++expressions) {
    SbFillValue value;
    const char* texts[kMaxTexts];
    char copy[256];
    if (!toValue(expressions->type, expressions->value, &value, texts, copy, sizeof copy) ||
        !sbFillSetExpression(instance, expressions->expression, &value))
      return fail(expressions->expression);
  }
  return 1;
}

/* Adds an instance with the values of its classes and its own ones. */
static uint32_t addInstance(uint32_t productBase, uint32_t system, uint32_t classId,
                            const char* description, const Setting* classValues,
                            const Expression* classExpressions, const Setting* values,
                            const Expression* expressions) {
  uint32_t instance = sbFillAddInstance(system, classId, description, "");
  if (instance == 0)
    return fail(description);
  /* The class's settings go first and the instance's own after them, so that an own value comes
     last where both name the same attribute. Each helper has printed its failure already, so only
     0 is passed on. */
  if (!setValues(productBase, instance, classValues) ||
      !setExpressions(instance, classExpressions) || !setValues(productBase, instance, values) ||
      !setExpressions(instance, expressions))
    return 0;
  return instance;
}

/* The product goes in first because its entry number is needed to add the feature below it. */
static int loadIndex(uint32_t productBase) {
  /* Names and values alternate, and the count in the entry is that of the pairs: six texts here
     make 3, two texts for the feature make 1. */
  static const char* const kServerFields[] = {"zor_price_flag_S", "PRICED",        "Category",
                                              "Hardware",         "zor_siu_state", "CPUSIU"};
  static const char* const kFeatureFields[] = {"zor_price_flag_S", "PRICED"};
  const IvxlFillEntry server = {
      "8286-42A", "Power server 8286 model 42A", kServerFields, 3, 20140428, 20140610, 0, 0};
  /* The third date, 20191231, lies before the current day set below; the server has 0 in that
     place. */
  const IvxlFillEntry processor = {
      "EPXE", "6-core 4.02 GHz processor module", kFeatureFields, 1, 20140428, 20140610, 20191231,
      0};
  uint32_t entry = ivxlFillAddProduct(productBase, &server);
  if (entry == 0 || ivxlFillAddFeature(productBase, entry, &processor) == 0)
    return fail("the product index entries");
  /* Fixes the current day, so results that depend on dates do not change with the calendar. */
  ivxlFillSetToday(productBase, 20250602);
  return 1;
}

/* Builds from the bottom up, as each step needs the ids of the one before: attributes, classes,
   the system with its instances, the index and last the product list. Returns 1 on success and 0
   on failure; the sample is to be used only after a 1, since its members are filled in just before
   the last check. */
int loadSample(Sample* sample) {
  uint32_t pb, system, env, gu, orderAttributes, component, hardware, feature;
  uint32_t server, serverAttributes, processor;
  size_t i;
  /* Ten texts form the five name and value pairs counted in the first entry. */
  static const char* const kProductFields[] = {
      "zor_siu_state", "CPUSIU",          "Category", "Hardware",           "zor_s_siu_id",
      "SIU00417",      "zor_s_subsiu_id", "",         "zor_pqd_required_B", "FALSE"};
  /* The number before the fields is the position of the parent, -1 for the top. The bundle (1) and
     the feature entry (4) hang below the machine (0), the server and its attributes below 1, and
     the processor below 4. Inserting an entry shifts these numbers. */
  SbvxlFillEntry entries[] = {
      {"8286-42A", 1, 0, -1, kProductFields, 5},
      {"bundle", 1, 0, 0, NULL, 0},
      {"", 1, 0, 1, NULL, 0}, /* the server */
      {"", 1, 0, 1, NULL, 0}, /* its order attributes */
      {"EPXE-8286", 1, 0, 0, NULL, 0},
      {"", 1, 0, 4, NULL, 0}, /* the processor module */
  };

  /* All three libraries are emptied before anything is added, so a second call does not build on
     the first one's data. */
  sbFillReset();
  sbvxlFillReset();
  ivxlFillReset();
  pb = sbFillAddProductBase();
  for (i = 0; i < sizeof kAttributes / sizeof kAttributes[0]; ++i) {
    if (sbFillAddAttribute(pb, kAttributes[i].name) == 0)
      return fail(kAttributes[i].name);
  }
  env = sbFillAddClass(pb, "ZOR_Config_Env", 0);
  gu = sbFillAddClass(pb, "ZOR_Gu", 0);
  orderAttributes = sbFillAddClass(pb, "ZOR_Order_Attributes", 0);
  component = sbFillAddClass(pb, "ZOR_Component", 0);
  /* The component class has to exist by now, because its id is passed as the base of this class
     and the next. */
  hardware = sbFillAddClass(pb, "ZOR_Hardware_Product", component);
  feature = sbFillAddClass(pb, "ZOR_Feature", component);
  /* One test after all six calls is enough, as no instance is created before it. */
  if (env == 0 || gu == 0 || orderAttributes == 0 || component == 0 || hardware == 0 ||
      feature == 0)
    return fail("the classes");

  system = sbFillAddSystem(pb, "Installed server system of Muster Logistik GmbH");
  if (system == 0 || !addInstance(pb, system, env, "", NULL, NULL, kEnvValues, kEnvExpressions) ||
      !addInstance(pb, system, gu, "", NULL, NULL, kGuValues, NULL))
    return 0;
  server = addInstance(pb, system, hardware, "Server 8286-42A", kComponentDefaults, NULL,
                       kServerValues, NULL);
  serverAttributes = addInstance(pb, system, orderAttributes, "Order attributes of the server",
                                 kOrderAttributesDefaults, kOrderAttributesExpressions,
                                 kServerAttributeValues, NULL);
  processor = addInstance(pb, system, feature, "6-core processor module", kComponentDefaults, NULL,
                          kProcessorValues, NULL);
  /* The index is loaded only when all three instances exist. Their failures and those of the index
     are already printed, so nothing is added here. */
  if (server == 0 || serverAttributes == 0 || processor == 0 || !loadIndex(pb))
    return 0;

  /* The instances did not exist when the array was initialised, so they are put in now. Positions
     2, 3 and 5 are the entries without a name and have to follow any change in the array's order. */
  entries[2].instance = server;
  entries[3].instance = serverAttributes;
  entries[5].instance = processor;
  sample->productBase = pb;
  sample->installedSystem = system;
  sample->installedProductList =
      sbvxlFillAddProductList(system, entries, sizeof entries / sizeof entries[0]);
  if (sample->installedProductList == 0)
    return fail("the product list");
  return 1;
}
