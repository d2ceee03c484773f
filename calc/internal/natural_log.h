// SPDX-License-Identifier: GPL-3.0-or-later
// The core of the natural logarithm (natural_log.cpp): the logarithm of a
// normal number, and the parts of it that its tests and the generator of
// its tables look at.  The logarithm of any operand is NaturalLog
// (calc/natural_log.h).
#pragma once

#include <array>
#include <cstdint>

#include "calc/extended.h"

namespace lumivex {

// ln |x|, correctly rounded, for an x whose exponent field is 1 ... 32766
// (a normal number; the sign is not looked at).  An x with its leading bit
// clear (zero, a denormal, an unnormal, a pseudo-infinity or a pseudo-NaN)
// gives the default NaN.  A pseudo-denormal (exponent field 0, leading bit
// set), an infinity and a NaN are no operands of this function: NaturalLog
// reads the first as the normal number of the same value and deals with the
// others itself.
Extended NaturalLogOfNormal(Extended x);

namespace natural_log_internal {

// A fraction of 256 bits: four 64-bit limbs, the lowest first.
using Limbs256 = std::array<std::uint64_t, 4>;

// The reciprocals of the reduction: r_j = R_j / 2^kFirstReciprocalBits
// with R_j = round(2^31 / (128 + j)), j = 0 ... 128, and s_i = S_i /
// 2^kSecondReciprocalBits with S_i = round(2^47 / (2^15 + i)), i = -128 ...
// 128 (entry i + 128).
inline constexpr int kFirstReciprocalBits = 24;
inline constexpr int kSecondReciprocalBits = 32;
extern const std::array<std::uint64_t, 129> kFirstReciprocal;
extern const std::array<std::uint64_t, 257> kSecondReciprocal;

// ln 2, -ln r_j and |ln s_i| (entry i + 128), each rounded down to 256
// fraction bits.
extern const Limbs256 kLn2;
extern const std::array<Limbs256, 129> kMinusLnFirstReciprocal;
extern const std::array<Limbs256, 257> kAbsLnSecondReciprocal;

// The first estimate of ln x on its own: (negative ? -1 : 1) (high 2^64 +
// low) 2^(exponent - 128), within `error` units of its last bit; for x = 1,
// whose logarithm is exact, a zero estimate.
void FirstEstimate(Extended x, bool& negative, int& exponent, std::uint64_t& high, std::uint64_t& low,
                   std::uint64_t& error);

// The second estimate on its own, rounded to 64 bits (+0 for x = 1).
Extended SecondEstimateRounded(Extended x);

}  // namespace natural_log_internal
}  // namespace lumivex
