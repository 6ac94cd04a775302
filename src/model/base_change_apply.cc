// What the base changes do to the installed products: new products, feature
// units added and removed, and RPO items for the order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "common/text.h"
#include "geoval/vxl_index.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/base_change_listing.h"
#include "model/base_changes.h"
#include "model/item_details.h"
#include "model/item_list.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"
#include "model/unique_item.h"

namespace zentrova {

// Builds the whole product locally and moves it into the list at the end; the reference returned
// is the one the list gives back. run.vxlHandle must already be the index entry of this change's
// type-model, which processProduct ensures by formatting the product line first.
Product& createBaseChangeProduct(BaseChangeRun& run, ProductList& list,
                                 const BaseChangeProductValues& change) {
  GeneratorContext& context = run.context;
  const uint32_t entry = run.vxlHandle;
  const std::string& typeModel = change.typeModel;

  Product product;
  // Products and feature lines draw from the same counter: at 12 this product takes 12 and the
  // next product or new feature line gets 13.
  const uint32_t sequence = run.order.sequenceCounter++;
  product.setSequenceNumber(sequence);
  product.indexEntry = entry;
  product.setType(leftJustify(typeModel.substr(0, std::min<std::size_t>(4, typeModel.size())), 4));
  // "1234-567" gives type "1234" and model "567". The length test matters because substr throws
  // when its start lies beyond the end, as it would for "123".
  product.setModel(leftJustify(typeModel.size() > 5 ? typeModel.substr(5, 3) : std::string(), 3));
  product.setCode(typeModel);
  product.setDescription(entryDescription(context, entry));
  run.readPriceFlag(product);

  const VxlFieldIds& fields = context.fieldIds();
  // Both values stay at "other" unless the product has an index entry and the field id is known
  // (not 0).
  uint8_t siuState = kSiuStateOther;
  uint8_t category = kCategoryOther;
  if (entry != 0 && fields.siuState != 0)
    siuState = siuStateFromText(indexFieldText(context.productIndex(), entry, fields.siuState));
  if (entry != 0 && fields.category != 0)
    category = categoryFromText(indexFieldText(context.productIndex(), entry, fields.category));
  product.setSiuState(siuState);
  product.setCategory(category);

  product.setSerialNumber(change.serial);
  product.setCustomerNumber(change.customerNumber);
  product.quantity = 1;

  // The installation unit of the related product; without one, that of the
  // first product in key order.
  if (const Product* related = list.findBySerialNumber(change.relatedSerial))
    product.setSiuId(related->siuId());
  else if (!list.empty())
    product.setSiuId(list.front().siuId());

  // The product's own unit shares its sequence number and is unit 1. addBaseChangeFeature needs
  // this unit as the owner of feature units, and refuses a product without one.
  UniqueItem& own = product.addUniqueItem(sequence, 1);
  own.setCounterpartId(0);
  own.setInstanceType("I");
  own.nettable = 1;
  product.orderableQuantity = 1;
  product.unitCounter = 1;
  return list.addProduct(std::move(product));
}

// Raises the quantities of a feature line, creating the line if needed, and adds one unit per
// piece, owned by the product's own unit. A negative quantity changes nothing.
void addBaseChangeFeature(BaseChangeRun& run, Product& product,
                          const BaseChangeFeatureValues& feature) {
  const int32_t q = feature.quantity;
  if (q < 0)
    return;
  const UniqueItem* primary = product.primaryUniqueItem();
  if (primary == nullptr) {
    run.context.log().write(kLogError, "Product " + product.code() +
                                           " has no unit of its own; base change feature " +
                                           feature.code + " is not applied.\n");
    return;
  }
  // Kept as a copy, so the primary pointer is not read again once units are being added to the
  // list.
  const UniqueItemId owner = primary->id();

  bool existed = false;
  Item& line = product.findOrAddFeature(feature.code, run.order.sequenceCounter, &existed);
  uint32_t first = 1;
  // findOrAddFeature was only offered the counter's value; the number is used up when a line was
  // really created, so an existing line leaves no gap.
  if (!existed) {
    ++run.order.sequenceCounter;
    line.description = featureDescription(run.context, feature.code, run.vxlHandle, &line);
    run.readPriceFlag(line);
  } else {
    // New units are numbered after the highest unit number of the line, so
    // that a unit id is never handed out twice, even after units of the
    // line were removed.
    const uint32_t counted = line.quantity > 0 ? static_cast<uint32_t>(line.quantity) : 0;
    // With a quantity of 3 but a highest unit number of 5, first becomes 6, and two more units get
    // the numbers 6 and 7.
    first = std::max(counted, product.uniqueItems.highestUnitNumber(line.sequenceNumber())) + 1;
  }
  line.quantity += q;
  line.orderableQuantity += q;
  line.unitCounter += q;
  // Each unit is made whole before it joins the list, so that the list
  // indexes it once.
  UniqueItem unit;
  unit.setOwner(owner);
  unit.setCounterpartId(0);
  unit.setInstanceType("I");
  unit.nettable = 1;
  for (int32_t i = 0; i < q; ++i) {
    // The same unit object is reused for each piece; only its id differs from one round to the
    // next.
    unit.setId(UniqueItemId(line.sequenceNumber(), first + static_cast<uint32_t>(i)));
    product.uniqueItems.add(unit);
  }
}

// Takes units and quantity off an existing feature line and drops the line once nothing is left. A
// feature the product does not have is ignored.
void removeBaseChangeFeature(BaseChangeRun&, Product& product,
                             const BaseChangeFeatureValues& feature) {
  const int32_t q = feature.quantity;
  if (q < 0)
    return;
  Item* line = findItemByCode(product.commonItems, feature.code);
  if (line == nullptr)
    return;
  // A result of 0 means no unit of the line was left to remove, so a quantity larger than the
  // line's ends the loop early.
  for (int32_t i = 0; i < q; ++i)
    if (product.uniqueItems.removeBySequence(line->sequenceNumber()) == 0)
      break;
  // The full q is subtracted even if fewer units were found: 3 minus 5 gives -2, which is below 1,
  // so the line is removed as well.
  line->quantity -= q;
  line->orderableQuantity = std::max(0, line->orderableQuantity - q);
  if (line->quantity < 1)
    product.commonItems.remove(line);
}

void createBaseChangeRPO(BaseChangeRun& run, const Product& product,
                         const BaseChangeFeatureValues& feature) {
  GeneratorLog& log = run.context.log();
  if (log.isLoggingOn())
    log.writeDirect("\ncreateBaseChangeRPO installed product : " + product.code() +
                    " basechangefeature : " + feature.code + "\n");
  // Any state but the add state becomes a removal, so callers must pass only the two RPO states,
  // as the switch in processFeatures does.
  RPOItem item(feature.code, feature.state == DIF_FEATURE_RPO_ADD ? kRpoAdd : kRpoRemove);
  item.quantity = 1;
  item.counterpartId = product.counterpartId();
  item.setTypeModel(product.code());
  item.setSerialNumber(product.serialNumber());
  // A quantity of 3 appends three equal items of quantity 1, not one item of quantity 3; 0 or less
  // appends none.
  if (feature.quantity > 0)
    run.order.rpoItems.insert(run.order.rpoItems.end(), static_cast<std::size_t>(feature.quantity),
                              item);
}

}  // namespace zentrova
