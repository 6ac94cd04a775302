// One configured system (the installed or the proposed one) as the reader
// takes it from the configuration engine. The driver builds one object per
// system passed, the installed system first, loads it once into the run's
// order and deletes the objects in the reverse order of their building.
//
// Loading fills the order's settings and one of its two product lists; the
// object keeps the reader's working lists, the cached attribute ids and the
// rack-node data that the rack placement file reads afterwards.
//
// The members are spread over several files, one concern each:
//   configured_system.cc       construction, load, teardown, by-name readers
//   environment_settings.cc    ZOR_Config_Env, ZOR_Gu, system description
//   product_reader.cc          the product walk and the steps of each role
//   feature_reader.cc          features, racked containees, deferred and
//                              later items, rack-node data
//   unit_reader.cc             unit values, placement and connections
//   product_details.cc         the product values of the order-attributes
//                              component
//   item_details.cc            index entry, price flag, description and the
//                              model values of one item
//   counterpart_matching.cc    matching the proposed against the installed
//                              system
#ifndef ZENTROVA_MODEL_CONFIGURED_SYSTEM_H_
#define ZENTROVA_MODEL_CONFIGURED_SYSTEM_H_

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/named_text_list.h"
#include "common/unique_item_id.h"
#include "model/engine_access.h"
#include "model/instance_map.h"
#include "model/product_list_walk.h"
#include "model/reader_lists.h"

namespace zentrova {

class GeneratorContext;
class Item;
class OrderAttributeIds;
class OrderInformation;
class Product;
class ProductList;
class UniqueItem;

// Roles of a system object.
enum : uint8_t {
  kRoleInitialProposed = 0,   // proposed system of an initial order
  kRoleUpgradeProposed = 1,   // proposed side of an upgrade
  kRoleUpgradeInstalled = 2,  // installed side of an upgrade
  kRoleInstalledOnly = 3,     // installed system alone
};

// The attribute ids that the reader caches at construction, in the order in
// which they are looked up.
enum CachedAttribute : int {
  kAttrInstanceType,      // zor_s_zentrova_instance_type
  kAttrPlantName,         // zor_s_plant_name
  kAttrSpecialPricing,    // zor_specialpricing
  kAttrFeatureComments,   // zor_ms_feature_comments
  kAttrCreatePartNumber,  // zor_s_create_partnumber
  kAttrPricingIgnore,     // zor_pricing_ignore_feature_B
  kAttrUsageRateType,     // zor_cloud_computing_usage_rate_type_S
  kAttrDoNotNetOut,       // zor_b_do_not_netout_B
  kAttrAdditionalData,    // zor_additional_ztv_data_mS
  kAttrCrad,              // zor_d_crad
  kAttrPlacedInId,        // zor_placed_in_id
  kAttrConnectType,       // zor_s_connect_type
  kAttrObjectId,          // zor_object_id
  kAttrPlaceReq,          // zor_place_req
  kAttrXAxisPosition,     // zor_x_axis_position
  kAttrYAxisPosition,     // zor_y_axis_position
  kAttrZAxisPosition,     // zor_z_axis_position
  kAttrTAxisPosition,     // zor_t_axis_position
  kAttrYUnitName,         // zor_y_unit_name
  kAttrZUnitName,         // zor_z_unit_name
  kAttrXUnits,            // zor_x_units
  kAttrYUnits,            // zor_y_units
  kAttrZUnits,            // zor_z_units
  kAttrTUnits,            // zor_t_units
  kAttrReportOutputData,  // zor_report_output_data_mS
  kCachedAttributeCount
};

// The model name of each cached attribute, indexed by CachedAttribute.
extern const char* const kCachedAttributeNames[kCachedAttributeCount];

class ConfiguredSystem : public EngineAccess {
 public:
  // reserved is handed on by the driver and not used.
  ConfiguredSystem(GeneratorContext* context, uint32_t system, uint32_t reserved,
                   uint32_t productList, uint8_t role);
  ~ConfiguredSystem();
  ConfiguredSystem(const ConfiguredSystem&) = delete;
  ConfiguredSystem& operator=(const ConfiguredSystem&) = delete;

  // Reads the system's settings, products, features and units into the
  // order. Nothing stops the load: failures are logged and reading goes on
  // with empty or zero values. Returns 1.
  int load(OrderInformation& order);

  GeneratorContext* context() const { return context_; }
  OrderInformation* order() const { return order_; }
  uint8_t role() const { return role_; }
  // The product/price list handle the host passed (0 when none).
  uint32_t productList() const { return productListHandle_; }
  // The order's list that this system fills: proposed for roles 0 and 1,
  // installed for roles 2 and 3; null before load.
  ProductList* ownProductList() const { return ownList_; }
  // One element per frame unit of a product that asks for the rack
  // placement file (roles 0 and 1).
  const std::vector<PqdNodeInfo>& rackNodeList() const { return rackNodes_; }
  uint32_t cachedAttributeId(CachedAttribute which) const { return cachedIds_[which]; }
  uint32_t configEnvInstance() const { return configEnv_; }

  // --- Environment, geography and order settings ----------------------------
  int readConfigEnv();
  int readGu();
  int readSystemDescription();
  void readUserSelectedErrorMessages(uint32_t instance, std::string_view key, NamedTextList& list);

  // --- Products -----------------------------------------------------------
  void readProducts();
  Product& createProduct(uint32_t entry);
  int findOrderAttributes(uint32_t bundle, uint32_t& productInstance,
                          uint32_t& orderAttributesInstance);
  void assignRPOItems();

  // --- Features, deferred and later items -----------------------------------
  void processFeatureList(ProductListWalk& walk, Product& product, UniqueItem& owner, int pass,
                          int64_t multiplier);
  void processFeature(uint32_t entry, uint32_t instance, std::shared_ptr<FeatureTail> tail,
                      Product& product, UniqueItem& owner, int pass, int64_t multiplier,
                      bool single);
  // The engine instance of a feature entry, found by descending through first
  // sub-entries; when one level was descended, walk holds the rest of that
  // level (the node features).
  int findEngineInstance(uint32_t entry, uint32_t& instance, ProductListWalk& walk);
  UniqueItem& addFeatureUnit(Item& item, UniqueItem& owner, uint32_t unitNumber, Product& product,
                             uint32_t instance);
  // Returns the last unit made for a containee (null when none was made).
  UniqueItem* processRackedContainees(uint32_t instance, Product& product, UniqueItem& owner,
                                      bool single);
  void processClones(uint32_t instance, std::map<uint32_t, UniqueItem*>& localMap);
  void readPqdNodeInfo(const UniqueItem& unit, uint32_t instance, std::vector<PqdNodeInfo>& list);

  // --- Units, placement and connections --------------------------------------
  void readPlacement(uint32_t instance, UniqueItem& unit);

  // --- Product and item details --------------------------------------------
  void readProductValues(Product& product, uint32_t orderAttributes);
  void readAdditionalData(uint32_t instance, std::string_view key, std::vector<std::string>& texts);
  void collectAdditionalData(const std::string& siuId);
  void readMaintenance(Product& product, uint32_t instance);
  void registerGroupProcessing(const Product& product);
  void registerReplication(const Product& product, uint32_t instance);
  void readMtmSortOrder(Product& product, uint32_t instance);
  void readItemDetails(Product& product, uint32_t instance, Item& item, bool hardwareDescription);
  void readPlantAndData(uint32_t instance, Item& item);
  void readPriceFlag(Item& item);
  // Appends each text of a multi-text attribute, without a line end.
  void readMultiStringInto(uint32_t attributeId, uint32_t instance, std::vector<std::string>& list);

  // --- Matching the proposed against the installed system (role 1) -----------
  uint32_t findCounterpartInBase(uint32_t instance);
  bool matchProductInBase(Product& proposed, uint32_t productInstance, std::string& action);
  CounterpartGroup& counterpartGroup(uint32_t featureInstance);
  bool matchFeatureInBase(Product& product, uint32_t featureInstance, const std::string& code,
                          Item*& item, uint32_t& unitNumber, const UniqueItem& owner,
                          std::string& action, bool& later, bool single);
  Item& addFeatureItem(Product& product, const std::string& code, bool& existed,
                       uint32_t& unitNumber);
  void markFeatureChange(Product& product);
  void matchUnitInBase(UniqueItem& unit, std::string& action);
  void checkOrdersPlaced(ProductList& list);
  void applyNetPriceFcAdditions(ProductList& list);

 private:
  void cacheAttributeIds();
  void readModelSettings();
  void readOrderSettings();
  void readRequestedArrivalDate();
  void processDeferredFeatures(Product& product);
  void processLaterItems();
  // The feature item and unit number for one unit of a feature on roles 0,
  // 2 and 3: found or added by code, the order's counter taken for a new one.
  Item& findOrAddFeatureItem(Product& product, const std::string& code, bool& existed,
                             uint32_t& unitNumber);
  // One racked containee c, a clone of r. Returns the unit made, or null.
  UniqueItem* processRackedContainee(uint32_t containee, uint32_t cloneSource, Product& product,
                                     UniqueItem& owner, bool single);
  // The steps of each role after the product walk.
  void finishInstalledSystem();
  void finishProposedUpgrade();
  // Base changes of an installed system (after the product walk).
  void applyBaseChanges();
  // The exchange/conversion processing of the proposed side of an upgrade.
  void processExchangesConversions();
  // The log name of this system: "proposed system" or "base system".
  const char* systemName() const;
  bool isInterface2() const;

  GeneratorContext* context_;
  OrderInformation* order_ = nullptr;
  ProductList* ownList_ = nullptr;
  uint8_t role_;
  uint32_t productListHandle_;
  std::deque<DeferredFeature> deferredFeatures_;
  // Engine instance of a racked containee to the unit made for it.
  InstanceMap instanceMap_;
  std::unique_ptr<OrderAttributeIds> orderAttributeIds_;
  Product* currentInstalledCounterpart_ = nullptr;
  std::vector<PqdNodeInfo> rackNodes_;
  std::map<uint32_t, CounterpartGroup> counterpartGroups_;
  std::deque<LaterItem> laterItems_;
  UniqueItem* currentInstalledUnit_ = nullptr;
  // The installed unit that matchFeatureInBase paired with the unit being
  // made; matchUnitInBase compares with it.
  UniqueItem* pairedInstalledUnit_ = nullptr;
  uint32_t configEnv_ = 0;
  uint32_t currentFeatureInstance_ = 0;
  uint32_t cachedIds_[kCachedAttributeCount] = {};
  // The class id of ZOR_Order_Attributes, looked up at the first bundle.
  uint32_t orderAttributesClass_ = 0;
  bool orderAttributesClassKnown_ = false;
};

// The feature code of a feature entry: with the field "zor_s_prefixed_fc"
// exactly "YES" the text after the last "-" of the entry's name, otherwise
// the text before the first "-" (the whole name when it has none).
std::string featureCodeOfEntry(uint32_t entry);

// The item's orderable quantity grows by the quantity when the unit is
// orderable; returns whether it was.
bool addOrderableQuantity(Item& item, const UniqueItem& unit, int32_t quantity);

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_CONFIGURED_SYSTEM_H_
