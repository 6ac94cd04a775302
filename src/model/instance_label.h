// An engine instance and the unit id text of the unit that stands for it. A
// product list keeps a table of them, from which the placements and
// connections of its units take the labels of the units they name.
#ifndef ZENTROVA_MODEL_INSTANCE_LABEL_H_
#define ZENTROVA_MODEL_INSTANCE_LABEL_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova {

struct InstanceLabel {
  uint32_t instance = 0;  // with model interface 1 the model's object id
  std::string label;

  InstanceLabel() = default;
  InstanceLabel(uint32_t engineInstance, std::string_view text)
      : instance(engineInstance), label(text) {}

  // Entries are equal when their instances are; the label does not count.
  static bool isSameKey(const InstanceLabel& a, const InstanceLabel& b) {
    return a.instance == b.instance;
  }
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_INSTANCE_LABEL_H_
