// The product walk of one system: one product per entry of the system's
// product/price list, with its values, sequence number, quantity, own unit,
// placement, racked containees and features; then the steps of the system's
// role once all products are read.
#include <string>

#include "common/text.h"
#include "common/upgrade_action.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/configured_system.h"
#include "model/order_attribute_ids.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "model/unique_item.h"
#include "sbeng/sbeng.h"

namespace zentrova {
namespace {

// The instance an instance-valued attribute holds; 0 when it has none.
uint32_t instanceValue(uint32_t instance, uint32_t attributeId) {
  EngineValue value;
  if (sb_GetInstanceAttrValue(instance, attributeId, value.receive()) == 0 || !value)
    return 0;
  uint32_t result = 0;
  if (sb_GetAttrValueInstance(value.get(), &result) == 0)
    return 0;
  return result;
}

}  // namespace

const char* ConfiguredSystem::systemName() const {
  return role_ == kRoleInitialProposed || role_ == kRoleUpgradeProposed ? "proposed system"
                                                                        : "base system";
}

void ConfiguredSystem::readProducts() {
  log()->write(kLogNote, std::string("\n====== Processing ") + systemName() + " ======\n");
  ProductListWalk products = ProductListWalk::products(productListHandle_);
  // A list that could not be opened also counts 0 and gives the same user error. The return skips
  // the role's closing steps too.
  if (products.count() == 0) {
    log()->write(kLogUserError, context_->messageText(105) + "\n");
    return;
  }
  uint32_t entry = 0;
  while (products.next(entry)) {
    ProductListWalk subEntries = ProductListWalk::subEntries(entry);
    uint32_t bundle = 0;
    // Takes the first sub-entry as the bundle that holds the instances. The walk stays past it, so
    // processFeatureList below continues with the second sub-entry.
    subEntries.next(bundle);
    uint32_t productInstance = 0;
    uint32_t orderAttributes = 0;
    findOrderAttributes(bundle, productInstance, orderAttributes);

    // This is the product stored in ownList_, not a copy. The reference holds for the whole loop
    // body because the list keeps a product's address even when a new key moves it.
    Product& product = createProduct(entry);
    product.engineInstance = productInstance;
    product.orderAttributesInstance = orderAttributes;
    product.uniqueCompareId = evalString(productInstance, "?this.zor_get_unique_compare_ID_S()");

    if (orderAttributes == 0) {
      log()->write(kLogError,
                   "Order attributes component instance not found for " + product.code() + "\n");
    } else {
      readProductValues(product, orderAttributes);
      orderAttributeIds_->readOrderAttributes(product, orderAttributes);
    }
    log()->write(kLogNote, "          serial_number=" + product.serialNumber());

    std::string action;
    // Outside a proposed upgrade each product takes a fresh number. In one, matchProductInBase
    // decides, and the order's counter moves only when it answers true: with the counter at 5, a
    // false answer leaves 5 for the next product.
    bool newNumber = true;
    if (role_ == kRoleUpgradeProposed)
      newNumber = matchProductInBase(product, productInstance, action);
    if (newNumber) {
      product.setSequenceNumber(order_->sequenceCounter);
      ++order_->sequenceCounter;
    }
    log()->write(kLogNote, "  sequence_number=" + product.sequenceCode());

    const int32_t q = entryQuantity(entry);
    log()->write(kLogNote, "  quantity=" + std::to_string(q));
    product.quantity += q;

    // The sequence number must be settled by now: the unit's id is built from it, and
    // UniqueItem::item recognises the product by comparing the two.
    UniqueItem& own = product.addUniqueItem(product.sequenceNumber(), 1);
    switch (role_) {
      case kRoleUpgradeInstalled:
        // An installed product's unit carries the product's own engine instance, which is what
        // assignRPOItems can look it up by.
        own.setCounterpartId(productInstance);
        break;
      case kRoleUpgradeProposed:
        // An added product has no installed counterpart, so the search is skipped and 0 is stored,
        // a value findByCounterpartId does not search for.
        own.setCounterpartId(action == kActionAdded ? 0 : findCounterpartInBase(productInstance));
        own.setUpgradeAction(action);
        break;
      default:
        own.setCounterpartId(0);
        break;
    }

    readItemDetails(product, productInstance, product, false);
    if (context_->baseEditOption() != 0) {
      product.comments = "  @@BE$$INF** " + instanceText(productInstance) + " " +
                         instanceText(orderAttributes) + " \n" + product.comments.str();
    }
    log()->write(kLogNote, "\n          owner=" + own.owner().text());
    readPlacement(productInstance, own);
    processRackedContainees(productInstance, product, own, false);
    addOrderableQuantity(product, own, q);
    processFeatureList(subEntries, product, own, 2, product.quantity);
    if (!deferredFeatures_.empty())
      processDeferredFeatures(product);
    subEntries.close();
    if (role_ == kRoleUpgradeProposed && !laterItems_.empty())
      processLaterItems();
    // The working lists belong to one product.
    deferredFeatures_.clear();
    // Dropping the items also drops their shared FeatureTail, whose walk closes with its last
    // holder.
    laterItems_.clear();
  }
  products.close();

  if (role_ == kRoleUpgradeInstalled || role_ == kRoleInstalledOnly) {
    finishInstalledSystem();
  } else if (role_ == kRoleUpgradeProposed) {
    finishProposedUpgrade();
  }
}

void ConfiguredSystem::finishInstalledSystem() {
  if (log()->isLoggingOn()) {
    log()->writeDirect("processBaseCHanges products : " + std::to_string(role_) + "\n");
    log()->writeDirect("product count here " + std::to_string(ownList_->size()) + "\n");
  }
  // Has to come before assignRPOItems, because the base changes make the RPO items which that step
  // hands to the products.
  applyBaseChanges();
  assignRPOItems();
  if (role_ == kRoleUpgradeInstalled)
    checkOrdersPlaced(*ownList_);
}

void ConfiguredSystem::finishProposedUpgrade() {
  // No base changes are applied in this role: the RPO items are those the order already holds, and
  // they are assigned to the products of this system's own list.
  const std::size_t n = order_->rpoItems.size();
  log()->write(kLogNote, "\nrpocollection qty :  " + std::to_string(n));
  if (n > 0) {
    if (log()->isLoggingOn()) {
      log()->writeDirect("creating the rpo's products : " + std::to_string(role_) + "\n");
      log()->writeDirect("product count here " + std::to_string(ownList_->size()) + "\n");
    }
    assignRPOItems();
    order_->ordersPlaced = 1;
  }
  checkOrdersPlaced(*ownList_);
  log()->write(kLogNote, "\n====== Checking for conversions/exchanges ======\n\n");
  processExchangesConversions();
  applyNetPriceFcAdditions(*ownList_);
}

Product& ConfiguredSystem::createProduct(uint32_t entry) {
  const std::string name = entryName(entry);
  Product product;
  // "TTTT-MMM" gives type "TTTT" and, on the next line, model "MMM"; position 4 is skipped. A name
  // of five characters or fewer has no model part, and the length test there keeps substr from
  // starting past the end, which would throw.
  product.setType(leftJustify(name.substr(0, std::min<std::size_t>(4, name.size())), 4));
  product.setModel(leftJustify(name.size() > 5 ? name.substr(5, 3) : std::string(), 3));
  product.setCode(name);
  log()->write(kLogNote, "\n" + name);
  log()->write(kLogNote, "  ProductInstanceID_(bundle)=" + instanceText(entry));

  const std::string state = entryField(entry, "zor_siu_state");
  product.setSiuState(siuStateFromText(state));
  log()->write(kLogNote, "  SIU_State=" + state);
  const std::string category = entryField(entry, "Category");
  product.setCategory(categoryFromText(category));
  log()->write(kLogNote, "  Category=" + category);
  const std::string siuId = entryField(entry, "zor_s_siu_id");
  product.setSiuId(siuId);
  log()->write(kLogNote, "  SIU_ID=" + siuId + "\n");
  product.subSiuId = entryField(entry, "zor_s_subsiu_id");
  product.placementReportRequired = entryField(entry, "zor_pqd_required_B") == "TRUE" ? 1 : 0;
  product.setProductName(name);
  // The key fields were set before adding, so the product goes straight to its place. The result
  // refers to the stored copy, since the local ends here.
  return ownList_->addProduct(product);
}

int ConfiguredSystem::findOrderAttributes(uint32_t bundle, uint32_t& productInstance,
                                          uint32_t& orderAttributesInstance) {
  productInstance = 0;
  orderAttributesInstance = 0;
  if (!orderAttributesClassKnown_) {
    orderAttributesClass_ = 0;
    if (sb_GetClassID(productBase(), "ZOR_Order_Attributes", &orderAttributesClass_) == 0)
      orderAttributesClass_ = 0;
    // Set after a failed lookup as well, so the class is asked for only once. The class then stays
    // 0, and each sub-entry with an instance counts as a product instance.
    orderAttributesClassKnown_ = true;
  }
  const uint32_t oaClass = orderAttributesClass_;
  ProductListWalk walk = ProductListWalk::subEntries(bundle);
  uint32_t sub = 0;
  while (walk.next(sub)) {
    const uint32_t instance = entryInstance(sub);
    // A sub-entry that stands for no instance says nothing about either.
    if (instance == 0)
      continue;
    uint32_t cls = 0;
    sb_GetInstanceClass(instance, &cls);
    // An instance whose class cannot be read leaves cls at 0 and counts as the product's. The last
    // of each kind wins: instances 7, 8 and 9, with only 9 of the order attributes class, give
    // product 8 and order attributes 9.
    if (oaClass != 0 && cls != 0 && isKindOf(oaClass, cls)) {
      orderAttributesInstance = instance;
    } else {
      productInstance = instance;
    }
  }
  walk.close();
  // When only order attributes were found, that instance stands for the product too. When only a
  // product instance was found, its own attribute is asked for the order attributes; if that fails
  // they stay 0, which the caller logs.
  if (productInstance == 0) {
    productInstance = orderAttributesInstance;
  } else if (orderAttributesInstance == 0) {
    uint32_t id = 0;
    attributeId("zor_i_order_attributes", id, false);
    if (id != 0)
      orderAttributesInstance = instanceValue(productInstance, id);
  }
  return 1;
}

void ConfiguredSystem::assignRPOItems() {
  for (const RPOItem& item : order_->rpoItems) {
    Product* product = nullptr;
    // The counterpart id is tried first; type-model and serial serve when the id is 0 or finds
    // nothing. An item that matches no product is passed over and stays in the order's list.
    if (item.counterpartId != 0)
      product = ownList_->findByCounterpartId(item.counterpartId);
    if (product == nullptr)
      product = ownList_->findByTypeModelSerial(item.typeModel, item.serialNumber);
    if (product != nullptr)
      product->addRPOCode(item);
  }
}

}  // namespace zentrova
