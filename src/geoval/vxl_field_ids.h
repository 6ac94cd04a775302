// The ids of the three product index fields the reader and the validation
// read: "zor_price_flag_S", "Category" and "zor_siu_state". 0 means the index
// does not have the field.
#ifndef GEOVAL_VXL_FIELD_IDS_H_
#define GEOVAL_VXL_FIELD_IDS_H_

#include <cstdint>

namespace zentrova {

struct VxlFieldIds {
  uint32_t priceFlag = 0;
  uint32_t category = 0;
  uint32_t siuState = 0;

  // Looks the three ids up by name on an open index handle; a field the index
  // lacks gets 0.
  void resolve(uint32_t indexHandle);
  void reset() { *this = VxlFieldIds{}; }
};

}  // namespace zentrova

#endif  // GEOVAL_VXL_FIELD_IDS_H_
