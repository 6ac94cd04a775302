// Stand-in definitions of the product record writers that the group passes
// call, until their own files define them. They are weak symbols, so the
// real definitions take their place as soon as they are linked in; this file
// goes away then.
#include "host/generator_context.h"
#include "model/order_information.h"
#include "model/product.h"
#include "report/report_writer.h"

namespace zentrova {

[[gnu::weak]] int ReportWriter::writeProductRecords(Product&, int, OrderInformation&,
                                                    GeneratorContext&) {
  return 0;
}

[[gnu::weak]] void ReportWriter::writeGroupRecord(const Product&, char, std::vector<std::string>&,
                                                  std::string_view) {}

[[gnu::weak]] int ReportWriter::writeXmlLine(Product&, std::vector<std::string>&) {
  return 0;
}

}  // namespace zentrova
