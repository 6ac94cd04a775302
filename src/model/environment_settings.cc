// The system-wide settings of the model: the single instances of
// ZOR_Config_Env (model settings and order settings) and ZOR_Gu (country,
// geography unit, language) and the engine's description of the system. In an
// upgrade the installed side supplies the model settings and the proposed
// side the order settings.
#include <string>

#include "common/calendar_date.h"
#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "ivxl/ivxl.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "sbeng/sbeng.h"

namespace zentrova {
namespace {

enum { kAppDataSize = 2048 };

// The engine's application data for a key; "" when the key is not set.
std::string appData(uint32_t productBase, const char* key) {
  char buffer[kAppDataSize] = {};
  if (sb_GetAppData(productBase, key, buffer, sizeof buffer) == 0)
    return "";
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

}  // namespace

int ConfiguredSystem::readConfigEnv() {
  log()->write(kLogNote, "\n====== ZOR_Config_Env ======\n");
  configEnv_ = 0;
  singleInstance("ZOR_Config_Env", configEnv_);
  if (role_ != kRoleUpgradeProposed)
    readModelSettings();
  if (role_ != kRoleUpgradeInstalled)
    readOrderSettings();
  return 1;
}

void ConfiguredSystem::readModelSettings() {
  OrderInformation& order = *order_;
  const uint32_t env = configEnv_;
  std::string text;
  bool flag = false;

  readString(env, "zor_s_model_name", text);
  order.setModelName(text);
  log()->write(kLogNote, "\nmodel name = " + text);

  readString(env, "zor_s_npt_file_name", text);
  std::string path;
  if (!text.empty()) {
    // The table lies in the model folder; the folder and the name are joined
    // with one "/".
    std::string folder = appData(productBase(), "ModelDirectory");
    if (!folder.empty() && folder.back() != '/')
      folder += '/';
    path = folder + text;
  }
  order.setNptPath(path);
  log()->write(kLogNote, "\nNet price table = " + path + "\n");

  readString(env, "zor_s_zentrova_model_interface_version", text);
  // Compared byte-wise: "2", "3" and "10" sort after "1"; "", "0", "1" not.
  if (text > std::string("1")) {
    order.interface2 = 1;
    if (text == "3")
      order.interface3 = 1;
  }

  readString(env, "zor_s_model_level", text);
  order.setModelLevel(text);
  readString(env, "zor_s_ccn", text);
  order.setCcn(text);

  readBoolean(env, "zor_b_aod", flag);
  order.aod = flag;
  readBoolean(env, "zor_leave_base_unchanged_B", flag);
  order.leaveBaseUnchanged = flag;
  readBoolean(env, "zor_b_dasd_pp_report", flag);
  order.dasdReport = flag;
  readBoolean(env, "zor_b_requires_pc", flag);
  order.requiresPc = flag;
  readBoolean(env, "zor_requires_identification_B", flag);
  order.requiresIdentification = flag;
  readBoolean(env, "zor_b_chpid_report", flag);
  order.chpidReport = flag;
  readBoolean(env, "zor_use_model_defined_mtm_sorting_B", flag);
  order.wizardSorting = flag;
  log()->write(kLogNote, std::string("Wizard sorting flag = ") + (flag ? "True" : "False"));
  readBoolean(env, "zor_locked_due_to_placeholder_RPQ_B", flag);
  order.lockedDueToPlaceholder = flag;
  readBoolean(env, "zor_placeholder_RPQ_present_B", flag);
  order.placeholderPresent = flag;
  readBoolean(env, "zor_valuepack_present_B", flag);
  order.valuePack = flag;
  readBoolean(env, "zor_integrated_mtm_present_B", flag);
  order.integratedMtm = flag;
  readBoolean(env, "zor_baseedit_user_changed_software_B", flag);
  if (flag)
    order.softwareChanged = 1;
  readBoolean(env, "zor_baseedit_user_changed_hardware_B", flag);
  if (flag)
    order.hardwareChanged = 1;

  readString(env, "zor_ztv_rack_id_feature_codes_S", text);
  order.setRackIdFeatureCodes(strip(text));
  readString(env, "zor_ztv_rack_eia_feature_codes_S", text);
  order.setRackEiaFeatureCodes(strip(text));
  readString(env, "zor_ztv_grouped_feature_code_S", text);
  order.setGroupedFeatureCode(strip(text));
  readString(env, "STATIC_zor_rejoin_features_S", text);
  order.setRejoinFeatures(strip(text));

  readBoolean(env, "PRIVATE_zor_ztv_splitting_required_B", flag);
  order.splittingRequired = flag;
  log()->write(kLogNote, std::string("\nneeds splitting attribute '") + (flag ? "1" : "0") + "'\n");
}

void ConfiguredSystem::readOrderSettings() {
  OrderInformation& order = *order_;
  const uint32_t env = configEnv_;
  std::string text;
  bool flag = false;

  if (readString(env, "zor_vpdDateStampID_S", text) == 1)
    order.setVpdDateStampId(text);
  if (readString(env, "zor_vpdTimeStampID_S", text) == 1)
    order.setVpdTimeStampId(text);

  readString(env, "zor_opportunity_number_S", text);
  order.setOpportunityNumber(text);
  log()->write(kLogNote, "\nopportunity # = " + text);

  readString(env, "zor_s_lock_status", text);
  order.setLockingFlagFromStatus(std::string_view(text));
  order.lockPending =
      order.storedLockingFlag() == kLockOpen && order.splittingRequired != 0 ? 1 : 0;
  log()->write(kLogNote, "\nlocking status = '" + text + "'\n");
  log()->write(kLogNote, std::string("\n####  LockingFlag originally set to '") +
                             order.storedLockingFlag() + "'\n");

  readString(env, "zor_entitled_customer_number_S", text);
  order.setEntitledCustomerNumber(text);
  readString(env, "zor_contract_number_S", text);
  order.setContractNumber(text);
  readString(env, "zor_price_class_S", text);
  order.setPriceClass(text);

  // Only a text of decimal digits replaces the default "1"; an empty text
  // keeps it.
  readString(env, "zor_description_use_S", text);
  if (isDecimalDigits(text))
    order.setDescriptionUse(text);

  readBoolean(env, "zor_use_entitled_price_B", flag);
  order.useEntitledPrice = flag;

  readRequestedArrivalDate();

  text.clear();
  getMultiStringByName(env, "zor_ms_comments", text);
  order.setComments(text);

  readAdditionalData(env, "", order.orderAdditionalData);
  readUserSelectedErrorMessages(env, "", order.userSelectedErrorMessages);

  if (evalBoolean(env, "?this.zor_pcs_requires_software_entitlement_records_in_sap_dsw_B()"))
    order.entitlementRecords = 1;
  if (evalBoolean(env, "?this.zor_pcs_is_solution_B()"))
    order.isSolution = 1;
}

// The requested arrival date starts as today and is read from the model.
// When it lies before the product index's current date it is moved to that
// date, in the order and in the model. The dates are compared as numbers and
// only a real calendar date from the index moves it.
void ConfiguredSystem::readRequestedArrivalDate() {
  CalendarDate date = CalendarDate::today();
  getDate(configEnv_, cachedIds_[kAttrCrad], date, true);
  log()->write(kLogNote, "zor_d_crad = " + date.text() + "\n");

  const int32_t indexToday = vxlToday(context_->productIndex(), context_->productBase());
  std::optional<CalendarDate> indexDate;
  if (indexToday != 0) {
    indexDate = CalendarDate::fromNumber(indexToday);
    if (!indexDate) {
      log()->write(kLogWarning, "Product index date " + std::to_string(indexToday) +
                                    " is not a calendar date; the requested arrival date stays.\n");
    }
  }
  if (indexDate && date.number() < indexDate->number()) {
    order_->setOrderDate(indexDate->text());
    if (configEnv_ != 0)
      setDate(configEnv_, cachedIds_[kAttrCrad], *indexDate);
  } else {
    order_->orderDate = date;
  }
}

int ConfiguredSystem::readGu() {
  log()->write(kLogNote, "\n====== ZOR_Gu ======\n");
  uint32_t gu = 0;
  singleInstance("ZOR_Gu", gu);
  OrderInformation& order = *order_;
  std::string text;
  bool flag = false;

  readString(gu, "zor_s_country_code", text);
  order.setCountryCode(text);
  log()->write(kLogNote, "\nCountry code = " + text + "\n");
  readString(gu, "zor_s_gu_code", text);
  order.setGuCode(text);
  log()->write(kLogNote, "Gu code = " + text + "\n");
  readString(gu, "zor_s_selected_language", text);
  order.setLanguage(text);
  readString(gu, "zor_ISO_country_code_S", text);
  order.setIsoCountryCode(text);
  readBoolean(gu, "zor_b_no_v20_required", flag);
  if (flag)
    order.noV20 = 1;
  return 1;
}

int ConfiguredSystem::readSystemDescription() {
  std::string text;
  systemDescription(text);
  order_->setSystemDescription(text);
  return 1;
}

void ConfiguredSystem::readUserSelectedErrorMessages(uint32_t instance, std::string_view key,
                                                     NamedTextList& list) {
  std::string expression = "?this.zor_get_user_selected_error_messages_mS(\"";
  expression += key;
  expression += "\")";
  MultiStringIterator texts(evaluate(instance, expression));
  std::string text;
  for (int more = texts.first(text); more; more = texts.next(text))
    list.addLine(text);
}

}  // namespace zentrova
