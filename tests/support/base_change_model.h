// The model of the base-change tests and the base-change fuzz target: the
// message texts of the listing, the product index (1234-567 "Server" with features F1 "Memory" and
// F9 "Disk"; 5555-111 "Storage" with SIU state "SIU" and category "Software"; the price flag,
// category and SIU state fields) and installed products built with their units.
#ifndef SUPPORT_BASE_CHANGE_MODEL_H_
#define SUPPORT_BASE_CHANGE_MODEL_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ivxl/ivxl_fill.h"
#include "model/product.h"

namespace zentrova::testing {

// The message texts the listing uses, short so that lines are easy to read.
inline std::map<uint32_t, std::string> baseChangeTexts() {
  return {{95, "CHG"}, {116, "NEW"}, {82, "DEL"},  {114, "RPO"},
          {80, "X"},   {81, "ADD"},  {115, "REM"}, {104, "No description"}};
}

inline ivxl::Index baseChangeIndex() {
  ivxl::Product server;
  server.key = "1234-567";
  server.description = "Server";
  server.features = {{"F1", "Memory", {}, {}}, {"F9", "Disk", {}, {}}};
  ivxl::Product storage;
  storage.key = "5555-111";
  storage.description = "Storage";
  storage.fields = {{"zor_siu_state", "SIU"}, {"Category", "Software"}};
  ivxl::Index index;
  index.fieldNames = {"zor_price_flag_S", "Category", "zor_siu_state"};
  index.products = {server, storage};
  return index;
}

// A feature line of an installed product: its code, sequence number and
// number of units.
struct InstalledFeature {
  std::string code;
  uint32_t sequence;
  int32_t quantity;
};

// An installed product with its own unit (sequence, 1) of the counterpart
// and, per feature line, units (feature sequence, 1..quantity) it owns.
inline Product installedProduct(const std::string& code, const std::string& serial,
                                const std::string& siuId, uint32_t sequence, uint32_t counterpart,
                                const std::vector<InstalledFeature>& features) {
  Product p;
  p.setCode(code);
  p.setSerialNumber(serial);
  p.setSiuId(siuId);
  p.setSequenceNumber(sequence);
  p.quantity = 1;
  UniqueItem& own = p.addUniqueItem(sequence, 1);
  own.setCounterpartId(counterpart);
  own.setInstanceType("I");
  for (const InstalledFeature& f : features) {
    Item& line = p.findOrAddFeature(f.code, f.sequence);
    line.quantity = line.orderableQuantity = line.unitCounter = f.quantity;
    for (int32_t i = 1; i <= f.quantity; ++i) {
      UniqueItem& unit = p.addUniqueItem(f.sequence, static_cast<uint32_t>(i));
      unit.setOwner(UniqueItemId(sequence, 1));
      unit.setInstanceType("I");
    }
  }
  return p;
}

}  // namespace zentrova::testing

#endif  // SUPPORT_BASE_CHANGE_MODEL_H_
