/*
 * Builds, copies and assigns products and reports changes to the list that holds them. Copying is
 * split in two: copyProductFields takes the feature lines and units and then calls
 * copyProductValues for the rest, which the move constructor calls alone because it has already
 * taken both lists. Each constructor points uniqueItems back at the new product and leaves list_
 * null. Assignment wraps its writes in notifyChanging and notifyChanged, since copyProductValues
 * writes the key fields without their setters.
 */
#include "model/product.h"

#include <algorithm>
#include <utility>

#include "model/product_list.h"

namespace zentrova {

Product::Product() {
  uniqueItems.product_ = this;
}

Product::Product(const Product& other) : Item(other) {
  copyProductFields(other);
  uniqueItems.product_ = this;
}

// The base part is copied, not moved. Reading the source after its lists are gone works because
// copyProductValues touches neither list.
Product::Product(Product&& other)
    : Item(other),
      commonItems(std::move(other.commonItems)),
      uniqueItems(std::move(other.uniqueItems)) {
  copyProductValues(other);
  uniqueItems.product_ = this;
}

Product& Product::operator=(const Product& other) {
  if (this == &other)
    return *this;
  // Must precede the first write: the holding list can find its index entries only while the
  // product still has its old keys.
  notifyChanging();
  assignItemFields(other);
  copyProductFields(other);
  notifyChanged();
  return *this;
}

void Product::copyProductFields(const Product& other) {
  commonItems = other.commonItems;
  uniqueItems = other.uniqueItems;
  copyProductValues(other);
}

// A new value field needs a line here, or copies, moves and assignments all lose it.
void Product::copyProductValues(const Product& other) {
  type = other.type;
  model = other.model;
  upgradeStatus = other.upgradeStatus;
  featureComments = other.featureComments;
  publications = other.publications;
  ccn = other.ccn;
  subSiuId = other.subSiuId;
  orderNumber = other.orderNumber;
  originalOrderNumber = other.originalOrderNumber;
  systemType = other.systemType;
  systemNumber = other.systemNumber;
  systemNumberFlag = other.systemNumberFlag;
  customerNumber = other.customerNumber;
  productStatus = other.productStatus;
  sourceFlag = other.sourceFlag;
  designatedCpuSerial = other.designatedCpuSerial;
  designatedCpuType = other.designatedCpuType;
  install = other.install;
  placementReportRequired = other.placementReportRequired;
  fromBaseChanges = other.fromBaseChanges;
  rpoCodes = other.rpoCodes;
  written = other.written;
  netPriceFcAdditions = other.netPriceFcAdditions;
  partNumberWidth = other.partNumberWidth;
  engineInstance = other.engineInstance;
  orderAttributesInstance = other.orderAttributesInstance;
  uniqueCompareId = other.uniqueCompareId;
  frameNumber = other.frameNumber;
  designatedCpuDescription = other.designatedCpuDescription;
  reportOutputData = other.reportOutputData;
  tolkplusSeqNumber = other.tolkplusSeqNumber;
  mtmSortOrder = other.mtmSortOrder;
  serviceType = other.serviceType;
  parentSequenceNumber = other.parentSequenceNumber;
  heightInEiaUnits = other.heightInEiaUnits;
  descriptionText = other.descriptionText;
  isRack = other.isRack;
  generateRejoinFeatures = other.generateRejoinFeatures;
  packetNumber = other.packetNumber;
  extendedServicePriceFeature = other.extendedServicePriceFeature;
  maintenanceHierarchy = other.maintenanceHierarchy;
  standardWarrantyDuration = other.standardWarrantyDuration;
  requestedWarrantyDuration = other.requestedWarrantyDuration;
  standardMaintenanceLevel = other.standardMaintenanceLevel;
  requestedMaintenanceLevel = other.requestedMaintenanceLevel;
  requestedWarrantyLevel = other.requestedWarrantyLevel;
  serialNumber_ = other.serialNumber_;
  mtmSequenceNumber_ = other.mtmSequenceNumber_;
  key_ = other.key_;
}

// Normalized before it is stored, so that the key matches what the list looks up: " 12 " becomes
// 18 blanks and "12".
void Product::setSiuId(std::string_view text) {
  setKeyField(key_.siuId, normalizeSiuId(text));
}

void Product::setSiuState(uint8_t state) {
  setKeyField(key_.siuState, state);
}

void Product::setCategory(uint8_t category) {
  setKeyField(key_.category, category);
}

void Product::setProductName(std::string_view name) {
  setKeyField(key_.productName, name);
}

void Product::setSerialNumber(std::string_view serial) {
  setKeyField(serialNumber_, serial);
}

void Product::setMtmSequenceNumber(std::string_view text) {
  setKeyField(mtmSequenceNumber_, text);
}

// The unit already has its new counterpart id by now, so the old one is passed along for the list
// to find the entry it must drop.
void Product::primaryCounterpartChanged(std::optional<uint32_t> before) {
  if (list_ != nullptr)
    list_->primaryCounterpartChanged(*this, before);
}

std::string_view Product::action() const {
  const UniqueItem* unit = primaryUniqueItem();
  return unit == nullptr ? std::string_view() : std::string_view(unit->upgradeAction());
}

uint32_t Product::counterpartId() const {
  const UniqueItem* unit = primaryUniqueItem();
  return unit == nullptr ? 0 : unit->counterpartId();
}

UniqueItem& Product::addUniqueItem(uint32_t sequence, uint32_t unit) {
  return uniqueItems.add(UniqueItem(UniqueItemId(sequence, unit)));
}

Item& Product::findOrAddFeature(std::string_view code, uint32_t sequence, bool* existed) {
  if (Item* line = commonItems.findByCode(code)) {
    if (existed != nullptr)
      *existed = true;
    return *line;
  }
  if (existed != nullptr)
    *existed = false;
  Item line;
  line.setCode(code);
  line.setSequenceNumber(sequence);
  return commonItems.add(line);
}

void Product::widenPartNumberWidth(const Item& line) {
  // Capped before the cast to one byte: a code of 300 characters gives 255, where a bare cast
  // would give 44. The width never shrinks here.
  const std::size_t length = std::min<std::size_t>(line.code().size(), 255);
  if (length > partNumberWidth)
    partNumberWidth = static_cast<uint8_t>(length);
}

int Product::addRPOCode(const RPOCode& code) {
  for (RPOCode& held : rpoCodes) {
    if (RPOCode::isSameKey(held, code)) {
      // Counts up by one whatever quantity the passed code has; only an appended copy keeps its
      // own quantity.
      ++held.quantity;
      return 1;
    }
  }
  rpoCodes.push_back(code);
  return 0;
}

// "A1\nB2\nC3" adds A1 and B2 but not C3, which no line end follows. A repeated line goes through
// addRPOCode and so raises the quantity of the code already held.
void Product::addRPOCodes(std::string_view text, uint8_t action) {
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos;
       end = text.find('\n', start)) {
    addRPOCode(RPOCode(text.substr(start, end - start), action));
    start = end + 1;
  }
}

}  // namespace zentrova
