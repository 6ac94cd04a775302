/*
 * Joins the sequence texts of both halves, sequence first, without a separator.
 */
#include "common/unique_item_id.h"

#include "common/text.h"

namespace zentrova {

std::string UniqueItemId::text() const {
  return sequenceText(sequence) + sequenceText(unit);
}

}  // namespace zentrova
