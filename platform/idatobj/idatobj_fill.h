// Filling the in-memory base-change reader library (tests, scenario loader,
// host tool).
//
// The base changes are kept per report file name, compared exactly (the
// name as the generator passes it to difLoad). A load takes a copy of the
// base changes of its name, so later filling does not change a loaded
// reader.
#ifndef PLATFORM_IDATOBJ_IDATOBJ_FILL_H_
#define PLATFORM_IDATOBJ_IDATOBJ_FILL_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "idatobj/idatobj.h"

namespace idatobj {

struct Feature {
  std::string code;
  int32_t quantity = 1;
  uint8_t state = DIF_FEATURE_CONFIRMED;
};

struct Product {
  std::string typeModel;  // "TTTT-MMM"
  std::string serial;
  uint8_t state = DIF_PRODUCT_UPDATED;
  std::string relatedSerial;
  std::string customerNumber;
  std::vector<Feature> features;  // walked in this order
};

// Removes every base change, destroys every reader and zeroes the counters.
void reset();

// Replaces the base changes of the report file name; they are walked in this
// order. An empty list leaves the report without base changes.
void setBaseChanges(const std::string& reportFileName, std::vector<Product> products);
// Appends one product to the base changes of the report file name.
void addBaseChange(const std::string& reportFileName, const Product& product);

// Readers created and not destroyed yet.
int32_t openReaderCount();
// Calls of difReaderCreate and of difLoad on a live reader since the last
// reset, and the report file name of the last such load ("" before one).
int32_t createCount();
int32_t loadCount();
std::string lastLoadedName();

}  // namespace idatobj

#endif  // PLATFORM_IDATOBJ_IDATOBJ_FILL_H_
