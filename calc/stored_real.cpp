// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stored_real.h"

#include <cfenv>

#include "calc/natural_log.h"

namespace lumivex {

void SetUpFloatingPoint() { std::fesetenv(FE_DFL_ENV); }

namespace detail {

void RaiseOverflow() { throw EOverflow(); }

}  // namespace detail

Extended NaturalLog(Extended x) {
  const ExtendedParts p = Split(x);
  const bool leadingBit = (p.significand & kExtendedLeadingBit) != 0;
  if (p.biasedExponent == kExtendedMaxBiased && leadingBit) {
    // A NaN gives itself quieted, as every operation does; +inf itself.
    if ((p.significand << 1) != 0) return Join(p.negative, p.biasedExponent, p.significand | kExtendedQuietBit);
    if (!p.negative) return x;
    throw EInvalidOp();  // -inf
  }
  // Negative values, and with the leading bit clear: 0, the magnitudes
  // below 2^-16382 and the encodings that are no number.
  if (p.negative || !leadingBit) throw EInvalidOp();
  // A pseudo-denormal is read as the normal number of the same value.
  return NaturalLogOfNormal(Join(false, p.biasedExponent == 0 ? 1 : p.biasedExponent, p.significand));
}

}  // namespace lumivex
