// The products of one configured system, kept in key order (ProductKey) at
// all times: a product whose key changes (a new SIU id while an upgrade is
// matched) moves to its new place, after the products of an equal key.
// Products of equal keys stay in the order they were added. Products keep
// their addresses while others are added, removed or moved.
//
// Every lookup answers the first matching product in key order through an
// index kept beside the list, so a lookup does not walk the list. The list
// also keeps the label table of its units (engine instance -> unit id text).
//
// An iterator stays on its product when the product moves; a walk that
// changes the key of the product it stands on takes its next position first.
#ifndef ZENTROVA_MODEL_PRODUCT_LIST_H_
#define ZENTROVA_MODEL_PRODUCT_LIST_H_

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/instance_label.h"
#include "model/item.h"
#include "model/position_index.h"
#include "model/product.h"
#include "model/product_key.h"

namespace zentrova {

class ProductList final : private ItemObserver {
 public:
  using iterator = std::list<Product>::iterator;
  using const_iterator = std::list<Product>::const_iterator;

  ProductList() = default;
  ProductList(const ProductList& other);
  ProductList& operator=(const ProductList& other);
  ~ProductList();

  // Stores a copy of the product at its key position (after products of an
  // equal key) and gives the stored product; later changes go to it.
  Product& addProduct(const Product& product);
  // The same, taking the product's feature lines and units.
  Product& addProduct(Product&& product);
  // Removes the product (which must be one of this list's) and everything it
  // owns; false when it is not in this list.
  bool removeProduct(const Product* product);
  void clear();

  // The first product whose code is the type-model exactly and whose serial
  // equals the serial once both lost their leading "0" and " " characters.
  Product* findByTypeModelSerial(std::string_view typeModel, std::string_view serial);
  const Product* findByTypeModelSerial(std::string_view typeModel, std::string_view serial) const;
  // The SIU id is stripped of blanks (null when nothing is left) and
  // right-justified to 20 as products store it; the first product of that
  // SIU id. A stored SIU id finds its own product.
  Product* findBySiuId(std::string_view siuId);
  const Product* findBySiuId(std::string_view siuId) const;
  // The text is stripped of blanks (null when nothing is left); the first
  // product whose MTM sequence number equals it.
  Product* findByMtmSequence(std::string_view text);
  const Product* findByMtmSequence(std::string_view text) const;
  // The first product whose serial number equals the text exactly.
  Product* findBySerialNumber(std::string_view serial);
  const Product* findBySerialNumber(std::string_view serial) const;
  // The first product whose primary unit has that counterpart id; 0 gives
  // null without a search.
  Product* findByCounterpartId(uint32_t counterpartId);
  const Product* findByCounterpartId(uint32_t counterpartId) const;
  // The products whose stored SIU id equals the text exactly, in list order
  // (a copy: the caller may change them while it walks the result).
  std::vector<Product*> productsOfSiuId(std::string_view storedSiuId) const;
  // 1 when some product whose stored SIU id equals the text exactly has a
  // feature line of kind 2 (a containee placed in a rack), else 0.
  int hasRackedContainee(std::string_view siuId) const;

  // The unit labels: one entry per unit that the reader gave a label.
  void addLabel(uint32_t instance, std::string_view label) { labels_.add(instance, label); }
  const InstanceLabelTable& labels() const { return labels_; }
  // Every product's units take their placement and connection labels from
  // this list's label table.
  void resolveLabels();

  std::size_t size() const { return products_.size(); }
  bool empty() const { return products_.empty(); }
  // Walks in key order.
  iterator begin() { return products_.begin(); }
  iterator end() { return products_.end(); }
  const_iterator begin() const { return products_.begin(); }
  const_iterator end() const { return products_.end(); }
  Product& front() { return products_.front(); }
  const Product& front() const { return products_.front(); }
  Product& back() { return products_.back(); }
  const Product& back() const { return products_.back(); }

 private:
  friend class Product;

  // List order: key, then the stamp of adding (or of the last move).
  struct Before {
    bool operator()(const Product* a, const Product* b) const;
  };

  void itemChanging(Item& item) override;
  void itemChanged(Item& item) override;
  void primaryCounterpartChanged(Product& product, std::optional<uint32_t> before);
  // Takes the product just appended into the list and its indexes.
  Product& store(iterator it);
  // Puts the product (out of the order index) at its key position.
  void place(iterator it);
  void attach(Product& product);
  void detach(Product& product);
  static std::string typeModelSerialKey(std::string_view typeModel, std::string_view serial);

  std::list<Product> products_;
  std::unordered_map<const Product*, iterator> nodes_;
  std::set<Product*, Before> order_;
  PositionIndex<std::string, Product, Before> bySiuId_;
  PositionIndex<std::string, Product, Before> bySerial_;
  PositionIndex<std::string, Product, Before> byTypeModelSerial_;
  PositionIndex<std::string, Product, Before> byMtmSequence_;
  PositionIndex<uint32_t, Product, Before> byCounterpart_;
  InstanceLabelTable labels_;
  uint64_t nextPosition_ = 1;
  // The product between itemChanging and itemChanged, with its key before.
  Product* changing_ = nullptr;
  int changeDepth_ = 0;
  ProductKey keyBefore_;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_PRODUCT_LIST_H_
