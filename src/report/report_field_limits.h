// The numbers the report's fixed-width fields cannot hold. A sequence text
// is three characters wide in the "05", "07", "95", "96" and "97" records,
// so sequence numbers above "zzz" (46,655) no longer tell lines apart there;
// a quantity field is five characters wide, so a quantity above 99999 is
// written as 99999. The report keeps its field widths (stored reports rely
// on them); these checks make each such order an error that locks it for
// review instead of carrying duplicate labels or cut quantities silently.
#ifndef ZENTROVA_REPORT_REPORT_FIELD_LIMITS_H_
#define ZENTROVA_REPORT_REPORT_FIELD_LIMITS_H_

#include <cstdint>
#include <string_view>

namespace zentrova {

class GeneratorLog;
class ProductList;

// The largest sequence number whose text fits three characters ("zzz").
inline constexpr uint32_t kMaxSequenceInField = 36 * 36 * 36 - 1;
// The largest quantity a five-character field holds.
inline constexpr int32_t kMaxQuantityInField = 99999;

// Logs, at level 2, one line naming the list ("installed", "proposed") when
// a product or feature line of it that the report writes has a sequence
// number above kMaxSequenceInField, and one line for each quantity of a
// product, feature line or RPO code of it above kMaxQuantityInField.
// Products made from base changes are not written and not checked.
void logReportFieldOverflows(const ProductList& list, std::string_view listName, GeneratorLog& log);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_REPORT_FIELD_LIMITS_H_
