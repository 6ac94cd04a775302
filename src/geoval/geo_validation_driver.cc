/*
 * Turns a proposed product list into the validator's queues, runs the inherited validation on them
 * and carries the outcome back into the generation. validateSystem sets the order: the queues are
 * filled first, because validate works on what they hold, and applyResult then reads the sections
 * and report text validate left in the base class. One run fills either the upgrades queue or the
 * products queue, depending on the process type. The queues are only appended to, so filling them
 * twice would queue the products twice.
 */
#include "geoval/geo_validation_driver.h"

#include <string_view>

#include "common/locking_flag.h"
#include "common/output_file_stream.h"
#include "geoval/invalid_item.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_key.h"
#include "model/product_list.h"

namespace zentrova {
namespace {

constexpr uint32_t kLockedByValidationText = 124;

enum : uint8_t {
  kUpgradeAddedProduct = 0,
  kUpgradeFeatures = 1,
  kUpgradeMachine = 2,
};

// A category that is neither "other" nor software falls to services, so a new category would be
// queued as services until it gets its own case.
uint8_t productKindOf(const Product& product) {
  switch (product.category()) {
    case kCategoryOther:
      return kKindHardware;
    case kCategorySoftware:
      return kKindSoftware;
    default:
      return kKindServices;
  }
}

// Feature units an upgrade orders: added ones and the proposed sides of
// conversions and exchanges.
bool isOrderedByUpgrade(std::string_view action) {
  // The whole text must match, so "CN" is taken and "C" is not. fillQueues is looser with a
  // product's own action and looks at its first character only.
  return action == "A" || action == "CN" || action == "ET";
}

}  // namespace

// The base gets a null name and so loads nothing itself; the library is loaded in the body from
// the context. The context, the order and its proposed list are held by reference and must outlive
// the driver.
GeoValidationDriver::GeoValidationDriver(GeneratorContext& context, OrderInformation& order)
    : GeoValidator(nullptr),
      proposedList_(order.proposedProducts()),
      context_(context),
      order_(order) {
  language_.loadResourceLibrary(context.languageLibraryName(), true);
}

GeoValidationDriver::~GeoValidationDriver() = default;

void GeoValidationDriver::validateSystem() {
  fillQueues();
  const std::string crad = order_.orderDate.text();
  // When preparation fails, validate skips the product checks and returns its code, which still
  // goes through applyResult so that the failure is logged.
  const uint8_t result = validate(crad, context_.productBase(), context_.proposedSystem(),
                                  context_.languageLibraryName().c_str());
  applyResult(result);
}

void GeoValidationDriver::debug(const std::string& text) {
  GeneratorLog& log = context_.log();
  if (log.isLoggingOn())
    log.writeDirect(text);
}

void GeoValidationDriver::fillQueues() {
  const bool upgradeMode = context_.processType() == kProcessUpgrade;
  for (const Product& product : proposedList_) {
    productKind_ = productKindOf(product);
    if (upgradeMode) {
      // The unit with the product's own sequence number stands for the product itself and carries
      // its upgrade action; queueFeatures leaves out that same unit.
      const UniqueItem* own = product.uniqueItems.findBySequence(product.sequenceNumber());
      // The test for an empty action must come before the first character is read below.
      if (own == nullptr || !own->isOrderable() || own->upgradeAction().empty())
        continue;
      const char action = own->upgradeAction()[0];
      if (action != 'M' && action != 'F' && action != 'A')
        continue;
      debug("GeoVal: Upgrade product " + product.code() + "\n");
      // Every product starts from empty from texts, so nothing of the
      // product queued before carries over.
      fromType_.clear();
      fromModel_.clear();
      if (action == 'A') {
        upgradeKind_ = kUpgradeAddedProduct;
      } else if (action == 'F') {
        upgradeKind_ = kUpgradeFeatures;
        // A feature upgrade leaves type and model as they are, so the from and to sides are the
        // same product.
        fromType_ = product.type;
        fromModel_ = product.model;
      } else {
        upgradeKind_ = kUpgradeMachine;
        const Product* installed =
            order_.installedProducts().findByCounterpartId(own->counterpartId());
        // Without an installed counterpart the upgrade is still queued, with empty from texts.
        if (installed != nullptr) {
          fromType_ = installed->type;
          fromModel_ = installed->model;
        } else {
          debug("GeoVal: Machine upgrade without an installed product " + product.code() + "\n");
        }
      }
      QueuedUpgrade queued;
      queued.machineType = product.type;
      queued.model = product.model;
      queued.description = product.description;
      queued.quantity = product.orderableQuantity;
      queued.productKind = productKind_;
      queued.indexEntry = product.indexEntry;
      queued.fromType = fromType_;
      queued.fromModel = fromModel_;
      queued.upgradeKind = upgradeKind_;
      // The features must be added before the element is moved into the queue, since queued is not
      // usable afterwards.
      queueFeatures(product, true, queued);
      upgradesQueue_.push_back(std::move(queued));
    } else {
      debug("GeoVal: Initial product " + product.code() + "\n");
      // The quantity is tested after the log line, so a product with quantity 0 shows up in the
      // log but not in the queue.
      if (product.orderableQuantity < 1)
        continue;
      QueuedProduct queued;
      queued.machineType = product.type;
      queued.model = product.model;
      queued.description = product.description;
      queued.quantity = product.orderableQuantity;
      queued.productKind = productKind_;
      queued.indexEntry = product.indexEntry;
      queueFeatures(product, false, queued);
      productsQueue_.push_back(std::move(queued));
    }
  }
}

void GeoValidationDriver::queueFeatures(const Product& product, bool upgradeMode,
                                        QueuedProduct& queued) {
  // Consecutive taken units of one sequence form one feature; units that are
  // not taken do not split it.
  uint32_t sequence = 0;
  int32_t quantity = 0;
  // Closes the current run: looks up its item by sequence, adds the feature with the counted
  // quantity and resets the count. A run whose item is not found is logged and dropped. With
  // quantity 0 it does nothing, which covers the start and a product without taken units.
  auto finish = [&]() {
    if (quantity == 0)
      return;
    const Item* item = product.findFeatureBySequence(sequence);
    if (item == nullptr) {
      debug("GeoVal: Product has no common item with sequence id '" + std::to_string(sequence) +
            "'\n");
    } else {
      // Features of an upgrade are queued with index entry 0, those of an initial product with the
      // entry of their item.
      queued.addFeature(item->code(), upgradeMode ? 0 : item->indexEntry, quantity,
                        item->description);
      debug(std::string(upgradeMode ? "GeoVal: Upgrade feature " : "GeoVal: Initial feature ") +
            item->code() + "\n");
    }
    quantity = 0;
  };
  for (const UniqueItem& unit : product.uniqueItems) {
    if (unit.id().sequence == product.sequenceNumber() || !unit.isOrderable())
      continue;
    if (upgradeMode && !isOrderedByUpgrade(unit.upgradeAction()))
      continue;
    // The run must be closed before sequence changes, because finish reads it by reference. Taken
    // units 5, 5, 7 give feature 5 with quantity 2 and then 7 with quantity 1; a taken 5 after the
    // 7 would start a second feature 5.
    if (quantity > 0 && unit.id().sequence != sequence)
      finish();
    sequence = unit.id().sequence;
    ++quantity;
  }
  // The last run has no following unit to close it.
  finish();
}

void GeoValidationDriver::applyResult(uint8_t resultCode) {
  GeneratorLog& log = context_.log();
  // The two failure texts end with "\n" like every other line of the log
  // and message files, so that the next entry never shares their line.
  switch (resultCode) {
    case kValidationInvalidCrad:
      log.write(kLogUserError,
                "GeoValidator signals invalid CRAD " + order_.orderDate.text() + "\n");
      break;
    case kValidationInternalError:
      log.write(kLogUserError, "GeoValidator signals an 'Internal Error'\n");
      break;
    case kValidationInvalidItems:
      // The comment is added only when raising the flag returns 1, so a flag that was already up
      // does not add the text again.
      if (order_.raiseLockingFlag(kLockModelErrors) == 1)
        order_.addComment(context_.messageText(kLockedByValidationText));
      order_.invalidItems = invalidItemsSection_;
      writeValFile();
      // The two result bits exclude each other, so each of these two cases clears the other's bit
      // before setting its own. The remaining codes leave both bits as they were.
      context_.clearBits(kResultWithdrawnOnly);
      context_.setBits(kResultInvalidItems);
      break;
    case kValidationWithdrawnOnly:
      writeValFile();
      context_.clearBits(kResultInvalidItems);
      context_.setBits(kResultWithdrawnOnly);
      break;
    default:
      break;
  }
  // Runs for every code. prepare empties the section at its start, so a run that stops there
  // replaces the order's earlier section with an empty one.
  order_.withdrawnProducts = withdrawnSection_;
}

std::string GeoValidationDriver::valFileName() const {
  return stripExtension(context_.reportFileName()) + ".val";
}

void GeoValidationDriver::writeValFile() {
  const std::string name = valFileName();
  OutputFileStream file(name, zfile::OpenMode::kReplace);
  file << reportText_ << '\n';
  file.close();
  // The stream is tested once, after close, so one message serves for the whole sequence of
  // opening, writing and closing.
  if (!file) {
    context_.log().write(kLogError, "Unable to write the validation file " + name + "\n");
  }
}

}  // namespace zentrova
