// The end of the report file: the base-change listing, the "98" line-count
// record and the "99" checksum record.
#include <string>
#include <string_view>

#include "ckztv/ckztv.h"
#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/order_information.h"
#include "report/report_checksum.h"
#include "report/report_file.h"
#include "report/report_record.h"
#include "report/report_writer.h"
#include "zfile/zfile.h"

namespace zentrova {
namespace {

// Constants, not strings built at load time: the library runs no code
// before its first call.
// "05", 9 blanks, "1", "0", 3 blanks: the first 16 columns of a listing line.
constexpr std::string_view kListingPrefix = "05         10   ";
static_assert(kListingPrefix.size() == 16);
// "+", 58 "-", "+".
constexpr std::string_view kListingRule =
    "+----------------------------------------------------------+";
constexpr std::size_t kListingWidth = 60;
static_assert(kListingRule.size() == kListingWidth &&
              kListingRule.find_first_not_of('-', 1) == kListingWidth - 1);
constexpr std::size_t kCountWidth = 5;
constexpr std::size_t kChecksumWidth = 10;

// The text of a line written as one report line: a line feed inside it
// would split the record and falsify the line count, so it becomes a blank.
std::string oneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\n')
      c = ' ';
  }
  return line;
}

void logIncomplete(GeneratorContext& context, const std::string& why) {
  context.log().write(kLogError, "The report file could not be completed: " + why + "\n");
}

}  // namespace

void ReportWriter::writeBaseChangeListing(const OrderInformation& order, ReportFile& file,
                                          int64_t& runningTotal, const GeneratorContext& context) {
  if (order.baseChangeListing.empty())
    return;
  const std::string prefix(kListingPrefix);
  file.write(prefix + std::string(kListingRule) + "\n");
  file.write(prefix + oneLine(context.messageText(84)) + "\n");
  file.write(prefix + std::string(kListingRule) + "\n");
  runningTotal += 3;
  for (const std::string& line : order.baseChangeListing) {
    file.write(prefix + leftJustify(oneLine(line), kListingWidth) + "\n");
    ++runningTotal;
  }
}

void ReportWriter::writeCountRecord(ReportFile& file, int64_t count) {
  // A count of more digits than the field keeps them all: nothing follows
  // on the line, and a cut count would be wrong.
  std::string digits = std::to_string(count);
  if (digits.size() < kCountWidth)
    digits.insert(0, kCountWidth - digits.size(), ' ');
  file.write("98" + digits + "\n");
}

void ReportWriter::writeTrailer(int64_t runningTotal, ReportFile& file, GeneratorContext& context) {
  writeCountRecord(file, runningTotal + 1);
  file.close();
  if (file.failed()) {
    logIncomplete(context, file.failure());
    return;
  }
  if (appendChecksumRecord(context))
    context.setBits(kResultReportComplete);
}

bool ReportWriter::appendChecksumRecord(GeneratorContext& context) {
  const std::string& name = context.reportFileName();
  uint32_t checksum = ckztvChecksum(name.c_str(), kReportChecksumSeed);
  // The checksum library answers 0 both for a file it could not read and for
  // a file whose checksum is 0. A read that failed once is asked again, so
  // that a failed read is never written as the checksum; 0 stands only when
  // two reads agree and the file can be read.
  if (checksum == 0)
    checksum = ckztvChecksum(name.c_str(), kReportChecksumSeed);
  std::string unused;
  if (checksum == 0 && zfile::current().read(name, unused) != 0) {
    logIncomplete(context, "cannot read report file " + name + " for its checksum");
    return false;
  }
  ReportFile file;
  file.openForAppend(name);
  file.write("99" + numberField(checksum, kChecksumWidth) + "\n");
  file.close();
  if (file.failed()) {
    logIncomplete(context, file.failure());
    return false;
  }
  return true;
}

}  // namespace zentrova
