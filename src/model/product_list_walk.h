// Walks over the entries of the product list library: the product entries of
// a system's list and the sub-entries of one entry. A walk is released when
// its object goes, so no path through the reader leaks one. Entries stay
// valid after the walk that gave them is released.
#ifndef ZENTROVA_MODEL_PRODUCT_LIST_WALK_H_
#define ZENTROVA_MODEL_PRODUCT_LIST_WALK_H_

#include <cstdint>
#include <string>

namespace zentrova {

class ProductListWalk {
 public:
  ProductListWalk() = default;
  ~ProductListWalk();
  ProductListWalk(ProductListWalk&& other) noexcept;
  ProductListWalk& operator=(ProductListWalk&& other) noexcept;
  ProductListWalk(const ProductListWalk&) = delete;
  ProductListWalk& operator=(const ProductListWalk&) = delete;

  // The walk over the product entries of a list (none for list 0).
  static ProductListWalk products(uint32_t productList);
  // The walk over the sub-entries of an entry (none for entry 0).
  static ProductListWalk subEntries(uint32_t entry);

  bool isOpen() const { return handle_ != 0; }
  uint32_t handle() const { return handle_; }
  // The number of entries of the walk; 0 for a walk that is not open.
  uint32_t count() const;
  // The next entry (the first on the first call); false and entry 0 at the
  // end and for a walk that is not open.
  bool next(uint32_t& entry);
  // Releases the walk now.
  void close();

 private:
  explicit ProductListWalk(uint32_t handle) : handle_(handle) {}
  uint32_t handle_ = 0;
};

// What an entry says about itself. Texts are read into a bounded buffer.
std::string entryName(uint32_t entry);
std::string entryField(uint32_t entry, const char* fieldName);
uint32_t entryInstance(uint32_t entry);
int32_t entryQuantity(uint32_t entry);
// The first sub-entry of an entry, 0 when it has none.
uint32_t firstSubEntry(uint32_t entry);

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_PRODUCT_LIST_WALK_H_
