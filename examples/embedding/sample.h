/*
 * The sample the embedding host generates a report for: an installed server
 * of the customer (an 8286-42A with one processor module), its product list
 * and its product index entries, loaded into the stand-ins of the outside
 * libraries through their C fill functions.
 */
#ifndef EXAMPLES_EMBEDDING_SAMPLE_H_
#define EXAMPLES_EMBEDDING_SAMPLE_H_

#include <stdint.h>

typedef struct Sample {
  uint32_t productBase;
  uint32_t installedSystem;
  uint32_t installedProductList;
} Sample;

/* Loads the sample; 1 done, 0 when a stand-in refused a step (named on
 * standard error). */
int loadSample(Sample* sample);

#endif /* EXAMPLES_EMBEDDING_SAMPLE_H_ */
