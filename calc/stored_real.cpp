// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stored_real.h"

#include <bit>
#include <cfenv>

namespace lumivex {

EOverflow::EOverflow() : FloatingPointError("Überlauf bei Gleitkomma-Operation") {}
EInvalidOp::EInvalidOp() : FloatingPointError("Fehler bei Gleitkomma-Operation") {}
EZeroDivide::EZeroDivide() : FloatingPointError("Gleitkommadivision durch Null") {}
EUnderflow::EUnderflow() : FloatingPointError("Unterlauf bei Gleitkomma-Operation") {}

void SetUpFloatingPoint() { std::fesetenv(FE_DFL_ENV); }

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
  // Unnormals, pseudo-infinities and pseudo-NaNs are NaN to the arithmetic,
  // whatever their exponent.
  const bool noNumber = p.biasedExponent != 0 && (p.significand & kLeadingBit) == 0;
  // Zero of either sign and everything below 2^-128, before any rounding
  // (pseudo-denormals too: they lie below 2^-16381).
  if (p.biasedExponent < kSmallestBiased && !noNumber) return {};
  // 2^127 and up, infinities, NaN.
  if (p.biasedExponent >= kTooLargeBiased || noNumber) throw EOverflow();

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

Extended LoadReal(StoredReal v) {
  if (v.isZero()) return 0;
  // The 40 significant bits at the top of the 64: exact.
  return Join(v.isNegative(), v.exponent() + kStoredOffset, v.significand() << kDroppedBits);
}

Extended NaturalLog(Extended x) {
  const ExtendedParts p = Split(x);
  const bool leadingBit = (p.significand & kLeadingBit) != 0;
  if (p.biasedExponent == kExtendedMaxBiased && leadingBit) {
    const bool isNaN = (p.significand << 1) != 0;
    if (isNaN || !p.negative) return x;  // NaN stays NaN, +inf stays +inf
    throw EInvalidOp();                  // -inf
  }
  // Negative values, and with the leading bit clear: 0, the magnitudes
  // below 2^-16382 and the encodings that are no number.
  if (p.negative || !leadingBit) throw EInvalidOp();
  // A pseudo-denormal is read as the normal number of the same value.
  return NaturalLogOfNormal(Join(false, p.biasedExponent == 0 ? 1 : p.biasedExponent, p.significand));
}

}  // namespace lumivex
