// The header section of the report: the "00" header record, the "03"
// classification record, the "05" text blocks and the "06" tagged lines that
// describe the order as a whole.
#include <array>
#include <string>

#include "common/named_text_list.h"
#include "common/text.h"
#include "model/order_information.h"
#include "osplat/osplat.h"
#include "report/model_data_table.h"
#include "report/report_file.h"
#include "report/report_writer.h"
#include "report/tagged_record.h"
#include "report/text_record.h"
#include "report/text_wrap.h"

namespace zentrova {
namespace {

// The length of the "00" record without its line feed.
constexpr std::size_t kHeaderRecordLength = 311;
constexpr std::size_t kWrapWidth = 60;
constexpr char kKindComment = '0';
constexpr char kKindUser = 'U';
// The user name buffer of the operating system call.
constexpr uint32_t kUserNameBufferSize = 256;

constexpr std::string_view kNoOrdersText =
    "This configuration has been locked because there are no order transactions. The base and "
    "proposed systems are identical.";
constexpr std::string_view kPlaceholderLockText =
    "This configurations has been locked due to the presence of one or more RPQ Placeholders.";

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The range check keeps the array index between 0 and 11; a month outside 1 to 12 gives an empty
// name.
std::string_view monthName(int32_t month) {
  if (month < 1 || month > 12)
    return "";
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string twoDigits(int32_t value) {
  return rightJustify(std::to_string(value), 2, '0');
}

// A flag that is not set is written as a blank, not as "0"; a nonzero value of either sign counts
// as set.
std::string flagColumn(int32_t flag) {
  return flag ? "1" : " ";
}

// Wraps the text and appends one "05" TextRecord line per piece (empty pieces
// included); `markFirst` gives column 12 "1" on the first piece. Returns the
// number of lines appended.
int appendWrapped(std::string_view text, char kind, bool markFirst,
                  std::vector<std::string>& lines) {
  NamedTextList pieces;
  wrapText(pieces, text, kWrapWidth, ' ');
  bool first = markFirst;
  for (const std::string& piece : pieces.lines) {
    lines.push_back(TextRecord(first, kind, piece).text() + "\n");
    first = false;
  }
  return static_cast<int>(pieces.lines.size());
}

}  // namespace

// Returns the stored time while headerTimeRead_ is set. Otherwise it reads the clock and stores
// nothing; writeHeaderSection() does the storing.
ReportWriter::LocalTime ReportWriter::headerTime() const {
  if (headerTimeRead_)
    return headerTime_;
  OsLocalTime now{};
  osLocalTime(&now);
  return LocalTime{now.year, now.month, now.day, now.hour, now.minute, now.second};
}

int ReportWriter::writeHeaderSection(const OrderInformation& order, GeneratorContext&,
                                     ReportFile& file) {
  // The flag is cleared first so that headerTime() reads the clock, then set so that later calls
  // return this same time. Without it the date in the "00" record and the one in the creation text
  // could differ around midnight.
  headerTimeRead_ = false;
  headerTime_ = headerTime();
  headerTimeRead_ = true;

  writeHeaderRecord(order);
  writeClassificationRecord(order);
  // The "00" and "03" records are one line each and return no count. The other steps return the
  // number of lines they appended, and that sum, not the size of headerLines_, is what the caller
  // gets, so a new step must add its own count. The order of the calls is the order of the lines
  // in the report.
  int count = 2;
  count += writeCreationText(order);
  count += writeRackFeatures(order);
  count += writeRejoinFeatures(order);
  count += writeNoOrdersText(order);
  count += writeWithdrawnSection(order);
  count += writeLockTexts(order);
  count += writeOrderComments(order);
  count += writeOpportunityNumber(order);
  count += writeInvalidItemsSection(order);
  count += writeModelDataRecords(order.orderAdditionalData, headerLines_);
  count += order.addVpdRecord(headerLines_);
  count += order.addBerRecord(headerLines_);
  // The file is first used here; the steps before it only collect lines in headerLines_.
  writeLines(headerLines_, file, 1);
  headerTimeRead_ = false;
  return count;
}

// Builds the record by appending, so the column of a field depends on the width of everything
// before it. A field that is added, removed or resized moves all later ones unless a run of blanks
// is adjusted to match.
void ReportWriter::writeHeaderRecord(const OrderInformation& order) {
  const LocalTime now = headerTime();
  const CalendarDate today{now.year, now.month, now.day};
  const char stored = order.storedLockingFlag();

  std::string line;
  line.reserve(kHeaderRecordLength + 1);
  line += "0031";
  line += leftJustify(today.text(), 8);
  line += leftJustify(order.modelName, 8);
  line += leftJustify(order.modelLevel, 12);
  line += leftJustify(order.guCode, 2);
  line += leftJustify(order.countryCode, 3);
  line += leftJustify(order.priceClass, 1);
  line += order.lockingFlag();
  line += leftJustify(order.descriptionUse, 1);
  // Only the two lowest bits are written, as a digit from 0 to 3: a value of 6 gives 6 & 3 = 2.
  line += static_cast<char>('0' + (categoryBits_ & 3));
  line += leftJustify(order.systemDescription, 40);
  line.append(21, ' ');
  // A placeholder lock suppresses this mark even when the stored flag is '1' or '2'.
  line += (!order.lockedDueToPlaceholder && (stored == '1' || stored == '2')) ? '1' : ' ';
  line += flagColumn(order.placeholderPresent);
  line += flagColumn(order.integratedMtm);
  line += flagColumn(order.valuePack);
  line += ' ';
  line += flagColumn(order.lockPending);
  line += flagColumn(order.entitlementRecords);
  line += flagColumn(order.isSolution);
  line.append(13, ' ');
  line += leftJustify(order.contractNumber, 9);
  // Without the entitled price, eight blanks take the place of the number and keep the later
  // fields in their columns.
  line +=
      order.useEntitledPrice ? leftJustify(order.entitledCustomerNumber, 8) : std::string(8, ' ');
  line += leftJustify(order.isoCountryCode, 2);
  line += leftJustify(order.language, 2);
  line.append(21, ' ');
  line += "00";
  // With a locking flag of one character, the fields so far take 167 columns and 144 blanks
  // follow. The subtraction is unsigned, so the fields together must not grow beyond 311
  // characters.
  line.append(kHeaderRecordLength - line.size(), ' ');
  line += '\n';
  headerLines_.push_back(std::move(line));
}

void ReportWriter::writeClassificationRecord(const OrderInformation&) {
  headerLines_.push_back("030" + leftJustify("Unclassified", 22) + "\n");
}

int ReportWriter::writeCreationText(const OrderInformation&) {
  char buffer[kUserNameBufferSize] = {};
  // Without a user name no creation text is written, and 0 keeps the line count right.
  if (osUserName(buffer, kUserNameBufferSize) != 1)
    return 0;
  // Ends the buffer even if the call filled it completely, so the string built from it cannot read
  // past the end.
  buffer[kUserNameBufferSize - 1] = '\0';
  const std::string user(buffer);

  const LocalTime now = headerTime();
  const int32_t seconds = now.hour * 3600 + now.minute * 60 + now.second;
  const int32_t hour = seconds / 3600;
  const int32_t minute = (seconds % 3600) / 60;
  const char halfDay = hour <= 11 ? 'A' : 'P';
  // 13:05 is printed as 01:05PM and 12:05 as 12:05PM; hour 0 stays 00.
  const int32_t printedHour = hour > 12 ? hour - 12 : hour;

  std::string text = "\nCreated on ";
  text += monthName(now.month);
  text += " " + std::to_string(now.day) + ", " + std::to_string(now.year);
  text += " at " + twoDigits(printedHour) + ":" + twoDigits(minute);
  text += halfDay;
  text += "M by " + user + "\n";
  return appendWrapped(text, kKindComment, true, headerLines_);
}

// The rack codes decide whether the record exists: without them the slot and grouped codes are not
// written either. Each part that is present ends with "^", as in "RackFeatures=A^SlotFeatures=B^".
int ReportWriter::writeRackFeatures(const OrderInformation& order) {
  if (order.rackIdFeatureCodes.empty())
    return 0;
  std::string text = "RackFeatures=" + order.rackIdFeatureCodes + "^";
  if (!order.rackEiaFeatureCodes.empty())
    text += "SlotFeatures=" + order.rackEiaFeatureCodes + "^";
  if (!order.groupedFeatureCode.empty())
    text += "GroupedFeature=" + order.groupedFeatureCode + "^";
  text += "\n";
  headerLines_.push_back(TaggedRecord("XRK", text).text());
  return 1;
}

// Depends on the splitting flag alone, so an empty code list still gives a record with
// "RejoinFeatures=^".
int ReportWriter::writeRejoinFeatures(const OrderInformation& order) {
  if (!order.splittingRequired)
    return 0;
  headerLines_.push_back(
      TaggedRecord("PKG", "RejoinFeatures=" + order.rejoinFeatures + "^\n").text());
  return 1;
}

int ReportWriter::writeNoOrdersText(const OrderInformation& order) {
  if (!order.noOrdersPlaced)
    return 0;
  return appendWrapped(kNoOrdersText, kKindUser, true, headerLines_);
}

// The whole section counts as one text block: count is 0 only until a piece has been appended, so
// just the first piece of the first line gets the mark in column 12.
int ReportWriter::writeWithdrawnSection(const OrderInformation& order) {
  int count = 0;
  for (const std::string& line : order.withdrawnProducts.lines)
    count += appendWrapped(line, kKindUser, count == 0, headerLines_);
  return count;
}

// Here each message is a block of its own, so each one has its first piece marked, unlike the
// withdrawn products.
int ReportWriter::writeLockTexts(const OrderInformation& order) {
  int count = 0;
  if (order.lockedDueToPlaceholder)
    count += appendWrapped(kPlaceholderLockText, kKindUser, true, headerLines_);
  for (const std::string& message : order.userSelectedErrorMessages.lines)
    count += appendWrapped(message, kKindUser, true, headerLines_);
  return count;
}

// The pieces go through writeTextLine() instead of appendWrapped(). The result is the number of
// pieces, which relies on one line being appended for each.
int ReportWriter::writeOrderComments(const OrderInformation& order) {
  NamedTextList pieces;
  wrapText(pieces, order.comments, kWrapWidth, ' ');
  for (const std::string& piece : pieces.lines)
    writeTextLine(piece, "000", kKindComment, headerLines_);
  return static_cast<int>(pieces.lines.size());
}

int ReportWriter::writeOpportunityNumber(const OrderInformation& order) {
  // Tested for emptiness after strip(), so that no label is written without a number behind it.
  const std::string number = strip(order.opportunityNumber);
  if (number.empty())
    return 0;
  headerLines_.push_back(TextRecord(true, kKindComment, "Opportunity Number: " + number).text() +
                         "\n");
  return 1;
}

// These lines are not wrapped here; each is passed on as stored and counted as one line.
int ReportWriter::writeInvalidItemsSection(const OrderInformation& order) {
  for (const std::string& line : order.invalidItems.lines)
    writeTextLine(line, "000", kKindComment, headerLines_);
  return static_cast<int>(order.invalidItems.lines.size());
}

}  // namespace zentrova
