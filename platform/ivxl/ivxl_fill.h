// Filling the in-memory product index (tests, scenario loader, host tool).
//
// Each product base has at most one index. An index holds product entries
// (keyed by machine type "-" model, exact and case-sensitive), each with
// feature entries (keyed by feature code within the product), named fields,
// a description, four dates and conversions. Entry numbers are assigned per
// index from 1, in the order the entries are added: `setIndex` adds each
// product and then its features. Field ids are assigned per index from 1, in
// the order the names are first met: `Index::fieldNames`, then the fields of
// the products and features in order.
//
// Dates answer for the country given to setRegionCountry on the handle: the
// country's override when the entry has one, else the default dates.
#ifndef PLATFORM_IVXL_IVXL_FILL_H_
#define PLATFORM_IVXL_IVXL_FILL_H_

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "call_recording/call_recording.h"
#include "ivxl/ivxl.h"

namespace ivxl {

// Dates as YYYYMMDD, 0 meaning no date.
struct Dates {
  int32_t announce = 0;
  int32_t available = 0;
  int32_t withdrawn = 0;
  int32_t fourth = 0;
};

// The default dates and optional overrides per country code ("DE").
struct DateSet {
  Dates dates;
  std::map<std::string, Dates> byCountry;
};

struct Conversion {
  std::string targetKey;  // machine type "-" model
  DateSet dates;
};

struct Feature {
  std::string code;
  std::string description;
  std::map<std::string, std::string> fields;  // field name -> text
  DateSet dates;
};

struct Product {
  std::string key;  // machine type "-" model ("2064-1C1")
  std::string description;
  std::map<std::string, std::string> fields;  // field name -> text
  DateSet dates;
  std::vector<Feature> features;
  std::vector<Conversion> conversions;  // delivered in this order
};

struct Index {
  // What vxlOpen answers: VXL_OPEN_OK, or any other status (a version error)
  // for an index that exists but cannot be opened.
  int32_t openStatus = VXL_OPEN_OK;
  int32_t today = 0;                    // vxlToday, YYYYMMDD
  std::vector<std::string> fieldNames;  // names known even without values
  std::vector<Product> products;
};

// Removes every index, closes every handle and zeroes the counters.
void reset();

// Replaces the index of a product base. Open handles on it see the new data.
void setIndex(uint32_t productBase, const Index& index);
// Removes the index: later opens answer VXL_OPEN_NOT_FOUND.
void removeIndex(uint32_t productBase);
// Creates an empty index when the product base has none.
void setOpenStatus(uint32_t productBase, int32_t status);
void setToday(uint32_t productBase, int32_t today);

// Adds a product (with its features and conversions) to the index of the
// product base, creating an empty index when there is none. Returns the
// product's entry. A key added twice then finds the newer entry.
uint32_t addProduct(uint32_t productBase, const Product& product);
// Adds a feature to a product entry; returns its entry, 0 when the product
// entry does not exist. A code added twice then finds the newer entry.
uint32_t addFeature(uint32_t productBase, uint32_t productEntry, const Feature& feature);
// Appends a conversion to a product entry; false when it does not exist.
bool addConversion(uint32_t productBase, uint32_t productEntry, const Conversion& conversion);

// Handles opened (including failed opens) and not closed yet.
int32_t openHandleCount();
// Calls of vxlOpen and of vxlClose on a live handle since the last reset.
int32_t openCount();
int32_t closeCount();

// What the last setRegionCountry stored on a live handle (all empty before).
struct RegionCountry {
  bool set = false;
  std::string guCode;
  std::string countryCode;
  std::string countrySuffix;
  uint32_t reserved = 0;
};
RegionCountry regionCountry(uint32_t handle);

// Notes every later call of the product index's C functions in `into` until it is
// called with null (off by default); see call_recording.h.
void recordCalls(callrec::Recording* into);
// Raises *depth for the span of every later call of the product index's C functions
// (nested calls add up) until it is called with null; see call_recording.h.
void markCalls(int* depth);
// The last handle the product index gave out.
uint32_t lastHandle();

}  // namespace ivxl

#endif  // PLATFORM_IVXL_IVXL_FILL_H_
