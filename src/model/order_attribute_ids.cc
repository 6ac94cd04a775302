/*
 * Maps the order-attribute enum to model names, resolves those names to ids through the engine,
 * and copies one component's values into a Product. The constructor runs resolve(), which fills
 * the id table that readOrderAttributes() later indexes with the same enum values. Text values
 * pass through one reused buffer on their way to a field or a Product method. The engine access
 * must outlive this object, since its address is kept and used again by each read.
 */
#include "model/order_attribute_ids.h"

#include <string>
#include <variant>

#include "common/text.h"
#include "model/engine_access.h"
#include "model/product.h"
#include "model/rpo_code.h"

namespace zentrova {
namespace {

// Indexed by Attribute, so the rows must stand in the enum's order: kSystemType is 11, and row 11,
// counted from 0, is "zor_s_system_type". The compiler checks no more than the size: a swapped
// pair would load one field with another's value, and a missing row would leave a null name at the
// end.
const char* const kNames[OrderAttributeIds::kCount] = {
    "zor_ms_rpo_adds",
    "zor_ms_rpo_removes",
    "zor_ms_comments",
    "zor_ms_feature_comments",
    "zor_s_serial_number",
    "zor_s_ccn",
    "zor_b_upgrade_status",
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
    "zor_ms_publications",
    "zor_ms_net_price_fc_additions",
    "zor_s_create_partnumber",
    "zor_frame_number_S",
    "zor_s_designated_cpu_description",
    "zor_tolkplus_seq_number_S",
};

// The order in which the ids are looked up, which fixes the order of the
// error lines of a model that lacks some of them.
constexpr OrderAttributeIds::Attribute kResolveOrder[] = {
    OrderAttributeIds::kComments,
    OrderAttributeIds::kFeatureComments,
    OrderAttributeIds::kPublications,
    OrderAttributeIds::kRpoAdds,
    OrderAttributeIds::kRpoRemoves,
    OrderAttributeIds::kSerialNumber,
    OrderAttributeIds::kCcn,
    OrderAttributeIds::kUpgradeStatus,
    OrderAttributeIds::kSiuId,
    OrderAttributeIds::kSubSiuId,
    OrderAttributeIds::kOrderNumber,
    OrderAttributeIds::kOriginalOrderNumber,
    OrderAttributeIds::kSystemType,
    OrderAttributeIds::kServiceType,
    OrderAttributeIds::kSystemNumber,
    OrderAttributeIds::kSystemNumberFlag,
    OrderAttributeIds::kCustomerNumber,
    OrderAttributeIds::kProductStatus,
    OrderAttributeIds::kSourceFlag,
    OrderAttributeIds::kDesignatedCpuSerial,
    OrderAttributeIds::kDesignatedCpuType,
    OrderAttributeIds::kInstall,
    OrderAttributeIds::kNetPriceFcAdditions,
    OrderAttributeIds::kCreatePartNumber,
    OrderAttributeIds::kFrameNumber,
    OrderAttributeIds::kDesignatedCpuDescription,
    OrderAttributeIds::kTolkplusSequenceNumber,
};
// Compares lengths, not contents. A new attribute must be added to the list above too, or the
// build stops here; one listed twice in place of another would still pass and leave the other's id
// at 0.
static_assert(sizeof kResolveOrder / sizeof kResolveOrder[0] == OrderAttributeIds::kCount);

}  // namespace

OrderAttributeIds::OrderAttributeIds(EngineAccess& access) : access_(&access) {
  resolve();
}

const char* OrderAttributeIds::name(Attribute attribute) {
  return kNames[attribute];
}

void OrderAttributeIds::resolve() {
  for (Attribute attribute : kResolveOrder) {
    // Zeroed before the lookup, so that resolving again cannot keep an id from an earlier base
    // when the name is not found.
    ids_[attribute] = 0;
    access_->attributeId(kNames[attribute], ids_[attribute], true);
  }
}

void OrderAttributeIds::readOrderAttributes(Product& product, uint32_t instance) {
  EngineAccess& engine = *access_;
  std::string text;

  text.clear();
  engine.getMultiString(instance, ids_[kComments], text);
  product.comments = text;
  engine.getMultiStringOrEmpty(instance, ids_[kFeatureComments], text);
  product.featureComments = text;
  engine.getMultiStringOrEmpty(instance, ids_[kPublications], text);
  product.publications = text;
  engine.getMultiStringOrEmpty(instance, ids_[kRpoAdds], text);
  product.addRPOCodes(text, kRpoAdd);
  engine.getMultiStringOrEmpty(instance, ids_[kRpoRemoves], text);
  product.addRPOCodes(text, kRpoRemove);

  bool upgradeStatus = false;
  engine.getBoolean(instance, ids_[kUpgradeStatus], upgradeStatus, true);
  product.upgradeStatus = upgradeStatus ? 1 : 0;

  engine.getStringOrEmpty(instance, ids_[kSerialNumber], text, true);
  product.setSerialNumber(text);

  struct TextField {
    Attribute attribute;
    // Product keeps some of these texts as std::string and others as SparseText, so the member
    // pointer sits in a variant and one table serves both.
    std::variant<std::string Product::*, SparseText Product::*> field;
    bool report;
  };
  static const TextField kTexts[] = {
      {kCcn, &Product::ccn, true},
      {kOrderNumber, &Product::orderNumber, true},
      {kOriginalOrderNumber, &Product::originalOrderNumber, true},
      {kSystemType, &Product::systemType, true},
      {kServiceType, &Product::serviceType, true},
      {kSystemNumber, &Product::systemNumber, true},
      {kSystemNumberFlag, &Product::systemNumberFlag, true},
      {kCustomerNumber, &Product::customerNumber, true},
      {kProductStatus, &Product::productStatus, true},
      {kSourceFlag, &Product::sourceFlag, true},
      {kDesignatedCpuSerial, &Product::designatedCpuSerial, true},
      {kDesignatedCpuType, &Product::designatedCpuType, true},
      {kInstall, &Product::install, true},
      {kFrameNumber, &Product::frameNumber, false},
      {kDesignatedCpuDescription, &Product::designatedCpuDescription, false},
      {kTolkplusSequenceNumber, &Product::tolkplusSeqNumber, false},
  };
  for (const TextField& f : kTexts) {
    engine.getStringOrEmpty(instance, ids_[f.attribute], text, f.report);
    // The generic lambda is compiled for each member type, so the same assignment fits either
    // field. The value must be stored here, before the next row overwrites the buffer.
    std::visit([&product, &text](auto field) { product.*field = text; }, f.field);
  }

  engine.getMultiStringOrEmpty(instance, ids_[kNetPriceFcAdditions], text);
  product.netPriceFcAdditions = text;

  engine.getStringOrEmpty(instance, ids_[kCreatePartNumber], text, true);
  // Upper-casing makes "y" count like "Y"; any other text leaves the flag and the width as they
  // were.
  if (upperCase(text) == "Y") {
    product.partNumberFlag = 1;
    product.widenPartNumberWidth(product);
  }
}

}  // namespace zentrova
