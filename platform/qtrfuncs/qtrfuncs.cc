/*
 * Looks up a named setting of a section and copies its text into the caller's buffer. A value
 * stored in the process-wide map wins over an environment variable, and that over the caller's
 * default. The set and clear functions edit the same map that the C function reads, so changes
 * show at the next lookup.
 */
#include "qtrfuncs/qtrfuncs.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "qtrfuncs/qtrfuncs_fill.h"

namespace qtrfuncs {
namespace {

struct State {
  std::map<std::pair<std::string, std::string>, std::string> settings;  // (section, name)
  int32_t lookups = 0;
};

State& state() {
  static State s;
  return s;
}

// "Log-Dir 2" becomes "LOG_DIR_2". The work is done byte by byte, so a letter encoded in two bytes
// turns into two underscores.
std::string environmentPart(const std::string& text) {
  std::string part;
  for (unsigned char c : text) {
    if (c >= 'a' && c <= 'z')
      part += static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      part += static_cast<char>(c);
    else
      part += '_';
  }
  return part;
}

}  // namespace

void reset() {
  state() = State{};
}

void setProfileString(const std::string& section, const std::string& name,
                      const std::string& value) {
  state().settings[{section, name}] = value;
}

void clearProfileString(const std::string& section, const std::string& name) {
  state().settings.erase({section, name});
}

int32_t lookupCount() {
  return state().lookups;
}

// Different settings can share one variable: names "a-b" and "A_B" both end in "A_B". The map
// keeps them apart.
std::string environmentName(const std::string& section, const std::string& name) {
  return "ZENTROVA_PROFILE_" + environmentPart(section) + "_" + environmentPart(name);
}

}  // namespace qtrfuncs

extern "C" int32_t qtrGetProfileString(char* result, uint32_t size, const char* name,
                                       const char* section, const char* defaultText) {
  using namespace qtrfuncs;
  // Counted before any check, so a call without a buffer counts too.
  ++state().lookups;
  std::string answer = defaultText == nullptr ? "" : defaultText;
  std::string sectionText = section == nullptr ? "" : section;
  std::string nameText = name == nullptr ? "" : name;
  auto it = state().settings.find({sectionText, nameText});
  if (it != state().settings.end()) {
    answer = it->second;
  } else if (const char* value = std::getenv(environmentName(sectionText, nameText).c_str())) {
    answer = value;
  }
  if (result == nullptr || size == 0)
    return 0;
  // With size 4, "yes!" is cut to "yes" and 3 is returned, the copied length rather than the full
  // one.
  size_t length = answer.size() < size - 1 ? answer.size() : size - 1;
  std::memcpy(result, answer.data(), length);
  result[length] = '\0';
  return static_cast<int32_t>(length);
}
