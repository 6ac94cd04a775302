// The writer of the report file of one generation.
//
// For now this creates (or replaces) the report file and writes no records:
// the record writers are not built yet, so no report is completed and result
// bit 0x200 is never set here.
#ifndef REPORT_REPORT_WRITER_H_
#define REPORT_REPORT_WRITER_H_

namespace zentrova {

class GeneratorContext;
class OrderInformation;

class ReportWriter {
 public:
  ReportWriter();
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // Writes the report file named by the context's report file name. Returns
  // 0 when nothing was written into it, 1 otherwise.
  int writeReport(OrderInformation& order, GeneratorContext& context);
};

}  // namespace zentrova

#endif  // REPORT_REPORT_WRITER_H_
