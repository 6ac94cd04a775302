// The product list library's in-memory data: lists, their entry trees and the
// walks handed out. One counter gives every handle.
#ifndef PLATFORM_SBVXL_LIST_STORE_H_
#define PLATFORM_SBVXL_LIST_STORE_H_

#include <stdint.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sbvxl::internal {

struct EntryData {
  std::string name;
  int32_t quantity = 0;
  uint32_t instance = 0;
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<uint32_t> subEntries;
};

struct ListData {
  std::vector<uint32_t> entries;
  int32_t opens = 0;  // sbvxlOpen calls not closed yet
};

// A walk over a fixed sequence of entries.
struct WalkData {
  std::vector<uint32_t> entries;
  size_t position = 0;
};

struct Store {
  uint32_t lastHandle = 0;
  // Hashed: a large list has hundreds of thousands of entries, each looked
  // up several times while it is read.
  std::unordered_map<uint32_t, EntryData> entries;
  std::map<uint32_t, ListData> lists;
  std::map<uint32_t, WalkData> walks;
  std::map<uint32_t, uint32_t> listOfSystem;  // engine system -> list

  uint32_t newHandle() { return ++lastHandle; }
};

// The process-wide product list data.
Store& store();

}  // namespace sbvxl::internal

#endif  // PLATFORM_SBVXL_LIST_STORE_H_
