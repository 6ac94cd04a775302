// A stable merge sort for the report's comparisons, which are not always
// strict weak orders (truncated float differences, "greater or not" answers
// of 1 and 0). std::sort with such a comparison is undefined; this sort only
// ever asks whether an element must move in front of an earlier one, never
// reads outside the range, and gives the same order on every toolchain.
// Elements that need not move keep their input order.
#ifndef ZENTROVA_REPORT_STABLE_SORT_H_
#define ZENTROVA_REPORT_STABLE_SORT_H_

#include <cstddef>
#include <utility>
#include <vector>

namespace zentrova {

// Sorts so that an element b is taken before an earlier element a only when
// before(b, a) is true. For a three-way comparison pass
// [](auto& x, auto& y) { return compare(x, y) < 0; }; for a "greater" answer
// of 1 or 0 pass [](auto& x, auto& y) { return greater(y, x) == 1; }.
template <typename T, typename Before>
void stableSort(std::vector<T>& items, Before before) {
  const std::size_t n = items.size();
  if (n < 2)
    return;
  std::vector<T> buffer;
  buffer.reserve(n);
  for (std::size_t width = 1; width < n; width *= 2) {
    buffer.clear();
    for (std::size_t low = 0; low < n; low += 2 * width) {
      const std::size_t mid = low + width < n ? low + width : n;
      const std::size_t high = low + 2 * width < n ? low + 2 * width : n;
      std::size_t i = low;
      std::size_t j = mid;
      while (i < mid && j < high) {
        if (before(items[j], items[i]))
          buffer.push_back(std::move(items[j++]));
        else
          buffer.push_back(std::move(items[i++]));
      }
      while (i < mid)
        buffer.push_back(std::move(items[i++]));
      while (j < high)
        buffer.push_back(std::move(items[j++]));
    }
    for (std::size_t k = 0; k < n; ++k)
      items[k] = std::move(buffer[k]);
  }
}

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_STABLE_SORT_H_
