// The steps that other parts of the generator run on a system after its
// product walk: the base changes of an installed system and the
// exchange/conversion processing of the proposed side of an upgrade. Each is
// a call into its own part; a system reads the same without them.
#include "model/configured_system.h"

namespace zentrova {

// The base changes of the installed system are read from the base-change
// reader library and applied here once that reading is part of the
// generator; until then the installed products stay as the model gives them.
void ConfiguredSystem::applyBaseChanges() {}

// The undecided unit actions of an upgrade are resolved into exchanges,
// conversions, adds and removes here once the net price table processing is
// part of the generator; until then they stay undecided.
void ConfiguredSystem::processExchangesConversions() {}

}  // namespace zentrova
