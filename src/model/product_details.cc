// The product values that the model gives on a product's order-attributes
// component: additional data, sequence numbers of the model, rack height,
// maintenance, description, packet number, group processing, replication and
// sort order.
#include <string>
#include <utility>

#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product.h"
#include "report/model_data_table.h"
#include "report/replication_table.h"

namespace zentrova {
namespace {

// An expression with one text argument: "?this." + method + "(\"" + key + "\")".
std::string keyExpression(const char* method, std::string_view key) {
  std::string expression = "?this.";
  expression += method;
  expression += "(\"";
  expression += key;
  expression += "\")";
  return expression;
}

}  // namespace

// Reads the values from the component oa into the product. The SIU id must be set before the call,
// since the additional data, the group processing and the replication are looked up or filed under
// it. A number of 0 or an empty description counts as not given and leaves the field as it was.
void ConfiguredSystem::readProductValues(Product& product, uint32_t oa) {
  readAdditionalData(oa, product.siuId(), product.additionalData);
  collectAdditionalData(product.siuId());

  float number = evalFloat(oa, "?this.zor_mtm_sequence_number_F()");
  // Goes through the setter because a product list indexes this text; the parent number and the
  // height below are in no index and are assigned directly.
  if (number != 0.0f)
    product.setMtmSequenceNumber(truncatedText(number));
  number = evalFloat(oa, "?this.zor_mtm_parent_sequence_number_F()");
  if (number != 0.0f)
    product.parentSequenceNumber = truncatedText(number);
  number = evalFloat(oa, "?this.zor_ztv_height_in_eia_units_F()");
  if (number != 0.0f)
    product.heightInEiaUnits = truncatedText(number);
  // Only ever sets the mark: a false answer leaves an earlier 1 standing, unlike the rejoin value
  // below, which is written either way.
  if (evalBoolean(oa, "?this.zor_ztv_mtm_is_a_rack_B()"))
    product.isRack = 1;

  readMaintenance(product, oa);

  std::string description;
  readString(oa, "description_S", description);
  description = strip(description);
  if (!description.empty())
    product.descriptionText = description;
  log()->write(kLogNote, "\ndescription_S :'" + description + "'\n");

  number = evalFloat(oa, "?this.zor_ztv_packet_number_F()");
  if (number != 0.0f)
    product.packetNumber = truncatedText(number);

  bool rejoin = false;
  readBoolean(oa, "PROTECTED_zor_generate_rejoin_features_B", rejoin);
  product.generateRejoinFeatures = rejoin ? 1 : 0;

  if (role_ == kRoleInitialProposed || role_ == kRoleInstalledOnly)
    registerGroupProcessing(product);
  registerReplication(product, oa);
  // Without wizard sorting the sort order is not read and keeps the value it had, 0 in a new
  // product.
  if (order_->wizardSorting != 0) {
    readMtmSortOrder(product, oa);
    log()->write(kLogNote, "          wizardSort=" + floatText(product.mtmSortOrder));
  }
}

// Appends to texts without clearing them, so a second read into the same vector adds the texts
// again. It serves both the product's own data and the shared table.
void ConfiguredSystem::readAdditionalData(uint32_t instance, std::string_view key,
                                          std::vector<std::string>& texts) {
  MultiStringIterator values(
      evaluate(instance, keyExpression("zor_get_additional_ztv_data_from_model_mS", key).c_str()));
  std::string text;
  for (int more = values.first(text); more; more = values.next(text))
    texts.push_back(text);
}

// Files the data of a SIU id once for each side, read from configEnv_ instead of the product's
// component. Both proposed roles share one side and the other roles use the installed one.
void ConfiguredSystem::collectAdditionalData(const std::string& siuId) {
  const uint8_t side = role_ == kRoleInitialProposed || role_ == kRoleUpgradeProposed
                           ? kModelDataProposed
                           : kModelDataInstalled;
  ModelDataTable& table = context_->modelDataTable();
  // Tested before the evaluation, so further products with the same SIU id and side cost no model
  // call.
  if (table.contains(side, siuId))
    return;
  ModelDataEntry entry(side, siuId);
  readAdditionalData(configEnv_, siuId, entry.texts);
  table.add(std::move(entry));
}

void ConfiguredSystem::readMaintenance(Product& product, uint32_t instance) {
  std::string text = evalString(instance, "?this.zor_get_requested_maintenance_level_S()");
  log()->write(kLogNote, "\nreq hwma level :'" + text + "'\n");
  // The requested level decides for the whole group: without it the warranty, standard and
  // hierarchy fields all keep their old values.
  if (text.empty())
    return;
  product.requestedMaintenanceLevel = text;

  // From here to the price feature each result is stored as it comes, even when empty.
  text = evalString(instance, "?this.zor_get_requested_warranty_level_S()");
  product.requestedWarrantyLevel = text;
  log()->write(kLogNote, "\nreq wsu level :'" + text + "'\n");

  text = truncatedText(evalFloat(instance, "?this.zor_get_requested_warranty_duration_F()"));
  product.requestedWarrantyDuration = text;
  log()->write(kLogNote, "\nreq hwma duration :'" + text + "'\n");

  text = truncatedText(evalFloat(instance, "?this.zor_get_standard_warranty_duration_F()"));
  product.standardWarrantyDuration = text;
  log()->write(kLogNote, "\nreq hwma warranty :'" + text + "'\n");

  text = evalString(instance, "?this.zor_get_standard_maintenance_level_S()");
  product.standardMaintenanceLevel = text;
  log()->write(kLogNote, "\nstandard hwma level :'" + text + "'\n");

  text = evalString(instance, "?this.zor_get_extended_service_price_feature_S()");
  product.extendedServicePriceFeature = text;
  log()->write(kLogNote, "\n hwma feature :'" + text + "'\n");

  EngineValue value = evaluate(instance, "?this.zor_get_maintenance_level_hierarchy_mS()");
  // Tested before the move into the iterator. Without a value the hierarchy stays as it was; a
  // value with no levels sets it to "".
  if (value) {
    MultiStringIterator levels(std::move(value));
    std::string hierarchy;
    std::string level;
    // Each level is followed by "!", the last one too: levels A and B give "A!B!".
    for (int more = levels.first(level); more; more = levels.next(level))
      hierarchy += level + "!";
    product.maintenanceHierarchy = hierarchy;
    log()->write(kLogNote, "\n hwma hierarchy :'" + hierarchy + "'\n");
  }
}

// The first product of a SIU id creates the entry; for later ones the existing entry stands and
// the model is not asked again.
void ConfiguredSystem::registerGroupProcessing(const Product& product) {
  ReplicationTable& table = order_->replicationTable();
  if (table.find(product.siuId()) != nullptr)
    return;
  ReplicationEntry entry(product.siuId());
  // The entry is added whatever the answer; a false one just leaves its flag at the default.
  if (evalBoolean(configEnv_, keyExpression("zor_requires_group_processing_B", product.siuId()).c_str()))
    entry.flag = 'G';
  table.add(std::move(entry));
}

void ConfiguredSystem::registerReplication(const Product& product, uint32_t instance) {
  // State 3 is kSiuStateOther, so only "CPUSIU" and "SIU" products can set a quantity.
  if (product.siuState() == 3)
    return;
  const float q = evalFloat(instance, "?this.zor_replication_quantity_F()");
  // A quantity of 3 is recorded; 1 or 0 means no replication and leaves the table untouched.
  if (q > 1.0f)
    order_->replicationTable().setQuantity(product.siuId(), floatText(q));
}

void ConfiguredSystem::readMtmSortOrder(Product& product, uint32_t instance) {
  product.mtmSortOrder = evalFloat(instance, "?this.zor_get_mtm_sort_order_F()");
}

}  // namespace zentrova
