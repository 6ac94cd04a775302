#include "model/instance_label.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zentrova {
namespace {

// Through many growths of the table, every instance finds the first entry
// added for it, and an instance never added finds none.
TEST(InstanceLabelTable, FindsTheFirstEntryOfEachInstance) {
  InstanceLabelTable labels;
  EXPECT_EQ(labels.find(0), nullptr);
  constexpr uint32_t kInstances = 5000;
  for (uint32_t i = 1; i <= kInstances; ++i)
    labels.add(i * 7, "first" + std::to_string(i));
  for (uint32_t i = 1; i <= kInstances; i += 3)
    labels.add(i * 7, "later");
  EXPECT_EQ(labels.size(), kInstances + (kInstances + 2) / 3);
  for (uint32_t i = 1; i <= kInstances; ++i) {
    const InstanceLabel* entry = labels.find(i * 7);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->label, "first" + std::to_string(i));
    EXPECT_EQ(labels.find(i * 7 + 1), nullptr);
  }
  const InstanceLabelTable copy = labels;
  labels.clear();
  EXPECT_TRUE(labels.empty());
  EXPECT_EQ(labels.find(7), nullptr);
  ASSERT_NE(copy.find(7), nullptr);
  EXPECT_EQ(copy.find(7)->label, "first1");
}

}  // namespace
}  // namespace zentrova
