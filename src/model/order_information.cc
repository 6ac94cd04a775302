/*
 * Keeps the rules behind the order's state changes: the locking flag, the unit allowance, the
 * comment text and the tagged report lines. The constructor allocates both product lists and the
 * replication table, so the accessors can dereference them for the object's whole life. Plain
 * fields set elsewhere steer some results, such as splittingRequired in lockingFlag().
 */
#include "model/order_information.h"

#include "common/text.h"
#include "model/product.h"
#include "model/product_list.h"
#include "report/replication_table.h"
#include "report/tagged_record.h"

namespace zentrova {

OrderInformation::OrderInformation()
    : orderDate(CalendarDate::today()),
      installedProducts_(std::make_unique<ProductList>()),
      proposedProducts_(std::make_unique<ProductList>()),
      replicationTable_(std::make_unique<ReplicationTable>()) {}

// Defined here, where the held types are complete; unique_ptr could not delete them from the
// header's forward declarations.
OrderInformation::~OrderInformation() = default;

void OrderInformation::setLockingFlagFromStatus(std::string_view status) {
  lockingFlag_ = lockingFlagFromStatus(status);
}

void OrderInformation::setLockingFlagFromStatus(char status) {
  lockingFlag_ = lockingFlagFromStatus(std::string_view(&status, 1));
}

bool OrderInformation::takeUnits(int64_t count) {
  // Taking exactly what is left succeeds and leaves 0.
  if (count > unitsLeft_)
    return false;
  unitsLeft_ -= count;
  return true;
}

int OrderInformation::raiseLockingFlag(char flag) {
  // A stored "2" with flag 'x' gets past this test: it stays "2", yet the two flags below are
  // cleared and 1 is returned.
  if (lockingFlag_ == flag || lockingFlag_ == kLockLocked)
    return 0;
  lockingFlag_ = flag == kLockLocked ? kLockLocked : kLockModelErrors;
  lockedDueToPlaceholder = 0;
  lockPending = 0;
  return 1;
}

char OrderInformation::lockingFlag() const {
  if (lockingFlag_ == kLockOpen && splittingRequired != 0)
    return kLockModelErrors;
  return lockingFlag_;
}

bool OrderInformation::setOrderDate(std::string_view text) {
  const std::optional<CalendarDate> date = CalendarDate::fromText(text);
  if (!date)
    return false;
  orderDate = *date;
  return true;
}

void OrderInformation::addComment(std::string_view text) {
  if (comments.empty()) {
    comments = text;
    return;
  }
  // Adding "A", "B" and "C" to empty comments gives "A\nB\nC\n": the second call supplies the line
  // end "A" lacked, and the third finds one already there.
  if (comments.back() != '\n')
    comments.push_back('\n');
  comments += text;
  comments.push_back('\n');
}

Product* OrderInformation::findProposedBySequence(std::string_view text) {
  return proposedProducts_->findByMtmSequence(text);
}

const Product* OrderInformation::findProposedBySequence(std::string_view text) const {
  return proposedProducts_->findByMtmSequence(text);
}

int OrderInformation::addBerRecord(std::vector<std::string>& lines) const {
  if (hardwareChanged == 0 && softwareChanged == 0)
    return 0;
  std::string text = "changed_hw=";
  text += hardwareChanged != 0 ? "1" : "0";
  text += "^changed_sw=";
  text += softwareChanged != 0 ? "1" : "0";
  text += "^";
  lines.push_back(TaggedRecord("BER", text).text() + "\n");
  return 1;
}

int OrderInformation::addVpdRecord(std::vector<std::string>& lines) const {
  if (vpdDateStampId.empty() || vpdTimeStampId.empty())
    return 0;
  const std::string text = "DATE=" + vpdDateStampId + "^TIMESTAMP=" + vpdTimeStampId + "^";
  lines.push_back(TaggedRecord("VPD", text).text() + "\n");
  return 1;
}

}  // namespace zentrova
