// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stored_real.h"

#include <cfenv>

namespace lumivex {

void SetUpFloatingPoint() { std::fesetenv(FE_DFL_ENV); }

namespace detail {

void RaiseOverflow() { throw EOverflow(); }

}  // namespace detail
}  // namespace lumivex
