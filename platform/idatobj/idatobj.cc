/*
 * Serves registered base changes through 32-bit handles, with all data held in one process-wide
 * State. Tests register products under a report file name; loading copies them into handle tables,
 * and the C functions look each handle up there again. The caller's storage holds just a marker
 * and an id, so a destroyed reader or dropped handle finds no entry and gives the empty answer. A
 * reader has to be created before it is loaded and walked, and loading it again drops its earlier
 * handles.
 */
#include "idatobj/idatobj.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "idatobj/idatobj_fill.h"

namespace idatobj {
namespace {

// Marks a storage that a reader was created in.
constexpr uint32_t kReaderMagic = 0x52464944;  // "DIFR"

struct ReaderData {
  std::vector<BaseChangeProduct> products;
  // Index of the product to hand out next; equal to products.size() once the walk has ended.
  size_t nextProduct = 0;
};

struct ProductData {
  Product value;  // its features are the handles below
  std::vector<BaseChangeFeature> features;
  size_t nextFeature = 0;
};

struct State {
  // Loading copies from here, so the entries outlive the readers and can be loaded repeatedly.
  std::map<std::string, std::vector<Product>> baseChanges;  // report file name -> products
  std::map<uint32_t, ReaderData> readers;
  std::map<BaseChangeProduct, ProductData> products;
  std::map<BaseChangeFeature, Feature> features;
  uint32_t lastHandle = 0;  // readers, products and features share it
  int32_t creates = 0;
  int32_t loads = 0;
  std::string lastLoaded;
};

State& state() {
  static State s;
  return s;
}

// Incrementing first makes 1 the first handle and keeps 0 for none. After reset() numbering starts
// at 1 again, so handles from before it must not be used.
uint32_t newHandle() {
  return ++state().lastHandle;
}

// The marker alone is not enough: a copy of a storage whose reader was destroyed still carries it,
// but its id is no longer in the table.
ReaderData* readerOf(const BaseChangeReader* reader) {
  if (reader == nullptr || reader->magic != kReaderMagic)
    return nullptr;
  auto it = state().readers.find(reader->id);
  return it == state().readers.end() ? nullptr : &it->second;
}

ProductData* productOf(BaseChangeProduct product) {
  auto it = state().products.find(product);
  return it == state().products.end() ? nullptr : &it->second;
}

const Feature* featureOf(BaseChangeFeature feature) {
  auto it = state().features.find(feature);
  return it == state().features.end() ? nullptr : &it->second;
}

// Drops the products and features a reader holds.
void clearReader(ReaderData& reader) {
  // Features go before their product, because the product's entry holds the list of their handles.
  for (BaseChangeProduct product : reader.products) {
    if (ProductData* data = productOf(product))
      for (BaseChangeFeature feature : data->features)
        state().features.erase(feature);
    state().products.erase(product);
  }
  reader.products.clear();
  reader.nextProduct = 0;
}

// With size 4, "ABCDE" is stored as "ABC" plus the terminator and 5 is returned. The size check
// also keeps size - 1 from wrapping at 0. A null buffer still gets the length.
uint32_t copyText(const std::string& text, char* buffer, uint32_t size) {
  if (buffer != nullptr && size > 0) {
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return text.size() > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(text.size());
}

// The text a handle that is no longer valid answers.
const std::string& noText() {
  static const std::string empty;
  return empty;
}

// `field` is a pointer to one of Product's string members, so the text getters share one lookup
// and one answer for stale handles.
template <typename Field>
uint32_t productText(BaseChangeProduct product, char* buffer, uint32_t size, Field field) {
  const ProductData* data = productOf(product);
  return copyText(data != nullptr ? data->value.*field : noText(), buffer, size);
}

}  // namespace

void reset() {
  state() = State{};
}

// Replaces what the name had, while addBaseChange appends. Readers already loaded keep their
// copies until their next load.
void setBaseChanges(const std::string& reportFileName, std::vector<Product> products) {
  state().baseChanges[reportFileName] = std::move(products);
}

void addBaseChange(const std::string& reportFileName, const Product& product) {
  state().baseChanges[reportFileName].push_back(product);
}

// Counts readers created but not destroyed, so a test can spot a missing difReaderDestroy.
int32_t openReaderCount() {
  return static_cast<int32_t>(state().readers.size());
}
int32_t createCount() {
  return state().creates;
}
int32_t loadCount() {
  return state().loads;
}
std::string lastLoadedName() {
  return state().lastLoaded;
}

}  // namespace idatobj

using namespace idatobj;

extern "C" {

int32_t difReaderCreate(BaseChangeReader* reader) {
  if (reader == nullptr)
    return 0;
  const uint32_t id = newHandle();
  // The storage's old contents are not examined, as they may be uninitialised. Creating over a
  // live reader therefore leaves the earlier one in the table.
  state().readers[id] = ReaderData{};
  ++state().creates;
  reader->magic = kReaderMagic;
  reader->id = id;
  return 1;
}

int32_t difLoad(BaseChangeReader* reader, const char* reportFileName) {
  ReaderData* data = readerOf(reader);
  if (data == nullptr)
    return 0;
  // Clearing comes before the name is checked, so a load that finds nothing leaves the reader
  // empty.
  clearReader(*data);
  ++state().loads;
  if (reportFileName == nullptr) {
    state().lastLoaded.clear();
    return 0;
  }
  state().lastLoaded = reportFileName;
  auto found = state().baseChanges.find(reportFileName);
  if (found == state().baseChanges.end())
    return 0;
  for (const Product& product : found->second) {
    const BaseChangeProduct handle = newHandle();
    // This reference stays valid while features are added, since map insertions do not move
    // existing entries.
    ProductData& stored = state().products[handle];
    stored.value = product;
    // The features are kept under handles of their own. For reader 1, a first product with two
    // features gets handle 2 and its features 3 and 4.
    stored.value.features.clear();
    for (const Feature& feature : product.features) {
      const BaseChangeFeature featureHandle = newHandle();
      state().features[featureHandle] = feature;
      stored.features.push_back(featureHandle);
    }
    data->products.push_back(handle);
  }
  return data->products.empty() ? 0 : 1;
}

BaseChangeProduct difFirstProduct(BaseChangeReader* reader) {
  ReaderData* data = readerOf(reader);
  if (data == nullptr)
    return 0;
  data->nextProduct = 0;
  return difNextProduct(reader);
}

BaseChangeProduct difNextProduct(BaseChangeReader* reader) {
  ReaderData* data = readerOf(reader);
  if (data == nullptr || data->nextProduct >= data->products.size())
    return 0;
  // The index stops at the end, so further calls keep returning 0 until difFirstProduct rewinds
  // it.
  return data->products[data->nextProduct++];
}

uint32_t difProductTypeModel(BaseChangeProduct product, char* buffer, uint32_t size) {
  return productText(product, buffer, size, &Product::typeModel);
}

uint32_t difProductSerial(BaseChangeProduct product, char* buffer, uint32_t size) {
  return productText(product, buffer, size, &Product::serial);
}

uint32_t difProductRelatedSerial(BaseChangeProduct product, char* buffer, uint32_t size) {
  return productText(product, buffer, size, &Product::relatedSerial);
}

uint32_t difProductCustomerNumber(BaseChangeProduct product, char* buffer, uint32_t size) {
  return productText(product, buffer, size, &Product::customerNumber);
}

uint8_t difProductState(BaseChangeProduct product) {
  const ProductData* data = productOf(product);
  // A stale handle's 0 equals DIF_PRODUCT_UPDATED, so the state alone does not show whether the
  // handle is valid.
  return data != nullptr ? data->value.state : 0;
}

BaseChangeFeature difFirstFeature(BaseChangeProduct product) {
  ProductData* data = productOf(product);
  if (data == nullptr)
    return 0;
  // The position is stored with the product: walks of different products can be interleaved, but
  // two walks of the same product share it.
  data->nextFeature = 0;
  return difNextFeature(product);
}

BaseChangeFeature difNextFeature(BaseChangeProduct product) {
  ProductData* data = productOf(product);
  if (data == nullptr || data->nextFeature >= data->features.size())
    return 0;
  return data->features[data->nextFeature++];
}

uint32_t difFeatureCode(BaseChangeFeature feature, char* buffer, uint32_t size) {
  const Feature* data = featureOf(feature);
  return copyText(data != nullptr ? data->code : noText(), buffer, size);
}

int32_t difFeatureQuantity(BaseChangeFeature feature) {
  const Feature* data = featureOf(feature);
  return data != nullptr ? data->quantity : 0;
}

uint8_t difFeatureState(BaseChangeFeature feature) {
  const Feature* data = featureOf(feature);
  return data != nullptr ? data->state : 0;
}

int32_t difReaderDestroy(BaseChangeReader* reader) {
  ReaderData* data = readerOf(reader);
  if (data == nullptr)
    return 0;
  // Must precede the erase, which discards the list of product handles.
  clearReader(*data);
  state().readers.erase(reader->id);
  // Clearing the marker makes a second destroy of this storage return 0.
  reader->magic = 0;
  reader->id = 0;
  return 1;
}

}  // extern "C"
