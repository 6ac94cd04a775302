/*
 * Zentrova report generator: the nine entry points a configurator host calls.
 *
 * A host creates a generator with zentrovaNew, sets its options with
 * zentrovaSetLong ("doValidation", "additionalInformationForBaseEdit"), runs
 * zentrovaGenerate once or more and destroys the generator with
 * zentrovaDelete. zentrovaPB does all of that in one call.
 *
 * Engine, product list and product index handles are 32-bit values, 0 meaning
 * none. The generator handle is the generator object's address.
 *
 * The original library exported these by ordinal as well; ELF has no ordinals,
 * so they are kept here for reference only:
 *   1 ZENTROVATEST, 2 zentrovaPB, 3 zentrovaNew, 4 zentrovaGenerate,
 *   5 zentrovaDelete, 6 zentrovaSetString, 7 zentrovaGetString,
 *   8 zentrovaSetLong, 9 zentrovaGetLong
 */
#ifndef ZENTROVA_ZENTROVA_H_
#define ZENTROVA_ZENTROVA_H_

#include <stdint.h>

#if defined(__GNUC__)
#define ZENTROVA_EXPORT __attribute__((visibility("default")))
#else
#define ZENTROVA_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A generator handle: the address of a generator object, 0 for none. */
typedef uintptr_t ZentrovaHandle;

/* Result bits of a generation. */
enum {
  ZENTROVA_LOG_WRITTEN = 0x2,         /* the log file was written */
  ZENTROVA_WITHDRAWN_ONLY = 0x4,      /* validation listed withdrawn products only */
  ZENTROVA_INVALID_ITEMS = 0x8,       /* validation listed invalid items */
  ZENTROVA_MESSAGES_NOTES = 0x10,     /* user messages and notes were logged */
  ZENTROVA_MESSAGES_ERRORS = 0x20,    /* user messages and errors were logged */
  ZENTROVA_REPORT_COMPLETE = 0x200,   /* report written with its checksum record */
  ZENTROVA_STOPPED_EARLY = 0x400,     /* stopped before validation and report */
  ZENTROVA_PLACEMENT_WRITTEN = 0x800, /* rack placement file written */
  ZENTROVA_LOCKED = 0x1000,           /* locking flag "1" */
  ZENTROVA_MODEL_ERRORS = 0x2000      /* locking flag "2" */
};

/* 1: generates "ZentrovaTest.ztv" for *proposedSystem as an initial order and
 * returns the product list library's result of closing the list it opened. */
ZENTROVA_EXPORT int32_t ZENTROVATEST(uint32_t unused1, const uint32_t* proposedSystem,
                                     uint32_t unused3, uint32_t reserved);

/* 2: new, set "doValidation" (1 when validationSwitch is non-zero), generate,
 * delete; returns the result bits. */
ZENTROVA_EXPORT int32_t zentrovaPB(uint32_t unused1, uint32_t proposedSystem,
                                   uint32_t installedSystem, uint32_t reserved,
                                   const char* reportFileName, uint32_t proposedProductList,
                                   uint32_t installedProductList, uint32_t unused8,
                                   uint32_t unused9, uint32_t validationSwitch, uint32_t unused11,
                                   uint32_t unused12);

/* 3: a new generator object, or 0 when memory runs out. */
ZENTROVA_EXPORT ZentrovaHandle zentrovaNew(void);

/* 4: runs one generation; returns its result bits. */
ZENTROVA_EXPORT int32_t zentrovaGenerate(ZentrovaHandle handle, const char* reportFileName,
                                         uint32_t proposedSystem, uint32_t installedSystem,
                                         uint32_t reserved, uint32_t proposedProductList,
                                         uint32_t installedProductList);

/* 5: destroys the generator (closing its log and message files); returns 1. */
ZENTROVA_EXPORT int32_t zentrovaDelete(ZentrovaHandle handle);

/* 6: no effect; returns 0. */
ZENTROVA_EXPORT int32_t zentrovaSetString(ZentrovaHandle handle, const char* key,
                                          const char* value);

/* 7: stores an empty text in buffer; returns 0. */
ZENTROVA_EXPORT int32_t zentrovaGetString(ZentrovaHandle handle, const char* key, char* buffer,
                                          uint32_t unused4);

/* 8: sets "additionalInformationForBaseEdit" or "doValidation"; returns 0. */
ZENTROVA_EXPORT int32_t zentrovaSetLong(ZentrovaHandle handle, const char* key, int32_t value);

/* 9: no effect; returns 0. */
ZENTROVA_EXPORT int32_t zentrovaGetLong(ZentrovaHandle handle, const char* key, int32_t* value);

#ifdef __cplusplus
}
#endif

#endif /* ZENTROVA_ZENTROVA_H_ */
