/*
 * Owns products in key order and finds them by several other values. The products sit in list
 * nodes whose addresses never change, so order_, nodes_ and the indexes can refer to them by
 * pointer. Adding runs through store, which places the product and then attaches it to the
 * indexes. A change to a key field comes in two calls: itemChanging detaches the product under its
 * old values, and itemChanged places it anew if its key differs and attaches it again.
 */
#include "model/product_list.h"

#include <iterator>
#include <utility>

#include "common/text.h"

namespace zentrova {

namespace {

// Serials match once their leading zeros and blanks are gone.
std::string strippedSerial(std::string_view serial) {
  return stripLeading(serial, "0 ");
}

}  // namespace

bool ProductList::Before::operator()(const Product* a, const Product* b) const {
  if (ProductKey::isLess(a->key_, b->key_))
    return true;
  if (ProductKey::isLess(b->key_, a->key_))
    return false;
  // Positions are unique, so products with equal keys stay distinct; without this step order_
  // would take the second for a duplicate and drop it.
  return a->position_ < b->position_;
}

// Adds the products one by one because the indexes hold pointers into their own list and cannot be
// copied.
ProductList::ProductList(const ProductList& other) : labels_(other.labels_) {
  for (const Product& product : other.products_)
    addProduct(product);
}

ProductList& ProductList::operator=(const ProductList& other) {
  if (this == &other)
    return *this;
  clear();
  for (const Product& product : other.products_)
    addProduct(product);
  // Comes after clear(), which empties the labels as well.
  labels_ = other.labels_;
  return *this;
}

ProductList::~ProductList() {
  // The products go with the list; nothing must tell it of their changes.
  for (Product& product : products_) {
    product.list_ = nullptr;
    product.observer_ = nullptr;
  }
}

Product& ProductList::addProduct(const Product& product) {
  products_.push_back(product);
  return store(std::prev(products_.end()));
}

Product& ProductList::addProduct(Product&& product) {
  products_.push_back(std::move(product));
  return store(std::prev(products_.end()));
}

// The position has to be set before place and attach, since the ordering reads it. Taking the next
// number puts the product behind those with an equal key.
Product& ProductList::store(iterator it) {
  Product& stored = *it;
  stored.list_ = this;
  stored.observer_ = this;
  stored.position_ = nextPosition_++;
  nodes_.emplace(&stored, it);
  place(it);
  attach(stored);
  return stored;
}

bool ProductList::removeProduct(const Product* product) {
  auto node = nodes_.find(product);
  if (node == nodes_.end())
    return false;
  // Copied out because erasing the node entry ends the node's life, while the product itself is
  // erased last.
  iterator it = node->second;
  // Needs the product alive with its keys unchanged, as the entries are found through them.
  detach(*it);
  nodes_.erase(node);
  it->list_ = nullptr;
  it->observer_ = nullptr;
  products_.erase(it);
  return true;
}

void ProductList::clear() {
  for (Product& product : products_) {
    product.list_ = nullptr;
    product.observer_ = nullptr;
  }
  // The sets hold dangling pointers for a moment; emptying them compares no elements, so none is
  // followed.
  products_.clear();
  nodes_.clear();
  order_.clear();
  bySiuId_.clear();
  bySerial_.clear();
  byTypeModelSerial_.clear();
  byMtmSequence_.clear();
  byCounterpart_.clear();
  labels_.clear();
  changing_ = nullptr;
  changeDepth_ = 0;
}

// Moves the node in front of the first product that sorts after it, or to the end if there is
// none. With A and C in order_, a new B goes before C. Splicing relinks the node, so pointers and
// iterators to it stay valid. The product must not be in order_ yet.
void ProductList::place(iterator it) {
  auto next = order_.upper_bound(&*it);
  iterator before = next == order_.end() ? products_.end() : nodes_.at(*next);
  if (before != it)
    products_.splice(before, products_, it);
}

std::string ProductList::typeModelSerialKey(std::string_view typeModel, std::string_view serial) {
  std::string key(typeModel);
  // Keeps the two halves apart: "AB1" with serial "2" and "AB" with serial "12" would otherwise
  // share the key "AB12".
  key.push_back('\0');
  key += strippedSerial(serial);
  return key;
}

// Must mirror detach entry for entry. A counterpart id of 0 means none and is not indexed, while
// empty serials and sequence numbers are.
void ProductList::attach(Product& product) {
  order_.insert(&product);
  bySiuId_.insert(product.key_.siuId, &product);
  bySerial_.insert(product.serialNumber_, &product);
  byTypeModelSerial_.insert(typeModelSerialKey(product.code(), product.serialNumber_), &product);
  byMtmSequence_.insert(product.mtmSequenceNumber_, &product);
  if (uint32_t counterpart = product.counterpartId(); counterpart != 0)
    byCounterpart_.insert(counterpart, &product);
}

void ProductList::detach(Product& product) {
  if (uint32_t counterpart = product.counterpartId(); counterpart != 0)
    byCounterpart_.erase(counterpart, &product);
  byMtmSequence_.erase(product.mtmSequenceNumber_, &product);
  byTypeModelSerial_.erase(typeModelSerialKey(product.code(), product.serialNumber_), &product);
  bySerial_.erase(product.serialNumber_, &product);
  bySiuId_.erase(product.key_.siuId, &product);
  order_.erase(&product);
}

// The depth, changing_ and keyBefore_ exist once for the whole list, so the change of one product
// has to end before another's begins.
void ProductList::itemChanging(Item& item) {
  Product& product = static_cast<Product&>(item);
  if (changeDepth_++ > 0)
    return;  // a change within a change of the same product (assignment)
  changing_ = &product;
  keyBefore_ = product.key_;
  detach(product);
}

void ProductList::itemChanged(Item& item) {
  if (--changeDepth_ > 0)
    return;
  Product& product = static_cast<Product&>(item);
  changing_ = nullptr;
  // With the key unchanged, say after a new serial number, the product keeps its position and only
  // its index entries are renewed.
  if (!(product.key_ == keyBefore_)) {
    // A new key: the product goes after the products of an equal key, as a
    // product added now would.
    product.position_ = nextPosition_++;
    place(nodes_.at(&product));
  }
  attach(product);
}

void ProductList::primaryCounterpartChanged(Product& product, std::optional<uint32_t> before) {
  if (changing_ == &product)
    return;  // out of the indexes until its change is done
  // Going from 7 to 9 erases the entry under 7 and adds one under 9; an absent or zero id had no
  // entry.
  if (before && *before != 0)
    byCounterpart_.erase(*before, &product);
  if (uint32_t counterpart = product.counterpartId(); counterpart != 0)
    byCounterpart_.insert(counterpart, &product);
}

// Leading zeros and blanks of the serial do not matter: "00123" finds a product stored with "123".
Product* ProductList::findByTypeModelSerial(std::string_view typeModel, std::string_view serial) {
  return byTypeModelSerial_.first(typeModelSerialKey(typeModel, serial));
}

const Product* ProductList::findByTypeModelSerial(std::string_view typeModel,
                                                  std::string_view serial) const {
  return byTypeModelSerial_.first(typeModelSerialKey(typeModel, serial));
}

Product* ProductList::findBySiuId(std::string_view siuId) {
  // A blank id would be padded to 20 blanks and could match products stored that way.
  if (strip(siuId).empty())
    return nullptr;
  return bySiuId_.first(normalizeSiuId(siuId));
}

const Product* ProductList::findBySiuId(std::string_view siuId) const {
  if (strip(siuId).empty())
    return nullptr;
  return bySiuId_.first(normalizeSiuId(siuId));
}

// Expects the stored form, so an unpadded "12" finds nothing. The result is a copy of the bucket,
// which lets a caller change keys while walking it.
std::vector<Product*> ProductList::productsOfSiuId(std::string_view storedSiuId) const {
  const auto* bucket = bySiuId_.find(std::string(storedSiuId));
  if (bucket == nullptr)
    return {};
  return std::vector<Product*>(bucket->begin(), bucket->end());
}

Product* ProductList::findByMtmSequence(std::string_view text) {
  // Only the searched text is stripped; the index holds each sequence number as it was set.
  std::string key = strip(text);
  if (key.empty())
    return nullptr;
  return byMtmSequence_.first(key);
}

const Product* ProductList::findByMtmSequence(std::string_view text) const {
  std::string key = strip(text);
  if (key.empty())
    return nullptr;
  return byMtmSequence_.first(key);
}

// Matches the exact text, leading zeros included, unlike findByTypeModelSerial. An empty serial
// finds the first product that has none.
Product* ProductList::findBySerialNumber(std::string_view serial) {
  return bySerial_.first(std::string(serial));
}

const Product* ProductList::findBySerialNumber(std::string_view serial) const {
  return bySerial_.first(std::string(serial));
}

Product* ProductList::findByCounterpartId(uint32_t counterpartId) {
  if (counterpartId == 0)
    return nullptr;
  return byCounterpart_.first(counterpartId);
}

const Product* ProductList::findByCounterpartId(uint32_t counterpartId) const {
  if (counterpartId == 0)
    return nullptr;
  return byCounterpart_.first(counterpartId);
}

int ProductList::hasRackedContainee(std::string_view siuId) const {
  // Looked up without normalizing, so the id must already be in its stored form.
  const auto* bucket = bySiuId_.find(std::string(siuId));
  if (bucket == nullptr)
    return 0;
  for (const Product* product : *bucket) {
    if (product->commonItems.hasKind(kItemRackedContainee))
      return 1;
  }
  return 0;
}

void ProductList::resolveLabels() {
  // With no labels known, the units are left as they are.
  if (labels_.empty())
    return;
  for (Product& product : products_)
    product.uniqueItems.resolveLabels(labels_);
}

}  // namespace zentrova
