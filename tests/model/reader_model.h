// The reader's test model moved to tests/support/reader_model.h; this name
// stays for the files that still include it.
#ifndef TESTS_MODEL_READER_MODEL_H_
#define TESTS_MODEL_READER_MODEL_H_

#include "support/reader_model.h"

#endif  // TESTS_MODEL_READER_MODEL_H_
