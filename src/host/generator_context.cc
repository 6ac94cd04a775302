/*
 * Holds what the steps of a generation share and turns the log's counters into result bits. The
 * language library is loaded once per run, and message texts are then read from whichever library
 * is held. The log is only borrowed and must outlive the context, while the library and the model
 * data table are owned.
 */
#include "host/generator_context.h"

#include <utility>

#include "common/text.h"
#include "host/generator_log.h"
#include "host/resource_library.h"
#include "report/model_data_table.h"

namespace zentrova {

std::string stripExtension(std::string_view name) {
  size_t componentStart = name.find_last_of("/\\");
  componentStart = componentStart == std::string_view::npos ? 0 : componentStart + 1;
  // For "a.b/c.d" the last component starts at 4 and the dot is at 5, giving "a.b/c". For "a.b/c"
  // the dot at 1 lies before 4, so the name stays whole.
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < componentStart)
    return std::string(name);
  return std::string(name.substr(0, dot));
}

GeneratorContext::GeneratorContext(GeneratorLog* log)
    : log_(log), modelDataTable_(std::make_unique<ModelDataTable>()) {}

GeneratorContext::~GeneratorContext() {
  // Releases the library before the table; the member order alone would destroy the table first.
  languageLibrary_.reset();
  modelDataTable_.reset();
}

void GeneratorContext::addLogResultBits() {
  if (log_->messageCount() > 0 && log_->noteCount() > 0)
    setBits(kResultMessagesNotes);
  // Errors take precedence over notes: with 1 message, 2 notes and 1 error, 0x10 is set above and
  // replaced by 0x20 here.
  if (log_->messageCount() > 0 && log_->errorCount() > 0) {
    clearBits(kResultMessagesNotes);
    setBits(kResultMessagesErrors);
  }
  if (log_->hasLogFile())
    setBits(kResultLogFileOpen);
}

int GeneratorContext::loadLanguageLibrary(std::string language) {
  language = upperCase(language);
  languageLibraryName_ = "KD7" + language;
  int result = 0;
  try {
    languageLibrary_ = std::make_unique<ResourceLibrary>(languageLibraryName_);
    result = 1;
  } catch (const ResourceLibraryMissing&) {
    // The fallback is skipped when it was the library just tried. Other exception types are not
    // caught and reach the caller.
    if (language != "EN_US") {
      languageLibraryName_ = "KD7EN_US";
      try {
        languageLibrary_ = std::make_unique<ResourceLibrary>(languageLibraryName_);
        result = 1;
      } catch (const ResourceLibraryMissing&) {
      }
    }
  }
  if (result == 0) {
    log_->write(kLogUserError,
                "Dynamic link library " + languageLibraryName_ + ".DLL is missing.\n");
  }
  return result;
}

std::string GeneratorContext::messageText(uint32_t number) const {
  if (!languageLibrary_)
    return "";
  return languageLibrary_->text(number);
}

void GeneratorContext::resetModelDataTable() {
  modelDataTable_->clear();
}

}  // namespace zentrova
