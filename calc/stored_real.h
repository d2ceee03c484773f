// SPDX-License-Identifier: GPL-3.0-or-later
// The 6-byte value format in which every input value and every result of the
// calculation is held; storing raises the failures of calc/errors.h.
//
//   byte 0      biased exponent e (bias 129); e = 0 is the value 0
//   bytes 1..4  fraction bits 0..31, least significant first
//   byte 5      fraction bits 32..38 in bits 0..6, the sign in bit 7
//
// For e = 1..255 the value is (-1)^sign * 2^(e-129) * (1 + fraction / 2^39).
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>

#include "calc/errors.h"
#include "calc/extended.h"

namespace lumivex {

class StoredReal {
 public:
  constexpr StoredReal() = default;
  static constexpr StoredReal FromBytes(const std::array<std::uint8_t, 6>& b) {
    std::uint64_t bits = 0;
    for (int i = 5; i >= 0; --i) bits = bits << 8 | b[static_cast<std::size_t>(i)];
    return StoredReal(bits);
  }

  constexpr std::array<std::uint8_t, 6> bytes() const {
    std::array<std::uint8_t, 6> b{};
    for (std::size_t i = 0; i < 6; ++i) b[i] = static_cast<std::uint8_t>(bits_ >> (8 * i));
    return b;
  }
  constexpr bool isZero() const { return exponent() == 0; }

  // The parts of a value other than 0: the biased exponent (byte 0), the
  // sign, and the 40-bit significand with its leading 1 put back.
  constexpr int exponent() const { return static_cast<int>(bits_ & 0xFF); }
  constexpr bool isNegative() const { return (bits_ >> 47) != 0; }
  constexpr std::uint64_t significand() const {
    constexpr std::uint64_t kLeadingOne = std::uint64_t{1} << 39;
    return kLeadingOne | (bits_ >> 8 & (kLeadingOne - 1));
  }

  // A value from its six bytes as one number, byte 0 lowest.
  static constexpr StoredReal FromBits(std::uint64_t bits) {
    return StoredReal(bits & 0xFFFF'FFFF'FFFFu);
  }

  // Two stored values are equal when they denote the same number.
  friend constexpr bool operator==(const StoredReal& a, const StoredReal& b) {
    return (a.isZero() && b.isZero()) || a.bits_ == b.bits_;
  }
  // They are ordered as the numbers they denote, from their bits.
  friend constexpr std::strong_ordering operator<=>(const StoredReal& a, const StoredReal& b) {
    return a.OrderKey() <=> b.OrderKey();
  }

 private:
  constexpr explicit StoredReal(std::uint64_t bits) : bits_(bits) {}
  // A number that orders like the value: the exponent above the fraction,
  // negated for negative values, and 0 for zero.
  constexpr std::int64_t OrderKey() const {
    if (isZero()) return 0;
    const auto magnitude = static_cast<std::int64_t>(static_cast<std::uint64_t>(exponent()) << 39 |
                                                     (bits_ >> 8 & ((std::uint64_t{1} << 39) - 1)));
    return isNegative() ? -magnitude : magnitude;
  }
  std::uint64_t bits_ = 0;
};

// Called once at program start: puts the floating-point unit of the
// calling thread into its default state (rounding to nearest, every
// exception masked, no flag set) for the toolkit and the C library.  The
// calculation does not depend on it: its arithmetic is the integer type
// Extended, whose results depend on no rounding mode, precision setting or
// exception mask.
void SetUpFloatingPoint();

// Rounds x to the stored format: magnitudes below 2^-128 become 0; the 41st
// significant bit rounds the 40 kept bits, halves away from zero.  Raises
// EOverflow for magnitudes from 2^127 - 2^86 on, for infinities and NaN, and
// for the encodings that are no number (unnormals, pseudo-infinities,
// pseudo-NaNs), which the arithmetic treats as NaN.
constexpr StoredReal StoreReal(Extended x);

// StoreReal of the whole number +-magnitude, which is exact in extended
// precision and always inside the stored range.
constexpr StoredReal StoreInteger(bool negative, std::uint64_t magnitude);

// The stored value, exactly.
constexpr Extended LoadReal(StoredReal v);

// The same two for the fields of normal numbers (calc/extended.h's
// MultiplyNormal and DivideNormal): StoreNormal(p) is StoreReal of the
// value with the fields p, a normal number, and LoadNormal(v) the fields
// of LoadReal(v) for a v other than 0.
constexpr StoredReal StoreNormal(const ExtendedParts& p);
constexpr ExtendedParts LoadNormal(StoredReal v);

namespace detail {

// Extended biased exponents of 2^-128 (the smallest stored magnitude) and
// of 2^127 (the first magnitude beyond the stored range).
inline constexpr int kSmallestBiased = kExtendedBias - 128;  // 16255
inline constexpr int kTooLargeBiased = kExtendedBias + 127;  // 16510
// The stored exponent is e = E - kStoredOffset.
inline constexpr int kStoredOffset = kSmallestBiased - 1;  // 16254
inline constexpr int kDroppedBits = 64 - 40;

[[noreturn]] void RaiseOverflow();

}  // namespace detail

// StoreReal of the value (-1)^negative * significand * 2^(biasedExponent -
// kExtendedBias - 63), for a significand with its leading bit set and a
// biased exponent of at least that of 2^-128 (16255): the 40 leading bits,
// rounded on the 41st with halves away from zero.  Raises EOverflow when
// the stored exponent passes 255.
constexpr StoredReal StoreFields(bool negative, int biasedExponent, std::uint64_t significand) {
  int e = biasedExponent - detail::kStoredOffset;
  // 40 bits with the leading 1, plus the 41st bit (no branch: a coin toss).
  std::uint64_t kept = (significand >> detail::kDroppedBits) + ((significand >> (detail::kDroppedBits - 1)) & 1);
  if (kept >> 40) [[unlikely]] {  // carried out of the 40 bits
    kept >>= 1;
    ++e;
  }
  if (e > 255) detail::RaiseOverflow();
  // The leading 1 of the kept bits, shifted to bit 47, becomes the sign.
  return StoredReal::FromBits(static_cast<std::uint64_t>(e) | ((kept << 8) ^ std::uint64_t{!negative} << 47));
}

constexpr StoredReal StoreReal(Extended x) {
  using namespace detail;
  const ExtendedParts p = Split(x);
  // Unnormals, pseudo-infinities and pseudo-NaNs are NaN to the arithmetic,
  // whatever their exponent.
  const bool noNumber = p.biasedExponent != 0 && (p.significand & kExtendedLeadingBit) == 0;
  // Zero of either sign and everything below 2^-128, before any rounding
  // (pseudo-denormals too: they lie below 2^-16381).
  if (p.biasedExponent < kSmallestBiased && !noNumber) return {};
  // 2^127 and up, infinities, NaN.
  if (p.biasedExponent >= kTooLargeBiased || noNumber) RaiseOverflow();
  return StoreFields(p.negative, p.biasedExponent, p.significand);
}

constexpr StoredReal StoreNormal(const ExtendedParts& p) {
  using namespace detail;
  if (p.biasedExponent < kSmallestBiased) [[unlikely]] return {};
  if (p.biasedExponent >= kTooLargeBiased) RaiseOverflow();
  return StoreFields(p.negative, p.biasedExponent, p.significand);
}

constexpr StoredReal StoreInteger(bool negative, std::uint64_t magnitude) {
  if (magnitude == 0) return {};
  const int shift = std::countl_zero(magnitude);
  return StoreFields(negative, kExtendedBias + 63 - shift, magnitude << shift);
}

constexpr Extended LoadReal(StoredReal v) {
  if (v.isZero()) return 0;
  // The 40 significant bits at the top of the 64: exact.
  return Join(v.isNegative(), v.exponent() + detail::kStoredOffset, v.significand() << detail::kDroppedBits);
}

constexpr ExtendedParts LoadNormal(StoredReal v) {
  return {v.isNegative(), v.exponent() + detail::kStoredOffset, v.significand() << detail::kDroppedBits};
}

}  // namespace lumivex
