#include "report/report_writer.h"

#include <fstream>

#include "host/generator_context.h"

namespace zentrova {

ReportWriter::ReportWriter() = default;
ReportWriter::~ReportWriter() = default;

int ReportWriter::writeReport(OrderInformation&, GeneratorContext& context) {
  // Create or replace the report file; a file that cannot be created is not
  // reported here.
  std::ofstream report(context.reportFileName(),
                       std::ios::out | std::ios::trunc | std::ios::binary);
  return 0;
}

}  // namespace zentrova
