/*
 * Builds the one-line message of a scenario error and keeps its three parts for separate access;
 * only the path is escaped.
 */
#include "scenario/scenario_error.h"

#include <cstdio>
#include <utility>

namespace zentrova::scenario {
namespace {

// The text with its control characters written as "\u001f".
std::string escapedControls(const std::string& text) {
  std::string result;
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
    // characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      result += c;
      continue;
    }
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
    result += escape;
  }
  return result;
}

std::string message(const std::string& file, const std::string& where, const std::string& what) {
  std::string text = file + ": ";
  if (!where.empty())
    text += escapedControls(where) + ": ";
  return text + what;
}

}  // namespace

// The base is initialised first, so message() reads the strings before they are moved.
ScenarioError::ScenarioError(std::string file, std::string where, std::string what)
    : std::runtime_error(message(file, where, what)),
      file_(std::move(file)),
      where_(std::move(where)),
      problem_(std::move(what)) {}

}  // namespace zentrova::scenario
