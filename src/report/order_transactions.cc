// Section 4 of an upgrade group, the order transactions. Not built yet:
// these members write nothing, so an upgrade report carries the "014"
// section line alone.
#include "host/generator_context.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "report/report_writer.h"

namespace zentrova {

void ReportWriter::writeOrderTransactions(ProductList&, ProductList&, std::string_view,
                                          OrderInformation&, GeneratorContext& context) {
  writeSectionLine(kSectionOrderTransactions, context);
}

int ReportWriter::createOrderers(Product&, Product*, std::vector<OrdererEntry>&,
                                 GeneratorContext&) {
  return 0;
}

void ReportWriter::writeOrderRecords(const Product&, const Product*,
                                     const std::vector<OrdererEntry>&) {}

int ReportWriter::writeOrdererDetails(const std::vector<OrdererEntry>&) {
  return 0;
}

int ReportWriter::writeRPORecords(Product&, Product*, OrderInformation&, GeneratorContext&) {
  return 0;
}

void ReportWriter::writeAddedProducts(ProductList&, std::string_view, OrderInformation&,
                                      GeneratorContext&) {}

int ReportWriter::collectOrderLines(const std::vector<std::string>&, std::vector<std::string>&) {
  return 0;
}

}  // namespace zentrova
