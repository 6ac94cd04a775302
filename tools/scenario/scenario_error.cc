#include "scenario/scenario_error.h"

#include <utility>

namespace zentrova::scenario {
namespace {

std::string message(const std::string& file, const std::string& where, const std::string& what) {
  std::string text = file + ": ";
  if (!where.empty())
    text += where + ": ";
  return text + what;
}

}  // namespace

ScenarioError::ScenarioError(std::string file, std::string where, std::string what)
    : std::runtime_error(message(file, where, what)),
      file_(std::move(file)),
      where_(std::move(where)),
      problem_(std::move(what)) {}

}  // namespace zentrova::scenario
