/*
 * Answers product index queries from memory. The fill functions build one IndexData per product
 * base; the C functions reach it through a handle that keeps the product base number, not a
 * pointer, so a lookup finds the index afresh and sees filling done since the open. A handle also
 * carries the country that picks the dates and the position of a conversion walk. Callers open
 * first, set the country before asking for dates, start a walk with vxlFirstConversion before
 * vxlNextConversion, and close their handles, failed opens included. Indexes, handles and counters
 * share one State, which reset replaces whole.
 */
#include "ivxl/ivxl.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "call_recording/call_recording.h"
#include "ivxl/ivxl_fill.h"

namespace ivxl {
namespace {

callrec::Hook hook;  // off until a benchmark attaches a recording

// Products and features share this type and one numbering, so vxlFieldValue, vxlDescription and
// vxlDates take either kind of entry. In an empty index a product with two features gets entry 1
// and its features 2 and 3; the next product gets 4.
struct EntryData {
  uint32_t productEntry = 0;  // 0 for a product, its product's entry for a feature
  std::string description;
  std::map<uint32_t, std::string> fields;  // field id -> text
  DateSet dates;
  std::map<std::string, uint32_t> features;  // feature code -> entry (products only)
  std::vector<Conversion> conversions;       // products only
};

struct IndexData {
  int32_t openStatus = VXL_OPEN_OK;
  int32_t today = 0;
  std::map<std::string, uint32_t> fieldIds;
  std::map<std::string, uint32_t> products;  // product key -> entry
  std::vector<EntryData> entries;            // entry n is entries[n - 1]
};

// Country and walk belong to the handle, so two handles on one product base can answer for
// different countries and walk conversions independently.
struct HandleData {
  uint32_t productBase = 0;
  bool open = false;  // false on the handle of a failed open
  RegionCountry region;
  uint32_t conversionEntry = 0;  // product of the conversion walk, 0 when none
  size_t nextConversion = 0;
};

struct State {
  std::map<uint32_t, IndexData> indexes;  // product base -> index
  std::map<uint32_t, HandleData> handles;
  uint32_t lastHandle = 0;
  int32_t opens = 0;
  int32_t closes = 0;
};

// Built on the first call, so filling from another file's static initializer already finds it
// constructed.
State& state() {
  static State s;
  return s;
}

// The name goes in first and the map is counted afterwards, so the first name gets 1 and 0 is left
// to mean no field. Names must stay in the map once added: after an erase, the size could hand a
// new name an id already in use.
uint32_t fieldIdFor(IndexData& index, const std::string& name) {
  auto [it, added] = index.fieldIds.emplace(name, 0);
  if (added)
    it->second = static_cast<uint32_t>(index.fieldIds.size());
  return it->second;
}

uint32_t addEntry(IndexData& index, uint32_t productEntry, const std::string& description,
                  const std::map<std::string, std::string>& fields, const DateSet& dates) {
  EntryData entry;
  entry.productEntry = productEntry;
  entry.description = description;
  entry.dates = dates;
  // The map is walked in name order, so new names get their ids in that order too: fields B and A
  // in an index without names make A 1 and B 2.
  for (const auto& [name, text] : fields)
    entry.fields[fieldIdFor(index, name)] = text;
  index.entries.push_back(std::move(entry));
  return static_cast<uint32_t>(index.entries.size());
}

// The pointer leads into the entries vector and holds only until the next addEntry, which may move
// the storage.
EntryData* entryOf(IndexData& index, uint32_t entry) {
  if (entry == 0 || entry > index.entries.size())
    return nullptr;
  return &index.entries[entry - 1];
}

// The number a name stands for in the map: 1 and the number in `found`
// (when given), or 0 when the name is null or not in the map.
int32_t findNumber(const std::map<std::string, uint32_t>& numbers, const char* name,
                   uint32_t* found) {
  if (name == nullptr)
    return 0;
  auto it = numbers.find(name);
  if (it == numbers.end())
    return 0;
  if (found != nullptr)
    *found = it->second;
  return 1;
}

// A feature's entry answers null here, which is how adding or finding features and conversions
// rejects a feature number passed as a product.
EntryData* productOf(IndexData& index, uint32_t entry) {
  EntryData* data = entryOf(index, entry);
  return data != nullptr && data->productEntry == 0 ? data : nullptr;
}

uint32_t addFeatureTo(IndexData& index, uint32_t productEntry, const Feature& feature) {
  if (productOf(index, productEntry) == nullptr)
    return 0;
  uint32_t entry =
      addEntry(index, productEntry, feature.description, feature.fields, feature.dates);
  // The product is looked up again because addEntry may have moved the vector's storage; a pointer
  // kept from the check above could dangle.
  productOf(index, productEntry)->features[feature.code] = entry;
  return entry;
}

uint32_t addProductTo(IndexData& index, const Product& product) {
  uint32_t entry = addEntry(index, 0, product.description, product.fields, product.dates);
  index.entries[entry - 1].conversions = product.conversions;
  // A repeated key now points at the new entry, while the older one stays in the vector and is
  // still readable by its number. Removing it would shift the numbers of the entries after it.
  index.products[product.key] = entry;
  for (const Feature& feature : product.features)
    addFeatureTo(index, entry, feature);
  return entry;
}

// The handle's record while it is live, else null.
HandleData* handleOf(uint32_t handle) {
  auto it = state().handles.find(handle);
  return it == state().handles.end() ? nullptr : &it->second;
}

// The index behind a live handle of a successful open, else null: every
// lookup on any other handle answers "not found".
IndexData* indexOf(uint32_t handle) {
  HandleData* data = handleOf(handle);
  if (data == nullptr || !data->open)
    return nullptr;
  auto it = state().indexes.find(data->productBase);
  return it == state().indexes.end() ? nullptr : &it->second;
}

// An override replaces the default dates as a whole: a 0 in it is answered as 0 and not filled in
// from the default. The reference leads into the DateSet passed in, so it lasts no longer than
// that.
const Dates& datesFor(uint32_t handle, const DateSet& dates) {
  HandleData* data = handleOf(handle);
  if (data != nullptr && data->region.set) {
    auto it = dates.byCountry.find(data->region.countryCode);
    if (it != dates.byCountry.end())
      return it->second;
  }
  return dates.dates;
}

// True when the whole text went into the buffer.
bool copyText(const std::string& text, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0)
    return text.empty();
  // One byte is kept for the terminator: a text of 12 characters with size 10 copies 9, ends at
  // buffer[9] and returns false. Size 0 has already returned above, so size - 1 cannot wrap
  // around.
  size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return length == text.size();
}

void putDates(const Dates& dates, int32_t* announce, int32_t* available, int32_t* withdrawn,
              int32_t* fourth) {
  if (announce != nullptr)
    *announce = dates.announce;
  if (available != nullptr)
    *available = dates.available;
  if (withdrawn != nullptr)
    *withdrawn = dates.withdrawn;
  if (fourth != nullptr)
    *fourth = dates.fourth;
}

// Delivers the conversion the handle's walk stands at, or ends the walk.
int32_t deliverConversion(uint32_t handle, uint32_t productEntry, char* targetKey, uint32_t size,
                          int32_t* announce, int32_t* available, int32_t* withdrawn,
                          int32_t* fourth) {
  // The outputs are cleared before any check, so a return of 0 leaves an empty key and zero dates.
  copyText("", targetKey, size);
  putDates(Dates{}, announce, available, withdrawn, fourth);
  HandleData* walk = handleOf(handle);
  IndexData* index = indexOf(handle);
  // A Next for another product entry stops here without touching the walk, which can still be
  // continued with its own entry.
  if (walk == nullptr || index == nullptr || walk->conversionEntry != productEntry)
    return 0;
  EntryData* product = productOf(*index, productEntry);
  if (product == nullptr || walk->nextConversion >= product->conversions.size()) {
    // Clearing the entry keeps later Next calls at 0 until First starts a walk, even if a
    // conversion is appended meanwhile. With two conversions, First delivers position 0, Next
    // delivers position 1, and the following Next finds 2 >= 2 and ends here.
    walk->conversionEntry = 0;
    return 0;
  }
  const Conversion& conversion = product->conversions[walk->nextConversion++];
  copyText(conversion.targetKey, targetKey, size);
  putDates(datesFor(handle, conversion.dates), announce, available, withdrawn, fourth);
  return 1;
}

}  // namespace

// The hook is not part of State, so an attached recording stays attached. Handle numbers start
// again from 1, so a number kept from before the reset may come to name a new handle.
void reset() {
  state() = State{};
}

// The new index is built aside and then moved in whole. Its entry numbers and field ids start over
// from 1, so numbers looked up in the replaced index have to be looked up again. A handle whose
// open failed stays failed, because vxlOpen settled that.
void setIndex(uint32_t productBase, const Index& index) {
  IndexData data;
  data.openStatus = index.openStatus;
  data.today = index.today;
  for (const std::string& name : index.fieldNames)
    fieldIdFor(data, name);
  for (const Product& product : index.products)
    addProductTo(data, product);
  state().indexes[productBase] = std::move(data);
}

// Handles on the index stay live and still need vxlClose; their lookups answer "not found" until
// the product base gets an index again.
void removeIndex(uint32_t productBase) {
  state().indexes.erase(productBase);
}

// The status is read only by vxlOpen, so handles that are already open keep answering after a
// change.
void setOpenStatus(uint32_t productBase, int32_t status) {
  state().indexes[productBase].openStatus = status;
}

void setToday(uint32_t productBase, int32_t today) {
  state().indexes[productBase].today = today;
}

uint32_t addProduct(uint32_t productBase, const Product& product) {
  return addProductTo(state().indexes[productBase], product);
}

// Looks the product base up with find, unlike addProduct, so an unknown one answers 0 and no empty
// index is created.
uint32_t addFeature(uint32_t productBase, uint32_t productEntry, const Feature& feature) {
  auto it = state().indexes.find(productBase);
  return it == state().indexes.end() ? 0 : addFeatureTo(it->second, productEntry, feature);
}

bool addConversion(uint32_t productBase, uint32_t productEntry, const Conversion& conversion) {
  auto it = state().indexes.find(productBase);
  EntryData* product = it == state().indexes.end() ? nullptr : productOf(it->second, productEntry);
  if (product == nullptr)
    return false;
  product->conversions.push_back(conversion);
  return true;
}

int32_t openHandleCount() {
  return static_cast<int32_t>(state().handles.size());
}
int32_t openCount() {
  return state().opens;
}
int32_t closeCount() {
  return state().closes;
}

RegionCountry regionCountry(uint32_t handle) {
  HandleData* data = handleOf(handle);
  return data == nullptr ? RegionCountry{} : data->region;
}

void recordCalls(callrec::Recording* into) {
  hook.attach(into, callrec::kProductIndex, state().lastHandle);
}

void markCalls(int* depth) {
  hook.markCalls(depth);
}

uint32_t lastHandle() {
  return state().lastHandle;
}

}  // namespace ivxl

using namespace ivxl;

extern "C" {

int32_t vxlOpen(uint32_t productBase, uint32_t* handle) {
  // The object has a name so that it lives until the function returns; a nameless temporary would
  // be destroyed at the end of this statement, before the work of the call. The other C functions
  // do the same.
  const callrec::Inside inside = hook.enter(callrec::kVxlOpen, {productBase});
  State& s = state();
  ++s.opens;
  auto it = s.indexes.find(productBase);
  int32_t status = it == s.indexes.end() ? VXL_OPEN_NOT_FOUND : it->second.openStatus;
  // Every open gets a handle of its own, so that a caller that closes what it
  // kept balances the count whether or not the open succeeded.
  do {
    // Once the counter wraps around, the loop passes over 0, which never names a handle, and over
    // numbers that are still live.
    ++s.lastHandle;
  } while (s.lastHandle == 0 || s.handles.count(s.lastHandle) != 0);
  HandleData data;
  data.productBase = productBase;
  data.open = status == VXL_OPEN_OK;
  s.handles[s.lastHandle] = data;
  if (handle != nullptr)
    *handle = s.lastHandle;
  return status;
}

int32_t vxlClose(uint32_t handle) {
  const callrec::Inside inside = hook.enter(callrec::kVxlClose, {handle});
  if (state().handles.erase(handle) == 0)
    return 0;
  ++state().closes;
  return 1;
}

int32_t vxlFindProduct(uint32_t handle, const char* productKey, uint32_t* entry) {
  const callrec::Inside inside = hook.enter(callrec::kVxlFindProduct, {handle}, {productKey});
  if (entry != nullptr)
    *entry = 0;
  IndexData* index = indexOf(handle);
  return index == nullptr ? 0 : findNumber(index->products, productKey, entry);
}

int32_t vxlFindFeature(uint32_t handle, uint32_t productEntry, const char* featureCode,
                       uint32_t* entry) {
  const callrec::Inside inside =
      hook.enter(callrec::kVxlFindFeature, {handle, productEntry}, {featureCode});
  if (entry != nullptr)
    *entry = 0;
  IndexData* index = indexOf(handle);
  EntryData* product = index == nullptr ? nullptr : productOf(*index, productEntry);
  return product == nullptr ? 0 : findNumber(product->features, featureCode, entry);
}

// Ids belong to one index: the same name can have another id under another product base, so an id
// should be used only with handles on the index it came from.
int32_t vxlFieldId(uint32_t handle, const char* fieldName, uint32_t* fieldId) {
  const callrec::Inside inside = hook.enter(callrec::kVxlFieldId, {handle}, {fieldName});
  if (fieldId != nullptr)
    *fieldId = 0;
  IndexData* index = indexOf(handle);
  return index == nullptr ? 0 : findNumber(index->fieldIds, fieldName, fieldId);
}

int32_t vxlFieldValue(uint32_t handle, uint32_t entry, uint32_t fieldId, char* buffer,
                      uint32_t size) {
  const callrec::Inside inside =
      hook.enter(callrec::kVxlFieldValue, {handle, entry, fieldId, size});
  copyText("", buffer, size);
  IndexData* index = indexOf(handle);
  EntryData* data = index == nullptr ? nullptr : entryOf(*index, entry);
  if (data == nullptr)
    return 0;
  // An id that the index knows but this entry lacks ends with 0, like an unknown id. A field
  // stored with an empty text answers 1, so only the status tells the two apart.
  auto it = data->fields.find(fieldId);
  if (it == data->fields.end())
    return 0;
  return copyText(it->second, buffer, size) ? 1 : 0;
}

int32_t vxlDescription(uint32_t handle, uint32_t entry, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kVxlDescription, {handle, entry, size});
  copyText("", buffer, size);
  IndexData* index = indexOf(handle);
  EntryData* data = index == nullptr ? nullptr : entryOf(*index, entry);
  if (data == nullptr)
    return 0;
  return copyText(data->description, buffer, size) ? 1 : 0;
}

int32_t vxlToday(uint32_t handle, uint32_t productBase) {
  const callrec::Inside inside = hook.enter(callrec::kVxlToday, {handle, productBase});
  // The handle names its index; the product base passed along is the same one.
  IndexData* index = indexOf(handle);
  return index == nullptr ? 0 : index->today;
}

int32_t vxlDates(uint32_t handle, uint32_t entry, int32_t* announce, int32_t* available,
                 int32_t* withdrawn, int32_t* fourth) {
  const callrec::Inside inside = hook.enter(callrec::kVxlDates, {handle, entry});
  putDates(Dates{}, announce, available, withdrawn, fourth);
  IndexData* index = indexOf(handle);
  EntryData* data = index == nullptr ? nullptr : entryOf(*index, entry);
  if (data == nullptr)
    return 0;
  putDates(datesFor(handle, data->dates), announce, available, withdrawn, fourth);
  return 1;
}

int32_t vxlFirstConversion(uint32_t handle, uint32_t productEntry, char* targetKey, uint32_t size,
                           int32_t* announce, int32_t* available, int32_t* withdrawn,
                           int32_t* fourth) {
  const callrec::Inside inside =
      hook.enter(callrec::kVxlFirstConversion, {handle, productEntry, size});
  // A handle keeps a single walk, so starting one drops the walk of any other product. Walking two
  // products side by side takes two handles.
  if (HandleData* walk = handleOf(handle)) {
    walk->conversionEntry = productEntry;
    walk->nextConversion = 0;
  }
  return deliverConversion(handle, productEntry, targetKey, size, announce, available, withdrawn,
                           fourth);
}

int32_t vxlNextConversion(uint32_t handle, uint32_t productEntry, char* targetKey, uint32_t size,
                          int32_t* announce, int32_t* available, int32_t* withdrawn,
                          int32_t* fourth) {
  const callrec::Inside inside =
      hook.enter(callrec::kVxlNextConversion, {handle, productEntry, size});
  return deliverConversion(handle, productEntry, targetKey, size, announce, available, withdrawn,
                           fourth);
}

int32_t setRegionCountry(uint32_t handle, const char* guCode, const char* countryCode,
                         const char* countrySuffix, uint32_t reserved) {
  const callrec::Inside inside = hook.enter(callrec::kSetRegionCountry, {handle, reserved},
                                            {guCode, countryCode, countrySuffix});
  HandleData* data = handleOf(handle);
  if (data == nullptr)
    return 0;
  // Only countryCode takes part in choosing dates; the other values are kept for regionCountry.
  // The handle of a failed open stores them as well, since handleOf does not ask whether the open
  // succeeded.
  data->region.set = true;
  // A std::string must not be built from a null pointer, so null is stored as an empty text.
  data->region.guCode = guCode == nullptr ? "" : guCode;
  data->region.countryCode = countryCode == nullptr ? "" : countryCode;
  data->region.countrySuffix = countrySuffix == nullptr ? "" : countrySuffix;
  data->region.reserved = reserved;
  return 1;
}

}  // extern "C"
