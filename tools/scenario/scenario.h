// A scenario: everything a configurator host and its outside libraries would
// hold for one generation, read from a JSON file (see docs/scenario.md). The
// parser checks every field and every reference by name, so a Scenario that
// parsed can be filled into the platform stand-ins without further checks.
#ifndef ZENTROVA_TOOLS_SCENARIO_SCENARIO_H_
#define ZENTROVA_TOOLS_SCENARIO_SCENARIO_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "idatobj/idatobj_fill.h"
#include "ivxl/ivxl_fill.h"

namespace zentrova::scenario {

// Types of engine values, as the engine reports them.
enum class ValueType { Boolean, Float, String, Date, Instance, MultiString, MultiInstance };

// The scenario's name of a value type ("boolean", "float", ...); nothing for
// an unknown name.
std::optional<ValueType> valueTypeFromName(const std::string& name);
const char* valueTypeName(ValueType type);

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// One engine value. Instance references are instance ids of the scenario.
struct Value {
  ValueType type = ValueType::String;
  bool boolean = false;
  double number = 0.0;
  std::string text;                // String; the instance id of Instance
  DateTime date;                   // Date
  std::vector<std::string> texts;  // MultiString; the instance ids of MultiInstance
};

// An attribute value or expression result: a name (attribute name or exact
// expression text) and its value; no value means "the engine has none".
struct NamedValue {
  std::string name;
  std::optional<Value> value;
};

struct ClassSpec {
  std::string name;
  std::string parent;                   // "" at the root
  std::vector<NamedValue> values;       // defaults for every instance of the class
  std::vector<NamedValue> expressions;  // and of the classes derived from it
};

struct AttributeSpec {
  std::string name;
  ValueType type = ValueType::String;
};

struct ProductBaseSpec {
  std::vector<std::pair<std::string, std::string>> appData;
  std::vector<ClassSpec> classes;
  std::vector<AttributeSpec> attributes;
};

struct InstanceSpec {
  std::string id;
  std::string className;
  std::string description;
  std::string partNumber;
  // The instance's own values and expressions, then those its classes give by
  // default, already merged: the nearest definition wins.
  std::vector<NamedValue> values;
  std::vector<NamedValue> expressions;
};

// One entry of a product list, with its sub-entries.
struct EntrySpec {
  std::string name;
  int32_t quantity = 1;
  std::string instance;  // instance id; "" when the entry stands for none
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<EntrySpec> subEntries;
};

struct SystemSpec {
  std::string description;
  std::vector<InstanceSpec> instances;
  bool hasProductList = false;  // false: the host passes no product list
  std::vector<EntrySpec> productList;
};

// A file to write before the run: its name and its bytes.
struct FileSpec {
  std::string name;
  std::string content;
};

struct HostSpec {
  std::string report = "report.ztv";  // relative to the output folder
  int32_t doValidation = 0;
  int32_t additionalInformationForBaseEdit = 0;
  bool logging = false;  // true: the profile setting "LOGGING" of "ZENTROVA" is "ON"
};

// A run value that is either left to the stand-in (not pinned), pinned to a
// value, or pinned as failing (pinned, no value).
template <typename T>
struct Pin {
  bool pinned = false;
  std::optional<T> value;
};

// Run values pinned so that a run gives the same files every time.
struct PinnedSpec {
  std::optional<DateTime> now;
  Pin<std::string> user;
  std::optional<int32_t> indexToday;
  Pin<std::string> shortDate;        // regional setting "sShortDate"
  Pin<std::string> dateSeparator;    // regional setting "sDate"
  Pin<std::string> shortDateFormat;  // strftime pattern of the fallback formatting
};

struct ProfileSetting {
  std::string section, name, value;
};

// Language resource libraries: where to find them, and libraries held in the
// scenario itself or marked missing.
struct LanguageSpec {
  std::string folder;  // "" = the stand-in's default
  std::vector<std::pair<std::string, std::map<uint32_t, std::string>>> libraries;
  std::vector<std::string> missing;
};

struct Scenario {
  std::string fileName;  // the file the scenario was read from
  ProductBaseSpec productBase;
  std::optional<SystemSpec> proposed;
  std::optional<SystemSpec> installed;
  std::optional<ivxl::Index> productIndex;  // nothing: no index for the product base
  // Base changes per report file name, as the host passes the name.
  std::vector<std::pair<std::string, std::vector<idatobj::Product>>> baseChanges;
  bool hasModelFolder = false;
  std::vector<FileSpec> modelFiles;
  std::vector<FileSpec> reportFiles;  // written beside the report
  HostSpec host;
  std::vector<ProfileSetting> profile;
  LanguageSpec languages;
  PinnedSpec pinned;
};

}  // namespace zentrova::scenario

#endif  // ZENTROVA_TOOLS_SCENARIO_SCENARIO_H_
