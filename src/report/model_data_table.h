// The additional texts that the model supplies for the report, per side
// (installed or proposed) and SIU id, and their "060000001MDD" lines.
//
// The table is owned by the generator context; the configured-system reader
// adds one entry per side and SIU id, the report writer looks them up.
#ifndef ZENTROVA_REPORT_MODEL_DATA_TABLE_H_
#define ZENTROVA_REPORT_MODEL_DATA_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zentrova {

// Sides of a model data entry.
enum : uint8_t {
  kModelDataInstalled = 1,
  kModelDataProposed = 2,
};

struct ModelDataEntry {
  ModelDataEntry() = default;
  ModelDataEntry(uint8_t side, std::string productKey, std::vector<std::string> texts = {})
      : side(side), productKey(std::move(productKey)), texts(std::move(texts)) {}

  uint8_t side = 0;
  // The SIU id of the products, as stored in them (right-justified to 20).
  std::string productKey;
  // The additional texts in the order the model gave them.
  std::vector<std::string> texts;

  // Entries are equal when side and product key are equal.
  bool sameKey(uint8_t otherSide, std::string_view otherKey) const {
    return side == otherSide && productKey == otherKey;
  }
  friend bool operator==(const ModelDataEntry& a, const ModelDataEntry& b) {
    return a.sameKey(b.side, b.productKey);
  }
};

class ModelDataTable {
 public:
  ModelDataTable();

  // The entry equal to (side, key), or null.
  const ModelDataEntry* find(uint8_t side, std::string_view key) const;
  bool contains(uint8_t side, std::string_view key) const { return find(side, key) != nullptr; }
  // Appends the entry unless an equal one is already held. Returns true when
  // it was added.
  bool add(ModelDataEntry entry);

  void clear() {
    entries_.clear();
    index_.clear();
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<ModelDataEntry>& entries() const { return entries_; }

 private:
  // The side as one character in front of the key: one hash lookup per find,
  // so a reading of many groups stays linear.
  static std::string indexKey(uint8_t side, std::string_view key);

  std::vector<ModelDataEntry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

// Characters of "060000001MDD" and the most text one "MDD" line carries, so
// that the line is at most 9,999 characters.
inline constexpr std::size_t kModelDataHeadLength = 12;
inline constexpr std::size_t kModelDataPieceLength = 9987;

// Writes the texts joined with "^" as "060000001MDD" lines of at most 9,999
// characters (length-stamped, each followed by "\n") appended to `lines`.
// An empty joined text gives one line of 12 characters; an empty list none.
// Returns the number of lines appended.
int writeModelDataRecords(std::span<const std::string> texts, std::vector<std::string>& lines);

// The "MDD" lines of the table's entry for (side, key); 0 and nothing when
// there is no such entry. Returns the number of lines appended.
int writeModelDataFor(const ModelDataTable& table, uint8_t side, std::string_view key,
                      std::vector<std::string>& lines);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_MODEL_DATA_TABLE_H_
