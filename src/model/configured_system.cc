/*
 * Builds, loads and tears down the reader of one configured system. Construction resolves the
 * attribute ids that later reads depend on, so a loaded object needs no further lookup for the
 * cached ones. Loading first fixes the order and the product list to fill, then reads settings
 * before products.
 */
#include "model/configured_system.h"

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/order_attribute_ids.h"
#include "model/order_information.h"

namespace zentrova {

// Must stay in the order of CachedAttribute, since the ids are stored by position. A name left out
// compiles and leaves a null pointer at the end.
const char* const kCachedAttributeNames[kCachedAttributeCount] = {
    "zor_s_zentrova_instance_type",
    "zor_s_plant_name",
    "zor_specialpricing",
    "zor_ms_feature_comments",
    "zor_s_create_partnumber",
    "zor_pricing_ignore_feature_B",
    "zor_cloud_computing_usage_rate_type_S",
    "zor_b_do_not_netout_B",
    "zor_additional_ztv_data_mS",
    "zor_d_crad",
    "zor_placed_in_id",
    "zor_s_connect_type",
    "zor_object_id",
    "zor_place_req",
    "zor_x_axis_position",
    "zor_y_axis_position",
    "zor_z_axis_position",
    "zor_t_axis_position",
    "zor_y_unit_name",
    "zor_z_unit_name",
    "zor_x_units",
    "zor_y_units",
    "zor_z_units",
    "zor_t_units",
    "zor_report_output_data_mS",
};

ConfiguredSystem::ConfiguredSystem(GeneratorContext* context, uint32_t system, uint32_t,
                                   uint32_t productList, uint8_t role)
    : EngineAccess(system, &context->log()),
      context_(context),
      role_(role),
      productListHandle_(productList) {
  orderAttributeIds_ = std::make_unique<OrderAttributeIds>(*this);
  context_->fieldIds().resolve(context_->productIndex());
  cacheAttributeIds();
}

ConfiguredSystem::~ConfiguredSystem() {
  orderAttributeIds_.reset();
  laterItems_.clear();
  counterpartGroups_.clear();
  rackNodes_.clear();
  instanceMap_.clear();
  deferredFeatures_.clear();
}

void ConfiguredSystem::cacheAttributeIds() {
  for (int i = 0; i < kCachedAttributeCount; ++i) {
    // A name whose lookup fails is logged here and keeps id 0, which the value getters answer
    // without calling the engine.
    cachedIds_[i] = 0;
    attributeId(kCachedAttributeNames[i], cachedIds_[i], true);
  }
}

int ConfiguredSystem::load(OrderInformation& order) {
  // Both pointers are set before any reader runs; isInterface2 gives false while order_ is null.
  order_ = &order;
  ownList_ = role_ == kRoleInitialProposed || role_ == kRoleUpgradeProposed
                 ? &order.proposedProducts()
                 : &order.installedProducts();
  readConfigEnv();
  if (role_ != kRoleUpgradeInstalled) {
    readGu();
    readSystemDescription();
  }
  readProducts();
  return 1;
}

bool ConfiguredSystem::isInterface2() const {
  return order_ != nullptr && order_->interface2 != 0;
}

}  // namespace zentrova
