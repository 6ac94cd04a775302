// An error in a scenario: the file, where in it (a JSON path such as
// "systems.proposed.instances[3].values.zor_s_model_name", or "line 4,
// column 7") and what is wrong. The message shows control characters of the
// path (a NUL in a member name, say) escaped as "\u0000", so that it is one
// line and nothing cuts it short; `where()` gives the path as it is.
#ifndef ZENTROVA_TOOLS_SCENARIO_SCENARIO_ERROR_H_
#define ZENTROVA_TOOLS_SCENARIO_SCENARIO_ERROR_H_

#include <stdexcept>
#include <string>

namespace zentrova::scenario {

class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(std::string file, std::string where, std::string what);

  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_, where_, problem_;
};

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_SCENARIO_ERROR_H_
