/*
 * Runs each generation on a handle of its own, made before and deleted after, so that only the
 * result bits outlive it.
 */
#include "generation.h"

#include "zentrova/zentrova.h"

namespace zentrova::bench {

int32_t generateInitialOrder(const scenario::LoadedScenario& loaded, const char* report) {
  ZentrovaHandle handle = zentrovaNew();
  // The zeros stand where generateUpgrade passes the installed system and its product list.
  const int32_t bits =
      zentrovaGenerate(handle, report, loaded.proposedSystem, 0, 0, loaded.proposedProductList, 0);
  zentrovaDelete(handle);
  return bits;
}

int32_t generateUpgrade(const scenario::LoadedScenario& loaded, const char* report) {
  ZentrovaHandle handle = zentrovaNew();
  // Must come before the generate call, which has no argument for it.
  zentrovaSetLong(handle, "doValidation", 1);
  const int32_t bits =
      zentrovaGenerate(handle, report, loaded.proposedSystem, loaded.installedSystem, 0,
                       loaded.proposedProductList, loaded.installedProductList);
  zentrovaDelete(handle);
  return bits;
}

}  // namespace zentrova::bench
