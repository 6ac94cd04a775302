/*
 * Wraps the handle-based walks of the product list library so that one object owns a walk handle
 * and closes it once. The static makers open a walk, next steps through it, and the free functions
 * read single values of an entry. A failed library call comes back as 0 or empty text, just like
 * absent data, so callers cannot tell the two apart.
 */
#include "model/product_list_walk.h"

#include <utility>

#include "sbvxl/sbvxl.h"

namespace zentrova {

ProductListWalk::~ProductListWalk() {
  close();
}

// The source is left with handle 0, so its destructor closes nothing and the walk is not released
// twice.
ProductListWalk::ProductListWalk(ProductListWalk&& other) noexcept
    : handle_(std::exchange(other.handle_, 0)) {}

ProductListWalk& ProductListWalk::operator=(ProductListWalk&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, 0);
  }
  return *this;
}

ProductListWalk ProductListWalk::products(uint32_t productList) {
  uint32_t walk = 0;
  if (productList == 0 || sbvxlProductWalk(productList, &walk) == 0) {
    // Whatever a failed call wrote is dropped; count, next and close treat 0 as not open.
    walk = 0;
  }
  return ProductListWalk(walk);
}

ProductListWalk ProductListWalk::subEntries(uint32_t entry) {
  uint32_t walk = 0;
  if (entry == 0 || sbvxlSubEntries(entry, &walk) == 0) {
    walk = 0;
  }
  return ProductListWalk(walk);
}

uint32_t ProductListWalk::count() const {
  uint32_t n = 0;
  if (handle_ == 0 || sbvxlCount(handle_, &n) == 0) {
    return 0;
  }
  return n;
}

bool ProductListWalk::next(uint32_t& entry) {
  entry = 0;
  if (handle_ == 0) {
    return false;
  }
  uint32_t found = 0;
  // A successful call that gives entry 0 also ends the walk, so true always comes with a usable
  // entry.
  if (sbvxlNext(handle_, &found) == 0 || found == 0) {
    return false;
  }
  entry = found;
  return true;
}

void ProductListWalk::close() {
  if (handle_ != 0) {
    sbvxlCloseWalk(handle_);
    handle_ = 0;
  }
}

namespace {

std::string bufferText(const char* buffer, std::size_t size) {
  std::size_t n = 0;
  // The size bounds the scan, so a text that fills the buffer without a terminator is not read
  // past its end.
  while (n < size && buffer[n] != '\0') {
    ++n;
  }
  return std::string(buffer, n);
}

}  // namespace

std::string entryName(uint32_t entry) {
  char buffer[SBVXL_TEXT_SIZE] = {};
  if (entry == 0 || sbvxlName(entry, buffer, sizeof buffer) == 0) {
    return "";
  }
  return bufferText(buffer, sizeof buffer);
}

std::string entryField(uint32_t entry, const char* fieldName) {
  char buffer[SBVXL_TEXT_SIZE] = {};
  if (entry == 0 || sbvxlField(entry, fieldName, buffer, sizeof buffer) == 0) {
    return "";
  }
  return bufferText(buffer, sizeof buffer);
}

uint32_t entryInstance(uint32_t entry) {
  uint32_t instance = 0;
  if (entry == 0 || sbvxlInstance(entry, &instance) == 0) {
    return 0;
  }
  return instance;
}

int32_t entryQuantity(uint32_t entry) {
  int32_t quantity = 0;
  if (entry == 0 || sbvxlQuantity(entry, &quantity) == 0) {
    return 0;
  }
  return quantity;
}

uint32_t firstSubEntry(uint32_t entry) {
  ProductListWalk walk = ProductListWalk::subEntries(entry);
  uint32_t first = 0;
  walk.next(first);
  return first;
}

}  // namespace zentrova
