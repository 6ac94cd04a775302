// The validation's own connection to the product index: opens the index of
// a product base, keeps the handle, the product base and the error word of
// the last open, resolves the three field ids, and finds upgrade paths
// (conversions) between products.
#ifndef GEOVAL_VXL_INDEX_H_
#define GEOVAL_VXL_INDEX_H_

#include <cstdint>
#include <string>

#include "geoval/vxl_field_ids.h"

namespace zentrova {

// The text of a field of an index entry (up to 1,023 characters): "" without
// a handle, an entry or a field id (0: the index lacks the field), and when
// the entry has no text for the field.
std::string indexFieldText(uint32_t indexHandle, uint32_t entry, uint32_t fieldId);

class VxlIndex {
 public:
  // Error words of a failed open.
  static constexpr const char* kNotFoundText = "VXL_INDEX_FILE_NOT_FOUND)";
  static constexpr const char* kVersionErrorText = "IVXL_INDEX_FILE_VERSION_ERROR";

  VxlIndex() = default;
  // Closes the index.
  ~VxlIndex();
  VxlIndex(const VxlIndex&) = delete;
  VxlIndex& operator=(const VxlIndex&) = delete;

  // Closes, then opens the index of the product base. True when it is open:
  // the error text is then empty and the field ids are resolved. A failed
  // open keeps the handle the library gave (close releases it) and sets the
  // error text: kNotFoundText for a missing index, kVersionErrorText for any
  // other status.
  bool open(uint32_t productBase);
  // Releases a non-zero handle; always resets the field ids.
  void close();

  // True when the index lists a conversion of the product with `fromKey` to
  // the product with `toKey` (keys machine type "-" model, compared exactly
  // and whole). Each conversion walked writes its announce, available and
  // withdrawn dates (YYYYMMDD, 0 = none): use them only on true.
  bool findConversion(const std::string& fromKey, const std::string& toKey, int32_t& announce,
                      int32_t& available, int32_t& withdrawn);

  uint32_t handle() const { return handle_; }
  uint32_t productBase() const { return productBase_; }  // kept after closing
  const std::string& errorText() const { return errorText_; }
  const VxlFieldIds& fieldIds() const { return fieldIds_; }

 private:
  uint32_t handle_ = 0;
  uint32_t productBase_ = 0;
  std::string errorText_;
  VxlFieldIds fieldIds_;
};

}  // namespace zentrova

#endif  // GEOVAL_VXL_INDEX_H_
