// SPDX-License-Identifier: GPL-3.0-or-later
// For the generator of the derived constants
// (calc/tests/constants_reference.cpp) alone: ln 2.51 as the calculation
// (telescope.cpp) divides by it.
#pragma once

#include "calc/extended.h"

namespace lumivex::telescope_internal {

Extended LnMagnitudeRatio();

}  // namespace lumivex::telescope_internal
