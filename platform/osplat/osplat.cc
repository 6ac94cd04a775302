/*
 * Answers the clock, user name, regional settings, short-date formatting, message window and beep
 * for the whole process. The pin functions fill slots in one shared state, and the C functions at
 * the end look there first, so a pin acts from the next call on and lasts until it is unpinned or
 * everything is reset. Without a pin they turn to the environment or the system, depending on the
 * service. Settings, names and dates leave through one bounded copy, while messages and beeps
 * gather in the state to be read back later.
 */
#include "osplat/osplat.h"

#include <langinfo.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "osplat/osplat_fill.h"

namespace osplat {
namespace {

// An empty outer optional means "not pinned". The nested ones add a third case: outer set with
// inner empty is a pin that makes the service fail. For regional, the presence of the key plays
// the part of the outer optional.
struct State {
  std::optional<OsLocalTime> now;
  std::optional<std::optional<std::string>> userName;
  std::map<std::string, std::optional<std::string>> regional;
  std::optional<std::optional<std::string>> shortDateFormat;
  std::vector<Message> messages;
  int32_t beeps = 0;
};

// Built on first use, so a pin set while other sources are still initialising their statics finds
// a constructed state.
State& state() {
  static State s;
  return s;
}

int32_t copyText(const std::string& text, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0)
    return 0;
  // The zero size was refused above because size - 1 would wrap round to a huge number. With size
  // 4, "abcdef" gives min(6, 3) = 3, so "abc" and the terminator; a cut text still returns 1.
  size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 1;
}

// "YYYYMMDDHHMMSS": exactly fourteen digits with each part in its range.
bool parseNow(const char* text, OsLocalTime* now) {
  // The length comes first, since the loop and the lambda below read indexes 0 to 13
  // unconditionally.
  if (text == nullptr || std::strlen(text) != 14)
    return false;
  for (int i = 0; i < 14; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return false;
  }
  auto number = [text](int from, int length) {
    int32_t value = 0;
    for (int i = from; i < from + length; ++i)
      value = value * 10 + (text[i] - '0');
    return value;
  };
  // "19981105143000" gives 1998, 11, 5, 14, 30, 0.
  OsLocalTime parsed{number(0, 4), number(4, 2),  number(6, 2),
                     number(8, 2), number(10, 2), number(12, 2)};
  // Digits cannot make a negative number, so the time parts need an upper bound only; second 60
  // leaves room for a leap second. The caller's struct is written after this check, so a refused
  // text leaves it untouched.
  if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 || parsed.day > 31 ||
      parsed.hour > 23 || parsed.minute > 59 || parsed.second > 60)
    return false;
  *now = parsed;
  return true;
}

// getlogin can give null, for instance without a controlling terminal; the password entry of the
// effective user is then the second source.
std::optional<std::string> systemUserName() {
  if (const char* login = getlogin(); login != nullptr && *login != '\0')
    return std::string(login);
  if (const struct passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name)
    return std::string(entry->pw_name);
  return std::nullopt;
}

// A null result means that only a pin can answer for that name.
const char* environmentOfSetting(const std::string& name) {
  if (name == "sShortDate")
    return "ZENTROVA_SHORT_DATE";
  if (name == "sDate")
    return "ZENTROVA_DATE_SEPARATOR";
  return nullptr;
}

}  // namespace

void reset() {
  state() = State{};
}

void pinLocalTime(const OsLocalTime& now) {
  state().now = now;
}
void unpinLocalTime() {
  state().now.reset();
}
void pinUserName(const std::optional<std::string>& name) {
  state().userName = name;
}
void unpinUserName() {
  state().userName.reset();
}
void pinRegionalSetting(const std::string& name, const std::optional<std::string>& value) {
  // An empty value still occupies the key, so the lookup stops here and reports "not set"; only
  // erasing the key lets the environment answer again.
  state().regional[name] = value;
}
void unpinRegionalSetting(const std::string& name) {
  state().regional.erase(name);
}
void pinShortDateFormat(const std::optional<std::string>& pattern) {
  state().shortDateFormat = pattern;
}
void unpinShortDateFormat() {
  state().shortDateFormat.reset();
}

std::vector<Message> messages() {
  return state().messages;
}
int32_t beepCount() {
  return state().beeps;
}

}  // namespace osplat

using namespace osplat;

extern "C" {

void osLocalTime(OsLocalTime* now) {
  if (now == nullptr)
    return;
  if (state().now) {
    *now = *state().now;
    return;
  }
  if (parseNow(std::getenv("ZENTROVA_NOW"), now))
    return;
  std::time_t seconds = std::time(nullptr);
  struct tm local {};
  localtime_r(&seconds, &local);
  *now = OsLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

int32_t osUserName(char* buffer, uint32_t size) {
  std::optional<std::string> name;
  if (state().userName) {
    name = *state().userName;
  } else if (const char* fromEnvironment = std::getenv("ZENTROVA_USER")) {
    // A variable that is set but empty counts as an empty name, not as a missing one, so the login
    // name is not consulted.
    name = std::string(fromEnvironment);
  } else {
    name = systemUserName();
  }
  // Like the system's own call, a name that does not fit the buffer whole
  // fails: a cut name would be another user's.
  if (!name || buffer == nullptr || name->size() >= size) {
    if (buffer != nullptr && size > 0)
      buffer[0] = '\0';
    return 0;
  }
  return copyText(*name, buffer, size);
}

int32_t osRegionalSetting(const char* name, char* buffer, uint32_t size) {
  if (buffer != nullptr && size > 0)
    buffer[0] = '\0';
  if (name == nullptr)
    return 0;
  std::optional<std::string> value;
  // A found pin ends the search even when it holds no value, which is why the environment is tried
  // only in the else branch.
  auto pin = state().regional.find(name);
  if (pin != state().regional.end()) {
    value = pin->second;
  } else if (const char* variable = environmentOfSetting(name)) {
    if (const char* fromEnvironment = std::getenv(variable))
      value = std::string(fromEnvironment);
  }
  if (!value)
    return 0;
  return copyText(*value, buffer, size);
}

int32_t osFormatShortDate(int32_t year, int32_t month, int32_t day, char* buffer, uint32_t size) {
  if (buffer != nullptr && size > 0)
    buffer[0] = '\0';
  if (buffer == nullptr || size == 0 || month < 1 || month > 12 || day < 1 || day > 31)
    return 0;
  std::string pattern;
  if (state().shortDateFormat) {
    if (!*state().shortDateFormat)
      return 0;
    pattern = **state().shortDateFormat;
  } else {
    // This follows the process's current locale, which is "C" until setlocale is called.
    pattern = nl_langinfo(D_FMT);
  }
  struct tm date {};
  // struct tm counts years from 1900 and months from 0, so 1998 and 11 become 98 and 10.
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  char text[256];
  // strftime returns 0 when the result does not fit 256 bytes, so that case fails together with an
  // empty pattern. "%d.%m.%Y" for 5 November 1998 gives "05.11.1998", length 10.
  size_t length = pattern.empty() ? 0 : std::strftime(text, sizeof text, pattern.c_str(), &date);
  if (length == 0)
    return 0;
  return copyText(std::string(text, length), buffer, size);
}

void osMessageWindow(const char* title, const char* text) {
  // Null texts become empty ones, because a std::string must not be built from a null pointer.
  Message message{title == nullptr ? "" : title, text == nullptr ? "" : text};
  state().messages.push_back(message);
  std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
  std::fflush(stderr);
}

void osBeep(void) {
  ++state().beeps;
}

}  // extern "C"
