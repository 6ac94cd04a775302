// Per SIU id of a product group: the flag character of its "07" record and
// its replication quantity, and the "060000001REPGROUP" line of a replicated
// group. The table is a member of the order information of one generation;
// the configured-system reader fills it, the report writer reads it.
#ifndef ZENTROVA_REPORT_REPLICATION_TABLE_H_
#define ZENTROVA_REPORT_REPLICATION_TABLE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zentrova {

struct ReplicationEntry {
  // A new entry: flag " " and quantity "1".
  explicit ReplicationEntry(std::string productKey) : productKey(std::move(productKey)) {}
  ReplicationEntry(std::string productKey, char flag, std::string quantity)
      : productKey(std::move(productKey)), flag(flag), quantity(std::move(quantity)) {}

  // The SIU id of the group, as stored in its products (right-justified to 20).
  std::string productKey;
  // " " normally, "G" when the model asks for group processing.
  char flag = ' ';
  // "1", or the model's replication quantity as text when it is above 1.
  std::string quantity = "1";

  // The quantity text read as a decimal integer (its leading number; 0 when
  // it does not begin with one, never negative).
  int repeatCount() const;

  // Entries are equal when their product keys are equal.
  friend bool operator==(const ReplicationEntry& a, const ReplicationEntry& b) {
    return a.productKey == b.productKey;
  }
};

class ReplicationTable {
 public:
  ReplicationTable();

  // The entry whose product key equals the key, or null.
  const ReplicationEntry* find(std::string_view key) const;
  ReplicationEntry* find(std::string_view key);
  // Appends the entry unless one with the same key is held. Returns true
  // when it was added.
  bool add(ReplicationEntry entry);
  // Gives the entry for the key the quantity text, adding (key, " ",
  // quantity) when there is none yet.
  void setQuantity(std::string_view key, std::string quantity);

  // The flag of the key's entry, " " when there is none.
  char groupFlag(std::string_view key) const;
  // The repeat count of the key's entry, 1 when there is none.
  int repeatCount(std::string_view key) const;

  void clear() {
    entries_.clear();
    index_.clear();
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<ReplicationEntry>& entries() const { return entries_; }

 private:
  std::vector<ReplicationEntry> entries_;
  // Product key to position in entries_, so that a lookup per group stays
  // constant-time.
  std::unordered_map<std::string, std::size_t> index_;
};

// Appends the "060000001REPGROUP002" line of the entry (with "\n") when its
// quantity is above 1: the stripped key and the quantity text, each preceded
// by its length in three digits. Returns 1 when a line was appended, else 0.
int writeRepGroupRecord(const ReplicationEntry& entry, std::vector<std::string>& lines);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_REPLICATION_TABLE_H_
