// Fuzzes the merge of the RPO side file into the report: the input is the
// side file's bytes, and some of its lines (chosen by the input's last
// bytes) stand as the report's own order lines. The merge writes into a
// report file kept in memory.
//
// The merge must give the number of lines it wrote and write whole lines, no
// more than the side file has; each line written is a line of the side file
// as it stands, or an RPO order line ("19" or "50"), or a "96" description
// line it rewrote; it never writes more RPO order lines than it read.
//
// The product index the description look-ups use, the generator context and
// the file system in memory are set up once.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_context.h"
#include "ivxl/ivxl_fill.h"
#include "report/complete_report.h"
#include "report/report_file.h"
#include "report/report_writer.h"
#include "zfile/memory_file_system.h"

namespace {

using fuzzcheck::printable;
using zentrova::testing::reportLines;

struct Setup {
  std::string report = "merged.ztv";
  fuzzcheck::FuzzContext generator{{{104, "Description unavailable"}}, report, consoleIndex()};
  // Installed for the whole process.
  zfile::MemoryFileSystem files;
  zfile::ScopedFileSystem installed{files};

  static ivxl::Index consoleIndex() {
    ivxl::Product console;
    console.key = "7316-TF4";
    console.description = "Console";
    console.features = {{"4242", "Keyboard, German", {}, {}}, {"9300", "Language group", {}, {}}};
    ivxl::Index index;
    index.products = {console};
    return index;
  }
};

Setup& setup() {
  static Setup* made = new Setup;
  return *made;
}

bool isRecord(const std::string& line, const char* number) {
  return line.compare(0, 2, number) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup& s = setup();
  FuzzedDataProvider in(data, size);
  const std::size_t orderLineCount = in.ConsumeIntegralInRange<std::size_t>(0, 3);
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < orderLineCount; ++i)
    chosen.push_back(in.ConsumeIntegral<uint16_t>());
  const std::string side = in.ConsumeRemainingBytesAsString();

  std::set<std::string> sideLines;
  std::vector<std::string> all = reportLines(side);
  for (std::string line : all) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    sideLines.insert(line);
  }
  std::vector<std::string> orderLines;
  for (std::size_t at : chosen)
    if (!all.empty())
      orderLines.push_back(all[at % all.size()] + "\n");

  s.files.clear();
  zentrova::ReportFile file;
  FUZZ_CHECK(file.create(s.report), "cannot create " + s.report + ": " + file.failure());
  std::istringstream bytes(side);
  const int written =
      zentrova::ReportWriter::mergeRPOLines(s.generator.context(), bytes, file, orderLines);
  FUZZ_CHECK(file.close() && !file.failed(), file.failure());

  FUZZ_CHECK(s.files.openFiles() == 0, std::string("the report left open"));
  const std::string merged = s.files.contents(s.report).value_or("");
  std::vector<std::string> lines = reportLines(merged);
  FUZZ_CHECK(merged.empty() || merged.back() == '\n',
             "a line without its end: " + printable(merged));
  FUZZ_CHECK(written == static_cast<int>(lines.size()) && lines.size() <= all.size(),
             std::to_string(written) + " lines said, " + std::to_string(lines.size()) +
                 " written of " + std::to_string(all.size()) + ": " + printable(side));
  std::size_t orderLinesIn = 0, orderLinesOut = 0;
  for (const std::string& line : all)
    orderLinesIn += (isRecord(line, "19") && line.size() >= 17 && line[16] == 'C') ||
                    (isRecord(line, "50") && line.size() >= 10 && line[9] == 'C');
  for (const std::string& line : lines) {
    FUZZ_CHECK(sideLines.count(line) != 0 || isRecord(line, "19") || isRecord(line, "50") ||
                   isRecord(line, "96"),
               "the merge made the line " + printable(line) + " of " + printable(side));
    orderLinesOut += (isRecord(line, "19") && line.size() >= 17 && line[16] == 'C') ||
                     (isRecord(line, "50") && line.size() >= 10 && line[9] == 'C');
  }
  FUZZ_CHECK(orderLinesOut <= orderLinesIn, printable(side) + " merged as " + printable(merged));
  return 0;
}
