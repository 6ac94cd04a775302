// The generator context of the fuzz targets that run one step of a
// generation: a log that keeps nothing, the language
// library defined with the given texts, a report file name and a product
// index opened on the given data, its field ids resolved. Made once per
// process.
#ifndef ZENTROVA_FUZZ_FUZZ_CONTEXT_H_
#define ZENTROVA_FUZZ_FUZZ_CONTEXT_H_

#include <cstdint>
#include <map>
#include <string>

#include "host/generator_context.h"
#include "host/generator_log.h"
#include "host/trace_file.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "temp_folder.h"

namespace fuzzcheck {

class FuzzContext {
 public:
  FuzzContext(const std::map<uint32_t, std::string>& texts, const std::string& reportFileName,
              const ivxl::Index& index)
      : context_(&log_) {
    constexpr uint32_t kProductBase = 7;
    zentrova::traceSetDisabled(1);
    kd7::defineLibrary("KD7EN_US", texts);
    // The log is written into a folder that does not exist: its stream fails
    // at once and takes every line without a write, so that a long campaign
    // neither spends a system call on each line nor fills the disk.
    log_.setBaseName(tempFolder() + "/no-log/run");
    context_.loadLanguageLibrary("EN_US");
    context_.setReportFileName(reportFileName);
    ivxl::setIndex(kProductBase, index);
    uint32_t handle = 0;
    vxlOpen(kProductBase, &handle);
    context_.setProductIndex(handle);
    context_.fieldIds().resolve(handle);
  }
  FuzzContext(const FuzzContext&) = delete;
  FuzzContext& operator=(const FuzzContext&) = delete;

  zentrova::GeneratorContext& context() { return context_; }

 private:
  zentrova::GeneratorLog log_;
  zentrova::GeneratorContext context_;
};

}  // namespace fuzzcheck

#endif  // ZENTROVA_FUZZ_FUZZ_CONTEXT_H_
