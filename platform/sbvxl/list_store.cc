/*
 * Holds the library's single process-wide store, constructed on the first call.
 */
#include "sbvxl/list_store.h"

namespace sbvxl::internal {

Store& store() {
  static Store data;
  return data;
}

}  // namespace sbvxl::internal
