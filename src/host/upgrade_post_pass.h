// The driver's pass over the installed products of an upgrade after both
// systems were read.
#ifndef HOST_UPGRADE_POST_PASS_H_
#define HOST_UPGRADE_POST_PASS_H_

namespace zentrova {

class OrderInformation;

// Every installed unit still without an action gets "D". A product that had
// such units makes the order count as ordered (orders-placed flag) and, when
// the action of its own unit is none of "M", "F" and "D", its own unit gets
// "F". The own unit, when it had no action, was itself marked "D" first and
// so stays "D".
void markUndecidedInstalledUnits(OrderInformation& order);

}  // namespace zentrova

#endif  // HOST_UPGRADE_POST_PASS_H_
