// The nine entry points of the library. No exception leaves them: each one
// catches everything at the boundary.
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "host/report_generator.h"
#include "sbvxl/sbvxl.h"
#include "zentrova/zentrova.h"

namespace {

using zentrova::ReportGenerator;

// The handle is the object's address in another type, so a zero handle gives a null pointer;
// callers that dereference the result must rule out zero first.
ReportGenerator* generatorOf(ZentrovaHandle handle) {
  return reinterpret_cast<ReportGenerator*>(handle);
}

// Requires a non-null generator. An exception ends in failGeneration, which is noexcept and
// returns the result bits gathered so far plus the early-stop bit. A null file name becomes ""
// because a std::string must not be built from a null pointer.
int32_t generateGuarded(ReportGenerator* generator, const char* reportFileName,
                        uint32_t proposedSystem, uint32_t installedSystem, uint32_t reserved,
                        uint32_t proposedProductList, uint32_t installedProductList) {
  try {
    return generator->generate(reportFileName != nullptr ? reportFileName : "", proposedSystem,
                               installedSystem, reserved, proposedProductList,
                               installedProductList);
  } catch (const std::exception& failure) {
    return generator->failGeneration(failure.what());
  } catch (...) {
    return generator->failGeneration(nullptr);
  }
}

}  // namespace

extern "C" {

// Runs one generation with a proposed system only, so a non-zero system is handled as an initial
// order. The product list is opened before the run and closed after it, because the generation
// uses it. The return value is that of closing the list; the result bits of the generation are
// dropped.
ZENTROVA_EXPORT int32_t ZENTROVATEST(uint32_t, const uint32_t* proposedSystem, uint32_t,
                                     uint32_t reserved) {
  try {
    const uint32_t system = proposedSystem != nullptr ? *proposedSystem : 0;
    ZentrovaHandle handle = zentrovaNew();
    uint32_t productList = 0;
    sbvxlOpen(system, reserved, 0, &productList);
    if (handle != 0) {
      zentrovaGenerate(handle, "ZentrovaTest.ztv", system, 0, reserved, productList, 0);
      zentrovaDelete(handle);
    }
    return sbvxlClose(productList);
  } catch (...) {
    return 0;
  }
}

// A complete run in one call: create, set the validation option, generate, delete. The option has
// to be set before generating, since the generation reads it from the context.
ZENTROVA_EXPORT int32_t zentrovaPB(uint32_t, uint32_t proposedSystem, uint32_t installedSystem,
                                   uint32_t reserved, const char* reportFileName,
                                   uint32_t proposedProductList, uint32_t installedProductList,
                                   uint32_t, uint32_t, uint32_t validationSwitch, uint32_t,
                                   uint32_t) {
  ZentrovaHandle handle = zentrovaNew();
  if (handle == 0)
    return 0;
  // Reduces the switch to 0 or 1, so 7 is stored as 1 and a large unsigned value never reaches the
  // signed option.
  zentrovaSetLong(handle, "doValidation", validationSwitch != 0 ? 1 : 0);
  // Kept in a local because the generator that holds the bits is destroyed before the return.
  int32_t bits = zentrovaGenerate(handle, reportFileName, proposedSystem, installedSystem, reserved,
                                  proposedProductList, installedProductList);
  zentrovaDelete(handle);
  return bits;
}

// Ownership passes to the caller, who gives the object back through zentrovaDelete. A failed
// allocation or constructor yields 0, which the generate and set-long calls treat as no generator.
ZENTROVA_EXPORT ZentrovaHandle zentrovaNew(void) {
  try {
    return reinterpret_cast<ZentrovaHandle>(new ReportGenerator());
  } catch (...) {
    return 0;
  }
}

ZENTROVA_EXPORT int32_t zentrovaGenerate(ZentrovaHandle handle, const char* reportFileName,
                                         uint32_t proposedSystem, uint32_t installedSystem,
                                         uint32_t reserved, uint32_t proposedProductList,
                                         uint32_t installedProductList) {
  if (handle == 0)
    return 0;
  return generateGuarded(generatorOf(handle), reportFileName, proposedSystem, installedSystem,
                         reserved, proposedProductList, installedProductList);
}

ZENTROVA_EXPORT int32_t zentrovaDelete(ZentrovaHandle handle) {
  try {
    // Needs no test for zero, since deleting a null pointer does nothing; the answer is 1 in that
    // case too.
    delete generatorOf(handle);
  } catch (...) {
  }
  return 1;
}

ZENTROVA_EXPORT int32_t zentrovaSetString(ZentrovaHandle, const char*, const char*) {
  return 0;
}

ZENTROVA_EXPORT int32_t zentrovaGetString(ZentrovaHandle, const char*, char* buffer, uint32_t) {
  if (buffer != nullptr)
    buffer[0] = '\0';
  return 0;
}

// Stores an option for later generations on the same handle. Keys are compared exactly, including
// case, and an unknown key changes nothing. The result is 0 whether or not the key was known, so
// it cannot be used to detect a misspelled one.
ZENTROVA_EXPORT int32_t zentrovaSetLong(ZentrovaHandle handle, const char* key, int32_t value) {
  if (handle == 0 || key == nullptr)
    return 0;
  zentrova::GeneratorContext& context = generatorOf(handle)->context();
  if (std::strcmp(key, "additionalInformationForBaseEdit") == 0) {
    context.setBaseEditOption(value);
  } else if (std::strcmp(key, "doValidation") == 0) {
    context.setValidationOption(value);
  }
  return 0;
}

// Supports no keys: the caller's output variable stays untouched.
ZENTROVA_EXPORT int32_t zentrovaGetLong(ZentrovaHandle, const char*, int32_t*) {
  return 0;
}

}  // extern "C"
