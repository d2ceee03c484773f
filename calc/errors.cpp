// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/errors.h"

namespace lumivex {

// Each constructor hands one fixed German text to the shared base class, so a throw names only the
// type and what() follows from it.
EOverflow::EOverflow() : FloatingPointError("Überlauf bei Gleitkomma-Operation") {}
EInvalidOp::EInvalidOp() : FloatingPointError("Fehler bei Gleitkomma-Operation") {}
EZeroDivide::EZeroDivide() : FloatingPointError("Gleitkommadivision durch Null") {}
EUnderflow::EUnderflow() : FloatingPointError("Unterlauf bei Gleitkomma-Operation") {}

}  // namespace lumivex
