// RPO lines: a feature code to be added to or removed from a machine.
// RPOCode is one line of a product; RPOItem adds the installed product it
// applies to (the order's RPO items are those that base changes made).
#ifndef ZENTROVA_MODEL_RPO_CODE_H_
#define ZENTROVA_MODEL_RPO_CODE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova {

inline constexpr uint8_t kRpoAdd = 1;
inline constexpr uint8_t kRpoRemove = 2;

struct RPOCode {
  std::string code;
  int32_t quantity = 1;  // how many times the code was added
  uint8_t action = kRpoAdd;

  RPOCode() = default;
  RPOCode(std::string_view featureCode, uint8_t rpoAction) : code(featureCode), action(rpoAction) {}

  void setCode(std::string_view featureCode) { code = featureCode; }
  // "2" for a remove, "1" for any other action.
  std::string_view actionDigit() const { return action == kRpoRemove ? "2" : "1"; }

  // The element equality of a product's RPO code list: equal code texts and
  // equal actions; the quantity does not count.
  static bool isSameKey(const RPOCode& a, const RPOCode& b) {
    return a.action == b.action && a.code == b.code;
  }
};

struct RPOItem : RPOCode {
  uint32_t counterpartId = 0;  // of the installed product's primary unit
  std::string typeModel;       // "TTTT-MMM" of that product
  std::string serialNumber;    // of that product

  RPOItem() = default;
  RPOItem(std::string_view featureCode, uint8_t rpoAction) : RPOCode(featureCode, rpoAction) {}

  void setTypeModel(std::string_view text) { typeModel = text; }
  void setSerialNumber(std::string_view text) { serialNumber = text; }

  // The element equality of the order's RPO items: equal counterpart ids.
  static bool isSameKey(const RPOItem& a, const RPOItem& b) {
    return a.counterpartId == b.counterpartId;
  }
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_RPO_CODE_H_
