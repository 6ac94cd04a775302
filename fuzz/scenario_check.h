// What a parsed scenario promises, checked by the scenario fuzz targets: the
// parser checks every field and reference, so a scenario it gives back holds
// only declared classes and attributes, known instances, plain file names
// and texts without NUL characters (file contents aside).
#ifndef ZENTROVA_FUZZ_SCENARIO_CHECK_H_
#define ZENTROVA_FUZZ_SCENARIO_CHECK_H_

#include <cfloat>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "scenario/file_names.h"
#include "scenario/scenario.h"

namespace fuzzcheck {

// Walks a parsed scenario and fails a FUZZ_CHECK at the first promise it breaks. check() works in
// passes: it records the attributes and classes, then the instance ids of both systems, and only
// then looks at values and product lists, which are resolved against those maps. The maps start
// empty and are never cleared, so a checker is good for one call of check(), and instances() has
// its content only after that call. The checker refers to the scenario without copying it, so the
// scenario must outlive it and stay unchanged.
class ScenarioChecker {
 public:
  explicit ScenarioChecker(const zentrova::scenario::Scenario& scenario) : s_(scenario) {}

  void check() {
    using namespace zentrova::scenario;
    for (const auto& [key, value] : s_.productBase.appData) {
      text(key, "appData key");
      text(value, "appData value");
      FUZZ_CHECK(!(s_.hasModelFolder && key == "ModelDirectory"),
                 std::string("ModelDirectory given beside a model folder"));
    }
    for (const AttributeSpec& attribute : s_.productBase.attributes) {
      text(attribute.name, "attribute name");
      // emplace leaves an existing key alone and returns false in second, so one call both records
      // the name and finds a duplicate.
      FUZZ_CHECK(attributes_.emplace(attribute.name, attribute.type).second,
                 "attribute declared twice: " + printable(attribute.name));
    }
    for (const ClassSpec& spec : s_.productBase.classes) {
      text(spec.name, "class name");
      FUZZ_CHECK(classes_.emplace(spec.name, &spec).second,
                 "class declared twice: " + printable(spec.name));
    }
    // This needs a loop of its own: a class may name a parent that stands later in the list, so
    // all classes must be recorded before a chain is followed.
    for (const ClassSpec& spec : s_.productBase.classes)
      checkClassChain(spec);
    // Both systems are collected before any value is checked, since a value of a class or of a
    // proposed instance may name an instance of either system. They share one map, so an id used
    // in both systems counts as given twice.
    collectInstances("proposed", s_.proposed);
    collectInstances("installed", s_.installed);
    for (const ClassSpec& spec : s_.productBase.classes) {
      // The flag asks for declared attribute names. Expressions pass false: their names need not
      // be declared, but their values keep the same rules.
      values(spec.values, true, "class " + spec.name);
      values(spec.expressions, false, "class " + spec.name);
    }
    checkSystem("proposed", s_.proposed);
    checkSystem("installed", s_.installed);

    FUZZ_CHECK(s_.hasModelFolder || s_.modelFiles.empty(),
               std::string("model files without a model folder"));
    for (const FileSpec& file : s_.modelFiles)
      fileName(file.name);
    for (const FileSpec& file : s_.reportFiles)
      fileName(file.name);
    // The report name is held to the relative path rule, not to the plain file name rule of the
    // model and report files. An empty problem text means the name is accepted.
    FUZZ_CHECK(
        relativePathProblem(s_.host.report).empty(),
        "report name " + printable(s_.host.report) + ": " + relativePathProblem(s_.host.report));
    for (const ProfileSetting& setting : s_.profile) {
      text(setting.section, "profile section");
      text(setting.name, "profile name");
      text(setting.value, "profile value");
    }
    text(s_.languages.folder, "language folder");
    for (const auto& [name, texts] : s_.languages.libraries) {
      text(name, "library name");
      FUZZ_CHECK(!name.empty(), std::string("a library without a name"));
      for (const auto& [number, message] : texts)
        text(message, "library text " + std::to_string(number));
    }
    for (const std::string& name : s_.languages.missing) {
      text(name, "missing library name");
      FUZZ_CHECK(!name.empty(), std::string("a missing library without a name"));
    }
    // Read as an implication: indexToday may be set only where the scenario has a product index,
    // while an index without indexToday is fine.
    FUZZ_CHECK(!s_.pinned.indexToday || s_.productIndex,
               std::string("indexToday without a product index"));
    pin(s_.pinned.user, "user");
    pin(s_.pinned.shortDate, "shortDate");
    pin(s_.pinned.dateSeparator, "dateSeparator");
    pin(s_.pinned.shortDateFormat, "shortDateFormat");
  }

  // Instance ids in the order of the scenario, with their systems.
  const std::map<std::string, std::string>& instances() const { return instanceSystems_; }

 private:
  // The search covers the string's full length, so a NUL in the middle is found too, where a C
  // string function would stop at it.
  void text(const std::string& value, const std::string& what) {
    FUZZ_CHECK(value.find('\0') == std::string::npos, what + " holds a NUL: " + printable(value));
  }

  void fileName(const std::string& name) {
    std::string problem = zentrova::scenario::plainFileNameProblem(name);
    FUZZ_CHECK(problem.empty(), "file name " + printable(name) + ": " + problem);
  }

  // A pin without a value is left out; a pinned empty text passes.
  void pin(const zentrova::scenario::Pin<std::string>& value, const char* what) {
    if (value.value)
      text(*value.value, what);
  }

  void checkClassChain(const zentrova::scenario::ClassSpec& spec) {
    const zentrova::scenario::ClassSpec* current = &spec;
    for (std::size_t steps = 0; !current->parent.empty(); ++steps) {
      // A chain without a loop can't take more parent steps than there are classes, so a higher
      // count proves a loop. With two classes that name each other, steps 0, 1 and 2 pass and step
      // 3 fails; without the bound the walk would not end.
      FUZZ_CHECK(steps <= classes_.size(), "the parents of " + printable(spec.name) + " loop");
      auto parent = classes_.find(current->parent);
      FUZZ_CHECK(parent != classes_.end(), "undeclared parent " + printable(current->parent));
      current = parent->second;
    }
  }

  void collectInstances(const std::string& system,
                        const std::optional<zentrova::scenario::SystemSpec>& spec) {
    if (!spec)
      return;
    for (const auto& instance : spec->instances) {
      text(instance.id, "instance id");
      FUZZ_CHECK(instanceSystems_.emplace(instance.id, system).second,
                 "instance id given twice: " + printable(instance.id));
    }
  }

  // Instance values need no text() call of their own: a known id already had its NUL check in
  // collectInstances().
  void reference(const std::string& id, const std::string& where) {
    FUZZ_CHECK(instanceSystems_.count(id) != 0,
               where + " names the unknown instance " + printable(id));
  }

  void values(const std::vector<zentrova::scenario::NamedValue>& list, bool attributes,
              const std::string& where) {
    using zentrova::scenario::ValueType;
    for (const auto& named : list) {
      text(named.name, where + " value name");
      if (attributes)
        FUZZ_CHECK(attributes_.count(named.name) != 0,
                   where + " gives the undeclared attribute " + printable(named.name));
      // An entry may name something without giving it a value; its name has been checked by now.
      if (!named.value)
        continue;
      const auto& value = *named.value;
      std::string at = where + " " + printable(named.name);
      switch (value.type) {
        case ValueType::Float:
          // The number must also fit a float: 1e39 is finite as a double but above FLT_MAX, so it
          // fails.
          FUZZ_CHECK(std::isfinite(value.number) && std::fabs(value.number) <= FLT_MAX,
                     at + " holds a float out of range");
          break;
        case ValueType::String:
          text(value.text, at);
          break;
        case ValueType::Instance:
          reference(value.text, at);
          break;
        case ValueType::MultiString:
          for (const std::string& item : value.texts)
            text(item, at);
          break;
        case ValueType::MultiInstance:
          for (const std::string& item : value.texts)
            reference(item, at);
          break;
        default:
          break;
      }
    }
  }

  void entries(const std::vector<zentrova::scenario::EntrySpec>& list, const std::string& system,
               int depth) {
    // Bounds the recursion. The call for an entry's subentries is made even when there are none,
    // so a list at depth 99999 may only be empty.
    FUZZ_CHECK(depth < 100000, std::string("product list entries nested too deeply"));
    for (const auto& entry : list) {
      text(entry.name, "entry name");
      if (!entry.instance.empty()) {
        reference(entry.instance, "a product list entry");
        // reference() has to run first: it reports an unknown id with its own message, where at()
        // would throw. An entry of the proposed list that names an installed instance fails here.
        FUZZ_CHECK(instanceSystems_.at(entry.instance) == system,
                   "the entry of " + system + " names " + printable(entry.instance) +
                       " of the other system");
      }
      for (const auto& [name, value] : entry.fields) {
        text(name, "entry field name");
        text(value, "entry field value");
      }
      entries(entry.subEntries, system, depth + 1);
    }
  }

  void checkSystem(const std::string& system,
                   const std::optional<zentrova::scenario::SystemSpec>& spec) {
    if (!spec)
      return;
    text(spec->description, system + " description");
    for (const auto& instance : spec->instances) {
      FUZZ_CHECK(classes_.count(instance.className) != 0, "instance " + printable(instance.id) +
                                                              " has the undeclared class " +
                                                              printable(instance.className));
      text(instance.description, "instance description");
      text(instance.partNumber, "instance part number");
      values(instance.values, true, "instance " + instance.id);
      values(instance.expressions, false, "instance " + instance.id);
    }
    // An empty list is allowed with or without the flag; only entries need it.
    FUZZ_CHECK(spec->hasProductList || spec->productList.empty(),
               "entries in " + system + " without a product list");
    entries(spec->productList, system, 0);
  }

  const zentrova::scenario::Scenario& s_;
  std::map<std::string, zentrova::scenario::ValueType> attributes_;
  // Points into the scenario's own class list, so changing that list would leave these pointers
  // dangling.
  std::map<std::string, const zentrova::scenario::ClassSpec*> classes_;
  // Maps each instance id to "proposed" or "installed", which entries() compares with the system
  // it is checking.
  std::map<std::string, std::string> instanceSystems_;
};

}  // namespace fuzzcheck

#endif  // ZENTROVA_FUZZ_SCENARIO_CHECK_H_
