// The steps that other parts of the generator run on a system after its
// product walk: the base changes of an installed system and the
// exchange/conversion processing of the proposed side of an upgrade.
#include "model/base_changes.h"
#include "model/configured_system.h"
#include "npt/exchange_processing.h"

namespace zentrova {

// The corrections of the installed base that the base-change reader holds
// for the report file, applied to the installed list.
void ConfiguredSystem::applyBaseChanges() {
  uint32_t vxlHandle = 0;
  processBaseCHanges(vxlHandle, *order_, *context_, *ownList_, *this);
}

// The undecided unit actions of an upgrade are resolved into exchanges,
// conversions, adds and removes with the net price table that the model
// names (the order's table path, empty when it names none); a named table
// that cannot be loaded is logged as a user message.
void ConfiguredSystem::processExchangesConversions() {
  ExchangeConversionProcessor::ProcessExchangesConversions(*order_, *context_);
}

}  // namespace zentrova
