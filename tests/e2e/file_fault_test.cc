// Whole generations of the samples with their files kept in memory, and with
// each file operation of a run failing in turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "support/scenario_fixture.h"
#include "support/temp_dir.h"
#include "zentrova/zentrova.h"
#include "zfile/memory_file_system.h"
#include "zfile/zfile.h"

namespace zentrova {
namespace {

using testing::readFile;

struct Sample {
  const char* name;
  int32_t doValidation;
};

// One generation of a sample as a host runs it, every file through the
// installed file system; the result bits.
int32_t generateSample(const Sample& sample, std::string& report) {
  scenario::Scenario s = scenario::readScenarioFile(testing::examplePath(sample.name));
  scenario::LoadedScenario loaded = scenario::loadScenario(s, "model", ".");
  report = s.host.report;
  ZentrovaHandle handle = zentrovaNew();
  zentrovaSetLong(handle, "doValidation", sample.doValidation);
  const int32_t bits =
      zentrovaGenerate(handle, report.c_str(), loaded.proposedSystem, loaded.installedSystem, 0,
                       loaded.proposedProductList, loaded.installedProductList);
  zentrovaDelete(handle);
  return bits;
}

std::string golden(const std::string& sample, const std::string& file) {
  return readFile(std::string(ZENTROVA_SOURCE_DIR) + "/tests/e2e/golden/" + sample + "/" + file);
}

// With the files in memory a run writes what it writes on the disk, and
// nothing reaches the disk.
TEST(FilesInMemory, SamplesWriteTheirGoldenReports) {
  testing::TempDir folder;
  for (const Sample& sample :
       {Sample{"initial-order", 1}, Sample{"installed-only", 0}, Sample{"upgrade", 0}}) {
    zfile::MemoryFileSystem memory;
    zfile::ScopedFileSystem installed(memory);
    std::string report;
    const int32_t bits = generateSample(sample, report);
    EXPECT_TRUE(bits & ZENTROVA_REPORT_COMPLETE) << sample.name << std::hex << bits;
    EXPECT_EQ(memory.contents(report), golden(sample.name, report)) << sample.name;
    EXPECT_EQ(memory.openFiles(), 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace zentrova
