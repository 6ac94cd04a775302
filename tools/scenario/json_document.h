// Reads the text of a JSON document strictly: a syntax error is reported with
// its line and column, and an object that names a member twice is an error
// (a plain JSON reader would keep the last one silently).
#ifndef ZENTROVA_TOOLS_SCENARIO_JSON_DOCUMENT_H_
#define ZENTROVA_TOOLS_SCENARIO_JSON_DOCUMENT_H_

#include <string>

#include "scenario/json_node.h"

namespace zentrova::scenario {

// The document held in `text`, read from `file`; throws ScenarioError.
Json parseJsonDocument(const std::string& text, const std::string& file);

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_JSON_DOCUMENT_H_
