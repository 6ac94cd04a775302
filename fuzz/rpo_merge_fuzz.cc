// Fuzzes the merge of the RPO side file into the report: the input is the
// side file's bytes, and some of its lines (chosen by the input's last
// bytes) stand as the report's own order lines. The merge writes into a
// report file kept in memory.
//
// The merge must give the number of lines it wrote and write whole lines, no
// more than the side file has; each line written is a line of the side file
// as it stands (in the side file's order), or an RPO order line ("19" or
// "50"), or a "96" description line it rewrote; it never writes more RPO
// order lines than it read.
//
// The product index the description look-ups use, the generator context and
// the file system in memory are set up once.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_context.h"
#include "ivxl/ivxl_fill.h"
#include "report/report_file.h"
#include "report/report_writer.h"
#include "zfile/memory_file_system.h"

namespace {

using fuzzcheck::printable;

struct Setup {
  std::string report = "merged.ztv";
  fuzzcheck::FuzzContext generator{{{104, "Description unavailable"}}, report, consoleIndex()};
  // Installed for the whole process.
  zfile::MemoryFileSystem files;
  zfile::ScopedFileSystem installed{files};
  std::istringstream bytes;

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

bool isRecord(std::string_view line, const char* number) {
  return line.substr(0, 2) == number;
}

// An RPO order line: a "19" or "50" line whose action character is "C".
bool isOrderLine(std::string_view line) {
  return (isRecord(line, "19") && line.size() >= 17 && line[16] == 'C') ||
         (isRecord(line, "50") && line.size() >= 10 && line[9] == 'C');
}

std::string_view withoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return line;
}

// The lines of a text, each without its "\n"; a last piece without a line
// end is a line too.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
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

  const std::vector<std::string_view> all = linesOf(side);
  std::vector<std::string> orderLines;
  for (std::size_t at : chosen)
    if (!all.empty())
      orderLines.push_back(std::string(all[at % all.size()]) + "\n");

  s.files.clear();
  zentrova::ReportFile file;
  FUZZ_CHECK(file.create(s.report), "cannot create " + s.report + ": " + file.failure());
  // One stream for every run: constructing a stream costs more than a merge.
  s.bytes.str(side);
  s.bytes.clear();
  const int written =
      zentrova::ReportWriter::mergeRPOLines(s.generator.context(), s.bytes, file, orderLines);
  FUZZ_CHECK(file.close() && !file.failed(), file.failure());

  FUZZ_CHECK(s.files.openFiles() == 0, std::string("the report left open"));
  const std::string merged = s.files.contents(s.report).value_or("");
  const std::vector<std::string_view> lines = linesOf(merged);
  FUZZ_CHECK(merged.empty() || merged.back() == '\n',
             "a line without its end: " + printable(merged));
  FUZZ_CHECK(written == static_cast<int>(lines.size()) && lines.size() <= all.size(),
             std::to_string(written) + " lines said, " + std::to_string(lines.size()) +
                 " written of " + std::to_string(all.size()) + ": " + printable(side));
  std::size_t orderLinesIn = 0, orderLinesOut = 0;
  for (std::string_view line : all)
    orderLinesIn += isOrderLine(line);
  // The merge reads the side file once, front to back: the lines it copies
  // stand in the order of the side file (the side file's line ends taken
  // off), each after the one copied before it.
  std::size_t next = 0;
  for (std::string_view line : lines) {
    orderLinesOut += isOrderLine(line);
    if (isRecord(line, "19") || isRecord(line, "50") || isRecord(line, "96"))
      continue;
    while (next < all.size() && withoutCarriageReturn(all[next]) != line)
      ++next;
    FUZZ_CHECK(next < all.size(), "the merge made the line " + printable(std::string(line)) +
                                      " of " + printable(side));
    ++next;
  }
  FUZZ_CHECK(orderLinesOut <= orderLinesIn, printable(side) + " merged as " + printable(merged));
  return 0;
}
