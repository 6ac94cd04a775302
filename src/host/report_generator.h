// The generator object behind a host's handle: the log and the context of
// everything the host does with that handle, and the generation driver.
#ifndef HOST_REPORT_GENERATOR_H_
#define HOST_REPORT_GENERATOR_H_

#include <cstdint>
#include <string>

#include "host/generator_context.h"
#include "host/generator_log.h"

namespace zentrova {

// Process type of a run: (proposed ? 2 : 0) + (installed ? 1 : 0).
int32_t configurationType(uint32_t proposedSystem, uint32_t installedSystem);

class ReportGenerator {
 public:
  ReportGenerator();
  ~ReportGenerator();
  ReportGenerator(const ReportGenerator&) = delete;
  ReportGenerator& operator=(const ReportGenerator&) = delete;

  // Runs one generation and returns the generator's result bits. A system or
  // product list that is not there is 0; reserved is handed to the system
  // objects unchanged.
  int32_t generate(const std::string& reportFileName, uint32_t proposedSystem,
                   uint32_t installedSystem, uint32_t reserved, uint32_t proposedProductList,
                   uint32_t installedProductList);

  // Ends a generation that failed with an exception: logs a level-0 line
  // naming the failure, sets 0x400 and the log bits, and returns the bits.
  int32_t failGeneration(const char* what) noexcept;

  GeneratorLog& log() { return log_; }
  GeneratorContext& context() { return context_; }

 private:
  GeneratorLog log_;
  GeneratorContext context_;
};

}  // namespace zentrova

#endif  // HOST_REPORT_GENERATOR_H_
