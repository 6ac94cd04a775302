// What the validation is given to check: the products of an initial order
// with their features, and the products and upgrade paths of an upgrade.
// Plain values, copied member by member.
#ifndef GEOVAL_VALIDATION_QUEUE_H_
#define GEOVAL_VALIDATION_QUEUE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace zentrova {

struct QueuedFeature {
  std::string featureCode;
  std::string description;
  int32_t quantity = 0;
  uint32_t indexEntry = 0;  // 0: not looked up yet
};

struct QueuedProduct {
  std::string machineType;
  std::string model;
  std::string description;
  int32_t quantity = 0;
  uint8_t productKind = 0;  // 0 hardware, 1 software, 2 services
  uint32_t indexEntry = 0;  // 0: not looked up yet
  std::vector<QueuedFeature> features;

  void addFeature(std::string featureCode, uint32_t indexEntry, int32_t quantity,
                  std::string description) {
    features.push_back({std::move(featureCode), std::move(description), quantity, indexEntry});
  }
  // Machine type "-" model.
  std::string key() const { return machineType + "-" + model; }
};

// The product part describes the proposed (to) side.
struct QueuedUpgrade : QueuedProduct {
  std::string fromType;
  std::string fromModel;
  uint8_t upgradeKind = 0;  // 0 added product, 1 feature upgrade, 2 machine upgrade

  std::string fromKey() const { return fromType + "-" + fromModel; }
};

using ProductsQueue = std::vector<QueuedProduct>;
using UpgradesQueue = std::vector<QueuedUpgrade>;

}  // namespace zentrova

#endif  // GEOVAL_VALIDATION_QUEUE_H_
