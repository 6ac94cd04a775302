// The details every product and every new feature item gets: its product
// index entry, price flag and description, and the model values of its
// instance (frame kind, special pricing, comments, part-number and pricing
// flags, usage rate type, identification requirement, plant name and
// additional data). Also the description look-ups by feature code.
#include "model/item_details.h"

#include <string>
#include <utility>

#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "ivxl/ivxl.h"
#include "model/configured_system.h"
#include "model/item.h"
#include "model/order_information.h"
#include "model/product.h"
#include "sbeng/sbeng.h"

namespace zentrova {
namespace {

enum { kIndexTextSize = 1024, kDescriptionSize = 1024 };

std::string indexDescription(uint32_t index, uint32_t entry) {
  // The call gives no status: the cleared buffer holds the description or
  // nothing.
  char buffer[kIndexTextSize] = {};
  vxlDescription(index, entry, buffer, sizeof buffer);
  // Text that fills the buffer is cut to 1023 characters, so building the string cannot run past
  // the end.
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

// Any result other than 1 counts as not found and gives 0, which callers take as "no entry".
uint32_t findProduct(uint32_t index, const std::string& key) {
  uint32_t entry = 0;
  if (vxlFindProduct(index, key.c_str(), &entry) != 1)
    return 0;
  return entry;
}

uint32_t findFeature(uint32_t index, uint32_t productEntry, const std::string& code) {
  uint32_t entry = 0;
  if (vxlFindFeature(index, productEntry, code.c_str(), &entry) != 1)
    return 0;
  return entry;
}

}  // namespace

std::string featureDescription(const GeneratorContext& context, const std::string& code,
                               uint32_t productEntry, Item* item) {
  const uint32_t entry = findFeature(context.productIndex(), productEntry, code);
  std::string description;
  if (entry != 0) {
    // When the feature is not found the item keeps its earlier index entry, whereas
    // readItemDetails stores 0 in that case.
    if (item != nullptr)
      item->indexEntry = entry;
    description = indexDescription(context.productIndex(), entry);
  }
  // A missing feature and an entry without text both arrive here as an empty string.
  return description.empty() ? context.messageText(104) : description;
}

std::string featureDescriptionForProduct(const GeneratorContext& context, const std::string& code,
                                         const std::string& productKey, Item* item) {
  const uint32_t entry = findProduct(context.productIndex(), productKey);
  if (entry == 0)
    return context.messageText(104);
  return featureDescription(context, code, entry, item);
}

// Fills the item from the product index first and then from the model values of the instance.
// Features are looked up under product.indexEntry, so the product's own entry must be set before
// its features are read; the call for the product itself does that.
void ConfiguredSystem::readItemDetails(Product& product, uint32_t instance, Item& item,
                                       bool hardwareDescription) {
  const uint32_t index = context_->productIndex();
  uint32_t entry = 0;
  // Comparing addresses tells whether the item is the product's own item part or one of its
  // features.
  if (&item == static_cast<Item*>(&product)) {
    readMultiStringInto(cachedIds_[kAttrReportOutputData], instance, product.reportOutputData);
    entry = findProduct(index, product.code());
  } else {
    entry = findFeature(index, product.indexEntry, item.code());
  }
  // The entry is stored before readPriceFlag runs because that method reads it from the item. It
  // is 0 when the look-up failed.
  item.indexEntry = entry;
  readPriceFlag(item);

  std::string description = indexDescription(index, entry);
  // The index text wins. Only when it is empty does the model supply one, from the hardware
  // description expression or from the engine's instance description, and if that is empty too the
  // item ends up with an empty description.
  if (description.empty()) {
    if (hardwareDescription) {
      description = evalString(instance, "?this.zor_hardware_description_S()");
      log()->write(kLogNote, "                        zor_hardware_description_S=" + description);
    } else {
      char buffer[kDescriptionSize] = {};
      if (sb_GetInstanceDescription(instance, buffer, sizeof buffer) != 0) {
        buffer[sizeof buffer - 1] = '\0';
        description = buffer;
      }
    }
  }
  item.description = description;
  log()->write(kLogNote, "  description=" + item.description);

  std::string text;
  getString(instance, cachedIds_[kAttrInstanceType], text, false);
  // The match is exact, and any other instance type leaves the kind the item already had.
  if (text == "FRAME")
    item.kind = kItemFrame;
  std::string specialPricing;
  getString(instance, cachedIds_[kAttrSpecialPricing], specialPricing, false);
  item.specialPricing = std::move(specialPricing);
  // Comments are read for features only; those of the product's own item are left as they are.
  if (&item != static_cast<Item*>(&product)) {
    std::string comments;
    getMultiString(instance, cachedIds_[kAttrFeatureComments], comments);
    item.comments = comments;
  }
  getString(instance, cachedIds_[kAttrCreatePartNumber], text, false);
  // A lower-case "y" counts as well. The product is told about its own item and about features
  // alike.
  if (upperCase(text) == "Y") {
    item.partNumberFlag = 1;
    product.widenPartNumberWidth(item);
  }
  bool ignore = false;
  getBoolean(instance, cachedIds_[kAttrPricingIgnore], ignore, false);
  if (ignore)
    item.pricingFlag = 'N';
  getString(instance, cachedIds_[kAttrUsageRateType], text, false);
  // An empty text keeps the earlier usage rate type, unlike special pricing above, which is always
  // overwritten.
  if (!text.empty())
    item.usageRateType = text;
  // The expression is evaluated only when the order asks for identification and the model has
  // interface 2, as the earlier conditions cut it off.
  if (order_->requiresIdentification != 0 && isInterface2() &&
      evalString(instance, "?this.zor_identification_req_S()") == "YES") {
    item.identificationRequired = 1;
  }
  readPlantAndData(instance, item);
}

void ConfiguredSystem::readPlantAndData(uint32_t instance, Item& item) {
  std::string plant;
  getString(instance, cachedIds_[kAttrPlantName], plant, false);
  // Without a plant name the item's code stands in, so the code must be set before this runs: code
  // "1234-567" then gives plant name "1234-567".
  item.plantName = plant.empty() ? item.code() : plant;
  // The texts are appended to what the item already holds, so reading the same item twice would
  // list them twice.
  readMultiStringInto(cachedIds_[kAttrAdditionalData], instance, item.additionalData);
}

void ConfiguredSystem::readPriceFlag(Item& item) {
  const uint32_t field = context_->fieldIds().priceFlag;
  if (field == 0) {
    // Without a price field the flag becomes blank, and since " " is a known status nothing is
    // logged.
    item.setPriceFlag(" ");
    return;
  }
  // The call gives no status: the cleared buffer holds the field's text or
  // nothing.
  char buffer[kIndexTextSize] = {};
  vxlFieldValue(context_->productIndex(), item.indexEntry, field, buffer, sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  const std::string status = buffer;
  // A status of "ALT" gives 'A' silently, while an unknown one leaves the flag blank and is only
  // logged, so reading goes on.
  if (!item.setPriceFlag(status))
    log()->write(kLogNote, "\nStrange price value: " + status + "\n");
}

void ConfiguredSystem::readMultiStringInto(uint32_t attributeId, uint32_t instance,
                                           std::vector<std::string>& list) {
  if (attributeId == 0)
    return;
  EngineValue value;
  // A failed call or an empty value leaves the list as it was.
  if (sb_GetInstanceAttrValue(instance, attributeId, value.receive()) == 0 || !value)
    return;
  MultiStringIterator texts(std::move(value));
  std::string text;
  // The same string is refilled on each step, and push_back stores a copy of it.
  for (int more = texts.first(text); more; more = texts.next(text))
    list.push_back(text);
}

}  // namespace zentrova
