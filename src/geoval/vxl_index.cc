/*
 * Owns one index handle and answers conversion queries on it. Opening first releases the previous
 * handle, then stores the new one and, on success, resolves the field ids that belong to that
 * index. A query goes from a product key to its entry and walks that entry's conversions until the
 * target key matches. The field text helper keeps no state and works on the handle its caller
 * passes.
 */
#include "geoval/vxl_index.h"

#include <cstring>

#include "ivxl/ivxl.h"

namespace zentrova {
namespace {

// Room for a product key; a target that fills it may have been cut and
// never counts as equal.
constexpr uint32_t kKeySize = 256;
constexpr uint32_t kFieldTextSize = 1024;

}  // namespace

std::string indexFieldText(uint32_t indexHandle, uint32_t entry, uint32_t fieldId) {
  if (indexHandle == 0 || entry == 0 || fieldId == 0)
    return std::string();
  char text[kFieldTextSize] = {};
  vxlFieldValue(indexHandle, entry, fieldId, text, kFieldTextSize);
  // The string is built up to the first zero byte, so the last byte is forced to zero to keep that
  // scan inside the buffer.
  text[kFieldTextSize - 1] = '\0';
  return text;
}

VxlIndex::~VxlIndex() {
  close();
}

bool VxlIndex::open(uint32_t productBase) {
  close();
  productBase_ = productBase;
  uint32_t handle = 0;
  int32_t status = vxlOpen(productBase, &handle);
  handle_ = handle;
  if (status == VXL_OPEN_OK) {
    errorText_.clear();
    fieldIds_.resolve(handle_);
  } else if (status == VXL_OPEN_NOT_FOUND) {
    errorText_ = kNotFoundText;
  } else {
    errorText_ = kVersionErrorText;
  }
  // Both error words are non-empty, so an empty text can only mean that this open succeeded.
  return errorText_.empty();
}

void VxlIndex::close() {
  if (handle_ != 0) {
    vxlClose(handle_);
    handle_ = 0;
  }
  fieldIds_.reset();
}

bool VxlIndex::findConversion(const std::string& fromKey, const std::string& toKey,
                              int32_t& announce, int32_t& available, int32_t& withdrawn) {
  if (handle_ == 0)
    return false;
  uint32_t entry = 0;
  if (vxlFindProduct(handle_, fromKey.c_str(), &entry) != 1)
    return false;
  char target[kKeySize] = {};
  int32_t fourth = 0;
  bool delivered = vxlFirstConversion(handle_, entry, target, kKeySize, &announce, &available,
                                      &withdrawn, &fourth) != 0;
  while (delivered) {
    target[kKeySize - 1] = '\0';
    std::size_t length = std::strlen(target);
    // At most 254 characters can match: a length of 255 fills the buffer up to its terminator and
    // is passed over.
    if (length < kKeySize - 1 && toKey.compare(0, std::string::npos, target, length) == 0)
      return true;
    // Emptied so that a step that writes no target is not compared with the previous key.
    target[0] = '\0';
    delivered = vxlNextConversion(handle_, entry, target, kKeySize, &announce, &available,
                                  &withdrawn, &fourth) != 0;
  }
  return false;
}

}  // namespace zentrova
