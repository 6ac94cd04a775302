// Reads a scenario from the text of its JSON file (schema: docs/scenario.md).
#ifndef ZENTROVA_TOOLS_SCENARIO_SCENARIO_PARSER_H_
#define ZENTROVA_TOOLS_SCENARIO_SCENARIO_PARSER_H_

#include <string>

#include "scenario/scenario.h"

namespace zentrova::scenario {

// The scenario held in `text`, read from the file named `file` (used in error
// texts only). Throws ScenarioError for a malformed scenario or one that names
// something that does not exist.
Scenario parseScenario(const std::string& text, const std::string& file);

// Reads and parses the file at `path`; a file that cannot be read is a
// ScenarioError too.
Scenario readScenarioFile(const std::string& path);

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_SCENARIO_PARSER_H_
