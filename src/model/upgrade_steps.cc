// The steps that other parts of the generator run on a system after its
// product walk: the base changes of an installed system and the
// exchange/conversion processing of the proposed side of an upgrade.
#include "model/base_changes.h"
#include "model/configured_system.h"

namespace zentrova {

// The corrections of the installed base that the base-change reader holds
// for the report file, applied to the installed list.
void ConfiguredSystem::applyBaseChanges() {
  uint32_t vxlHandle = 0;
  processBaseCHanges(vxlHandle, *order_, *context_, *ownList_, *this);
}

// The undecided unit actions of an upgrade are resolved into exchanges,
// conversions, adds and removes here once the net price table processing is
// part of the generator; until then they stay undecided.
void ConfiguredSystem::processExchangesConversions() {}

}  // namespace zentrova
