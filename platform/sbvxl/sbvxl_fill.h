// Filling the in-memory product list library (tests, scenario loader, host
// tool).
//
// A product list is a tree of entries: each entry has a name, a quantity, the
// engine instance it stands for (0 for none), named fields and sub-entries,
// nested to any depth. Lists, entries and walks get handles from one counter,
// so they never collide; 0 means none.
//
// A list's handle can be walked at once (a host passes it to the generator);
// sbvxlOpen(system, ...) hands out the list last given to that system and
// counts it open until sbvxlClose.
#ifndef PLATFORM_SBVXL_SBVXL_FILL_H_
#define PLATFORM_SBVXL_SBVXL_FILL_H_

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "call_recording/call_recording.h"
#include "sbvxl/sbvxl.h"

namespace sbvxl {

struct Entry {
  std::string name;
  int32_t quantity = 1;
  uint32_t instance = 0;                                    // engine instance, 0 for none
  std::vector<std::pair<std::string, std::string>> fields;  // name -> text
  std::vector<Entry> subEntries;
};

// Removes every list, closes every walk and zeroes the counters.
void reset();

// Adds a product list with these product entries and returns its handle.
// `system` (0 for none) is the engine system whose sbvxlOpen gives this list;
// a later list for the same system takes its place there.
uint32_t addProductList(uint32_t system, const std::vector<Entry>& entries);

// The handles of a list's product entries, or of an entry's sub-entries, in
// order (empty for an unknown handle); for tests that read entries directly.
std::vector<uint32_t> productEntries(uint32_t productList);
std::vector<uint32_t> subEntries(uint32_t entry);

// Walks opened and not closed yet.
int32_t openWalkCount();
// Opens of lists (sbvxlOpen) not closed yet.
int32_t openListCount();

// Notes every later call of the product list library's C functions in `into` until it is
// called with null (off by default); see call_recording.h.
void recordCalls(callrec::Recording* into);
// Raises *depth for the span of every later call of the product list library's C functions
// (nested calls add up) until it is called with null; see call_recording.h.
void markCalls(int* depth);
// The last handle the product list library gave out.
uint32_t lastHandle();

}  // namespace sbvxl

#endif  // PLATFORM_SBVXL_SBVXL_FILL_H_
