// The merge of the RPO side file into the report. Not built yet: nothing is
// merged and no line is counted.
#include "host/generator_context.h"
#include "report/report_file.h"
#include "report/report_writer.h"

namespace zentrova {

int ReportWriter::mergeRPOFile(GeneratorContext&, const std::string&, ReportFile&,
                               const std::vector<std::string>&) {
  return 0;
}

int ReportWriter::isAlreadyOrdered(const std::vector<std::string>&, std::string_view,
                                   std::string_view, std::string_view, char) {
  return 0;
}

}  // namespace zentrova
