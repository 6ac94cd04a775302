/*
 * Turns three field names into numeric ids through the index library. The lookups are independent,
 * so one missing field leaves the others usable.
 */
#include "geoval/vxl_field_ids.h"

#include "ivxl/ivxl.h"

namespace zentrova {
namespace {

uint32_t lookUp(uint32_t indexHandle, const char* name) {
  uint32_t id = 0;
  if (vxlFieldId(indexHandle, name, &id) != 1)
    return 0;
  return id;
}

}  // namespace

void VxlFieldIds::resolve(uint32_t indexHandle) {
  priceFlag = lookUp(indexHandle, "zor_price_flag_S");
  category = lookUp(indexHandle, "Category");
  siuState = lookUp(indexHandle, "zor_siu_state");
}

}  // namespace zentrova
