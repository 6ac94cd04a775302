// Base changes: corrections of the installed base that the base-change
// reader library holds for the report file. While the installed side is read
// they are applied to the installed product list: features of installed
// products are added and removed, products are created and removed, RPO
// features become RPO items of the order, and every base change is listed
// in the order's base-change listing.
//
// Malformed base changes (blank type-models or feature codes, quantities
// out of range) are logged as errors and not applied. A quantity of 0 or
// less of an RPO feature is no error: it makes no RPO item.
#ifndef ZENTROVA_MODEL_BASE_CHANGES_H_
#define ZENTROVA_MODEL_BASE_CHANGES_H_

#include <cstdint>
#include <functional>

#include "model/base_change_walk.h"

namespace zentrova {

class ConfiguredSystem;
class GeneratorContext;
class Item;
class OrderInformation;
class Product;
class ProductList;

// The most units one feature change may add or remove, and the most RPO
// items it may make; a larger quantity is taken as broken.
inline constexpr int32_t kMaxBaseChangeQuantity = 1000000;

// Reads an item's price flag from its index entry.
using PriceFlagReader = std::function<void(Item&)>;

// What the steps of one run of the base changes share. vxlHandle is the
// index entry that the last product line looked up.
struct BaseChangeRun {
  uint32_t& vxlHandle;
  OrderInformation& order;
  GeneratorContext& context;
  PriceFlagReader readPriceFlag;
};

// Applies the base changes of the context's report file to the installed
// list. Gives 1 when the reader had at least one base change, else 0.
int processBaseCHanges(uint32_t& vxlHandle, OrderInformation& order, GeneratorContext& context,
                       ProductList& installed, ConfiguredSystem& system);
// The same with the price flags read by `readPriceFlag`.
int processBaseCHanges(uint32_t& vxlHandle, OrderInformation& order, GeneratorContext& context,
                       ProductList& installed, PriceFlagReader readPriceFlag);

// Lists each usable feature of the base change and, unless listingOnly,
// applies it to the product by its state: 2 and 3 RPO items, 4 added, 5
// removed, others nothing.
void processFeatures(BaseChangeRun& run, Product& product, const BaseChangeProductValues& change,
                     bool listingOnly);
// Builds the product of a base change and adds it to the list; gives the
// stored product.
Product& createBaseChangeProduct(BaseChangeRun& run, ProductList& list,
                                 const BaseChangeProductValues& change);
// Adds the feature's quantity of units to the product, numbered after the
// highest unit number of the feature line. A feature the product lacks gets
// its line (and the next sequence number) even for quantity 0.
void addBaseChangeFeature(BaseChangeRun& run, Product& product,
                          const BaseChangeFeatureValues& feature);
// Takes the feature's quantity of units out of the product's feature line;
// the line goes when its quantity is then below 1 (also for quantity 0).
void removeBaseChangeFeature(BaseChangeRun& run, Product& product,
                             const BaseChangeFeatureValues& feature);
// Appends the feature's quantity of RPO items for the product to the order.
void createBaseChangeRPO(BaseChangeRun& run, const Product& product,
                         const BaseChangeFeatureValues& feature);
// 1 when some usable feature of the base change has state 2 or 3.
int hasRPOFeature(const BaseChangeProductValues& change);

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_BASE_CHANGES_H_
