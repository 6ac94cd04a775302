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

// A boolean of the instance, false when it cannot be read (an error line).
bool flagOf(EngineAccess& engine, uint32_t instance, const char* name) {
  bool flag = false;
  engine.readBoolean(instance, name, flag);
  return flag;
}

// A text of the instance, "" when the model lacks it or it cannot be read.
std::string textOf(EngineAccess& engine, uint32_t instance, const char* name) {
  std::string text;
  engine.readString(instance, name, text);
  return text;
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

  std::string text = textOf(*this, env, "zor_s_model_name");
  order.setModelName(text);
  log()->write(kLogNote, "\nmodel name = " + text);

  text = textOf(*this, env, "zor_s_npt_file_name");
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

  text = textOf(*this, env, "zor_s_zentrova_model_interface_version");
  // Compared byte-wise: "2", "3" and "10" sort after "1"; "", "0", "1" not.
  if (text > std::string("1")) {
    order.interface2 = 1;
    if (text == "3")
      order.interface3 = 1;
  }

  order.setModelLevel(textOf(*this, env, "zor_s_model_level"));
  order.setCcn(textOf(*this, env, "zor_s_ccn"));

  order.aod = flagOf(*this, env, "zor_b_aod");
  order.leaveBaseUnchanged = flagOf(*this, env, "zor_leave_base_unchanged_B");
  order.dasdReport = flagOf(*this, env, "zor_b_dasd_pp_report");
  order.requiresPc = flagOf(*this, env, "zor_b_requires_pc");
  order.requiresIdentification = flagOf(*this, env, "zor_requires_identification_B");
  order.chpidReport = flagOf(*this, env, "zor_b_chpid_report");
  order.wizardSorting = flagOf(*this, env, "zor_use_model_defined_mtm_sorting_B");
  log()->write(kLogNote,
               std::string("Wizard sorting flag = ") + (order.wizardSorting ? "True" : "False"));
  order.lockedDueToPlaceholder = flagOf(*this, env, "zor_locked_due_to_placeholder_RPQ_B");
  order.placeholderPresent = flagOf(*this, env, "zor_placeholder_RPQ_present_B");
  order.valuePack = flagOf(*this, env, "zor_valuepack_present_B");
  order.integratedMtm = flagOf(*this, env, "zor_integrated_mtm_present_B");
  if (flagOf(*this, env, "zor_baseedit_user_changed_software_B"))
    order.softwareChanged = 1;
  if (flagOf(*this, env, "zor_baseedit_user_changed_hardware_B"))
    order.hardwareChanged = 1;

  order.setRackIdFeatureCodes(strip(textOf(*this, env, "zor_ztv_rack_id_feature_codes_S")));
  order.setRackEiaFeatureCodes(strip(textOf(*this, env, "zor_ztv_rack_eia_feature_codes_S")));
  order.setGroupedFeatureCode(strip(textOf(*this, env, "zor_ztv_grouped_feature_code_S")));
  order.setRejoinFeatures(strip(textOf(*this, env, "STATIC_zor_rejoin_features_S")));

  order.splittingRequired = flagOf(*this, env, "PRIVATE_zor_ztv_splitting_required_B");
  log()->write(kLogNote, std::string("\nneeds splitting attribute '") +
                             (order.splittingRequired ? "1" : "0") + "'\n");
}

void ConfiguredSystem::readOrderSettings() {
  OrderInformation& order = *order_;
  const uint32_t env = configEnv_;
  std::string text;

  if (readString(env, "zor_vpdDateStampID_S", text) == 1)
    order.setVpdDateStampId(text);
  if (readString(env, "zor_vpdTimeStampID_S", text) == 1)
    order.setVpdTimeStampId(text);

  text = textOf(*this, env, "zor_opportunity_number_S");
  order.setOpportunityNumber(text);
  log()->write(kLogNote, "\nopportunity # = " + text);

  text = textOf(*this, env, "zor_s_lock_status");
  order.setLockingFlagFromStatus(std::string_view(text));
  order.lockPending =
      order.storedLockingFlag() == kLockOpen && order.splittingRequired != 0 ? 1 : 0;
  log()->write(kLogNote, "\nlocking status = '" + text + "'\n");
  log()->write(kLogNote, std::string("\n####  LockingFlag originally set to '") +
                             order.storedLockingFlag() + "'\n");

  order.setEntitledCustomerNumber(textOf(*this, env, "zor_entitled_customer_number_S"));
  order.setContractNumber(textOf(*this, env, "zor_contract_number_S"));
  order.setPriceClass(textOf(*this, env, "zor_price_class_S"));

  // Only a text of decimal digits replaces the default "1"; an empty text
  // keeps it.
  text = textOf(*this, env, "zor_description_use_S");
  if (isDecimalDigits(text))
    order.setDescriptionUse(text);

  order.useEntitledPrice = flagOf(*this, env, "zor_use_entitled_price_B");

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

  std::string text = textOf(*this, gu, "zor_s_country_code");
  order.setCountryCode(text);
  log()->write(kLogNote, "\nCountry code = " + text + "\n");
  text = textOf(*this, gu, "zor_s_gu_code");
  order.setGuCode(text);
  log()->write(kLogNote, "Gu code = " + text + "\n");
  order.setLanguage(textOf(*this, gu, "zor_s_selected_language"));
  order.setIsoCountryCode(textOf(*this, gu, "zor_ISO_country_code_S"));
  if (flagOf(*this, gu, "zor_b_no_v20_required"))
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
  MultiStringIterator texts(evaluate(instance, expression.c_str()));
  std::string text;
  for (int more = texts.first(text); more; more = texts.next(text))
    list.addLine(text);
}

}  // namespace zentrova
