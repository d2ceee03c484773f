// SPDX-License-Identifier: GPL-3.0-or-later
// The working precision of every calculation: a binary floating-point value
// with a sign, a 15-bit exponent (bias 16383) and a 64-bit significand whose
// leading bit is explicit, the layout of the 80-bit extended format.
//
// The type is the program's own, in integers only, so every machine gives
// the same bits.  Addition, subtraction, multiplication and division are
// correctly rounded to 64 bits, to nearest with ties to even; results below
// 2^-16382 go gradually through the denormals, results too large become
// infinite, and invalid operations give not-a-number.  Encodings that are
// no number of the format are treated as the x87 coprocessor treats them:
//
//   - an unnormal (exponent field 1..32766 with the leading bit clear), a
//     pseudo-infinity or a pseudo-NaN (exponent field 32767, leading bit
//     clear) is an invalid operand: the result is the default NaN, and it
//     is unordered with everything;
//   - a pseudo-denormal (exponent field 0 with the leading bit set) is read
//     as its value, 2^-16382 * significand / 2^63; results never take this
//     form.
//
// NaN results: an invalid operation gives the default NaN (negative, quiet,
// significand C000000000000000); a NaN operand gives itself, quieted; of two
// NaN operands the one with the larger significand wins (so a quiet one
// wins over a signalling one), then the positive one.
//
// No operation allocates, reads the floating-point unit or raises.  All of
// it is constexpr, so the constants of the program are constant
// expressions.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "calc/internal/uint128.h"

namespace lumivex {

// The fields of an extended value, exactly as the 80-bit format holds them.
struct ExtendedParts {
  bool negative = false;
  int biasedExponent = 0;         // 0 for zero and denormals, 32767 for inf/NaN
  std::uint64_t significand = 0;  // leading bit explicit
};

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxBiased = 32767;
// The significand's explicit leading bit, and the bit below it, which is
// set in a quiet NaN and clear in a signalling one.
inline constexpr std::uint64_t kExtendedLeadingBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kExtendedQuietBit = std::uint64_t{1} << 62;

class Extended;
constexpr Extended Join(bool negative, int biasedExponent, std::uint64_t significand);
constexpr ExtendedParts Split(Extended x);

namespace detail {
struct ExtendedMath;
}  // namespace detail

class Extended {
 public:
  constexpr Extended() = default;  // +0

  // Every whole number of up to 64 bits converts exactly.
  template <std::integral T>
    requires(!std::same_as<std::remove_cv_t<T>, bool> && sizeof(T) <= 8)
  constexpr Extended(T n) {  // NOLINT: implicit, like the built-in types
    using Unsigned = std::make_unsigned_t<T>;
    bool negative = false;
    std::uint64_t magnitude = static_cast<Unsigned>(n);
    if constexpr (std::is_signed_v<T>) {
      negative = n < 0;
      if (negative) magnitude = 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(n));
    }
    if (magnitude != 0) {
      const int shift = std::countl_zero(magnitude);
      significand_ = magnitude << shift;
      signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) |
                                                 static_cast<unsigned>(kExtendedBias + 63 - shift));
    }
  }

  // Flips the sign of every encoding, NaN included.
  constexpr Extended operator-() const {
    Extended r = *this;
    r.signExponent_ = static_cast<std::uint16_t>(r.signExponent_ ^ 0x8000u);
    return r;
  }

  friend constexpr Extended operator+(Extended a, Extended b);
  friend constexpr Extended operator-(Extended a, Extended b);
  friend constexpr Extended operator*(Extended a, Extended b);
  friend constexpr Extended operator/(Extended a, Extended b);
  constexpr Extended& operator+=(Extended b) { return *this = *this + b; }
  constexpr Extended& operator-=(Extended b) { return *this = *this - b; }
  constexpr Extended& operator*=(Extended b) { return *this = *this * b; }
  constexpr Extended& operator/=(Extended b) { return *this = *this / b; }

  // NaN and the invalid encodings are unordered; +0 equals -0.
  friend constexpr bool operator==(Extended a, Extended b);
  friend constexpr std::partial_ordering operator<=>(Extended a, Extended b);

 private:
  friend constexpr Extended Join(bool negative, int biasedExponent, std::uint64_t significand);
  friend constexpr ExtendedParts Split(Extended x);
  friend struct detail::ExtendedMath;

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;  // sign in bit 15, biased exponent below
};

constexpr Extended Join(bool negative, int biasedExponent, std::uint64_t significand) {
  Extended x;
  x.significand_ = significand;
  x.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) |
                                               (static_cast<unsigned>(biasedExponent) & 0x7FFFu));
  return x;
}

constexpr ExtendedParts Split(Extended x) {
  return {(x.signExponent_ & 0x8000u) != 0, x.signExponent_ & 0x7FFF, x.significand_};
}

namespace detail {

// The operations, on the fields.  A finite non-zero operand is taken as
// (sign, e, m) with the leading bit of m set and the value
// m * 2^(e - kExtendedBias - 63); e is below 1 for denormals.
struct ExtendedMath {
  static constexpr unsigned Field(Extended x) { return x.signExponent_ & 0x7FFFu; }
  static constexpr bool Negative(Extended x) { return (x.signExponent_ & 0x8000u) != 0; }

  // A normal number: the common case, which needs no preparation.
  static constexpr bool IsOrdinary(Extended x) {
    return Field(x) - 1u < static_cast<unsigned>(kExtendedMaxBiased - 1) &&
           (x.significand_ & kExtendedLeadingBit) != 0;
  }
  // Unnormals, pseudo-infinities and pseudo-NaNs.
  static constexpr bool IsUnsupported(Extended x) {
    return Field(x) != 0 && (x.significand_ & kExtendedLeadingBit) == 0;
  }
  // Anything unordered: NaN or an unsupported encoding.
  static constexpr bool IsUnordered(Extended x) {
    return IsUnsupported(x) ||
           (Field(x) == static_cast<unsigned>(kExtendedMaxBiased) && (x.significand_ << 1) != 0);
  }
  static constexpr bool IsInfinity(Extended x) {
    return Field(x) == static_cast<unsigned>(kExtendedMaxBiased) && x.significand_ == kExtendedLeadingBit;
  }
  static constexpr bool IsZero(Extended x) { return Field(x) == 0 && x.significand_ == 0; }

  static constexpr Extended DefaultNaN() {
    return Join(true, kExtendedMaxBiased, kExtendedLeadingBit | kExtendedQuietBit);
  }
  static constexpr Extended Infinity(bool negative) {
    return Join(negative, kExtendedMaxBiased, kExtendedLeadingBit);
  }
  static constexpr Extended Zero(bool negative) { return Join(negative, 0, 0); }

  // A pseudo-denormal as the normal number of the same value.
  static constexpr Extended Canonical(Extended x) {
    if (Field(x) == 0 && (x.significand_ & kExtendedLeadingBit) != 0) {
      return Join(Negative(x), 1, x.significand_);
    }
    return x;
  }

  struct Finite {
    int e;
    std::uint64_t m;
  };
  // A finite operand other than zero, normalised.
  static constexpr Finite Normalised(Extended x) {
    if (Field(x) != 0) return {static_cast<int>(Field(x)), x.significand_};
    const int shift = std::countl_zero(x.significand_);
    return {1 - shift, x.significand_ << shift};
  }

  // The result when an operand is NaN or unsupported.
  static constexpr Extended Propagate(Extended a, Extended b) {
    if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
    const bool aNaN = IsUnordered(a);
    const bool bNaN = IsUnordered(b);
    Extended r = a;
    if (aNaN && bNaN) {
      // A quiet NaN's significand is larger than any signalling one's.
      if (a.significand_ != b.significand_) {
        r = a.significand_ > b.significand_ ? a : b;
      } else {
        r = Negative(a) ? b : a;
      }
    } else if (bNaN) {
      r = b;
    }
    r.significand_ |= kExtendedQuietBit;
    return r;
  }

  // m * 2^(e - kExtendedBias - 127), with bit 127 of m set, rounded to 64
  // bits, to nearest with ties to even.  Bits of m below bit 63 need only
  // tell whether the part below bit 64 is zero, a half or more than a half
  // of that bit, so a lost tail may be folded into bit 0.
  static constexpr Extended RoundAndPack(bool negative, int e, Uint128 m) {
    return RoundAndPack(negative, e, static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m));
  }
  // The same with m given as its two halves.
  static constexpr Extended RoundAndPack(bool negative, int e, std::uint64_t high, std::uint64_t low) {
    if (e < 1) [[unlikely]] return RoundAndPackTiny(negative, e, static_cast<Uint128>(high) << 64 | low);
    const ExtendedParts r = RoundNormal(negative, e, high, low);
    if (r.biasedExponent >= kExtendedMaxBiased) [[unlikely]] return Infinity(negative);
    return Join(negative, r.biasedExponent, r.significand);
  }

  // The rounding of RoundAndPack for e >= 1, as fields; the exponent may
  // pass the largest finite one.
  static constexpr ExtendedParts RoundNormal(bool negative, int e, std::uint64_t high, std::uint64_t low) {
    // Up when more than a half, or a half and odd: exactly when low + 2^63
    // - 1 + (high & 1) carries out of 64 bits.  Without a branch, as the
    // choice is a coin toss.
    std::uint64_t sum = 0;
    high += static_cast<std::uint64_t>(__builtin_add_overflow(low, kExtendedLeadingBit - 1 + (high & 1), &sum));
    if (high == 0) [[unlikely]] {  // carried out of the significand
      high = kExtendedLeadingBit;
      ++e;
    }
    return {negative, e, high};
  }

  // The same below 2^-16382: the exponent field is 0 and the value is
  // counted in units of 2^-16445, that is m >> (65 - e), rounded.
  [[gnu::noinline]] static constexpr Extended RoundAndPackTiny(bool negative, int e, Uint128 m) {
    const int shift = 65 - e;
    if (shift > 128) return Zero(negative);  // below half the smallest denormal
    Uint128 kept = 0;
    Uint128 rest = m;
    Uint128 half = Uint128{1} << 127;
    if (shift < 128) {
      kept = m >> shift;
      rest = m & ((Uint128{1} << shift) - 1);
      half = Uint128{1} << (shift - 1);
    }
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    const auto significand = static_cast<std::uint64_t>(kept);  // at most 2^63
    return Join(negative, (significand & kExtendedLeadingBit) != 0 ? 1 : 0, significand);
  }

  // The exact product or quotient before its rounding: the exponent e and
  // the bits for RoundAndPack.
  struct Unrounded {
    int e;
    std::uint64_t high;
    std::uint64_t low;
  };

  static constexpr Unrounded Product(Finite a, Finite b) {
    const Uint128 m = static_cast<Uint128>(a.m) * b.m;
    const auto shift = static_cast<int>(1 - (m >> 127));  // 1 when the product has 127 bits
    const Uint128 normalised = m << shift;
    return {a.e + b.e - kExtendedBias + 1 - shift, static_cast<std::uint64_t>(normalised >> 64),
            static_cast<std::uint64_t>(normalised)};
  }

  static constexpr Extended MultiplyFinite(bool negative, Finite a, Finite b) {
    const Unrounded p = Product(a, b);
    return RoundAndPack(negative, p.e, p.high, p.low);
  }

  // (high, low) / divisor and the remainder, for high < divisor.
  static constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                            std::uint64_t& remainder) {
#if defined(__x86_64__)
    if (!std::is_constant_evaluated()) {
      std::uint64_t quotient;
      asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
      return quotient;
    }
#endif
    const Uint128 numerator = static_cast<Uint128>(high) << 64 | low;
    const auto quotient = static_cast<std::uint64_t>(numerator / divisor);
    remainder = low - quotient * divisor;  // the high half of the difference is 0
    return quotient;
  }

  // The reciprocal of a significand d (leading bit set) for
  // DivideByReciprocal: floor((2^128 - 1) / d) - 2^64.
  static constexpr std::uint64_t Reciprocal(std::uint64_t d) {
    return static_cast<std::uint64_t>(~Uint128{0} / d);  // the 2^64 drops out
  }

  // The same quotient and remainder as DivideWide from two multiplications,
  // after Moeller and Granlund, "Improved division by invariant integers"
  // (2011), algorithm 4: d has its leading bit set and v = Reciprocal(d),
  // and u1:u0 is one of DivideFinite's numerators, u1 < d with u0 = 0, or
  // u1 < 2^63 with u0 <= 2^63.
  //
  // For these the algorithm's second correction (one more when the
  // remainder is still d or more) never applies, and it is left out.  With
  // b = 2^64, k = b^2 - (b + v) d (so 1 <= k <= d), q1:q0 = (b + v) u1 + u0
  // and the candidate remainder r~ = u1:u0 - (q1 + 1) d,
  //   b r~ = n + d q0 - b d,  where n = u0 (b - d) + k u1.
  // Both kinds of numerator have n <= b d: the first as k u1 < d^2, the
  // second as n <= b (b - d) / 2 + d b / 2 = b^2 / 2 and d >= b / 2.  Hence
  // d q0 / b - d <= r~ <= d q0 / b.  When r~ >= 0, then r~ <= q0 and r~ < d,
  // so nothing is corrected and r~ is the remainder.  When r~ < 0, then
  // r~ >= -d and r~ + b >= q0 + (b - q0)(1 - d / b) > q0, so the one
  // correction below applies and leaves r~ + d, in [0, d).
  static constexpr std::uint64_t DivideByReciprocal(std::uint64_t u1, std::uint64_t u0, std::uint64_t d,
                                                    std::uint64_t v, std::uint64_t& remainder) {
    const Uint128 product = static_cast<Uint128>(v) * u1 + (static_cast<Uint128>(u1) << 64 | u0);  // modulo 2^128
    auto q = static_cast<std::uint64_t>(product >> 64) + 1;
    const auto low = static_cast<std::uint64_t>(product);
    std::uint64_t r = u0 - q * d;
    if (r > low) {
      --q;
      r += d;
    }
    remainder = r;
    return q;
  }

  // The quotient's 64 bits come from one division of a 128-bit by a 64-bit
  // number; the remainder says whether the rest is zero, a half or more.
  // With a reciprocal of b.m (not 0) the division is done by multiplying.
  static constexpr Extended DivideFinite(bool negative, Finite a, Finite b, std::uint64_t reciprocal = 0) {
    const Unrounded q = Quotient(a, b, reciprocal);
    return RoundAndPack(negative, q.e, q.high, q.low);
  }
  static constexpr Unrounded Quotient(Finite a, Finite b, std::uint64_t reciprocal) {
    const Division d = DivideSignificands(a, b, reciprocal);
    // r / b.m as the bits below q: bit 63 for at least a half (2r >= b.m),
    // bit 0 for anything but zero or exactly a half.
    const std::uint64_t toNext = b.m - d.r;
    const std::uint64_t fraction = static_cast<std::uint64_t>(d.r >= toNext) << 63 |
                                   static_cast<std::uint64_t>(d.r != toNext && d.r != 0);
    return {d.e, d.q, fraction};
  }

  // The quotient's 64 bits, their exponent and the remainder.
  struct Division {
    int e;
    std::uint64_t q;
    std::uint64_t r;
  };
  static constexpr Division DivideSignificands(Finite a, Finite b, std::uint64_t reciprocal) {
    // The numerator a.m * 2^63, or a.m * 2^64 when a.m < b.m.
    const bool smaller = a.m < b.m;
    const int e = a.e - b.e + kExtendedBias - smaller;
    const std::uint64_t high = smaller ? a.m : a.m >> 1;
    const std::uint64_t low = smaller ? 0 : a.m << 63;
    std::uint64_t r = 0;
    const std::uint64_t q = reciprocal != 0 ? DivideByReciprocal(high, low, b.m, reciprocal, r)
                                            : DivideWide(high, low, b.m, r);
    return {e, q, r};
  }

  // The quotient rounded, for a result in the normal range.  It is never
  // exactly halfway between two values of 64 bits: a.m 2^k = (2q + 1) b.m
  // / 2 would make the odd part of a.m a multiple of 2q + 1 >= 2^64 + 1.
  // So it goes up exactly when the remainder is more than b.m - r.
  static constexpr ExtendedParts QuotientNormal(bool negative, Finite a, Finite b, std::uint64_t reciprocal) {
    const Division d = DivideSignificands(a, b, reciprocal);
    int e = d.e;
    std::uint64_t q = d.q + static_cast<std::uint64_t>(d.r > b.m - d.r);
    if (q == 0) [[unlikely]] {  // carried out of the significand
      q = kExtendedLeadingBit;
      ++e;
    }
    return {negative, e, q};
  }

  // Both operands are finite and not zero.  The larger magnitude goes
  // first; the smaller is aligned to it with 63 guard bits, and what the
  // alignment drops is folded into bit 0.
  static constexpr Extended AddFinite(bool aNegative, Finite a, bool bNegative, Finite b) {
    if (a.e < b.e || (a.e == b.e && a.m < b.m)) {
      const Finite t = a;
      a = b;
      b = t;
      const bool n = aNegative;
      aNegative = bNegative;
      bNegative = n;
    }
    const int distance = a.e - b.e;
    const Uint128 big = static_cast<Uint128>(a.m) << 63;
    Uint128 small = static_cast<Uint128>(b.m) << 63;
    if (distance >= 127) {
      small = 1;
    } else if (distance > 0) {
      const bool lost = (small & ((Uint128{1} << distance) - 1)) != 0;
      small = (small >> distance) | (lost ? 1 : 0);
    }
    Uint128 m = 0;
    if (aNegative == bNegative) {
      m = big + small;
    } else {
      m = big - small;
      if (m == 0) return Zero(false);  // an exact zero is +0
    }
    const int shift = std::countl_zero(static_cast<std::uint64_t>(m >> 64)) +
                      ((m >> 64) == 0 ? std::countl_zero(static_cast<std::uint64_t>(m)) : 0);
    return RoundAndPack(aNegative, a.e + 1 - shift, m << shift);
  }

  // Each operation: normal operands inline, everything else out of line.
  static constexpr Extended Multiply(Extended a, Extended b) {
    if (IsOrdinary(a) && IsOrdinary(b)) [[likely]] {
      return MultiplyFinite(Negative(a) != Negative(b), {static_cast<int>(Field(a)), a.significand_},
                            {static_cast<int>(Field(b)), b.significand_});
    }
    return MultiplySpecial(a, b);
  }
  [[gnu::noinline]] static constexpr Extended MultiplySpecial(Extended a, Extended b) {
    const bool negative = Negative(a) != Negative(b);
    if (IsUnordered(a) || IsUnordered(b)) return Propagate(a, b);
    if (IsInfinity(a) || IsInfinity(b)) {
      if (IsZero(a) || IsZero(b)) return DefaultNaN();
      return Infinity(negative);
    }
    if (IsZero(a) || IsZero(b)) return Zero(negative);
    return MultiplyFinite(negative, Normalised(a), Normalised(b));
  }

  static constexpr Extended Divide(Extended a, Extended b, std::uint64_t reciprocal = 0) {
    if (IsOrdinary(a) && IsOrdinary(b)) [[likely]] {
      return DivideFinite(Negative(a) != Negative(b), {static_cast<int>(Field(a)), a.significand_},
                          {static_cast<int>(Field(b)), b.significand_}, reciprocal);
    }
    return DivideSpecial(a, b);
  }
  [[gnu::noinline]] static constexpr Extended DivideSpecial(Extended a, Extended b) {
    const bool negative = Negative(a) != Negative(b);
    if (IsUnordered(a) || IsUnordered(b)) return Propagate(a, b);
    if (IsInfinity(a)) return IsInfinity(b) ? DefaultNaN() : Infinity(negative);
    if (IsInfinity(b)) return Zero(negative);
    if (IsZero(b)) return IsZero(a) ? DefaultNaN() : Infinity(negative);
    if (IsZero(a)) return Zero(negative);
    return DivideFinite(negative, Normalised(a), Normalised(b));
  }

  // a + b, with b's sign flipped when `subtract`; a NaN operand keeps its
  // own sign.
  static constexpr Extended Add(Extended a, Extended b, bool subtract) {
    if (IsOrdinary(a) && IsOrdinary(b)) [[likely]] {
      return AddFinite(Negative(a), {static_cast<int>(Field(a)), a.significand_}, Negative(b) != subtract,
                       {static_cast<int>(Field(b)), b.significand_});
    }
    return AddSpecial(a, b, subtract);
  }
  [[gnu::noinline]] static constexpr Extended AddSpecial(Extended a, Extended b, bool subtract) {
    const bool aNegative = Negative(a);
    const bool bNegative = Negative(b) != subtract;
    if (IsUnordered(a) || IsUnordered(b)) return Propagate(a, b);
    if (IsInfinity(a)) {
      if (IsInfinity(b) && aNegative != bNegative) return DefaultNaN();
      return Infinity(aNegative);
    }
    if (IsInfinity(b)) return Infinity(bNegative);
    if (IsZero(a)) {
      if (IsZero(b)) return Zero(aNegative && bNegative);
      return Canonical(Join(bNegative, static_cast<int>(Field(b)), b.significand_));
    }
    if (IsZero(b)) return Canonical(a);
    return AddFinite(aNegative, Normalised(a), bNegative, Normalised(b));
  }

  // The magnitude as one number that orders like the value.
  static constexpr Uint128 MagnitudeKey(Extended x) {
    const Extended c = Canonical(x);
    return static_cast<Uint128>(Field(c)) << 64 | c.significand_;
  }

  static constexpr bool Equal(Extended a, Extended b) {
    if (IsUnordered(a) || IsUnordered(b)) return false;
    const Uint128 ka = MagnitudeKey(a);
    const Uint128 kb = MagnitudeKey(b);
    return ka == kb && (ka == 0 || Negative(a) == Negative(b));
  }

  static constexpr std::partial_ordering Compare(Extended a, Extended b) {
    if (IsUnordered(a) || IsUnordered(b)) return std::partial_ordering::unordered;
    const Uint128 ka = MagnitudeKey(a);
    const Uint128 kb = MagnitudeKey(b);
    if (ka == 0 && kb == 0) return std::partial_ordering::equivalent;
    const bool aNegative = Negative(a) && ka != 0;
    const bool bNegative = Negative(b) && kb != 0;
    if (aNegative != bNegative) {
      return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    if (ka == kb) return std::partial_ordering::equivalent;
    return (ka < kb) != aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  }

  static constexpr std::int64_t RoundToInteger(Extended x) {
    constexpr std::int64_t kIndefinite = INT64_MIN;
    if (IsUnordered(x) || IsInfinity(x)) return kIndefinite;
    if (IsZero(x) || Field(x) == 0) return 0;  // |x| < 2^-16381
    const int exponent = static_cast<int>(Field(x)) - kExtendedBias;
    if (exponent >= 63) return kIndefinite;
    if (exponent < -1) return 0;  // below one half
    const int shift = 63 - exponent;  // 1 .. 64
    const Uint128 m = x.significand_;
    Uint128 kept = m >> shift;
    const Uint128 rest = m & ((Uint128{1} << shift) - 1);
    const Uint128 half = Uint128{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    if (kept >> 63) return kIndefinite;  // 2^63 does not fit
    const auto magnitude = static_cast<std::int64_t>(kept);
    return Negative(x) ? -magnitude : magnitude;
  }
};

}  // namespace detail

// A divisor prepared once for many divisions: x / d gives the same bits as
// x / d with the plain value, and saves the hardware's slow division when d
// is a normal number.
class ExtendedDivisor {
 public:
  constexpr ExtendedDivisor() : ExtendedDivisor(Extended(1)) {}
  constexpr explicit ExtendedDivisor(Extended d)
      : value_(d),
        reciprocal_(detail::ExtendedMath::IsOrdinary(d) ? detail::ExtendedMath::Reciprocal(Split(d).significand)
                                                        : 0) {}
  constexpr Extended value() const { return value_; }
  // floor((2^128 - 1) / significand) - 2^64 for a normal value, else 0.
  constexpr std::uint64_t reciprocal() const { return reciprocal_; }
  friend constexpr Extended operator/(Extended x, const ExtendedDivisor& d) {
    return detail::ExtendedMath::Divide(x, d.value_, d.reciprocal_);
  }

 private:
  Extended value_;
  std::uint64_t reciprocal_;
};

// Products and quotients of normal numbers taken as their fields, for
// operands whose result, exact and rounded, is known to lie inside the
// normal range (from 2^-16382 to below 2^16384): the fields of the
// result of the operators, with no test for the other kinds of operands
// and results.
constexpr ExtendedParts MultiplyNormal(const ExtendedParts& a, const ExtendedParts& b) {
  using M = detail::ExtendedMath;
  const M::Unrounded p = M::Product({a.biasedExponent, a.significand}, {b.biasedExponent, b.significand});
  return M::RoundNormal(a.negative != b.negative, p.e, p.high, p.low);
}
constexpr ExtendedParts DivideNormal(const ExtendedParts& a, const ExtendedParts& b,
                                     std::uint64_t reciprocal = 0) {
  using M = detail::ExtendedMath;
  return M::QuotientNormal(a.negative != b.negative, {a.biasedExponent, a.significand},
                           {b.biasedExponent, b.significand}, reciprocal);
}
constexpr ExtendedParts DivideNormal(const ExtendedParts& a, const ExtendedDivisor& d) {
  return DivideNormal(a, Split(d.value()), d.reciprocal());
}

constexpr Extended operator+(Extended a, Extended b) { return detail::ExtendedMath::Add(a, b, false); }
constexpr Extended operator-(Extended a, Extended b) { return detail::ExtendedMath::Add(a, b, true); }
constexpr Extended operator*(Extended a, Extended b) { return detail::ExtendedMath::Multiply(a, b); }
constexpr Extended operator/(Extended a, Extended b) { return detail::ExtendedMath::Divide(a, b); }
constexpr bool operator==(Extended a, Extended b) { return detail::ExtendedMath::Equal(a, b); }
constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
  return detail::ExtendedMath::Compare(a, b);
}

// The result of an invalid operation: negative, quiet, significand
// C000000000000000.
constexpr Extended DefaultNaN() { return detail::ExtendedMath::DefaultNaN(); }

// False for infinities, NaN and the encodings that are no number.
constexpr bool IsFinite(Extended x) {
  return detail::ExtendedMath::Field(x) != static_cast<unsigned>(kExtendedMaxBiased) &&
         !detail::ExtendedMath::IsUnsupported(x);
}

// The nearest integer to x, ties to even.  NaN, infinities, the invalid
// encodings and every x that rounds to 2^63 or more in magnitude give
// INT64_MIN, as the x87's integer store does (-2^63 itself gives it too).
constexpr std::int64_t RoundToInteger(Extended x) { return detail::ExtendedMath::RoundToInteger(x); }

// Exact conversion of a whole number.
constexpr Extended FromInteger(std::int64_t n) { return Extended(n); }

}  // namespace lumivex
