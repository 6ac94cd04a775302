/*
 * Orders the report groups, and the members inside each, by float sort values whose differences
 * are cut to whole numbers. sortGroups() has to run before leadProduct() if the lead is to be the
 * first member in sort order, since that function just takes the front of a list. Equality does
 * not carry over here: 1.0 equals 1.6 and 1.6 equals 2.2, yet 1.0 comes before 2.2.
 * std::stable_sort does not allow such a comparison.
 */
#include "report/report_group.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "model/product.h"
#include "report/stable_sort.h"

namespace zentrova {
namespace {

// The difference truncated toward zero, clamped to the int range (a float
// difference beyond it, or not a number, has no int value).
int truncatedDifference(float a, float b) {
  double difference = static_cast<double>(a) - static_cast<double>(b);
  // Infinity minus infinity is not a number either, so two equal infinities compare equal.
  if (std::isnan(difference))
    return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  // The bounds are tested before the cast, because converting a double outside the int range is
  // undefined.
  if (difference <= kLow)
    return std::numeric_limits<int>::min();
  if (difference >= kHigh)
    return std::numeric_limits<int>::max();
  return static_cast<int>(difference);
}

// Byte-wise comparison of two codes as unsigned characters; a code that is
// the beginning of the other comes first.
int compareCodes(const std::string& a, const std::string& b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    int difference = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    if (difference != 0)
      return difference;
  }
  if (a.size() == b.size())
    return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

int compareGroups(const ReportGroup& a, const ReportGroup& b) {
  return truncatedDifference(a.sortValue, b.sortValue);
}

int compareGroupMembers(const GroupMember& a, const GroupMember& b) {
  // With a at 0.0 and b at 5.0 the result is 5 - 0 = 5, so a goes after b.
  int result = a.sortValue == 0.0f || b.sortValue == 0.0f
                   ? truncatedDifference(b.sortValue, a.sortValue)
                   : truncatedDifference(a.sortValue, b.sortValue);
  if (result != 0)
    return result;
  if (a.product == nullptr || b.product == nullptr)
    return 0;
  return compareCodes(a.product->code(), b.product->code());
}

void sortGroups(std::vector<ReportGroup>& groups) {
  stableSort(groups,
             [](const ReportGroup& a, const ReportGroup& b) { return compareGroups(a, b) < 0; });
  auto memberBefore = [](const GroupMember& a, const GroupMember& b) {
    return compareGroupMembers(a, b) < 0;
  };
  for (ReportGroup& group : groups) {
    stableSort(group.installedMembers, memberBefore);
    stableSort(group.proposedMembers, memberBefore);
  }
}

Product* leadProduct(const ReportGroup& group) {
  if (!group.installedMembers.empty())
    return group.installedMembers.front().product;
  if (!group.proposedMembers.empty())
    return group.proposedMembers.front().product;
  return nullptr;
}

}  // namespace zentrova
