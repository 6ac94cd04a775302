#include "report/report_writer.h"

#include "host/generator_context.h"
#include "report/report_file.h"

namespace zentrova {

ReportWriter::ReportWriter() {
  groupLines_.reserve(100);
  headerLines_.reserve(100);
  groups_.reserve(100);
}

ReportWriter::~ReportWriter() = default;

int ReportWriter::writeReport(OrderInformation&, GeneratorContext& context) {
  ReportFile file;
  file.create(context.reportFileName());
  file.close();
  return 0;
}

}  // namespace zentrova
