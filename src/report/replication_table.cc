/*
 * Keeps the entries in the order they were added, with a map from product key to position for
 * lookups. Both containers must change together, since the positions are used unchecked. A
 * separate function turns an entry that repeats more than once into its report line.
 */
#include "report/replication_table.h"

#include "common/text.h"
#include "report/report_record.h"
#include "report/tagged_record.h"

namespace zentrova {
namespace {

// A length-prefixed part of the "REPGROUP" line: the text's length in three
// digits, then the text. A text beyond 999 characters is cut to 999 so that
// the prefix always tells where the next part starts.
std::string lengthPrefixed(std::string_view text) {
  constexpr std::size_t kMaxPart = 999;
  std::string_view part = text.substr(0, kMaxPart);
  return numberField(part.size(), 3, '0') + std::string(part);
}

}  // namespace

int ReplicationEntry::repeatCount() const {
  int32_t count = leadingInteger(quantity);
  return count < 0 ? 0 : count;
}

ReplicationTable::ReplicationTable() {
  entries_.reserve(100);
}

const ReplicationEntry* ReplicationTable::find(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &entries_[it->second];
}

// The pointer leads into the vector, so an add that makes it grow, or a clear, leaves it dangling.
ReplicationEntry* ReplicationTable::find(std::string_view key) {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &entries_[it->second];
}

bool ReplicationTable::add(ReplicationEntry entry) {
  // The key is copied into the map and the position taken before the entry is moved; a duplicate
  // leaves both containers unchanged.
  if (!index_.emplace(entry.productKey, entries_.size()).second)
    return false;
  entries_.push_back(std::move(entry));
  return true;
}

void ReplicationTable::setQuantity(std::string_view key, std::string quantity) {
  if (ReplicationEntry* entry = find(key)) {
    // Only the quantity changes; the entry's flag stays.
    entry->quantity = std::move(quantity);
    return;
  }
  add(ReplicationEntry(std::string(key), ' ', std::move(quantity)));
}

char ReplicationTable::groupFlag(std::string_view key) const {
  const ReplicationEntry* entry = find(key);
  return entry != nullptr ? entry->flag : ' ';
}

int ReplicationTable::repeatCount(std::string_view key) const {
  const ReplicationEntry* entry = find(key);
  return entry != nullptr ? entry->repeatCount() : 1;
}

int writeRepGroupRecord(const ReplicationEntry& entry, std::vector<std::string>& lines) {
  if (entry.repeatCount() <= 1)
    return 0;
  std::string line = "060000001REPGROUP002";
  // Key "AB1" with quantity "3" adds "003AB1" and "0013" to the 20 fixed characters, so the
  // stamped length is 30.
  line += lengthPrefixed(strip(entry.productKey));
  line += lengthPrefixed(entry.quantity);
  setRecordLength(line);
  line += '\n';
  lines.push_back(std::move(line));
  return 1;
}

}  // namespace zentrova
