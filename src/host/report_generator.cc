#include "host/report_generator.h"

#include <memory>
#include <string>

#include "common/locking_flag.h"
#include "geoval/geo_validation_driver.h"
#include "host/upgrade_post_pass.h"
#include "ivxl/ivxl.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product_list.h"
#include "report/placement_file.h"
#include "report/report_field_limits.h"
#include "report/report_writer.h"
#include "sbeng/sbeng.h"

namespace zentrova {
namespace {

constexpr char kLanguage[] = "EN_US";

// Closes the product index handle kept in the context when the generation
// ends, also when it ends with an exception.
class ProductIndexGuard {
 public:
  explicit ProductIndexGuard(uint32_t handle) : handle_(handle) {}
  ~ProductIndexGuard() { close(); }
  ProductIndexGuard(const ProductIndexGuard&) = delete;
  ProductIndexGuard& operator=(const ProductIndexGuard&) = delete;
  void close() {
    if (open_)
      vxlClose(handle_);
    open_ = false;
  }

 private:
  uint32_t handle_;
  bool open_ = true;
};

std::string lockingFlagLine(char flag, const char* reason) {
  return std::string("\n####  LockingFlag updated to ") + flag + " (" + reason + ")  ####\n";
}

// Saves the system to the file and logs the engine's result.
void saveSystem(GeneratorLog& log, uint32_t system, const char* fileName) {
  int32_t rc = sb_SaveSystem(system, fileName, 0);
  log.writeDirect(std::string("sb_SaveSystem('") + fileName + "') returned rc " +
                  std::to_string(rc) + "\n");
}

bool hasInstalled(int32_t processType) {
  return processType == kProcessInstalledOnly || processType == kProcessUpgrade;
}

bool hasProposed(int32_t processType) {
  return processType == kProcessInitialOrder || processType == kProcessUpgrade;
}

}  // namespace

int32_t configurationType(uint32_t proposedSystem, uint32_t installedSystem) {
  return (proposedSystem != 0 ? 2 : 0) + (installedSystem != 0 ? 1 : 0);
}

ReportGenerator::ReportGenerator() : log_(), context_(&log_) {}

ReportGenerator::~ReportGenerator() = default;

int32_t ReportGenerator::generate(const std::string& reportFileName, uint32_t proposedSystem,
                                  uint32_t installedSystem, uint32_t reserved,
                                  uint32_t proposedProductList, uint32_t installedProductList) {
  // 1. Names of this run. The model data table starts empty so that a
  // report never carries texts of an earlier configuration.
  context_.setReportFileName(reportFileName);
  log_.setBaseName(stripExtension(reportFileName));
  context_.resetModelDataTable();

  // 2. The banner, always the first line of a call.
  log_.write(kLogNote, "JEP/2 Zentrova Generator\n");

  // 3. A missing library logs a level-0 line; the run stops early at the
  // model-error check.
  context_.loadLanguageLibrary(kLanguage);

  // 4. Process type.
  const int32_t processType = configurationType(proposedSystem, installedSystem);
  context_.setProcessType(processType);
  context_.setProposedSystem(proposedSystem);

  // 5. Product base of the proposed system, else of the installed one.
  uint32_t productBase = 0;
  const uint32_t baseSystem = proposedSystem != 0 ? proposedSystem : installedSystem;
  if (baseSystem != 0)
    sb_GetSystemProductBase(baseSystem, &productBase);
  context_.setProductBase(productBase);
  if (productBase == 0)
    log_.write(kLogError, "No product base found\n");

  // 6. Product index, open until the end of the call.
  uint32_t indexHandle = 0;
  vxlOpen(productBase, &indexHandle);
  context_.setProductIndex(indexHandle);
  ProductIndexGuard index(indexHandle);

  // 7, 8. The order and the system objects, installed first. They are
  // destroyed in reverse order (proposed, installed, order) so that each
  // system object restores the engine error callback it found.
  auto order = std::make_unique<OrderInformation>();
  std::unique_ptr<ConfiguredSystem> installed;
  std::unique_ptr<ConfiguredSystem> proposed;
  if (hasInstalled(processType)) {
    installed = std::make_unique<ConfiguredSystem>(
        &context_, installedSystem, reserved, installedProductList,
        processType == kProcessInstalledOnly ? kRoleInstalledOnly : kRoleUpgradeInstalled);
    installed->load(*order);
  }
  if (hasProposed(processType)) {
    proposed = std::make_unique<ConfiguredSystem>(
        &context_, proposedSystem, reserved, proposedProductList,
        processType == kProcessInitialOrder ? kRoleInitialProposed : kRoleUpgradeProposed);
    proposed->load(*order);
  }

  // The end of every run: the index closes, the system objects go (proposed
  // first) and the return code is logged.
  const auto finish = [&] {
    index.close();
    proposed.reset();
    installed.reset();
    if (log_.isLoggingOn()) {
      log_.writeDirect("Return code: " + std::to_string(context_.resultBits()) + "\n");
    }
  };

  // 9. Upgrade post-pass.
  if (processType == kProcessUpgrade)
    markUndecidedInstalledUnits(*order);

  // 10. Unit labels.
  if (order->interface2 != 0) {
    if (hasInstalled(processType))
      order->installedProducts().resolveLabels();
    if (hasProposed(processType))
      order->proposedProducts().resolveLabels();
  }

  // Numbers the report's fields cannot hold are errors too, so that such an
  // order is locked for review (see report_field_limits.h).
  if (hasInstalled(processType))
    logReportFieldOverflows(order->installedProducts(), "installed", log_);
  if (hasProposed(processType))
    logReportFieldOverflows(order->proposedProducts(), "proposed", log_);

  // 11. Model errors raise the locking flag; together with a user message
  // they stop the run before validation and report.
  if (log_.errorCount() > 0) {
    if (order->raiseLockingFlag(kLockModelErrors)) {
      log_.write(kLogNote, lockingFlagLine(order->storedLockingFlag(), "ModelErrors"));
    }
    if (log_.messageCount() > 0) {
      context_.setBits(kResultEarlyStop);
      context_.addLogResultBits();
      finish();
      order.reset();
      return context_.resultBits();
    }
  }

  // 12. An upgrade without orders.
  if (processType == kProcessUpgrade && order->ordersPlaced == 0) {
    if (order->raiseLockingFlag(kLockModelErrors)) {
      order->noOrdersPlaced = 1;
      log_.write(kLogNote, lockingFlagLine(order->storedLockingFlag(), "NoOrdersPlaced"));
    }
  }

  // 13. Validation (process type 0 too, when asked).
  if (processType != kProcessInstalledOnly && context_.validationOption() != 0) {
    GeoValidationDriver validation(context_, *order);
    validation.validateSystem();
  }

  // 14. The word follows the option alone.
  if (log_.isLoggingOn()) {
    log_.writeDirect(std::string("GeoValidation ") +
                     (context_.validationOption() != 0 ? "done" : "not done") + "\n");
  }

  // 15. Report file, then the rack placement file.
  auto writer = std::make_unique<ReportWriter>();
  writer->writeReport(*order, context_);
  if (hasProposed(processType) && proposed) {
    writePlacementReportFile(context_, *order, proposed->rackNodeList());
  }

  // 16. Normal end. The log bits are worked out before the save lines.
  context_.addLogResultBits();
  if (proposedSystem != 0)
    saveSystem(log_, proposedSystem, "SYSPROP2.SB");
  if (installedSystem != 0)
    saveSystem(log_, installedSystem, "SYSINST2.SB");
  const char flag = order->storedLockingFlag();
  if (flag == kLockLocked) {
    context_.clearBits(kResultModelErrors);
    context_.setBits(kResultLocked);
  } else if (flag == kLockModelErrors) {
    if (!context_.hasBits(kResultLocked | kResultModelErrors))
      context_.setBits(kResultModelErrors);
  }
  finish();
  writer.reset();
  order.reset();
  return context_.resultBits();
}

int32_t ReportGenerator::failGeneration(const char* what) noexcept {
  try {
    log_.write(kLogUserError, std::string("Generation stopped: ") +
                                  (what != nullptr ? what : "unknown failure") + "\n");
  } catch (...) {
  }
  context_.setBits(kResultEarlyStop);
  context_.addLogResultBits();
  return context_.resultBits();
}

}  // namespace zentrova
