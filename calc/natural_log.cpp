// SPDX-License-Identifier: GPL-3.0-or-later
// Stop-gap: the natural logarithm through the C library's long double
// logarithm, converted exactly to it and rounded back to 64 bits.  Its
// digits depend on the machine's long double and C library; the program's
// own integer logarithm takes its place.
#include <cmath>
#include <cstdint>

#include "calc/extended.h"

namespace lumivex {

Extended NaturalLogOfNormal(Extended x) {
  const ExtendedParts p = Split(x);
  const long double value =
      std::ldexp(static_cast<long double>(p.significand), p.biasedExponent - kExtendedBias - 63);
  const long double result = std::log(value);
  if (result == 0) return Extended(0);
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(result), &exponent);  // [0.5, 1)
  long double scaled = std::nearbyint(std::ldexp(fraction, 64));          // [2^63, 2^64]
  if (scaled == std::ldexp(1.0L, 64)) {
    scaled = std::ldexp(1.0L, 63);
    ++exponent;
  }
  return Join(result < 0, exponent - 1 + kExtendedBias, static_cast<std::uint64_t>(scaled));
}

}  // namespace lumivex
