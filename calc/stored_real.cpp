#include "calc/stored_real.h"

namespace lumivex {

EOverflow::EOverflow() : FloatingPointError("Überlauf bei Gleitkomma-Operation") {}
EInvalidOp::EInvalidOp() : FloatingPointError("Fehler bei Gleitkomma-Operation") {}
EZeroDivide::EZeroDivide() : FloatingPointError("Gleitkommadivision durch Null") {}
EUnderflow::EUnderflow() : FloatingPointError("Unterlauf bei Gleitkomma-Operation") {}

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

}  // namespace

StoredReal StoreReal(Extended x) {
  const ExtendedParts p = Split(x);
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

  const std::uint64_t fraction = kept & kFractionMask;
  return StoredReal::FromBytes({
      static_cast<std::uint8_t>(e),
      static_cast<std::uint8_t>(fraction),
      static_cast<std::uint8_t>(fraction >> 8),
      static_cast<std::uint8_t>(fraction >> 16),
      static_cast<std::uint8_t>(fraction >> 24),
      static_cast<std::uint8_t>((fraction >> 32) | (p.negative ? 0x80u : 0u)),
  });
}

Extended LoadReal(StoredReal v) {
  const auto b = v.bytes();
  if (b[0] == 0) return 0;
  const std::uint64_t fraction =
      std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 | std::uint64_t{b[3]} << 16 |
      std::uint64_t{b[4]} << 24 | std::uint64_t{b[5] & 0x7Fu} << 32;
  const std::uint64_t significand = (kFractionMask + 1 + fraction) << kDroppedBits;
  return Join((b[5] & 0x80u) != 0, b[0] + kStoredOffset, significand);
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
