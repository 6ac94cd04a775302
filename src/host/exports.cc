#include "zentrova/zentrova.h"

extern "C" {
int32_t ZENTROVATEST(uint32_t, const uint32_t*, uint32_t, uint32_t) { return 0; }
int32_t zentrovaPB(uint32_t, uint32_t, uint32_t, uint32_t, const char*, uint32_t, uint32_t,
                   uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  return 0;
}
ZentrovaHandle zentrovaNew(void) { return 0; }
int32_t zentrovaGenerate(ZentrovaHandle, const char*, uint32_t, uint32_t, uint32_t, uint32_t,
                         uint32_t) {
  return 0;
}
int32_t zentrovaDelete(ZentrovaHandle) { return 1; }
int32_t zentrovaSetString(ZentrovaHandle, const char*, const char*) { return 0; }
int32_t zentrovaGetString(ZentrovaHandle, const char*, char* buffer, uint32_t) {
  if (buffer) buffer[0] = '\0';
  return 0;
}
int32_t zentrovaSetLong(ZentrovaHandle, const char*, int32_t) { return 0; }
int32_t zentrovaGetLong(ZentrovaHandle, const char*, int32_t*) { return 0; }
}
