#include "npt/npt_table.h"

namespace zentrova {

int NPTable::compileSource() {
  errorText = "Unable to compile source file " + sourcePath;
  return 0;
}

}  // namespace zentrova
