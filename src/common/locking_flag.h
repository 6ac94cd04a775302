// The locking flag of an order: one character, "0" until the model is read,
// then taken from the model's lock status and raised by model errors, by an
// upgrade without orders and by invalid validated items.
#ifndef ZENTROVA_COMMON_LOCKING_FLAG_H_
#define ZENTROVA_COMMON_LOCKING_FLAG_H_

#include <string_view>

namespace zentrova {

inline constexpr char kLockNotRead = '0';      // the model was not read yet
inline constexpr char kLockLocked = '1';       // locked by the model; never lowered
inline constexpr char kLockModelErrors = '2';  // locked for errors or pending orders
inline constexpr char kLockOpen = ' ';         // not locked

// The flag that a lock status text gives through its first character: "Y" or
// "y" give "1", "P" or "p" give "2", anything else (an empty text too) " ".
char lockingFlagFromStatus(std::string_view status);

}  // namespace zentrova

#endif  // ZENTROVA_COMMON_LOCKING_FLAG_H_
