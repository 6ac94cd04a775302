// Whole generations of the samples with their files kept in memory, and with
// each file operation of a run failing in turn.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/trace_file.h"
#include "idatobj/idatobj_fill.h"
#include "ivxl/ivxl_fill.h"
#include "report/report_checks.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl_fill.h"
#include "scenario/scenario_loader.h"
#include "scenario/scenario_parser.h"
#include "support/scenario_fixture.h"
#include "support/temp_dir.h"
#include "zentrova/zentrova.h"
#include "zfile/faulty_file_system.h"
#include "zfile/memory_file_system.h"
#include "zfile/zfile.h"

namespace zentrova {
namespace {

using testing::readFile;

struct Sample {
  const char* name;  // the sample scenario
  int32_t doValidation;
  // A text of the scenario and what replaces it, for a variant of a sample.
  const char* from = nullptr;
  const char* to = nullptr;
  const char* variant = nullptr;
};

// The initial order with its RAID adapter withdrawn before the requested
// arrival date, so that the validation lists an invalid item and writes its
// validation file.
constexpr Sample kInvalidItem{
    "initial-order", 1,
    R"j("EJ0J": {"description": "PCIe3 RAID SAS adapter", "fields": {"zor_price_flag_S": "PRICED"},
                   "dates": {"announce": 20140428, "available": 20140610}})j",
    R"j("EJ0J": {"description": "PCIe3 RAID SAS adapter", "fields": {"zor_price_flag_S": "PRICED"},
                   "dates": {"announce": 20140428, "available": 20140610, "withdrawn": 20250801}})j",
    "invalid-item"};

scenario::Scenario sampleScenario(const Sample& sample) {
  std::string text = readFile(testing::examplePath(sample.name));
  if (sample.from != nullptr) {
    const std::size_t at = text.find(sample.from);
    EXPECT_NE(at, std::string::npos) << sample.from;
    if (at != std::string::npos)
      text.replace(at, std::string_view(sample.from).size(), sample.to);
  }
  return scenario::parseScenario(text, std::string(sample.name) + ".json");
}

void PrintTo(const Sample& sample, std::ostream* out) {
  *out << (sample.variant != nullptr ? sample.variant : sample.name);
}

// What one generation left behind.
struct RunResult {
  int32_t bits = 0;
  std::optional<std::string> report;
  std::optional<std::string> placement;
  std::string log;
  std::vector<zfile::OperationRecord> operations;
  int openFiles = 0;
  // Handles of the stand-ins left open: engine values and iterators,
  // product-list walks, product index handles, base-change readers.
  int openHandles = 0;
};

// Runs a sample's generations, each on fresh stand-ins and a fresh set of
// files in memory, through a file system that can fail any one operation.
class SampleRunner {
 public:
  explicit SampleRunner(const Sample& sample)
      : sample_(sample), scenario_(sampleScenario(sample)), faulty_(memory_) {}

  const std::string& reportName() const { return scenario_.host.report; }
  std::string sideFile(const std::string& extension) const {
    return reportName().substr(0, reportName().rfind('.')) + extension;
  }

  // One generation with the fault; `prepare` may change the files first.
  template <typename Prepare>
  RunResult run(zfile::Fault fault, Prepare prepare) {
    memory_.clear();
    scenario::LoadedScenario loaded;
    {
      zfile::ScopedFileSystem installed(memory_);
      loaded = scenario::loadScenario(scenario_, "model", ".");
    }
    prepare(memory_);
    // Every run starts with the trace file as a new process has it.
    traceResetForTesting();
    RunResult result;
    {
      faulty_.reset(fault);
      zfile::ScopedFileSystem installed(faulty_);
      ZentrovaHandle handle = zentrovaNew();
      zentrovaSetLong(handle, "doValidation", sample_.doValidation);
      result.bits = zentrovaGenerate(handle, reportName().c_str(), loaded.proposedSystem,
                                     loaded.installedSystem, 0, loaded.proposedProductList,
                                     loaded.installedProductList);
      zentrovaDelete(handle);
    }
    result.report = memory_.contents(reportName());
    result.placement = memory_.contents(sideFile(".pqd"));
    result.log = memory_.contents(sideFile(".log")).value_or("");
    result.operations = faulty_.operations();
    result.openFiles = faulty_.openFiles() + memory_.openFiles();
    result.openHandles = sbeng::openValueCount() + sbeng::openIteratorCount() +
                         sbvxl::openWalkCount() + ivxl::openHandleCount() +
                         idatobj::openReaderCount();
    return result;
  }
  RunResult run(zfile::Fault fault = {}) {
    return run(fault, [](zfile::MemoryFileSystem&) {});
  }

 private:
  Sample sample_;
  scenario::Scenario scenario_;
  zfile::MemoryFileSystem memory_;
  zfile::FaultyFileSystem faulty_;
};

class FileFaults : public ::testing::TestWithParam<Sample> {
 protected:
  testing::TempDir folder_;
};

// The lines of a log that are errors (level 0 and 2 entries).
std::vector<std::string> errorLines(const std::string& log) {
  std::vector<std::string> found;
  for (const std::string& line : testing::reportLines(log)) {
    if (line.compare(0, 7, "ERROR: ") == 0)
      found.push_back(line);
  }
  return found;
}

bool isFileWrite(zfile::Operation operation) {
  using zfile::Operation;
  return operation == Operation::kCreate || operation == Operation::kWrite ||
         operation == Operation::kFlush || operation == Operation::kClose;
}

// Checks one run whose operation number `k` failed against the clean run.
class FaultChecker {
 public:
  FaultChecker(SampleRunner& runner, const RunResult& clean) : runner_(runner), clean_(clean) {}

  void check(const zfile::Fault& fault) {
    const RunResult run = runner_.run(fault);
    ASSERT_GE(static_cast<int64_t>(run.operations.size()), fault.at);
    const zfile::OperationRecord& failed = run.operations[fault.at - 1];
    SCOPED_TRACE(std::to_string(fault.at) + ": " + zfile::operationName(failed.operation) + " " +
                 failed.name + (fault.shortWrite ? " cut short" : "") + " failing with " +
                 zfile::errorText(fault.error) + (fault.lasting ? ", and every later one" : ""));
    ++runs_;

    EXPECT_EQ(run.openFiles, 0);
    EXPECT_EQ(run.openHandles, 0);
    EXPECT_FALSE((run.bits & ZENTROVA_REPORT_COMPLETE) && (run.bits & ZENTROVA_STOPPED_EARLY));
    if (run.bits & ZENTROVA_REPORT_COMPLETE) {
      ASSERT_TRUE(run.report.has_value());
      EXPECT_TRUE(testing::isCompleteReport(*run.report));
    }
    if (run.bits & ZENTROVA_PLACEMENT_WRITTEN) {
      EXPECT_EQ(run.placement, clean_.placement);
    }
    if (fault.lasting) {
      // Nothing may be logged after the failure; a report made before it
      // is the clean run's.
      if (run.bits & ZENTROVA_REPORT_COMPLETE) {
        EXPECT_EQ(run.report, clean_.report);
      }
      return;
    }

    const std::vector<std::string> cleanErrors = errorLines(clean_.log);
    const std::vector<std::string> errors = errorLines(run.log);
    const bool onReport = failed.name == runner_.reportName();
    const bool onPlacement = failed.name == runner_.sideFile(".pqd");
    if (onReport && failed.operation == zfile::Operation::kRead) {
      // The checksum's read of the closed report is tried again.
      EXPECT_EQ(run.report, clean_.report);
      EXPECT_EQ(run.bits, clean_.bits);
      return;
    }
    if (onReport && isFileWrite(failed.operation)) {
      // The report could not be made or completed: no bit, and one error
      // line that names the report and the failure.
      EXPECT_FALSE(run.bits & ZENTROVA_REPORT_COMPLETE);
      ASSERT_EQ(errors.size(), cleanErrors.size() + 1) << run.log;
      EXPECT_NE(errors.back().find("The report file could not be"), std::string::npos)
          << errors.back();
      EXPECT_NE(errors.back().find(runner_.reportName()), std::string::npos) << errors.back();
      EXPECT_NE(errors.back().find(zfile::errorText(fault.error)), std::string::npos)
          << errors.back();
      return;
    }
    // Any other failure leaves the report as it is without the file.
    const RunResult& expected =
        failed.operation == zfile::Operation::kRead ? reference(failed.name) : clean_;
    EXPECT_EQ(run.report, expected.report);
    EXPECT_EQ(run.bits & ZENTROVA_REPORT_COMPLETE, expected.bits & ZENTROVA_REPORT_COMPLETE);
    if (failed.name == runner_.sideFile(".val") && isFileWrite(failed.operation)) {
      ASSERT_EQ(errors.size(), cleanErrors.size() + 1) << run.log;
      EXPECT_NE(errors.back().find("Unable to write the validation file"), std::string::npos)
          << errors.back();
    }
    if (onPlacement && isFileWrite(failed.operation)) {
      EXPECT_FALSE(run.bits & ZENTROVA_PLACEMENT_WRITTEN);
      ASSERT_EQ(errors.size(), cleanErrors.size() + 1) << run.log;
      EXPECT_NE(errors.back().find("The rack placement file could not be written"),
                std::string::npos)
          << errors.back();
      EXPECT_NE(errors.back().find(zfile::errorText(fault.error)), std::string::npos)
          << errors.back();
    } else {
      EXPECT_EQ(run.bits & ZENTROVA_PLACEMENT_WRITTEN, expected.bits & ZENTROVA_PLACEMENT_WRITTEN);
    }
  }

  int runs() const { return runs_; }

 private:
  // The run of the sample whose file `name` is missing.
  const RunResult& reference(const std::string& name) {
    auto found = references_.find(name);
    if (found == references_.end()) {
      RunResult missing =
          runner_.run({}, [&](zfile::MemoryFileSystem& files) { files.remove(name); });
      found = references_.emplace(name, std::move(missing)).first;
    }
    return found->second;
  }

  SampleRunner& runner_;
  const RunResult& clean_;
  std::map<std::string, RunResult> references_;
  int runs_ = 0;
};

// Each sample is run once cleanly to count its file operations, then once
// for every operation failing with each of three errors, once for every
// write cut short, and once for every operation from which on all fail.
TEST_P(FileFaults, EveryOperationFailingInTurnLeavesASoundResult) {
  SampleRunner runner(GetParam());
  const RunResult clean = runner.run();
  ASSERT_TRUE(clean.bits & ZENTROVA_REPORT_COMPLETE);
  const int64_t count = static_cast<int64_t>(clean.operations.size());
  if (clean.bits & ZENTROVA_INVALID_ITEMS) {
    // The validation file is among the files whose failure is tried.
    bool writesValidationFile = false;
    for (const zfile::OperationRecord& record : clean.operations)
      writesValidationFile |= record.name == runner.sideFile(".val");
    EXPECT_TRUE(writesValidationFile);
  }
  FaultChecker checker(runner, clean);
  for (int error : {ENOSPC, EACCES, EIO}) {
    for (int64_t k = 1; k <= count; ++k)
      checker.check({k, error, false});
  }
  for (int64_t k = 1; k <= count; ++k) {
    const zfile::Operation operation = clean.operations[k - 1].operation;
    if (operation == zfile::Operation::kWrite || operation == zfile::Operation::kAppendLine)
      checker.check({k, ENOSPC, true});
  }
  // A disk that stays full from the k-th operation on.
  for (int64_t k = 1; k <= count; ++k)
    checker.check({k, ENOSPC, false, true});
  std::printf("[ %s ] %lld file operations, %d faulted runs\n",
              ::testing::PrintToString(GetParam()).c_str(), static_cast<long long>(count),
              checker.runs());
}

INSTANTIATE_TEST_SUITE_P(Samples, FileFaults,
                         ::testing::Values(Sample{"initial-order", 1}, Sample{"upgrade", 1},
                                           Sample{"installed-only", 0}, kInvalidItem),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                           std::string name =
                               info.param.variant != nullptr ? info.param.variant : info.param.name;
                           for (char& c : name)
                             c = c == '-' ? '_' : c;
                           return name;
                         });

// With the files in memory a run writes what it writes on the disk, and
// nothing reaches the disk.
TEST(FilesInMemory, SamplesWriteTheirGoldenReports) {
  testing::TempDir folder;
  for (const Sample& sample :
       {Sample{"initial-order", 1}, Sample{"installed-only", 0}, Sample{"upgrade", 0}}) {
    SampleRunner runner(sample);
    RunResult run = runner.run();
    EXPECT_TRUE(run.bits & ZENTROVA_REPORT_COMPLETE) << sample.name << std::hex << run.bits;
    EXPECT_EQ(run.report, readFile(std::string(ZENTROVA_SOURCE_DIR) + "/tests/e2e/golden/" +
                                   sample.name + "/" + runner.reportName()))
        << sample.name;
    EXPECT_EQ(run.openFiles, 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace zentrova
