// One configured system (installed or proposed) as read from the
// configuration engine into the order.
//
// For now the object reads nothing: load leaves the order as it is and the
// rack-node list stays empty. The reading, the cached attribute ids and the
// swap of the engine error callback come with the reader.
#ifndef MODEL_CONFIGURED_SYSTEM_H_
#define MODEL_CONFIGURED_SYSTEM_H_

#include <cstdint>
#include <vector>

#include "model/reader_lists.h"

namespace zentrova {

class GeneratorContext;
class OrderInformation;

// Roles of a system object.
enum : uint8_t {
  kRoleInitialProposed = 0,   // proposed system of an initial order
  kRoleUpgradeProposed = 1,   // proposed side of an upgrade
  kRoleUpgradeInstalled = 2,  // installed side of an upgrade
  kRoleInstalledOnly = 3,     // installed system alone
};

class ConfiguredSystem {
 public:
  // reserved is handed on by the driver and not used.
  ConfiguredSystem(GeneratorContext* context, uint32_t system, uint32_t reserved,
                   uint32_t productList, uint8_t role);
  ~ConfiguredSystem();
  ConfiguredSystem(const ConfiguredSystem&) = delete;
  ConfiguredSystem& operator=(const ConfiguredSystem&) = delete;

  // Reads the system's products, units and order settings into the order.
  void load(OrderInformation& order);

  GeneratorContext* context() const { return context_; }
  OrderInformation* order() const { return order_; }
  uint32_t system() const { return system_; }
  uint8_t role() const { return role_; }
  uint32_t productList() const { return productList_; }
  const std::vector<PqdNodeInfo>& rackNodeList() const { return rackNodes_; }

 private:
  GeneratorContext* context_;
  OrderInformation* order_ = nullptr;
  uint32_t system_;
  uint32_t productList_;
  uint8_t role_;
  std::vector<PqdNodeInfo> rackNodes_;
};

}  // namespace zentrova

#endif  // MODEL_CONFIGURED_SYSTEM_H_
