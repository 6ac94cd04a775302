/*
 * Copies order lines, changes their keys and turns a price status into a flag. A change of code or
 * sequence number is wrapped in a pair of notices, so that the list holding the item can drop it
 * from its indexes under the old key and enter it again under the new one.
 */
#include "model/item.h"

#include "common/text.h"

namespace zentrova {

// The observer, position and node keep their defaults, since they describe the source's place in
// its own list. A new data field has to be added here and in assignItemFields.
Item::Item(const Item& other)
    : additionalData(other.additionalData),
      description(other.description),
      specialPricing(other.specialPricing),
      identificationRequired(other.identificationRequired),
      kind(other.kind),
      plantName(other.plantName),
      quantity(other.quantity),
      orderableQuantity(other.orderableQuantity),
      comments(other.comments),
      indexEntry(other.indexEntry),
      unitCounter(other.unitCounter),
      partNumberFlag(other.partNumberFlag),
      priceFlag(other.priceFlag),
      pricingFlag(other.pricingFlag),
      usageRateType(other.usageRateType),
      sequenceNumber_(other.sequenceNumber_),
      code_(other.code_) {}

Item& Item::operator=(const Item& other) {
  if (this == &other)
    return *this;
  notifyChanging();
  assignItemFields(other);
  notifyChanged();
  return *this;
}

// Both keys are overwritten without notice, so for an item in a list the caller has to wrap this
// call in the two notices, as operator= does.
void Item::assignItemFields(const Item& other) {
  if (this == &other)
    return;
  additionalData = other.additionalData;
  description = other.description;
  specialPricing = other.specialPricing;
  identificationRequired = other.identificationRequired;
  kind = other.kind;
  plantName = other.plantName;
  quantity = other.quantity;
  orderableQuantity = other.orderableQuantity;
  comments = other.comments;
  indexEntry = other.indexEntry;
  unitCounter = other.unitCounter;
  partNumberFlag = other.partNumberFlag;
  priceFlag = other.priceFlag;
  pricingFlag = other.pricingFlag;
  usageRateType = other.usageRateType;
  sequenceNumber_ = other.sequenceNumber_;
  code_ = other.code_;
}

void Item::setCode(std::string_view code) {
  setKeyField(code_, code);
}

void Item::setSequenceNumber(uint32_t sequence) {
  setKeyField(sequenceNumber_, sequence);
}

void Item::copyItemFields(const Item& from) {
  if (this == &from)
    return;
  description = from.description;
  identificationRequired = from.identificationRequired;
  kind = from.kind;
  plantName = from.plantName;
  specialPricing = from.specialPricing;
  comments = from.comments;
  indexEntry = from.indexEntry;
  partNumberFlag = from.partNumberFlag;
  priceFlag = from.priceFlag;
  // Both keys change inside one pair of notices, so the item is indexed again once, and not at all
  // when the keys are equal.
  if (sequenceNumber_ != from.sequenceNumber_ || code_ != from.code_) {
    notifyChanging();
    sequenceNumber_ = from.sequenceNumber_;
    code_ = from.code_;
    notifyChanged();
  }
}

bool Item::setPriceFlag(std::string_view status) {
  struct Rule {
    std::string_view status;
    char flag;
  };
  static constexpr Rule kRules[] = {
      {"N/C", 'N'}, {"ALT", 'A'}, {"PRICED", 'Y'}, {"U", 'U'}, {" ", ' '}, {"", ' '},
  };
  for (const Rule& rule : kRules) {
    if (status == rule.status) {
      priceFlag = rule.flag;
      return true;
    }
  }
  // An unknown status, such as "priced" in lower case, also wipes the earlier flag.
  priceFlag = ' ';
  return false;
}

std::string Item::sequenceCode() const {
  return sequenceText(sequenceNumber_);
}

}  // namespace zentrova
