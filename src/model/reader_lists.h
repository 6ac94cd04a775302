// The elements of the reader's working lists: features whose evaluation the
// model defers, feature units put off to after the product, the counterpart
// candidates of a proposed feature, and the rack-node data of frame units.
#ifndef ZENTROVA_MODEL_READER_LISTS_H_
#define ZENTROVA_MODEL_READER_LISTS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/unique_item_id.h"
#include "model/product_list_walk.h"

namespace zentrova {

class Product;
class UniqueItem;

// What follows the units of one feature entry: its racked containees and the
// walk over its nested features. Shared by the later items made from the
// same entry, so that the nested part is read once, by the first call that
// makes a unit; a replay of a later item therefore never reads the racked
// containees again, which would record each of them twice.
struct FeatureTail {
  ProductListWalk walk;  // not open when the entry has no nested level
  bool done = false;     // the containees and nested features were read
  // The entry's units as the first call counted them (its multiplier times
  // its quantity): the multiplier of the nested features, also when they
  // are read by a replay that makes a single unit. Negative until set.
  int64_t nestedMultiplier = -1;
};

// A feature entry whose evaluation the model defers until the rest of the
// product is read (a node feature container).
struct DeferredFeature {
  std::shared_ptr<FeatureTail> tail;  // the walk over its node features
  uint32_t instance = 0;
  uint32_t entry = 0;
};

// A feature unit left unmatched by the first pass, replayed after the
// product. A racked containee carries its clone source and containee
// instance instead of a list entry.
struct LaterItem {
  uint32_t entry = 0;  // list entry; the clone source for a containee
  uint32_t instance = 0;
  std::shared_ptr<FeatureTail> tail;
  Product* product = nullptr;
  UniqueItem* owner = nullptr;
  int pass = 0;  // 0 for a racked containee
  int64_t multiplier = 1;
  bool containee = false;
};

// The installed counterpart candidates of one proposed feature instance.
struct CounterpartGroup {
  uint32_t featureInstance = 0;
  std::vector<uint32_t> counterparts;
};

// The rack-node data of one frame unit of a product that asks for the rack
// placement file.
struct PqdNodeInfo {
  UniqueItemId unitId;
  std::string switchKind;
  std::string powerSupplyType;
  float powerSupplyQuantity = 0.0f;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_READER_LISTS_H_
