// The walk over the base changes of a report file: holds one reader of the
// base-change reader library for its lifetime and copies each product, with
// its features, out of the library at once. Texts of any length are read
// whole; a product or feature whose type-model or feature code is blank
// comes back marked with the reason, so that nothing malformed is applied.
#ifndef ZENTROVA_MODEL_BASE_CHANGE_WALK_H_
#define ZENTROVA_MODEL_BASE_CHANGE_WALK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "idatobj/idatobj.h"

namespace zentrova {

struct BaseChangeFeatureValues {
  std::string code;
  int32_t quantity = 0;
  uint8_t state = 0;
  // Why the feature cannot be used (a whole log line); "" when it can.
  std::string problem;
};

struct BaseChangeProductValues {
  std::string typeModel;  // "TTTT-MMM"
  std::string serial;
  uint8_t state = 0;
  std::string relatedSerial;
  std::string customerNumber;
  std::vector<BaseChangeFeatureValues> features;  // in the reader's order
  // Why the product cannot be used (a whole log line); "" when it can.
  std::string problem;
};

class BaseChangeWalk {
 public:
  // Creates the reader.
  BaseChangeWalk();
  // Destroys the reader.
  ~BaseChangeWalk();
  BaseChangeWalk(const BaseChangeWalk&) = delete;
  BaseChangeWalk& operator=(const BaseChangeWalk&) = delete;

  // Loads the base changes that belong to the report file.
  void load(const std::string& reportFileName);
  // The first product, then each next one; nothing at the end.
  std::optional<BaseChangeProductValues> first();
  std::optional<BaseChangeProductValues> next();

 private:
  std::optional<BaseChangeProductValues> read(BaseChangeProduct product);

  ::BaseChangeReader reader_{};
  int number_ = 0;  // of the product last read, from 1
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_BASE_CHANGE_WALK_H_
