// Base-change reader library: corrections of the installed base that belong to
// a report file, handed out as products with states and features with states
// and quantities.
#ifndef PLATFORM_IDATOBJ_IDATOBJ_H_
#define PLATFORM_IDATOBJ_IDATOBJ_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif  // PLATFORM_IDATOBJ_IDATOBJ_H_
