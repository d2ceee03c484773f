// SPDX-License-Identifier: GPL-3.0-or-later
// The natural logarithm of the arithmetic context (natural_log.cpp).
#pragma once

#include "calc/extended.h"

namespace lumivex {

// The logarithm of 0, of a negative value, of -infinity, of a value below
// 2^-16382 or of an encoding that is no number is an invalid operation and
// raises EInvalidOp (calc/errors.h); a NaN gives itself quieted, +infinity
// itself.
Extended NaturalLog(Extended x);

}  // namespace lumivex
