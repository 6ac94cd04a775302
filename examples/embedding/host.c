/*
 * A configurator host written in C that embeds libzentrova.so: it loads a
 * sample into the stand-ins of the outside libraries, runs one generation of
 * the report "embedded.ztv" in the current folder and prints the result bits.
 *
 *   embedding-host            exit 0 when the generation completed its report
 */
#include <stdio.h>

#include "sample.h"
#include "zentrova/zentrova.h"

static const struct {
  int32_t bit;
  const char* name;
} kBits[] = {
    {ZENTROVA_LOG_WRITTEN, "LOG_WRITTEN"},
    {ZENTROVA_WITHDRAWN_ONLY, "WITHDRAWN_ONLY"},
    {ZENTROVA_INVALID_ITEMS, "INVALID_ITEMS"},
    {ZENTROVA_MESSAGES_NOTES, "MESSAGES_NOTES"},
    {ZENTROVA_MESSAGES_ERRORS, "MESSAGES_ERRORS"},
    {ZENTROVA_REPORT_COMPLETE, "REPORT_COMPLETE"},
    {ZENTROVA_STOPPED_EARLY, "STOPPED_EARLY"},
    {ZENTROVA_PLACEMENT_WRITTEN, "PLACEMENT_WRITTEN"},
    {ZENTROVA_LOCKED, "LOCKED"},
    {ZENTROVA_MODEL_ERRORS, "MODEL_ERRORS"},
};

int main(void) {
  Sample sample;
  ZentrovaHandle generator;
  int32_t bits;
  size_t i;

  if (!loadSample(&sample))
    return 2;
  generator = zentrovaNew();
  if (generator == 0) {
    fprintf(stderr, "embedding host: zentrovaNew failed\n");
    return 2;
  }
  zentrovaSetLong(generator, "doValidation", 0);
  zentrovaSetLong(generator, "additionalInformationForBaseEdit", 0);
  bits = zentrovaGenerate(generator, "embedded.ztv", 0, sample.installedSystem, 0, 0,
                          sample.installedProductList);
  zentrovaDelete(generator);

  printf("result 0x%04x:", (unsigned)bits);
  for (i = 0; i < sizeof kBits / sizeof kBits[0]; ++i) {
    if (bits & kBits[i].bit)
      printf(" %s", kBits[i].name);
  }
  printf("\n");
  return (bits & ZENTROVA_REPORT_COMPLETE) ? 0 : 1;
}
