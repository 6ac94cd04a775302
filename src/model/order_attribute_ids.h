// The ordering data of a product as the model gives it on the product's
// order-attributes component (an instance of ZOR_Order_Attributes): comments,
// serial and order numbers, system numbers, RPO lines and the like. The ids
// of these attributes are resolved once per configured system; each missing
// one costs one error line then, and its reads give "" silently.
#ifndef ZENTROVA_MODEL_ORDER_ATTRIBUTE_IDS_H_
#define ZENTROVA_MODEL_ORDER_ATTRIBUTE_IDS_H_

#include <cstdint>

namespace zentrova {

class EngineAccess;
class Product;

class OrderAttributeIds {
 public:
  // The attributes, in the order of the record.
  enum Attribute : int {
    kRpoAdds,                   // zor_ms_rpo_adds
    kRpoRemoves,                // zor_ms_rpo_removes
    kComments,                  // zor_ms_comments
    kFeatureComments,           // zor_ms_feature_comments
    kSerialNumber,              // zor_s_serial_number
    kCcn,                       // zor_s_ccn
    kUpgradeStatus,             // zor_b_upgrade_status
    kSiuId,                     // zor_s_siu_id (resolved, not read)
    kSubSiuId,                  // zor_s_subsiu_id (resolved, not read)
    kOrderNumber,               // zor_s_order_number
    kOriginalOrderNumber,       // zor_s_original_order_number
    kSystemType,                // zor_s_system_type
    kSystemNumber,              // zor_s_system_number
    kSystemNumberFlag,          // zor_s_system_number_flag
    kCustomerNumber,            // zor_s_customer_number
    kServiceType,               // zor_service_type_S
    kProductStatus,             // zor_s_product_status
    kSourceFlag,                // zor_s_source_flag
    kDesignatedCpuSerial,       // zor_s_designated_cpu_serial
    kDesignatedCpuType,         // zor_s_designated_cpu_type
    kInstall,                   // zor_s_install
    kPublications,              // zor_ms_publications
    kNetPriceFcAdditions,       // zor_ms_net_price_fc_additions
    kCreatePartNumber,          // zor_s_create_partnumber
    kFrameNumber,               // zor_frame_number_S
    kDesignatedCpuDescription,  // zor_s_designated_cpu_description
    kTolkplusSequenceNumber,    // zor_tolkplus_seq_number_S
    kCount
  };

  // Keeps the engine access (not owned) and resolves the ids.
  explicit OrderAttributeIds(EngineAccess& access);

  // Looks each id up by name in the product base, with an error line for
  // each attribute the base lacks (its id stays 0).
  void resolve();
  // Reads the component into the product. Text fields are replaced; RPO
  // codes are added to those the product has.
  void readOrderAttributes(Product& product, uint32_t instance);

  uint32_t id(Attribute attribute) const { return ids_[attribute]; }
  // The model name of an attribute.
  static const char* name(Attribute attribute);

 private:
  EngineAccess* access_;
  uint32_t ids_[kCount] = {};
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_ORDER_ATTRIBUTE_IDS_H_
