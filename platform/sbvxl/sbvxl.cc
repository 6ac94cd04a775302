// The product list library's C interface over the in-memory store.
#include "sbvxl/sbvxl.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "call_recording/call_recording.h"
#include "sbvxl/list_store.h"
#include "sbvxl/sbvxl_fill.h"

using sbvxl::internal::store;

namespace {

callrec::Hook hook;  // off until a benchmark attaches a recording

// Returns the store's own record, not a copy, or null for an unknown handle. Handle 0 is not found
// in a filled store, because newHandle increments before it returns and so starts at 1.
sbvxl::internal::EntryData* findEntry(uint32_t entry) {
  auto found = store().entries.find(entry);
  return found == store().entries.end() ? nullptr : &found->second;
}

// Takes the entries by value, so the walk owns its sequence and its position is independent of
// other walks over the same list. The walk stays in the store until sbvxlCloseWalk or a reset,
// even after its last entry was read.
int32_t openWalk(std::vector<uint32_t> entries, uint32_t* walk) {
  uint32_t handle = store().newHandle();
  store().walks[handle] = sbvxl::internal::WalkData{std::move(entries), 0};
  *walk = handle;
  return 1;
}

// Copies the text cut to size - 1 characters and terminated; a missing buffer
// or size 0 writes nothing and fails.
int32_t copyText(const std::string& text, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0)
    return 0;
  // The check above must come first, since size - 1 would wrap around for size 0. With size 4 and
  // the text "Motor", min(5, 3) copies "Mot" and the terminator goes to index 3. A cut text still
  // counts as success.
  size_t length = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 1;
}

}  // namespace

int32_t sbvxlOpen(uint32_t system, uint32_t value, uint32_t flags, uint32_t* productList) {
  // Entered before any argument is checked, so calls that fail reach the hook too. The named
  // object lives until the function returns and so spans the whole call; the other C functions
  // here do the same.
  const callrec::Inside inside = hook.enter(callrec::kSbvxlOpen, {system, value, flags});
  if (productList == nullptr)
    return 0;
  *productList = 0;
  // Only the system selects the list; value and flags go no further than the hook. The output was
  // zeroed above, so a system without a list leaves 0 there.
  auto found = store().listOfSystem.find(system);
  if (found == store().listOfSystem.end())
    return 0;
  // at() finds the list because addProductList stores it before linking it to the system, and
  // lists are removed only by a reset that also clears the links.
  ++store().lists.at(found->second).opens;
  *productList = found->second;
  return 1;
}

int32_t sbvxlClose(uint32_t productList) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlClose, {productList});
  auto found = store().lists.find(productList);
  // Refusing at 0 keeps the count from going negative. Two opens need two closes, and a third
  // close returns 0. The list itself stays stored and can be opened again.
  if (found == store().lists.end() || found->second.opens == 0)
    return 0;
  --found->second.opens;
  return 1;
}

int32_t sbvxlProductWalk(uint32_t productList, uint32_t* walk) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlProductWalk, {productList});
  if (walk == nullptr)
    return 0;
  *walk = 0;
  // The open count is not consulted, so a list can be walked by its handle without sbvxlOpen.
  auto found = store().lists.find(productList);
  if (found == store().lists.end())
    return 0;
  return openWalk(found->second.entries, walk);
}

int32_t sbvxlCount(uint32_t walk, uint32_t* count) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlCount, {walk});
  if (count == nullptr)
    return 0;
  *count = 0;
  // Gives the full length, not what remains: a walk over 3 entries still reports 3 after one
  // sbvxlNext.
  auto found = store().walks.find(walk);
  if (found == store().walks.end())
    return 0;
  *count = static_cast<uint32_t>(found->second.entries.size());
  return 1;
}

int32_t sbvxlNext(uint32_t walk, uint32_t* entry) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlNext, {walk});
  if (entry == nullptr)
    return 0;
  *entry = 0;
  auto found = store().walks.find(walk);
  if (found == store().walks.end())
    return 0;
  sbvxl::internal::WalkData& data = found->second;
  // At the end the position stays put, so further calls keep returning 0 with *entry 0. An unknown
  // walk gives the same result.
  if (data.position >= data.entries.size())
    return 0;
  *entry = data.entries[data.position++];
  return 1;
}

int32_t sbvxlSubEntries(uint32_t entry, uint32_t* walk) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlSubEntries, {entry});
  if (walk == nullptr)
    return 0;
  *walk = 0;
  sbvxl::internal::EntryData* found = findEntry(entry);
  if (found == nullptr)
    return 0;
  // An entry without sub-entries still yields a valid walk, with count 0, which has to be closed
  // like the others.
  return openWalk(found->subEntries, walk);
}

int32_t sbvxlCloseWalk(uint32_t walk) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlCloseWalk, {walk});
  // erase returns how many walks it removed, so closing the same walk twice gives 1 and then 0.
  return store().walks.erase(walk) == 0 ? 0 : 1;
}

int32_t sbvxlInstance(uint32_t entry, uint32_t* instance) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlInstance, {entry});
  if (instance == nullptr)
    return 0;
  *instance = 0;
  sbvxl::internal::EntryData* found = findEntry(entry);
  if (found == nullptr)
    return 0;
  *instance = found->instance;
  return 1;
}

int32_t sbvxlName(uint32_t entry, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlName, {entry, size});
  sbvxl::internal::EntryData* found = findEntry(entry);
  if (found == nullptr)
    return 0;
  return copyText(found->name, buffer, size);
}

int32_t sbvxlField(uint32_t entry, const char* fieldName, char* buffer, uint32_t size) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlField, {entry, size}, {fieldName});
  sbvxl::internal::EntryData* found = findEntry(entry);
  if (found == nullptr || fieldName == nullptr)
    return 0;
  // Fields are searched in the order they were added and the name must match exactly; with a
  // repeated name the first one wins.
  for (const auto& [name, text] : found->fields) {
    if (name == fieldName)
      return copyText(text, buffer, size);
  }
  // A missing field is a success with empty text, so the caller can't tell it from a field whose
  // text is empty. Only an unknown entry, a null name or an unusable buffer returns 0.
  return copyText("", buffer, size);
}

int32_t sbvxlQuantity(uint32_t entry, int32_t* quantity) {
  const callrec::Inside inside = hook.enter(callrec::kSbvxlQuantity, {entry});
  if (quantity == nullptr)
    return 0;
  *quantity = 0;
  sbvxl::internal::EntryData* found = findEntry(entry);
  if (found == nullptr)
    return 0;
  *quantity = found->quantity;
  return 1;
}

namespace sbvxl {

void recordCalls(callrec::Recording* into) {
  // Passes the last handle given out so far along with the recording, so handles that existed
  // before attaching lie at or below that number.
  hook.attach(into, callrec::kProductList, store().lastHandle);
}

void markCalls(int* depth) {
  hook.markCalls(depth);
}

uint32_t lastHandle() {
  return store().lastHandle;
}

}  // namespace sbvxl
