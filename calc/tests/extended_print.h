// SPDX-License-Identifier: GPL-3.0-or-later
// How the tests show an extended value: its sign, exponent field and
// significand in hexadecimal.
#pragma once

#include <cstdio>
#include <ostream>

#include "calc/extended.h"

namespace lumivex {

inline void PrintTo(const Extended& x, std::ostream* os) {
  const ExtendedParts p = Split(x);
  char text[40];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", p.negative ? '-' : '+', p.biasedExponent,
                static_cast<unsigned long long>(p.significand));
  *os << text;
}

// The same bits, NaN payloads and signs of zero included.
constexpr bool SameBits(Extended a, Extended b) {
  const ExtendedParts pa = Split(a);
  const ExtendedParts pb = Split(b);
  return pa.negative == pb.negative && pa.biasedExponent == pb.biasedExponent &&
         pa.significand == pb.significand;
}

}  // namespace lumivex
