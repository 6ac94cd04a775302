// The settings and run state of one generator object, handed to every part of
// a generation: names, host options, result bits, the product index handle,
// the language resource library and the model data table.
#ifndef HOST_GENERATOR_CONTEXT_H_
#define HOST_GENERATOR_CONTEXT_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "geoval/vxl_field_ids.h"

namespace zentrova {

class GeneratorLog;
class ModelDataTable;
class ResourceLibrary;

// Result bits of a generation. Parts of a run only set and clear bits; the
// word is never reset, so bits of earlier calls on one generator stay set.
enum : int32_t {
  kResultLogFileOpen = 0x2,         // the log file stream exists
  kResultWithdrawnOnly = 0x4,       // validation listed withdrawn products only
  kResultInvalidItems = 0x8,        // validation listed invalid items
  kResultMessagesNotes = 0x10,      // user messages and notes were counted
  kResultMessagesErrors = 0x20,     // user messages and errors were counted
  kResultReportComplete = 0x200,    // report completed with its checksum record
  kResultEarlyStop = 0x400,         // stopped before validation and report
  kResultPlacementWritten = 0x800,  // rack placement file with a frame block
  kResultLocked = 0x1000,           // the order's locking flag is "1"
  kResultModelErrors = 0x2000,      // the order's locking flag is "2"
};

// Process types (configurationType): 0 neither system, 1 installed only,
// 2 initial order, 3 upgrade.
enum : int32_t {
  kProcessNone = 0,
  kProcessInstalledOnly = 1,
  kProcessInitialOrder = 2,
  kProcessUpgrade = 3,
};

// The name without its last extension. Only a "." of the last path component
// (after the last "/" or "\\") counts: "a/b.c/report" gives "a/b.c/report",
// "report.ztv" gives "report", "dir/.ztv" gives "dir/", ".ztv" gives "".
std::string stripExtension(std::string_view name);

class GeneratorContext {
 public:
  explicit GeneratorContext(GeneratorLog* log);
  ~GeneratorContext();
  GeneratorContext(const GeneratorContext&) = delete;
  GeneratorContext& operator=(const GeneratorContext&) = delete;

  void setReportFileName(std::string name) { reportFileName_ = std::move(name); }
  const std::string& reportFileName() const { return reportFileName_; }

  GeneratorLog& log() const { return *log_; }

  int32_t resultBits() const { return resultBits_; }
  void setBits(int32_t bits) { resultBits_ |= bits; }
  void clearBits(int32_t bits) { resultBits_ &= ~bits; }
  bool hasBits(int32_t bits) const { return (resultBits_ & bits) != 0; }

  // Sets 0x10 when messages and notes were counted; then, when messages and
  // errors were counted, clears 0x10 and sets 0x20; then sets 0x2 when the
  // log file stream exists.
  void addLogResultBits();

  uint32_t productIndex() const { return productIndex_; }
  void setProductIndex(uint32_t handle) { productIndex_ = handle; }

  // Loads the language resource library "KD7" + language (upper-cased),
  // falling back to "KD7EN_US". Returns 1 when a library was loaded, 0 when
  // none could be; then logs "Dynamic link library <name>.DLL is missing.\n"
  // at level 0 and keeps the library held before the call.
  int loadLanguageLibrary(std::string language);
  // "KD7" + the language code of the last load attempt.
  const std::string& languageLibraryName() const { return languageLibraryName_; }
  // Message text number n of the loaded library; "" when none is loaded.
  std::string messageText(uint32_t number) const;

  int32_t baseEditOption() const { return baseEditOption_; }
  void setBaseEditOption(int32_t value) { baseEditOption_ = value; }

  int32_t processType() const { return processType_; }
  void setProcessType(int32_t type) { processType_ = type; }

  VxlFieldIds& fieldIds() { return fieldIds_; }
  const VxlFieldIds& fieldIds() const { return fieldIds_; }

  ModelDataTable& modelDataTable() { return *modelDataTable_; }
  const ModelDataTable& modelDataTable() const { return *modelDataTable_; }
  // Empties the model data table (at the start of every generate call).
  void resetModelDataTable();

  uint32_t productBase() const { return productBase_; }
  void setProductBase(uint32_t base) { productBase_ = base; }

  uint32_t proposedSystem() const { return proposedSystem_; }
  void setProposedSystem(uint32_t system) { proposedSystem_ = system; }

  int32_t validationOption() const { return validationOption_; }
  void setValidationOption(int32_t value) { validationOption_ = value; }

 private:
  std::string reportFileName_;
  GeneratorLog* log_;
  int32_t resultBits_ = 0;
  uint32_t productIndex_ = 0;
  std::unique_ptr<ResourceLibrary> languageLibrary_;
  int32_t baseEditOption_ = 0;
  int32_t processType_ = kProcessNone;
  VxlFieldIds fieldIds_;
  std::unique_ptr<ModelDataTable> modelDataTable_;
  std::string languageLibraryName_;
  uint32_t productBase_ = 0;
  uint32_t proposedSystem_ = 0;
  int32_t validationOption_ = 0;
};

}  // namespace zentrova

#endif  // HOST_GENERATOR_CONTEXT_H_
