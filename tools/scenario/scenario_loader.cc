#include "scenario/scenario_loader.h"

#include <cstdlib>
#include <filesystem>

#include "ckztv/ckztv_fill.h"
#include "idatobj/idatobj_fill.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "osplat/osplat_fill.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "scenario/folder_files.h"
#include "scenario/loader_parts.h"
#include "zfile/zfile.h"

namespace zentrova::scenario {
namespace {

namespace fs = std::filesystem;

// The optional is handed on as it is, so that "pinned as failing" (pinned, no value) stays
// distinct from "not pinned", which takes the other branch.
template <typename T, typename PinFn, typename UnpinFn>
void applyPin(const Pin<T>& pin, PinFn pinFn, UnpinFn unpinFn) {
  if (!pin.pinned)
    unpinFn();
  else
    pinFn(pin.value);
}

void fillOperatingSystem(const PinnedSpec& pinned) {
  // Without a pinned time no call is made, and the clock stays as resetStandIns() left it.
  if (pinned.now) {
    const DateTime& now = *pinned.now;
    osplat::pinLocalTime(
        OsLocalTime{now.year, now.month, now.day, now.hour, now.minute, now.second});
  }
  applyPin(pinned.user, osplat::pinUserName, osplat::unpinUserName);
  applyPin(
      pinned.shortDate,
      [](const std::optional<std::string>& value) {
        osplat::pinRegionalSetting("sShortDate", value);
      },
      [] { osplat::unpinRegionalSetting("sShortDate"); });
  applyPin(
      pinned.dateSeparator,
      [](const std::optional<std::string>& value) { osplat::pinRegionalSetting("sDate", value); },
      [] { osplat::unpinRegionalSetting("sDate"); });
  applyPin(pinned.shortDateFormat, osplat::pinShortDateFormat, osplat::unpinShortDateFormat);
}

// YYYYMMDD from the environment variable ZENTROVA_INDEX_TODAY, 0 when it is
// not set or not eight digits.
int32_t indexTodayFromEnvironment() {
  const char* text = std::getenv("ZENTROVA_INDEX_TODAY");
  if (text == nullptr)
    return 0;
  int32_t date = 0;
  int count = 0;
  for (; text[count] != '\0'; ++count) {
    // A ninth character ends the reading before it is added, so the number stays within 99999999
    // and fits an int32_t. "20240305" is read as 20240305, while "2024-03-05" stops at the first
    // dash and gives 0.
    if (count == 8 || text[count] < '0' || text[count] > '9')
      return 0;
    date = date * 10 + (text[count] - '0');
  }
  return count == 8 ? date : 0;
}

// The index's current date: pinned, else from the environment, else today's
// date as the (possibly pinned) clock gives it.
int32_t indexToday(const PinnedSpec& pinned) {
  // A pinned date is taken as it is, even 0; from the environment, 0 means that there is no usable
  // date.
  if (pinned.indexToday)
    return *pinned.indexToday;
  if (int32_t date = indexTodayFromEnvironment())
    return date;
  OsLocalTime now{};
  osLocalTime(&now);
  // The 5th of March 2024 gives 20240000 + 300 + 5 = 20240305.
  return now.year * 10000 + now.month * 100 + now.day;
}

void fillProductIndex(const Scenario& scenario, uint32_t productBase) {
  // The index is attached to a product base, so a handle of 0 leaves nothing to attach it to.
  if (!scenario.productIndex || productBase == 0)
    return;
  // The index goes in as the scenario holds it, its date set after.
  ivxl::setIndex(productBase, *scenario.productIndex);
  ivxl::setToday(productBase, indexToday(scenario.pinned));
}

void fillProfileAndLanguages(const Scenario& scenario) {
  for (const ProfileSetting& setting : scenario.profile)
    qtrfuncs::setProfileString(setting.section, setting.name, setting.value);
  // Written after the scenario's own profile settings. When logging is false nothing is written,
  // so a "LOGGING" entry among those settings stands.
  if (scenario.host.logging)
    qtrfuncs::setProfileString("ZENTROVA", "LOGGING", "ON");
  if (!scenario.languages.folder.empty())
    kd7::setLanguageDir(scenario.languages.folder);
  for (const auto& [name, texts] : scenario.languages.libraries)
    kd7::defineLibrary(name, texts);
  // A library that is both defined and listed as missing is marked missing last.
  for (const std::string& name : scenario.languages.missing)
    kd7::setLibraryMissing(name, true);
}

// Creates the model folder anew and writes its files; returns the folder as
// "ModelDirectory" names it.
std::string prepareModelFolder(const Scenario& scenario, const std::string& folder) {
  if (!scenario.hasModelFolder)
    return "";
  // Checked before anything is removed; it also guarantees that folder.back() below has a
  // character to read.
  if (folder.empty())
    throw LoadError("the scenario has a model folder but no place was given");
  if (&zfile::current() != &zfile::plain()) {
    // Files kept elsewhere (in memory) need no folder: the old files of the
    // folder are removed, and the new ones written.
    std::vector<std::string> names;
    // The names are collected first, so that removing files does not disturb the listing.
    zfile::current().list(folder, names);
    for (const std::string& name : names)
      zfile::current().remove(folder + "/" + name);
    writeFolderFiles(folder, scenario.modelFiles);
    return folder.back() == '/' ? folder : folder + "/";
  }
  std::error_code error;
  // Deletes everything below the folder, so the caller must pass one that holds nothing else of
  // value. A folder that does not exist yet is no error.
  fs::remove_all(folder, error);
  if (error)
    throw LoadError("cannot empty the model folder " + folder + ": " + error.message());
  fs::create_directories(folder, error);
  if (error)
    throw LoadError("cannot create the model folder " + folder + ": " + error.message());
  writeFolderFiles(folder, scenario.modelFiles);
  // The result ends in exactly one added slash at most: "out/model" becomes "out/model/", and
  // "out/model/" stays.
  return folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

void resetStandIns() {
  sbeng::reset();
  sbvxl::reset();
  ivxl::reset();
  qtrfuncs::reset();
  kd7::reset();
  osplat::reset();
  ckztv::reset();
  idatobj::reset();
}

LoadedScenario loadScenario(const Scenario& scenario, const std::string& modelFolder,
                            const std::string& reportFolder) {
  resetStandIns();
  LoadedScenario loaded;
  std::string modelDirectory = prepareModelFolder(scenario, modelFolder);
  loaded.modelFolder = modelDirectory;
  // Unlike the model folder, the report folder is not emptied here.
  if (!scenario.reportFiles.empty())
    writeFolderFiles(reportFolder, scenario.reportFiles);
  // Has to come before fillProductIndex(), which may take the index's date from this clock.
  fillOperatingSystem(scenario.pinned);
  fillProfileAndLanguages(scenario);
  fillEngine(scenario, modelDirectory, loaded);
  fillProductLists(scenario, loaded);
  // loaded.productBase is set by fillEngine(), so the index cannot be filled earlier.
  fillProductIndex(scenario, loaded.productBase);
  for (const auto& [report, changes] : scenario.baseChanges)
    idatobj::setBaseChanges(report, changes);
  return loaded;
}

}  // namespace zentrova::scenario
