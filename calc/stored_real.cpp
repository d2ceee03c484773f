// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stored_real.h"

#include <bit>
#include <cfenv>

namespace lumivex {

EOverflow::EOverflow() : FloatingPointError("Überlauf bei Gleitkomma-Operation") {}
EInvalidOp::EInvalidOp() : FloatingPointError("Fehler bei Gleitkomma-Operation") {}
EZeroDivide::EZeroDivide() : FloatingPointError("Gleitkommadivision durch Null") {}
EUnderflow::EUnderflow() : FloatingPointError("Unterlauf bei Gleitkomma-Operation") {}

void SetUpFloatingPoint() {
  // The default environment is exactly that state, x87 precision included.
  std::fesetenv(FE_DFL_ENV);
}

namespace {

// Extended biased exponents of 2^-128 (the smallest stored magnitude) and
// of 2^127 (the first magnitude beyond the stored range).
constexpr int kSmallestBiased = kExtendedBias - 128;  // 16255
constexpr int kTooLargeBiased = kExtendedBias + 127;  // 16510
// The stored exponent is e = E - kStoredOffset.
constexpr int kStoredOffset = kSmallestBiased - 1;  // 16254

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr int kDroppedBits = 64 - 40;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;

StoredReal Store(const ExtendedParts& p) {
  // Zero of either sign and everything below 2^-128, before any rounding.
  if (p.biasedExponent < kSmallestBiased) return {};
  // 2^127 and up, infinities, NaN (and unnormal encodings, which no
  // arithmetic produces).
  if (p.biasedExponent >= kTooLargeBiased || (p.significand & kLeadingBit) == 0) {
    throw EOverflow();
  }

  int e = p.biasedExponent - kStoredOffset;
  std::uint64_t kept = p.significand >> kDroppedBits;  // 40 bits, leading 1
  if ((p.significand >> (kDroppedBits - 1)) & 1) {     // the 41st bit
    ++kept;
    if (kept >> 40) {  // carried out of the 40 bits
      kept >>= 1;
      ++e;
    }
  }
  if (e > 255) throw EOverflow();

  return StoredReal::FromBits(static_cast<std::uint64_t>(e) | (kept & kFractionMask) << 8 |
                              std::uint64_t{p.negative} << 47);
}

}  // namespace

StoredReal StoreReal(Extended x) { return Store(Split(x)); }

StoredReal StoreInteger(bool negative, std::uint64_t magnitude) {
  if (magnitude == 0) return {};
  const int shift = std::countl_zero(magnitude);
  return Store({negative, kExtendedBias + 63 - shift, magnitude << shift});
}

namespace {

// 2^(e - 129 - 39) for the stored exponents e = 0 .. 255: the weight of the
// lowest of the 40 significant bits.
constexpr std::array<Extended, 256> kUnitOfLastPlace = [] {
  std::array<Extended, 256> table{};
  for (int e = 1; e < 256; ++e) table[static_cast<std::size_t>(e)] = Join(false, e + kStoredOffset - 39, kLeadingBit);
  return table;
}();

}  // namespace

Extended LoadReal(StoredReal v) {
  if (v.isZero()) return 0;
  // 40 significant bits times a power of two: exact.
  const auto significand = static_cast<std::int64_t>(v.significand());
  return FromInteger(v.isNegative() ? -significand : significand) *
         kUnitOfLastPlace[static_cast<std::size_t>(v.exponent())];
}

Extended NaturalLog(Extended x) {
  const ExtendedParts p = Split(x);
  if (p.biasedExponent == kExtendedMaxBiased) {
    const bool isNaN = (p.significand << 1) != 0;
    if (isNaN || !p.negative) return x;  // NaN stays NaN, +inf stays +inf
    throw EInvalidOp();                  // -inf
  }
  // 0, negative values and magnitudes below 2^-16382.
  if (p.negative || p.biasedExponent == 0) throw EInvalidOp();
  return NaturalLogOfNormal(x);
}

}  // namespace lumivex
