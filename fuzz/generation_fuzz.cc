// Fuzzes a whole generation through the exported functions on a model built
// from the input (model_builder.h): the stand-ins are filled from it, the
// host sets its error callback and its options and runs one generation in
// the output folder (the current folder of the process, under a temporary
// folder of its own, with the model folder beside it).
//
// Every file lives in memory: a MemoryFileSystem is installed once for the
// process and emptied before each run. It keeps the disk's rule that a file
// is made only in an existing folder (the current one, the model folder).
// The output and model folders also exist, empty, on the disk, so that a
// file written past the file interface shows there.
//
// After every run: every engine value handle and iterator, every product
// list walk and open, the product index and the base-change reader are
// closed; the engine's error callback is the host's again; 0x400 never comes
// with 0x200; with 0x200 the report ends in the "98" count and the "99"
// checksum, which verifies, and every line of it starts with its two-digit
// record number (a line copied from the RPO side file stands as the file has
// it); with 0x800 the placement file holds whole frame blocks; no file was
// made outside the output folder and the model folder, none is left open and
// none reached the disk.
//
// The sample models and the language texts are read once; a run only copies
// a model, fills the stand-ins and empties the files in memory.
#include <dirent.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "geoval/application_resources.h"
#include "idatobj/idatobj_fill.h"
#include "ivxl/ivxl_fill.h"
#include "kd7/kd7_fill.h"
#include "model_builder.h"
#include "report/complete_report.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "scenario/scenario_error.h"
#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "temp_folder.h"
#include "zentrova/zentrova.h"
#include "zfile/memory_file_system.h"
#include "zfile/zfile.h"

namespace {

namespace fs = std::filesystem;
namespace sc = zentrova::scenario;
using fuzzcheck::printable;
using zentrova::testing::reportLines;

const char* const kSamples[] = {"initial-order", "upgrade", "installed-only"};

struct Setup {
  std::vector<sc::Scenario> samples;
  // The model of no sample: nothing but the clock and the user pinned, so
  // that a run neither asks the system for them nor depends on the day.
  sc::Scenario empty;
  fuzzcheck::ModelVocabulary words;
  std::map<uint32_t, std::string> englishTexts;
  std::string root, output, model;
  zfile::MemoryFileSystem* files = nullptr;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const Setup& setup() {
  static const Setup* made = [] {
    auto* s = new Setup;
    for (const char* name : kSamples) {
      std::string path = std::string(ZENTROVA_SOURCE_DIR) + "/examples/" + name + "/scenario.json";
      try {
        s->samples.push_back(sc::readScenarioFile(path));
      } catch (const sc::ScenarioError& e) {
        std::fprintf(stderr, "cannot read the sample %s: %s\n", path.c_str(), e.what());
        std::abort();
      }
      s->words.gather(s->samples.back());
    }
    s->empty.pinned.now = s->samples.front().pinned.now;
    s->empty.pinned.user = s->samples.front().pinned.user;
    std::string error;
    std::string texts = readAll(std::string(ZENTROVA_SOURCE_DIR) + "/platform/kd7/KD7EN_US.txt");
    if (!kd7::parseTexts(texts, &s->englishTexts, &error)) {
      std::fprintf(stderr, "cannot read the language texts: %s\n", error.c_str());
      std::abort();
    }
    s->root = fuzzcheck::tempFolder();
    s->output = s->root + "/out";
    s->model = s->root + "/model";
    fs::create_directories(s->output);
    fs::create_directories(s->model);
    s->files = new zfile::MemoryFileSystem;
    s->files->requireFolders(true);
    zfile::install(s->files);
    return s;
  }();
  return *made;
}

void hostErrorCallback(uint32_t, uint32_t) {}

// The generator writes the log, the report and its side files by the
// report's name, and saves the systems and appends its trace by plain names:
// all in the output folder, the host's current folder during the run.
// libFuzzer itself works with names relative to the folder it was started
// in, so the run goes back there afterwards.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : back_(fs::current_path()) { go(folder); }
  ~InFolder() { go(back_.string()); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  static void go(const std::string& folder) {
    if (chdir(folder.c_str()) != 0) {
      std::perror("chdir");
      std::abort();
    }
  }
  fs::path back_;
};

std::string sideFile(const std::string& report, const std::string& extension) {
  std::size_t slash = report.rfind('/');
  std::size_t dot = report.rfind('.');
  std::string base = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                         ? report
                         : report.substr(0, dot);
  return base + extension;
}

void checkReport(const std::string& name, const std::optional<std::string>& file,
                 const std::set<std::string>& rpoLines) {
  FUZZ_CHECK(file.has_value(), "report " + name + " missing");
  const std::string& text = *file;
  const std::string problem = zentrova::testing::completeReportProblem(text);
  FUZZ_CHECK(problem.empty(), "report " + name + ": " + problem + " in " + printable(text));
  for (const std::string& line : reportLines(text)) {
    bool numbered =
        line.size() >= 2 && line[0] >= '0' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9';
    FUZZ_CHECK(numbered || rpoLines.count(line) != 0,
               "a report line without its record number: " + printable(line));
  }
}

void checkPlacementFile(const std::string& name, const std::optional<std::string>& file) {
  FUZZ_CHECK(file.has_value(), "placement file " + name + " missing");
  const std::string& text = *file;
  std::vector<std::string> all = reportLines(text);
  std::string rule;
  for (int i = 0; i < 40; ++i)
    rule += "- ";
  FUZZ_CHECK(!text.empty() && text.back() == '\n' && all.size() >= 14 && all[0] == rule &&
                 all[1].compare(0, 7, "Frame: ") == 0,
             "placement file " + printable(text));
}

// The lines of the RPO side files, as the merge may copy them.
std::set<std::string> rpoLinesOf(const sc::Scenario& s) {
  std::set<std::string> result;
  for (const sc::FileSpec& file : s.reportFiles)
    for (std::string line : reportLines(file.content)) {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      result.insert(line);
    }
  return result;
}

// The names in a folder of the disk, "." and ".." left out.
std::vector<std::string> diskEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  FUZZ_CHECK(dir != nullptr, "cannot list " + folder);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..")
      names.push_back(name);
  }
  closedir(dir);
  return names;
}

// The modification times of the temporary folder and of the output and
// model folders in it.
class FolderStamps {
 public:
  explicit FolderStamps(const Setup& s) : times_{stamp(s.root), stamp(s.output), stamp(s.model)} {}
  // True when a stamp moved, or when one is too recent to tell: the file
  // system takes its times from a clock of a few milliseconds' steps, so a
  // name made in the step of a stamp leaves the stamp as it was.
  bool moved(const Setup& s) const {
    const FolderStamps now(s);
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    for (std::size_t i = 0; i < times_.size(); ++i) {
      if (now.times_[i].tv_sec != times_[i].tv_sec || now.times_[i].tv_nsec != times_[i].tv_nsec)
        return true;
      const int64_t age =
          (clock.tv_sec - times_[i].tv_sec) * 1000000000LL + (clock.tv_nsec - times_[i].tv_nsec);
      if (age < kSettledNanoseconds)
        return true;
    }
    return false;
  }

 private:
  static timespec stamp(const std::string& folder) {
    struct stat status {};
    FUZZ_CHECK(stat(folder.c_str(), &status) == 0, "cannot stat " + folder);
    return status.st_mtim;
  }
  static constexpr int64_t kSettledNanoseconds = 100000000;  // 0.1 s
  std::array<timespec, 3> times_;
};

// Whether a file of the memory file system lies in the output folder (the
// current one, or a folder in it) or in the model folder.
bool inOutputOrModelFolder(const std::string& name, const std::string& model) {
  if (name.compare(0, model.size() + 1, model + "/") == 0)
    return true;
  return !name.empty() && name[0] != '/' && name != ".." && name.compare(0, 3, "../") != 0;
}

// The units of a run stay few: the sanitized generation takes about 50 us a
// unit, and quantities multiplied down nested entries can ask for up to the
// million units a generation may make (a minute and a gigabyte a run, which
// the unit tests of the bounds cover). An entry beyond the bound of one entry
// makes none and stays in.
constexpr int64_t kMaxUnitsPerRun = 4096;
constexpr int64_t kMaxUnitsPerEntry = 1000000;

// At least as many units as the entries can make, each one's quantity times
// the units of the entry above it; stops counting past kMaxUnitsPerRun.
int64_t unitsAsked(const std::vector<sc::EntrySpec>& entries, int64_t multiplier) {
  int64_t total = 0;
  for (const sc::EntrySpec& entry : entries) {
    // Negative quantities count by their size: a product's quantity
    // multiplies its features' quantities whatever their signs.
    const int64_t count = multiplier * std::max<int64_t>(std::abs(int64_t{entry.quantity}), 1);
    if (count > kMaxUnitsPerEntry)
      continue;
    total += count + unitsAsked(entry.subEntries, count);
    if (total > kMaxUnitsPerRun)
      break;
  }
  return total;
}

bool fewUnits(const sc::Scenario& scenario) {
  for (const std::optional<sc::SystemSpec>* system : {&scenario.proposed, &scenario.installed})
    if (*system && unitsAsked((*system)->productList, 1) > kMaxUnitsPerRun)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Setup& s = setup();
  FuzzedDataProvider in(data, size);
  const std::size_t which = in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSamples));
  sc::Scenario scenario = which < std::size(kSamples) ? s.samples[which] : s.empty;
  fuzzcheck::ModelBuilder(in, s.words).build(scenario);
  const bool languageMissing = in.ConsumeIntegralInRange<int>(0, 15) == 0;
  if (!fewUnits(scenario))
    return 0;

  zfile::MemoryFileSystem& files = *s.files;
  files.clear();
  if (scenario.hasModelFolder)
    files.addFolder(s.model);
  zentrova::resetApplicationResourcesForTesting();
  sc::LoadedScenario loaded;
  try {
    loaded = sc::loadScenario(scenario, s.model, "");
  } catch (const sc::LoadError&) {
    return 0;
  }
  if (languageMissing)
    kd7::setLibraryMissing("KD7EN_US", true);
  else
    kd7::defineLibrary("KD7EN_US", s.englishTexts);
  sb_SetAPIErrorFunc(hostErrorCallback);

  const std::string& report = scenario.host.report;
  int32_t bits = 0;
  {
    InFolder inOutput(s.output);
    ZentrovaHandle handle = zentrovaNew();
    FUZZ_CHECK(handle != 0, std::string("zentrovaNew"));
    zentrovaSetLong(handle, "doValidation", scenario.host.doValidation);
    zentrovaSetLong(handle, "additionalInformationForBaseEdit",
                    scenario.host.additionalInformationForBaseEdit);
    bits = zentrovaGenerate(handle, report.c_str(), loaded.proposedSystem, loaded.installedSystem,
                            0, loaded.proposedProductList, loaded.installedProductList);
    zentrovaDelete(handle);
  }

  const std::string result = "result bits " + std::to_string(bits);
  FUZZ_CHECK(sbeng::openValueCount() == 0, result + ": engine values left open");
  FUZZ_CHECK(sbeng::openIteratorCount() == 0, result + ": engine iterators left open");
  FUZZ_CHECK(sbvxl::openWalkCount() == 0, result + ": product list walks left open");
  FUZZ_CHECK(sbvxl::openListCount() == 0, result + ": product lists left open");
  FUZZ_CHECK(ivxl::openHandleCount() == 0, result + ": the product index left open");
  FUZZ_CHECK(idatobj::openReaderCount() == 0, result + ": a base-change reader left open");
  // The validation's resource library stays installed for the process.
  FUZZ_CHECK(kd7::loadedCount() <= (zentrova::applicationResourceLibraryName().empty() ? 0 : 1),
             result + ": a language library left loaded");
  sb_ErrorFunc callback = nullptr;
  sb_GetAPIErrorFunc(&callback);
  FUZZ_CHECK(callback == hostErrorCallback, result + ": the engine error callback not restored");
  FUZZ_CHECK(files.openFiles() == 0, result + ": a file left open");

  FUZZ_CHECK(!((bits & ZENTROVA_STOPPED_EARLY) && (bits & ZENTROVA_REPORT_COMPLETE)), result);
  if (bits & ZENTROVA_REPORT_COMPLETE)
    checkReport(report, files.contents(report), rpoLinesOf(scenario));
  if (bits & ZENTROVA_PLACEMENT_WRITTEN) {
    const std::string placement = sideFile(report, ".pqd");
    checkPlacementFile(placement, files.contents(placement));
  }

  for (const auto& [name, bytes] : files.files())
    FUZZ_CHECK(inOutputOrModelFolder(name, s.model),
               result + ": " + printable(name) + " made outside the output and model folders");
  // Nothing may reach the disk past the file interface. A folder's
  // modification time moves with every name made or removed in it, so the
  // folders are listed only when it has moved.
  static FolderStamps stamps(s);
  if (stamps.moved(s)) {
    for (const std::string& folder : {s.output, s.model})
      for (const std::string& name : diskEntries(folder))
        FUZZ_CHECK(false, result + ": " + printable(name) + " written to the disk in " + folder);
    for (const std::string& name : diskEntries(s.root))
      FUZZ_CHECK(name == "out" || name == "model",
                 result + ": " + printable(name) + " written to the disk beside the output folder");
    stamps = FolderStamps(s);
  }
  // Nothing of the run stays allocated, so that libFuzzer need not look for
  // leaks after every run.
  zentrova::resetApplicationResourcesForTesting();
  sc::resetStandIns();
  files.clear();
  return 0;
}
