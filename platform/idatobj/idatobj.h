// Base-change reader library: corrections of the installed base that belong to
// a report file, handed out as products with states and features with states
// and quantities.
//
// A reader lives in storage the caller provides: difReaderCreate makes it,
// difLoad fills it with the base changes of a report file, the walks hand out
// its products and each product's features, and difReaderDestroy releases
// what it holds (the storage stays the caller's). A storage that holds no
// live reader (never created, destroyed, copied from a destroyed one, or
// garbage) is answered as an empty reader; nothing is ever read through it.
//
// Products and features are 32-bit handles, 0 meaning none. They stay valid
// until their reader is loaded again or destroyed; a handle that is no longer
// valid answers empty texts, state 0, quantity 0 and an empty walk. Handles
// are never reused.
//
// Texts are copied into the caller's buffer, cut to size - 1 characters and
// always terminated (nothing is written when size is 0). Each text function
// returns the whole text's length, so a result of size or more means the text
// was cut.
//
// Where this C interface differs from the original library's (for whoever
// brings the real one):
// - The functions are bound by name; the original's are imported by ordinal
//   (the numbers are in the comments below).
// - Texts that the original hands back as text values of its own (the
//   product's type-model, serial, related serial and customer number, the
//   feature code) are a buffer and its size here, the size right after the
//   buffer; the result is the whole text's length, so that a caller can ask
//   again with room for all of it.
// - The reader's storage is the BaseChangeReader below, not the original's
//   object; difReaderCreate, difLoad and difReaderDestroy return a status,
//   which the generator does not rely on.
#ifndef PLATFORM_IDATOBJ_IDATOBJ_H_
#define PLATFORM_IDATOBJ_IDATOBJ_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The caller's storage of one reader. Its fields belong to the library.
typedef struct BaseChangeReader {
  uint32_t magic;
  uint32_t id;
} BaseChangeReader;

// One installed product to change, and one feature change of a product.
typedef uint32_t BaseChangeProduct;
typedef uint32_t BaseChangeFeature;

// Product states and feature states as the base changes give them. Other
// values may come; the generator treats an unknown product state as 3 and an
// unknown feature state as listed only.
enum {
  DIF_PRODUCT_UPDATED = 0,     // the features of an installed product change
  DIF_PRODUCT_NEW = 1,         // a new installed product
  DIF_PRODUCT_REMOVED = 2,     // an installed product removed
  DIF_PRODUCT_CONFIRMED = 3,   // an installed product, created when missing
  DIF_PRODUCT_CORRECTED = 4,   // the features of an installed product change
  DIF_FEATURE_CONFIRMED = 0,   // listed only
  DIF_FEATURE_CORRECTED = 1,   // listed only
  DIF_FEATURE_RPO_ADD = 2,     // an RPO feature to add
  DIF_FEATURE_RPO_REMOVE = 3,  // an RPO feature to remove
  DIF_FEATURE_ADDED = 4,       // units added to the product
  DIF_FEATURE_REMOVED = 5,     // units removed from the product
};

// Ordinal 1. Makes an empty reader in the storage, whatever the storage held
// before. Returns 1, or 0 for a null storage.
int32_t difReaderCreate(BaseChangeReader* reader);
// Ordinal 42. The reader then holds the base changes that belong to the
// report file name (none when there are none); its earlier products and
// features become invalid. Returns 1 when it holds at least one product, 0
// otherwise (also for a storage without a live reader or a null name).
int32_t difLoad(BaseChangeReader* reader, const char* reportFileName);
// Ordinals 5 and 6. The first product (starting the walk over again) and the
// next one; 0 at the end and for a storage without a live reader.
BaseChangeProduct difFirstProduct(BaseChangeReader* reader);
BaseChangeProduct difNextProduct(BaseChangeReader* reader);
// Ordinal 13: "TTTT-MMM". Ordinal 14: the serial number. Ordinal 20: the
// serial of the installed product in whose installation unit a new product
// stands. Ordinal 44: the customer number.
uint32_t difProductTypeModel(BaseChangeProduct product, char* buffer, uint32_t size);
uint32_t difProductSerial(BaseChangeProduct product, char* buffer, uint32_t size);
uint32_t difProductRelatedSerial(BaseChangeProduct product, char* buffer, uint32_t size);
uint32_t difProductCustomerNumber(BaseChangeProduct product, char* buffer, uint32_t size);
// Ordinal 15.
uint8_t difProductState(BaseChangeProduct product);
// Ordinals 16 and 17. The product's first feature (starting the product's
// feature walk over again) and the next feature of that walk; 0 at the end.
BaseChangeFeature difFirstFeature(BaseChangeProduct product);
BaseChangeFeature difNextFeature(BaseChangeProduct product);
// Ordinal 34.
uint32_t difFeatureCode(BaseChangeFeature feature, char* buffer, uint32_t size);
// Ordinal 35: the same value each time it is asked.
int32_t difFeatureQuantity(BaseChangeFeature feature);
// Ordinal 36.
uint8_t difFeatureState(BaseChangeFeature feature);
// Ordinal 2. Releases what the reader holds; the storage then holds no live
// reader. Returns 1 when a live reader was released, 0 otherwise.
int32_t difReaderDestroy(BaseChangeReader* reader);

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_IDATOBJ_IDATOBJ_H_
