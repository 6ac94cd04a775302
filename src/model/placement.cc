/*
 * Packs thirteen texts into one string and finds each by where it and the text before it end.
 * Views from text() point into that string, so a setText call can invalidate them.
 */
#include "model/placement.h"

#include <cstdint>
#include <stdexcept>

namespace zentrova {

Placement::Placement() : texts_(kTextCount, ' ') {
  for (int i = 0; i < kTextCount; ++i)
    ends_[i] = static_cast<uint32_t>(i + 1);
}

std::string_view Placement::text(Text which) const {
  const uint32_t begin = which == 0 ? 0 : ends_[which - 1];
  return std::string_view(texts_).substr(begin, ends_[which] - begin);
}

void Placement::setText(Text which, std::string_view text) {
  const uint32_t begin = which == 0 ? 0 : ends_[which - 1];
  const uint32_t oldEnd = ends_[which];
  // Checked before anything moves, as the ends are 32-bit; a throw leaves the placement unchanged.
  if (texts_.size() - (oldEnd - begin) + text.size() > UINT32_MAX)
    throw std::length_error("placement texts too long");
  texts_.replace(begin, oldEnd - begin, text);
  const uint32_t newEnd = begin + static_cast<uint32_t>(text.size());
  // Ends 1, 2, 3 become 4, 5, 6 when the first text grows from 1 to 4 characters.
  for (int i = which; i < kTextCount; ++i)
    ends_[i] = ends_[i] - oldEnd + newEnd;
}

bool Placement::isEqual(const Placement& a, const Placement& b) {
  if (a.placedIn != b.placedIn)
    return false;
  for (int i = 0; i < kPlacedInLabel; ++i) {
    const Text which = static_cast<Text>(i);
    if (a.text(which) != b.text(which))
      return false;
  }
  return true;
}

}  // namespace zentrova
