#include "model/configured_system.h"

namespace zentrova {

ConfiguredSystem::ConfiguredSystem(GeneratorContext* context, uint32_t system, uint32_t,
                                   uint32_t productList, uint8_t role)
    : context_(context), system_(system), productList_(productList), role_(role) {}

ConfiguredSystem::~ConfiguredSystem() = default;

void ConfiguredSystem::load(OrderInformation& order) {
  order_ = &order;
}

}  // namespace zentrova
