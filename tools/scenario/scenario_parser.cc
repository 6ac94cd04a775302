/*
 * Turns the JSON text of a scenario into a Scenario value and stops with an error at the first
 * thing that does not fit. Reading a file ends in parseScenario, which takes the top-level
 * sections in a fixed order and hands each to its own helper. One ParseState passes through the
 * product base, the systems and the product lists and gathers references to instances, which are
 * checked once all of these are read. The order matters further down too: the model folder is
 * checked against the product base, and the pinned index date against the product index.
 */
#include "scenario/scenario_parser.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario/file_names.h"
#include "scenario/json_document.h"
#include "scenario/parser_parts.h"
#include "scenario/scenario_error.h"

namespace zentrova::scenario {
namespace {

// A file's content: one text, or an array of lines each ended with "\n".
std::string parseFileContent(const JsonNode& node) {
  // A single text is kept exactly as written, with no "\n" added. The array ["a", "b"] becomes
  // "a\nb\n", and an empty array gives an empty file.
  if (node.isString())
    return node.json().get<std::string>();
  if (!node.isArray())
    node.fail("expected a text or an array of lines");
  std::string content;
  for (const std::string& line : node.texts())
    content += line + "\n";
  return content;
}

std::vector<FileSpec> parseFolder(const JsonNode& node) {
  node.expectObject({"files"});
  std::vector<FileSpec> files;
  if (auto filesNode = node.find("files")) {
    for (const auto& [name, content] : filesNode->members()) {
      // The name is checked before the content is read, and a bad name is reported at the member
      // that carries it.
      if (std::string problem = plainFileNameProblem(name); !problem.empty())
        content.fail(problem);
      files.push_back({name, parseFileContent(content)});
    }
  }
  return files;
}

// A host option: a whole number, or true (1) and false (0).
int32_t parseOption(const JsonNode& node) {
  // Numbers other than 0 and 1 pass through unchanged, so an option can carry more than on and
  // off.
  if (node.json().is_boolean())
    return node.boolean() ? 1 : 0;
  return node.int32();
}

HostSpec parseHost(const JsonNode& node) {
  node.expectObject({"report", "doValidation", "additionalInformationForBaseEdit", "logging"});
  HostSpec host;
  // A missing member leaves the field as HostSpec initialises it; only logging gets its default
  // here.
  if (auto report = node.find("report")) {
    host.report = report->text();
    if (std::string problem = relativePathProblem(host.report); !problem.empty())
      report->fail(problem);
  }
  if (auto option = node.find("doValidation"))
    host.doValidation = parseOption(*option);
  if (auto option = node.find("additionalInformationForBaseEdit"))
    host.additionalInformationForBaseEdit = parseOption(*option);
  host.logging = node.booleanOr("logging", false);
  return host;
}

std::vector<ProfileSetting> parseProfile(const JsonNode& node) {
  std::vector<ProfileSetting> settings;
  // Flattens the two levels, section and then name, into one list with an entry for each setting.
  // A section without names leaves no trace in the result.
  for (const auto& [section, names] : node.members())
    for (const auto& [name, value] : names.members())
      settings.push_back({section, name, value.text()});
  return settings;
}

LanguageSpec parseLanguages(const JsonNode& node) {
  node.expectObject({"folder", "libraries"});
  LanguageSpec languages;
  languages.folder = node.textOr("folder", "");
  if (auto libraries = node.find("libraries")) {
    for (const auto& [name, library] : libraries->members()) {
      if (name.empty())
        library.fail("a library name must not be empty");
      library.expectObject({"missing", "texts"});
      bool missing = library.booleanOr("missing", false);
      auto textsNode = library.find("texts");
      // A library is either missing or has texts. Giving both is refused here and giving neither
      // further down, while an empty "texts" object is accepted as a library without messages.
      if (missing && textsNode)
        textsNode->fail("a missing library has no texts");
      if (missing) {
        languages.missing.push_back(name);
        continue;
      }
      if (!textsNode)
        library.fail("give \"texts\" or \"missing\": true");
      std::map<uint32_t, std::string> texts;
      for (const auto& [number, text] : textsNode->members()) {
        uint64_t value = 0;
        // Ten digits are enough for 4294967295, the largest 32-bit number, and the limit keeps the
        // sum below from overflowing 64 bits. So 4294967296 is read in full and then refused by
        // the comparison with UINT32_MAX.
        bool good = !number.empty() && number.size() <= 10;
        for (char c : number) {
          good = good && c >= '0' && c <= '9';
          if (good)
            value = value * 10 + static_cast<uint64_t>(c - '0');
        }
        if (!good || value > UINT32_MAX)
          text.fail("a message number is a decimal number of at most 32 bits");
        // Leading zeros are allowed, so "7" and "007" share one key and the one met later replaces
        // the other's text.
        texts[static_cast<uint32_t>(value)] = text.text();
      }
      languages.libraries.emplace_back(name, std::move(texts));
    }
  }
  return languages;
}

// Keeps three cases apart: an absent key leaves the pin unset, null pins it without a value, and
// anything else pins it to what `read` returns.
template <typename T, typename Read>
Pin<T> parsePin(const JsonNode& node, const char* key, Read read) {
  Pin<T> pin;
  if (auto value = node.find(key)) {
    pin.pinned = true;
    if (!value->isNull())
      pin.value = read(*value);
  }
  return pin;
}

PinnedSpec parsePinned(const JsonNode& node) {
  node.expectObject({"now", "user", "indexToday", "shortDate", "dateSeparator", "shortDateFormat"});
  PinnedSpec pinned;
  if (auto now = node.find("now"))
    pinned.now = parseDateTime(*now);
  auto text = [](const JsonNode& value) { return value.text(); };
  pinned.user = parsePin<std::string>(node, "user", text);
  if (auto today = node.find("indexToday")) {
    pinned.indexToday = today->int32();
    // Zero is allowed.
    if (*pinned.indexToday < 0)
      today->fail("the index date is YYYYMMDD or 0");
  }
  pinned.shortDate = parsePin<std::string>(node, "shortDate", text);
  pinned.dateSeparator = parsePin<std::string>(node, "dateSeparator", text);
  pinned.shortDateFormat = parsePin<std::string>(node, "shortDateFormat", text);
  return pinned;
}

}  // namespace

Scenario parseScenario(const std::string& text, const std::string& file) {
  Json document = parseJsonDocument(text, file);
  JsonNode root(document, file);
  root.expectObject({"description", "productBase", "systems", "productIndex", "baseChanges",
                     "modelFolder", "reportFolder", "host", "profile", "languages", "pinned"});
  Scenario scenario;
  scenario.fileName = file;
  // The description is read but not stored in the scenario.
  if (auto description = root.find("description"))
    description->text();
  // Must live until the reference check below, because the product base, both systems and both
  // product lists add to it.
  ParseState state;
  if (auto productBase = root.find("productBase"))
    parseProductBase(*productBase, scenario.productBase, state);
  if (auto systems = root.find("systems")) {
    systems->expectObject({"proposed", "installed"});
    // A null system counts as absent and leaves its optional empty. expectObject has limited the
    // names to two, so any name but "proposed" means "installed".
    for (const auto& [name, system] : systems->members()) {
      if (system.isNull())
        continue;
      (name == "proposed" ? scenario.proposed : scenario.installed) =
          parseSystem(system, name, state);
    }
    // A second pass, so that both systems are parsed before either product list is. It skips the
    // same null systems as the first pass, which is what makes dereferencing the optional valid.
    for (const auto& [name, system] : systems->members()) {
      if (system.isNull())
        continue;
      parseProductList(system, name, *(name == "proposed" ? scenario.proposed : scenario.installed),
                       state);
    }
  }
  // References wait until now because an instance may be named before the place that declares it.
  // The error is raised at the node that made the reference.
  for (const InstanceReference& reference : state.references)
    if (!state.instanceSystems.count(reference.id))
      reference.node.fail("unknown instance \"" + reference.id + "\"");
  if (auto index = root.find("productIndex"); index && !index->isNull())
    scenario.productIndex = parseProductIndex(*index);
  if (auto baseChanges = root.find("baseChanges"))
    scenario.baseChanges = parseBaseChanges(*baseChanges);
  if (auto folder = root.find("modelFolder"); folder && !folder->isNull()) {
    // An empty object still counts as having a model folder, just one without files; null or no
    // member means there is none.
    scenario.hasModelFolder = true;
    scenario.modelFiles = parseFolder(*folder);
    for (const auto& [key, value] : scenario.productBase.appData)
      if (key == "ModelDirectory")
        folder->fail(
            "productBase.appData.ModelDirectory is set to the model folder; give one of the two");
  }
  if (auto folder = root.find("reportFolder"))
    scenario.reportFiles = parseFolder(*folder);
  if (auto host = root.find("host"))
    scenario.host = parseHost(*host);
  if (auto profile = root.find("profile"))
    scenario.profile = parseProfile(*profile);
  if (auto languages = root.find("languages"))
    scenario.languages = parseLanguages(*languages);
  if (auto pinned = root.find("pinned")) {
    scenario.pinned = parsePinned(*pinned);
    // Relies on the product index having been parsed above. The test is for presence, so a pinned
    // date of 0 needs an index as well.
    if (scenario.pinned.indexToday && !scenario.productIndex)
      pinned->at("indexToday").fail("there is no productIndex to hold the date");
  }
  return scenario;
}

Scenario readScenarioFile(const std::string& path) {
  // With an error code is_directory does not throw. For a path that does not exist it returns
  // false, and the failed open below reports the problem.
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    throw ScenarioError(path, "", "cannot read: it is a folder");
  // Binary mode keeps line ends as they are in the file on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw ScenarioError(path, "", std::string("cannot open: ") + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    throw ScenarioError(path, "", std::string("cannot read: ") + std::strerror(errno));
  return parseScenario(text.str(), path);
}

}  // namespace zentrova::scenario
