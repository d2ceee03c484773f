// SPDX-License-Identifier: GPL-3.0-or-later
// The working precision of every calculation: a binary floating-point value
// with a 15-bit exponent (bias 16383) and a 64-bit significand whose leading
// bit is explicit.  On x86-64 this is the native `long double`.
//
// The rest of the core touches the representation only through the few
// operations declared here (the arithmetic operators, the natural logarithm,
// and the split into sign, exponent and significand), so a software type with
// the same semantics can take the place of `long double` on other machines.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace lumivex {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended needs a 64-bit significand (x86 80-bit long double)");
static_assert(std::numeric_limits<Extended>::is_iec559);

// The fields of an extended value, as the hardware holds them.
struct ExtendedParts {
  bool negative = false;
  int biasedExponent = 0;       // 0 for zero and denormals, 32767 for inf/NaN
  std::uint64_t significand = 0;  // leading bit explicit
};

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxBiased = 32767;

namespace detail {
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::uint16_t pad[3];
};
static_assert(sizeof(ExtendedBits) == sizeof(Extended));
}  // namespace detail

inline ExtendedParts Split(Extended x) {
  // Two loads that lie inside the stored value keep store forwarding working.
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &x, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signAndExponent);
  return {(signAndExponent & 0x8000u) != 0, signAndExponent & 0x7FFF, significand};
}

constexpr Extended Join(bool negative, int biasedExponent,
                        std::uint64_t significand) {
  detail::ExtendedBits bits{};
  bits.significand = significand;
  bits.signAndExponent = static_cast<std::uint16_t>(
      (negative ? 0x8000u : 0u) | (static_cast<unsigned>(biasedExponent) & 0x7FFFu));
  return std::bit_cast<Extended>(bits);
}

inline bool IsFinite(Extended x) { return std::isfinite(x); }

// The nearest integer to x, ties to even, for |x| < 2^63 (the arithmetic
// always runs in the default rounding mode, to nearest).
inline std::int64_t RoundToInteger(Extended x) { return std::llrint(x); }

// Exact conversion of a whole number below 2^63 in magnitude.
inline Extended FromInteger(std::int64_t n) { return static_cast<Extended>(n); }

// ln x, for a finite x >= 2^-16382.  The caller deals with other operands.
Extended NaturalLogOfNormal(Extended x);

}  // namespace lumivex
