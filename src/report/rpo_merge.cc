// The merge of the RPO side file into the report. The side file holds report
// records; among them RPO order lines ("19" or "50" lines whose action
// character is "C"), each followed by its "05", "95" and "96" lines. An item
// of an RPO order line is left out when the report's own order lines already
// order the code with the same flag for the same machine type and model; the
// lines after an RPO order line are kept or dropped with what is left of it.
// Every other line is copied as it stands.
//
// Lines end in "\n" or "\r\n"; a last line without a line end is merged like
// any other. A missing or unreadable side file merges nothing.
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"
#include "host/generator_context.h"
#include "model/item_details.h"
#include "report/description_record.h"
#include "report/item_list_record.h"
#include "report/ordered_items.h"
#include "report/report_file.h"
#include "report/report_record.h"
#include "report/report_writer.h"
#include "report/text_wrap.h"
#include "zfile/zfile.h"

namespace zentrova {
namespace {

// The layout of an RPO order line, or nothing for any other line.
bool rpoOrderLayout(const ReportRecord& record, ItemListLayout& layout) {
  const int number = record.recordNumber();
  if (number == 19 && record.characterAt(17) == 'C') {
    layout = ItemListLayout::kHardware;
    return true;
  }
  if (number == 50 && record.characterAt(10) == 'C') {
    layout = ItemListLayout::kSoftware;
    return true;
  }
  return false;
}

class RpoMerge {
 public:
  RpoMerge(const GeneratorContext& context, ReportFile& file,
           const std::vector<std::string>& orderLines, std::istream& in)
      : context_(context), file_(file), ordered_(orderLines), in_(in) {}

  int run() {
    std::string line;
    bool pending = readTextLine(in_, line);
    while (pending) {
      const ReportRecord record(line);
      ItemListLayout layout;
      if (rpoOrderLayout(record, layout)) {
        pending = mergeBlock(ItemListRecord(layout, record), line);
      } else {
        write(line);
        pending = readTextLine(in_, line);
      }
    }
    return written_;
  }

 private:
  // Writes the line and its line end at once; the line is put together in
  // one buffer kept for the whole merge.
  void write(std::string_view line) {
    buffer_.assign(line);
    buffer_ += '\n';
    file_.write(buffer_);
    file_.flush();
    ++written_;
  }

  // Merges the block of the RPO order line. Gives true with the first line
  // after the block in `line` (not yet dispatched), false at the end of the
  // file.
  bool mergeBlock(const ItemListRecord& orderLine, std::string& line) {
    const bool hardware = orderLine.layout() == ItemListLayout::kHardware;
    const std::string type = orderLine.machineType();
    const std::string model = orderLine.model();
    if (hardware)
      writtenCodes_.clear();

    ItemListRecord out = orderLine;
    out.truncate(orderLine.headLength());
    std::string code;
    uint32_t quantity = 0;
    char flag = ' ';
    for (std::size_t i = 0, count = orderLine.itemCount(); i < count; ++i) {
      orderLine.itemAt(i, code, quantity, flag);
      if (!ordered_.contains(type, model, code, flag))
        out.addItem(code, quantity, flag);
    }
    bool keep = out.itemCount() > 0;
    if (keep)
      write(out.text());

    while (readTextLine(in_, line)) {
      const ReportRecord record(line);
      const int number = record.recordNumber();
      if (number == 5 || number == 95) {
        if (keep)
          write(line);
      } else if (number == 96) {
        const DescriptionRecord detail(record);
        const std::string detailCode = detail.code();
        if (hardware) {
          keep = out.hasCode(detailCode) == 1 && listContainsText(writtenCodes_, detailCode) == 0;
          if (keep) {
            writeHardwareDetail(detail, line, type + "-" + model);
            writtenCodes_.push_back(detailCode);
          }
        } else {
          keep = out.hasCode(detailCode) == 1;
          if (keep)
            write(line);
        }
      } else {
        return true;
      }
    }
    return false;
  }

  // A "96" line of a "19" block: a description the index did not have is
  // looked up again under the block's machine; a description found replaces
  // it, otherwise the line is written as it stands.
  void writeHardwareDetail(DescriptionRecord detail, const std::string& line,
                           const std::string& productKey) {
    std::string description;
    if (detail.description().find("navailable") != std::string::npos)
      description =
          strip(featureDescriptionForProduct(context_, detail.code(), productKey, nullptr));
    if (description.empty()) {
      write(line);
      return;
    }
    detail.setDescription(description);
    write(detail.text());
  }

  const GeneratorContext& context_;
  ReportFile& file_;
  const OrderedItems ordered_;  // the report's order lines, indexed once
  std::istream& in_;
  std::vector<std::string> writtenCodes_;  // codes whose "96" line this "19" block wrote
  std::string buffer_;                     // the line being written
  int written_ = 0;
};

// True when both names lead to one existing file.
bool isSameFile(const std::string& a, const std::string& b) {
  zfile::FileInfo first;
  zfile::FileInfo second;
  return zfile::current().status(a, first) == 0 && zfile::current().status(b, second) == 0 &&
         first.device == second.device && first.identity == second.identity;
}

}  // namespace

int ReportWriter::mergeRPOFile(GeneratorContext& context, const std::string& rpoFileName,
                               ReportFile& file, const std::vector<std::string>& orderLines) {
  // A report named like its own side file would read back the lines the
  // merge appends to it and never reach its end.
  if (isSameFile(rpoFileName, context.reportFileName()))
    return 0;
  std::string contents;
  if (zfile::current().read(rpoFileName, contents) != 0)
    return 0;
  std::istringstream in(std::move(contents));
  return mergeRPOLines(context, in, file, orderLines);
}

int ReportWriter::mergeRPOLines(const GeneratorContext& context, std::istream& in, ReportFile& file,
                                const std::vector<std::string>& orderLines) {
  return RpoMerge(context, file, orderLines, in).run();
}

int ReportWriter::isAlreadyOrdered(const std::vector<std::string>& orderLines,
                                   std::string_view machineType, std::string_view model,
                                   std::string_view code, char flag) {
  return OrderedItems(orderLines).contains(machineType, model, code, flag) ? 1 : 0;
}

}  // namespace zentrova
