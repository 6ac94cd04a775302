#include "model/base_change_walk.h"

#include <string>
#include <utility>

#include "common/text.h"

namespace zentrova {
namespace {

// Room for the texts a base change usually carries; a longer one is read
// again into a buffer of its length.
enum { kTextSize = 256 };

// Reads one text of the library, whatever its length: the library gives the
// whole text's length, so a text the first buffer could not hold is asked
// for again with room for all of it. A text that grows between the two
// calls is cut to the room of the second (the library always terminates).
std::string readText(uint32_t (*read)(uint32_t, char*, uint32_t), uint32_t handle) {
  char buffer[kTextSize] = {};
  const uint32_t length = read(handle, buffer, sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  if (length < sizeof buffer || length == UINT32_MAX)
    return buffer;
  std::string text(std::size_t{length} + 1, '\0');
  read(handle, text.data(), length + 1);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace

BaseChangeWalk::BaseChangeWalk() {
  difReaderCreate(&reader_);
}

BaseChangeWalk::~BaseChangeWalk() {
  difReaderDestroy(&reader_);
}

void BaseChangeWalk::load(const std::string& reportFileName) {
  difLoad(&reader_, reportFileName.c_str());
}

std::optional<BaseChangeProductValues> BaseChangeWalk::first() {
  number_ = 0;
  return read(difFirstProduct(&reader_));
}

std::optional<BaseChangeProductValues> BaseChangeWalk::next() {
  return read(difNextProduct(&reader_));
}

std::optional<BaseChangeProductValues> BaseChangeWalk::read(BaseChangeProduct handle) {
  if (handle == 0)
    return std::nullopt;
  ++number_;
  BaseChangeProductValues product;
  std::string problem;
  product.typeModel = readText(difProductTypeModel, handle);
  if (strip(product.typeModel).empty())
    problem = "its type-model is empty";
  product.serial = readText(difProductSerial, handle);
  product.relatedSerial = readText(difProductRelatedSerial, handle);
  product.customerNumber = readText(difProductCustomerNumber, handle);
  product.state = difProductState(handle);

  if (!problem.empty()) {
    product.problem = "Base change " + std::to_string(number_) + " is skipped: " + problem + ".\n";
    return product;
  }
  const std::string name =
      "base change " + std::to_string(number_) + " (" + product.typeModel + ")";
  int featureNumber = 0;
  for (BaseChangeFeature feature = difFirstFeature(handle); feature != 0;
       feature = difNextFeature(handle)) {
    ++featureNumber;
    BaseChangeFeatureValues values;
    std::string featureProblem;
    values.code = readText(difFeatureCode, feature);
    if (strip(values.code).empty())
      featureProblem = "its code is empty";
    values.quantity = difFeatureQuantity(feature);
    values.state = difFeatureState(feature);
    if (!featureProblem.empty()) {
      values.problem = "Feature " + std::to_string(featureNumber) + " of " + name +
                       " is skipped: " + featureProblem + ".\n";
    }
    product.features.push_back(std::move(values));
  }
  return product;
}

}  // namespace zentrova
