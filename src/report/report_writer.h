// The writer of the report file of one generation.
//
// The writer gathers the products of the installed and the proposed product
// lists into report groups (one per SIU id), writes the header section once,
// then every group in two passes (groups without installed products first),
// the merged RPO side file, the base-change listing, the "98" line-count
// record and the "99" checksum record. The records of one group are collected
// as text lines (each ending in "\n") and written at the end of the group,
// several times for a replicated group.
//
// Where the member functions live:
//   report_writer.cc           writeReport, groups, passes, sections
//   report_group.cc            ReportGroup, sorting of groups and members
//   report_header_section.cc   the header section
//   report_trailer.cc          base-change listing, "98", "99"
//   product_group_records.cc   writeProductRecords
//   product_record_writers.cc  the "07", kind, "78", "95", XML, BED, OUT,
//                              TKP writers, categoryCode and friends
//   order_transactions.cc      section 4 (order transactions)
//   rpo_merge.cc               the RPO side file merge
// Builders that only one of these files uses stay local to that file.
#ifndef ZENTROVA_REPORT_REPORT_WRITER_H_
#define ZENTROVA_REPORT_REPORT_WRITER_H_

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_group.h"

namespace zentrova {

class GeneratorContext;
class Item;
class OrderInformation;
class Product;
class ProductList;
class ReportFile;
struct OrdererEntry;
struct ReplicationEntry;

// Sides handed to ReportWriter::buildGroups.
enum : int {
  kGroupSideProposed = 0,
  kGroupSideInstalled = 1,
};

// Section digits of the "01" record and of the product records.
enum : int {
  kSectionProposed = 1,          // initial order, or a group without installed products
  kSectionInstalled = 2,         // installed products
  kSectionProposedUpgrade = 3,   // proposed products of a group with installed products
  kSectionOrderTransactions = 4  // order transactions of an upgrade group
};

// Category bits of the "00" header record.
enum : int {
  kCategoryBitOther = 1,     // some product of category 1
  kCategoryBitSoftware = 2,  // some product of category 2
};

// The most lines the repetitions of replicated groups may add to one report:
// a replication quantity that would write more leaves its group written once,
// with an error line, rather than a report of gigabytes.
inline constexpr int64_t kMaxRepeatedLines = 1000000;

class ReportWriter {
 public:
  ReportWriter();
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // --- File structure and group passes (report_writer.cc) --------------------
  // Writes the report file named by the context's report file name. Returns
  // 0 when both product lists are empty (the file is then created empty),
  // otherwise 1. Result bit 0x200 is set only when the "98" and "99" records
  // were written to a file that was created and written without an I/O
  // failure; a failure is logged as an error naming the file.
  int writeReport(OrderInformation& order, GeneratorContext& context);
  // Sets the configuration type: 1 when the installed list has a product,
  // plus 2 when the proposed list has one.
  void configurationType(const OrderInformation& order);
  // Gathers the list's products into groups, one per SIU id; side 1
  // installed, 0 proposed. In an upgrade the proposed side fills the
  // installed group of its SIU id.
  void buildGroups(ProductList& list, int side);
  // Category 1 products set bit 1, category 2 products set bit 2.
  void collectCategories(const ProductList& list);
  // Writes the products of one side of a group (sections 1 to 3) by
  // writeProductRecords, leaving out products made from base changes.
  // The SIU id is not used. Always 0.
  int writeGroupSide(int section, const std::vector<GroupMember>& members, std::string_view siuId,
                     OrderInformation& order, GeneratorContext& context);
  // Appends the "01" record of a section to the group lines.
  void writeSectionLine(int section, const GeneratorContext& context);

  // --- Header section (report_header_section.cc) ------------------------------
  // Builds the header lines and writes them to the file; gives their number.
  int writeHeaderSection(const OrderInformation& order, GeneratorContext& context,
                         ReportFile& file);
  // Each builder appends to the header lines and gives the number appended
  // (writeHeaderRecord and writeClassificationRecord always append one).
  void writeHeaderRecord(const OrderInformation& order);
  void writeClassificationRecord(const OrderInformation& order);
  int writeCreationText(const OrderInformation& order);
  int writeRackFeatures(const OrderInformation& order);
  int writeRejoinFeatures(const OrderInformation& order);
  int writeNoOrdersText(const OrderInformation& order);
  int writeWithdrawnSection(const OrderInformation& order);
  int writeLockTexts(const OrderInformation& order);
  int writeOrderComments(const OrderInformation& order);
  int writeOpportunityNumber(const OrderInformation& order);
  int writeInvalidItemsSection(const OrderInformation& order);

  // --- Product group records (product_group_records.cc) ------------------------
  // Appends every record of one product of a group (section 1 to 4) to the
  // group lines. The result is not used by any caller.
  int writeProductRecords(Product& product, int section, OrderInformation& order,
                          GeneratorContext& context);

  // --- Product record writers (product_record_writers.cc) ----------------------
  // Each appends its line(s), ending in "\n", to `lines`.
  // "95" product record; `firstProductWritten` is read in section 1 only.
  static void writeProductRecord(const Product& product, int section, const OrderInformation& order,
                                 std::vector<std::string>& lines,
                                 const Product* firstProductWritten);
  // Kind record ("08", "25", "26", "38", "47", "48", "49"); sorts the
  // product's feature lines by code. 0: kind record alone; 1: the product
  // itself needs a part number (only its "78" record); 2: kind record and a
  // "78" record.
  static int writeKindRecord(Product& product, int section, std::vector<std::string>& lines);
  // "78" part-number record.
  static void writePartNumberRecord(const Product& product, std::vector<std::string>& lines);
  // "07" group record of a group's lead product.
  static void writeGroupRecord(const Product& product, char flag, std::vector<std::string>& lines,
                               std::string_view text);
  // "06" XML line of the product's CCN (which it strips); 1 when written.
  static int writeXmlLine(Product& product, std::vector<std::string>& lines);
  // "060000001BED" line.
  static void writeBedLine(const Product& product, std::vector<std::string>& lines);
  // One "060000001OUT" line per report output text; their number.
  static int writeOutLines(const Product& product, std::vector<std::string>& lines);
  // "060000001TKP" line; 1 when written.
  static int writeTkpLine(const Product& product, std::vector<std::string>& lines);
  // "1" to "5" for the service types "KQ", "VRD", "HMT", "WOLX", "BYF"; else " ".
  static char categoryCode(const Product& product);
  // "2" when the product's primary unit is removed ("D"), else "1".
  static char serviceActionDigit(const Product& product);
  // 1 when the first item's code compares greater than the second's, else 0.
  static int compareItemCodes(const Item& a, const Item& b);

  // --- Order transactions (order_transactions.cc) ------------------------------
  // Section 4 of an upgrade group with installed products.
  void writeOrderTransactions(ProductList& installed, ProductList& proposed, std::string_view siuId,
                              OrderInformation& order, GeneratorContext& context);
  // Fills the orderer list of one changed product; 1 when there is something
  // to order.
  int createOrderers(Product& installed, Product* counterpart, std::vector<OrdererEntry>& orderers,
                     GeneratorContext& context);
  // Appends the order line of a changed product.
  void writeOrderRecords(const Product& installed, const Product* counterpart,
                         const std::vector<OrdererEntry>& orderers);
  // Appends one "96" line per orderer; their number.
  int writeOrdererDetails(const std::vector<OrdererEntry>& orderers);
  // Appends the RPO order line, "95" and "96" lines of rpoProduct's codes.
  int writeRPORecords(Product& installed, Product* rpoProduct, OrderInformation& order,
                      GeneratorContext& context);
  // Writes, in section 4, the group's added proposed products not yet written.
  void writeAddedProducts(ProductList& proposed, std::string_view siuId, OrderInformation& order,
                          GeneratorContext& context);
  // Copies the group's RPO and change order lines ("19"/"50" lines whose
  // action character is "C" or "4") to the order-line list; their number.
  static int collectOrderLines(const std::vector<std::string>& groupLines,
                               std::vector<std::string>& orderLines);

  // --- RPO side file merge (rpo_merge.cc) -------------------------------------
  // Copies the RPO side file into the report, leaving out what the report
  // already orders; gives the number of lines written.
  int mergeRPOFile(GeneratorContext& context, const std::string& rpoFileName, ReportFile& file,
                   const std::vector<std::string>& orderLines);
  // The merge itself, of the side file's lines read from `in`.
  static int mergeRPOLines(const GeneratorContext& context, std::istream& in, ReportFile& file,
                           const std::vector<std::string>& orderLines);
  // 1 when an order line of the list orders the code with the flag for the
  // machine type and model, else 0.
  static int isAlreadyOrdered(const std::vector<std::string>& orderLines,
                              std::string_view machineType, std::string_view model,
                              std::string_view code, char flag);

  // --- Base-change listing and trailer (report_trailer.cc) ---------------------
  // Writes the framed listing of what the base changes altered straight to
  // the file and adds its lines to the running total.
  void writeBaseChangeListing(const OrderInformation& order, ReportFile& file,
                              int64_t& runningTotal, const GeneratorContext& context);
  // "98" with runningTotal + 1, close, "99"; sets 0x200 when both records
  // reached a file that never failed, otherwise logs an error.
  void writeTrailer(int64_t runningTotal, ReportFile& file, GeneratorContext& context);
  // Writes "98" + the count right-justified to 5 + "\n".
  static void writeCountRecord(ReportFile& file, int64_t count);
  // Checksums the closed report file and appends the "99" record; false when
  // the file could not be opened again or written.
  bool appendChecksumRecord(GeneratorContext& context);

  // --- State ----------------------------------------------------------------
  // The configuration type set by configurationType (0 until then).
  int configType() const { return configurationType_; }
  int categoryBits() const { return categoryBits_; }
  const Product* firstProductWritten() const { return firstProductWritten_; }
  std::vector<std::string>& groupLines() { return groupLines_; }
  const std::vector<std::string>& groupLines() const { return groupLines_; }
  std::vector<std::string>& headerLines() { return headerLines_; }
  const std::vector<std::string>& headerLines() const { return headerLines_; }
  std::vector<ReportGroup>& groups() { return groups_; }
  const std::vector<ReportGroup>& groups() const { return groups_; }

 private:
  // One group of a pass: its "07" record and sides; its lines are written
  // repeatCount times. Adds the lines written to the running total.
  void writeGroup(ReportGroup& group, OrderInformation& order, GeneratorContext& context,
                  ReportFile& file, std::vector<std::string>& orderLines, int64_t& runningTotal);
  // The debugging-aid lines of writeReport, to the log file when logging is on.
  void writeDebuggingAid(GeneratorContext& context) const;
  // The replication entry of the SIU id (null when none), its flag (" "
  // when none) and its repeat count (1 when none).
  const ReplicationEntry* replicationEntry(const OrderInformation& order,
                                           const std::string& siuId) const;
  char replicationFlag(const OrderInformation& order, const std::string& siuId) const;
  int replicationCount(const OrderInformation& order, const std::string& siuId) const;
  // The "MDD" lines of the model data of (side, SIU id) to the group lines.
  void appendModelData(const GeneratorContext& context, uint8_t side, const std::string& siuId);

  // The local time of the header section, read once per report so that the
  // "00" date and the creation text agree; a builder called on its own reads
  // the clock itself.
  struct LocalTime {
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };
  LocalTime headerTime() const;

  int configurationType_ = 0;
  int categoryBits_ = 0;
  Product* firstProductWritten_ = nullptr;
  std::vector<std::string> groupLines_;
  // What the repetitions of replicated groups may still write.
  int64_t repeatedLinesLeft_ = kMaxRepeatedLines;
  std::vector<std::string> headerLines_;
  std::vector<ReportGroup> groups_;
  bool headerTimeRead_ = false;
  LocalTime headerTime_;
};

// Writes the lines n times (nothing when n <= 0); from the second time on,
// lines beginning with "05" are left out. Repetitions stop when the file has
// failed. The list is emptied in any case. Returns the number of lines
// written.
int64_t writeLines(std::vector<std::string>& lines, ReportFile& file, int n);

// The flag character of the replication entry of the SIU id, " " when none.
char groupFlag(const OrderInformation& order, std::string_view siuId);
// The replication quantity of the SIU id read as a decimal integer (0 when
// the text does not begin with a number), 1 when there is no entry.
int repeatCount(const OrderInformation& order, std::string_view siuId);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_REPORT_WRITER_H_
