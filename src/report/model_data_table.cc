/*
 * Stores texts by side and product key and writes them out as "MDD" lines. Entries stay in
 * insertion order in a vector, and a hash index maps side and key to a position in it, so both
 * must change together.
 */
#include "report/model_data_table.h"

#include "report/tagged_record.h"

namespace zentrova {

ModelDataTable::ModelDataTable() {
  entries_.reserve(100);
}

std::string ModelDataTable::indexKey(uint8_t side, std::string_view key) {
  std::string out(1, static_cast<char>(side));
  out += key;
  return out;
}

const ModelDataEntry* ModelDataTable::find(uint8_t side, std::string_view key) const {
  auto it = index_.find(indexKey(side, key));
  // Points into entries_, so an add that reallocates the vector invalidates it.
  return it == index_.end() ? nullptr : &entries_[it->second];
}

bool ModelDataTable::add(ModelDataEntry entry) {
  // The current size is the position the entry gets below; a duplicate changes neither container.
  if (!index_.emplace(indexKey(entry.side, entry.productKey), entries_.size()).second)
    return false;
  entries_.push_back(std::move(entry));
  return true;
}

int writeModelDataRecords(std::span<const std::string> texts, std::vector<std::string>& lines) {
  if (texts.empty())
    return 0;
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0)
      joined += '^';
    joined += texts[i];
  }
  // Whole pieces while more than one piece remains, then the rest (which is
  // empty only for an empty joined text).
  std::string_view rest(joined);
  int written = 0;
  for (;;) {
    // Exactly 9987 characters give one line, 10000 give two, with 9987 and 13.
    bool last = rest.size() <= kModelDataPieceLength;
    std::string line = "060000001MDD";
    line += rest.substr(0, kModelDataPieceLength);
    // Stamped before the newline is appended, so the newline is not counted.
    setRecordLength(line);
    line += '\n';
    lines.push_back(std::move(line));
    ++written;
    if (last)
      break;
    rest.remove_prefix(kModelDataPieceLength);
  }
  return written;
}

int writeModelDataFor(const ModelDataTable& table, uint8_t side, std::string_view key,
                      std::vector<std::string>& lines) {
  const ModelDataEntry* entry = table.find(side, key);
  if (entry == nullptr)
    return 0;
  return writeModelDataRecords(entry->texts, lines);
}

}  // namespace zentrova
