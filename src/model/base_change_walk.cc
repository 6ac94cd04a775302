#include "model/base_change_walk.h"

#include <string>
#include <utility>

#include "common/text.h"

namespace zentrova {
namespace {

enum { kTextSize = kBaseChangeTextLimit + 1 };

// Reads one text of the library; false when the buffer could not hold it.
bool readText(uint32_t (*read)(uint32_t, char*, uint32_t), uint32_t handle, std::string& text) {
  char buffer[kTextSize] = {};
  const uint32_t length = read(handle, buffer, sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  text = buffer;
  return length <= kBaseChangeTextLimit;
}

std::string tooLong(const char* what) {
  return std::string("its ") + what + " is longer than " + std::to_string(kBaseChangeTextLimit) +
         " characters";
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
  if (!readText(difProductTypeModel, handle, product.typeModel))
    problem = tooLong("type-model");
  else if (strip(product.typeModel).empty())
    problem = "its type-model is empty";
  if (!readText(difProductSerial, handle, product.serial) && problem.empty())
    problem = tooLong("serial number");
  if (!readText(difProductRelatedSerial, handle, product.relatedSerial) && problem.empty())
    problem = tooLong("related serial number");
  if (!readText(difProductCustomerNumber, handle, product.customerNumber) && problem.empty())
    problem = tooLong("customer number");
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
    if (!readText(difFeatureCode, feature, values.code))
      featureProblem = tooLong("code");
    else if (strip(values.code).empty())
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
