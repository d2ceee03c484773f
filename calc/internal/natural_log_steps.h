// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the natural logarithm (calc/natural_log.cpp explains the
// method and its accuracy), inline, so that a caller whose speed counts
// (the calculation, telescope.cpp) has the common path in its own code,
// where it is scheduled among the work around it.  NaturalLog and
// NaturalLogOfNormal are these functions; the tables are in
// natural_log.cpp.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/internal/natural_log.h"
#include "calc/internal/uint128.h"

namespace lumivex::natural_log_steps {

using Wide = Uint128;
using Word = std::uint64_t;

// An unsigned number of L 64-bit limbs, lowest limb first.
template <std::size_t L>
using Limbs = std::array<Word, L>;

using natural_log_internal::kAbsLnSecondReciprocal;
using natural_log_internal::kFirstReciprocal;
using natural_log_internal::kFirstReciprocalBits;
using natural_log_internal::kLn2;
using natural_log_internal::kMinusLnFirstReciprocal;
using natural_log_internal::kSecondReciprocal;
using natural_log_internal::kSecondReciprocalBits;

constexpr int kReducedFractionBits = 63 + kFirstReciprocalBits + kSecondReciprocalBits;

// Unsigned fixed-point numbers of F bits: Wide for F = 128, Limbs<4> for
// F = 256, with the same operations.  Sums and differences wrap modulo 2^F.

template <class T>
inline constexpr int kBits = 0;
template <>
inline constexpr int kBits<Wide> = 128;
template <>
inline constexpr int kBits<Limbs<4>> = 256;

constexpr Wide Add(Wide a, Wide b) { return a + b; }
constexpr Wide Subtract(Wide a, Wide b) { return a - b; }

// floor(a b / 2^128): the product of two fractions, rounded down.
constexpr Wide MultiplyHigh(Wide a, Wide b) {
  const auto a0 = static_cast<Word>(a), a1 = static_cast<Word>(a >> 64);
  const auto b0 = static_cast<Word>(b), b1 = static_cast<Word>(b >> 64);
  const Wide cross1 = Wide{a0} * b1;
  const Wide cross2 = Wide{a1} * b0;
  const Wide middle = ((Wide{a0} * b0) >> 64) + static_cast<Word>(cross1) + static_cast<Word>(cross2);
  return Wide{a1} * b1 + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

// floor(a k / 2^16), for k < 2^14.
constexpr Wide MultiplyByWordShifted16(Wide a, Word k) {
  const Wide low = Wide{static_cast<Word>(a)} * k;
  const Wide high = Wide{static_cast<Word>(a >> 64)} * k + (low >> 64);
  return (high << 48) | (static_cast<Word>(low) >> 16);
}

constexpr Wide ShiftRight(Wide a, int n) { return n >= 128 ? 0 : a >> n; }
constexpr Wide ShiftLeft(Wide a, int n) { return n >= 128 ? 0 : a << n; }

constexpr int CountLeadingZeros(Wide a) {
  const auto high = static_cast<Word>(a >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<Word>(a));
}

constexpr Word HighWord(Wide a) { return static_cast<Word>(a >> 64); }
constexpr Word SecondWord(Wide a) { return static_cast<Word>(a); }
constexpr bool LowerWordsNonZero(Wide) { return false; }
constexpr bool IsNegative(Wide a) { return (a >> 127) != 0; }

template <class T>
constexpr T FromWide(Wide w);
template <>
constexpr Wide FromWide<Wide>(Wide w) { return w; }

// A 256-bit constant rounded down to F fraction bits.
template <class T>
constexpr T Truncate(const Limbs<4>& a);
template <>
constexpr Wide Truncate<Wide>(const Limbs<4>& a) { return (Wide{a[3]} << 64) | a[2]; }

template <std::size_t L>
constexpr Limbs<L> Add(const Limbs<L>& a, const Limbs<L>& b) {
  Limbs<L> r{};
  Word carry = 0;
  for (std::size_t i = 0; i < L; ++i) {
    const Wide s = Wide{a[i]} + b[i] + carry;
    r[i] = static_cast<Word>(s);
    carry = static_cast<Word>(s >> 64);
  }
  return r;
}

template <std::size_t L>
constexpr Limbs<L> Subtract(const Limbs<L>& a, const Limbs<L>& b) {
  Limbs<L> r{};
  Word borrow = 0;
  for (std::size_t i = 0; i < L; ++i) {
    const Wide d = Wide{a[i]} - b[i] - borrow;
    r[i] = static_cast<Word>(d);
    borrow = static_cast<Word>(d >> 64) & 1;
  }
  return r;
}

// floor(a b / 2^(64 L)).
template <std::size_t L>
constexpr Limbs<L> MultiplyHigh(const Limbs<L>& a, const Limbs<L>& b) {
  std::array<Word, 2 * L> p{};
  for (std::size_t i = 0; i < L; ++i) {
    Word carry = 0;
    for (std::size_t k = 0; k < L; ++k) {
      const Wide s = Wide{a[i]} * b[k] + p[i + k] + carry;
      p[i + k] = static_cast<Word>(s);
      carry = static_cast<Word>(s >> 64);
    }
    p[i + L] = carry;
  }
  Limbs<L> r{};
  for (std::size_t i = 0; i < L; ++i) r[i] = p[i + L];
  return r;
}

// floor(a k / 2^16), for k < 2^14.
template <std::size_t L>
constexpr Limbs<L> MultiplyByWordShifted16(const Limbs<L>& a, Word k) {
  std::array<Word, L + 1> p{};
  Word carry = 0;
  for (std::size_t i = 0; i < L; ++i) {
    const Wide s = Wide{a[i]} * k + carry;
    p[i] = static_cast<Word>(s);
    carry = static_cast<Word>(s >> 64);
  }
  p[L] = carry;
  Limbs<L> r{};
  for (std::size_t i = 0; i < L; ++i) r[i] = (p[i] >> 16) | (p[i + 1] << 48);
  return r;
}

// floor(a / 2^n).
template <std::size_t L>
constexpr Limbs<L> ShiftRight(const Limbs<L>& a, int n) {
  Limbs<L> r{};
  const auto words = static_cast<std::size_t>(n / 64);
  const int bits = n % 64;
  for (std::size_t i = 0; i + words < L; ++i) {
    Word v = a[i + words] >> bits;
    if (bits != 0 && i + words + 1 < L) v |= a[i + words + 1] << (64 - bits);
    r[i] = v;
  }
  return r;
}

// a 2^n modulo 2^(64 L).
template <std::size_t L>
constexpr Limbs<L> ShiftLeft(const Limbs<L>& a, int n) {
  Limbs<L> r{};
  const auto words = static_cast<std::size_t>(n / 64);
  const int bits = n % 64;
  for (std::size_t i = words; i < L; ++i) {
    Word v = a[i - words] << bits;
    if (bits != 0 && i > words) v |= a[i - words - 1] >> (64 - bits);
    r[i] = v;
  }
  return r;
}

template <std::size_t L>
constexpr int CountLeadingZeros(const Limbs<L>& a) {
  for (std::size_t i = L; i-- > 0;) {
    if (a[i] != 0) return static_cast<int>(L - 1 - i) * 64 + std::countl_zero(a[i]);
  }
  return static_cast<int>(64 * L);
}

template <std::size_t L>
constexpr Word HighWord(const Limbs<L>& a) { return a[L - 1]; }
template <std::size_t L>
constexpr Word SecondWord(const Limbs<L>& a) { return a[L - 2]; }
template <std::size_t L>
constexpr bool LowerWordsNonZero(const Limbs<L>& a) {
  bool nonZero = false;
  for (std::size_t i = 0; i + 2 < L; ++i) nonZero = nonZero || a[i] != 0;
  return nonZero;
}
template <std::size_t L>
constexpr bool IsNegative(const Limbs<L>& a) { return (a[L - 1] >> 63) != 0; }

template <>
constexpr Limbs<4> FromWide<Limbs<4>>(Wide w) {
  return {static_cast<Word>(w), static_cast<Word>(w >> 64), 0, 0};
}
template <>
constexpr Limbs<4> Truncate<Limbs<4>>(const Limbs<4>& a) { return a; }

// The coefficients of P/2, d_n = floor(2^F / (2n)), for n = 1 ... M.
template <class T, std::size_t M>
constexpr std::array<T, M + 1> kHalfReciprocals = [] {
  constexpr std::size_t kLimbs = kBits<T> / 64;
  std::array<T, M + 1> d{};
  for (Word n = 1; n <= M; ++n) {
    Limbs<4> q{};
    Wide remainder = 0;
    for (std::size_t i = kLimbs; i-- > 0;) {
      const Wide part = (remainder << 64) | (i == kLimbs - 1 ? Word{1} << 63 : 0);
      q[4 - kLimbs + i] = static_cast<Word>(part / n);
      remainder = part % n;
    }
    d[static_cast<std::size_t>(n)] = Truncate<T>(q);
  }
  return d;
}();

// x = m 2^E; t = m r_j s_i - 1 = (tNegative ? -1 : 1) a 2^-119, exact.  x
// is normal: its biased exponent is 1 ... 32766 and its leading bit set.
struct Reduction {
  int exponent;
  std::size_t first;   // j
  std::size_t second;  // i + 128
  bool tNegative;
  Wide a;
};

inline Reduction Reduce(const ExtendedParts& p) {
  const auto first = static_cast<std::size_t>(((p.significand - kExtendedLeadingBit) + (Word{1} << 55)) >> 56);
  // m r_j = y 2^-87, and round((m r_j - 1) 2^15) + 128 = floor((y - 2^87 +
  // 2^79 + 2^71) / 2^72), all terms positive since y > 2^87 - 2^79.01.
  const Wide y = Wide{p.significand} * kFirstReciprocal[first];
  const auto second = static_cast<std::size_t>((y + (Wide{1} << 79) + (Wide{1} << 71) - (Wide{1} << 87)) >> 72);
  const Wide z = y * kSecondReciprocal[second];  // y < 2^88, S_i < 2^33
  constexpr Wide kOne = Wide{1} << kReducedFractionBits;
  const bool tNegative = z < kOne;
  return {p.biasedExponent - kExtendedBias, first, second, tNegative,
          tNegative ? kOne - z : z - kOne};
}

inline bool IsOne(const Reduction& r) { return r.exponent == 0 && r.a == 0; }

// x in [1 - 2^-16, 1 + 2^-16), where ln x = ln(1 + t).
inline bool IsNearOne(const Reduction& r) {
  return r.second == 128 &&
         ((r.exponent == 0 && r.first == 0) || (r.exponent == -1 && r.first == 128));
}

// Error bounds, in units of 2^-F, with u = |t| < 2^-16 (1 + 2^-7):
//
// Horner's rule for h ~ P(t)/2 = sum of (-t)^(n-1) / (2n), n = 1 ... M, from
// coefficients rounded down (error in (-1, 0]) and products rounded down
// (error in (-1, 0], added or subtracted): each step adds less than 2 units
// to u times the error before, so |h - P/2| < 2 / (1 - u) < 2.001 units plus
// the truncated series, below u^M / (2 (M + 1) (1 - u)) < 0.06 units for
// (F, M) = (128, 8) and (256, 16): kHornerError = 3.  For F = 128 the steps
// n = 8 ... 5 run in 64 bits, each adding less than 2.1 units of 2^-64 (the
// last 0.1 from u rounded down to 64 bits); their error, below 2.1 2^64
// units, reaches h multiplied by u^4 < 1.032 2^-64 and adds less than 2.2
// units: kHornerError = 5.
//
// ln(1 + t) = 2 u h with u = v 2^-k, v in [1/2, 1) exact and k >= 15:
// floor(v h) errs by less than 1 + kHornerError units (kProductError), and
// 2 u h by less than 6 2^(1-k) < 1/1000 unit.
//
// The sum E ln 2 - ln r_j - ln s_i + ln(1 + t) at 2^-(F - 16), with U = 2^16
// units: ln 2 rounded down to F bits, times |E| < 2^14, errs by less than
// U/4, and the shift to U by less than U; -ln r_j and -ln s_i each by less
// than U (1 + 2^-16); ln(1 + t) by less than U + 1/1000.  Together less than
// 4.3 U: kSumError = 5 U for F = 256.
//
// For F = 128 the sum takes ln(1 + t) from LogOfOnePlusT instead, which
// errs by less than 6.1 U (below), so that the sum errs by less than 3.3 U
// + 6.1 U + U (the shift to U): kSumError = 11 U.
template <class T>
constexpr Word kHornerError = std::is_same_v<T, Wide> ? 5 : 3;
template <class T>
constexpr Word kProductError = 1 + kHornerError<T>;
template <class T>
constexpr Word kSumError = std::is_same_v<T, Wide> ? 11 : 5;

// |ln(1 + t)| at 2^-128 for the sum of the first estimate, which needs it
// only to its 112th fraction bit: in w = |t| < 2^-15.989, with s = +1 for
// t < 0 and -1 for t > 0,
//
//   |ln(1 + t)| = w + s w^2/2 + (w^3/2) C,
//   C = 2/3 + s w/2 + 2w^2/5 + s w^3/3 + 2w^4/7 + s w^5/4 + ...,
//
// w exact (a 2^9), w^2/2 from two products of 64 bits, and C and w^3/2
// in 64 bits each, C as (2/3 + s w/2) + w^2 (2/5 + s w/3 + 2w^2/7), whose
// products run side by side.  Errors, each of a rounding down:
//   - w^2/2 = a^2 2^-111 with a = ah 2^40 + al: ah^2 2^-31 + ah al 2^-70,
//     below by less than 2 + 2^-31 units of 2^-128;
//   - ah = floor(w 2^79) and q = floor(w^2/2 2^96), from the sum above,
//     below by less than 1 unit each; P3 = floor(q ah 2^-64) ~ w^3/2 2^111,
//     below 2^62.04, errs by less than w 2^15 + (w^2/2) 2^32 + 1 < 2.012
//     units;
//   - C at 2^-64, below 2^63.42: 2/3, s w/2 = s floor(ah 2^-16) and the
//     product of q and 2/5 + s w/3 + 2w^2/7 (which errs by less than 4
//     units) each err by less than 1 unit, and the series left out, s w^5/4
//     and on, less than 2^-17: |error| < 2.67 units;
//   - floor(P3 C 2^-64) errs by less than 2.012 (2/3 + 2^-16) + 2^62.04 2.67
//     2^-64 + 1 < 3.03 units of 2^-111.
// Together less than 3.03 2^17 + 2.001 < 6.1 2^16 units of 2^-128.
inline Wide LogOfOnePlusT(const Reduction& r) {
  constexpr Word kTwoThirds = static_cast<Word>((Wide{1} << 65) / 3);
  constexpr Word kTwoFifths = static_cast<Word>((Wide{1} << 65) / 5);
  constexpr Word kThirdAt79 = (Word{1} << 49) / 3;      // floor(ah K 2^-64) ~ w/3 2^64
  constexpr Word kFourSevenths = (Word{1} << 34) / 7;  // floor(q K 2^-64) ~ 2w^2/7 2^64
  const auto high = [](Word x, Word y) { return static_cast<Word>((Wide{x} * y) >> 64); };

  const auto ah = static_cast<Word>(r.a >> 40);
  const Word al = static_cast<Word>(r.a) & ((Word{1} << 40) - 1);
  const Wide w = r.a << 9;
  const Wide halfSquare = ((Wide{ah} * ah) >> 31) + ((Wide{ah} * al) >> 70);
  const auto q = static_cast<Word>(halfSquare >> 32);
  const Word halfCube = high(q, ah);
  const Word third = high(ah, kThirdAt79);
  const Word inner = (r.tNegative ? kTwoFifths + third : kTwoFifths - third) + high(q, kFourSevenths);
  const Word outer = r.tNegative ? kTwoThirds + (ah >> 16) : kTwoThirds - (ah >> 16);
  const Word c = outer + (high(inner, q) >> 31);
  const Wide rest = Wide{high(halfCube, c)} << 17;
  return (r.tNegative ? w + halfSquare : w - halfSquare) + rest;
}

// h ~ P(t)/2 by Horner's rule; for t > 0 the terms alternate.
template <bool kAlternating, class T, std::size_t M>
T HalfP(const T& u) {
  constexpr auto& d = kHalfReciprocals<T, M>;
  T h = d[M];
  for (std::size_t n = M - 1; n >= 1; --n) {
    const T uh = MultiplyHigh(u, h);
    h = kAlternating ? Subtract(d[n], uh) : Add(d[n], uh);
  }
  return h;
}

// The same for F = 128 and M = 8, with the steps n = 8 ... 5 in 64 bits.
template <bool kAlternating>
Wide HalfPShort(Wide u) {
  constexpr auto& d = kHalfReciprocals<Wide, 8>;
  const Word u1 = HighWord(u);
  Word g = HighWord(d[8]);  // d_n rounded down to 64 bits
  for (std::size_t n = 7; n >= 5; --n) {
    const auto ug = static_cast<Word>((Wide{u1} * g) >> 64);
    g = kAlternating ? HighWord(d[n]) - ug : HighWord(d[n]) + ug;
  }
  const Wide ug = Wide{u1} * g + ((Wide{SecondWord(u)} * g) >> 64);  // floor(u g 2^-64)
  Wide h = kAlternating ? d[4] - ug : d[4] + ug;
  for (std::size_t n = 3; n >= 1; --n) {
    const Wide uh = MultiplyHigh(u, h);
    h = kAlternating ? d[n] - uh : d[n] + uh;
  }
  return h;
}

template <class T, std::size_t M>
T HalfP(const T& u, bool tNegative) {
  if constexpr (std::is_same_v<T, Wide>) {
    static_assert(M == 8);
    return tNegative ? HalfPShort<false>(u) : HalfPShort<true>(u);
  } else {
    return tNegative ? HalfP<false, T, M>(u) : HalfP<true, T, M>(u);
  }
}

// An estimate of ln x: (negative ? -1 : 1) magnitude 2^(exponent - F), the
// top bit of magnitude set, within `error` units of its last bit.
template <class T>
struct Estimate {
  bool negative;
  int exponent;
  T magnitude;
  Word error;
};

// The sum E ln 2 - ln r_j - ln s_i + ln(1 + t) at 2^-(F - 16), with the
// last term's magnitude given as `reduced`, as an estimate.
template <class T>
Estimate<T> SumEstimate(const Reduction& r, const T& reduced) {
  T sum = ShiftRight(Truncate<T>(kMinusLnFirstReciprocal[r.first]), 16);
  const T second = ShiftRight(Truncate<T>(kAbsLnSecondReciprocal[r.second]), 16);
  sum = r.second < 128 ? Subtract(sum, second) : Add(sum, second);
  const auto e = static_cast<Word>(r.exponent < 0 ? -r.exponent : r.exponent);
  const T power = MultiplyByWordShifted16(Truncate<T>(kLn2), e);
  sum = r.exponent < 0 ? Subtract(sum, power) : Add(sum, power);
  sum = r.tNegative ? Subtract(sum, reduced) : Add(sum, reduced);
  const bool negative = IsNegative(sum);
  if (negative) sum = Subtract(T{}, sum);
  const int c = CountLeadingZeros(sum);
  return {negative, 16 - c, ShiftLeft(sum, c), kSumError<T> << c};
}

template <class T, std::size_t M>
[[gnu::always_inline]] inline Estimate<T> Approximate(const Reduction& r) {
  constexpr int kF = kBits<T>;
  if constexpr (std::is_same_v<T, Wide>) {
    if (!IsNearOne(r)) return SumEstimate(r, ShiftRight(LogOfOnePlusT(r), 16));
  }

  // u = |t| at 2^-F, exact: a < 2^103.01 and F >= 128.
  const T u = ShiftLeft(FromWide<T>(r.a), kF - kReducedFractionBits);
  const T h = HalfP<T, M>(u, r.tNegative);

  // |ln(1 + t)| = 2 u h = (v h) 2^(1 - k), v = u 2^k in [1/2, 1).
  T lnPlusOne{};
  int k = 0;
  if (r.a != 0) {
    const int zeros = CountLeadingZeros(r.a);
    k = zeros - (128 - kReducedFractionBits);
    lnPlusOne = MultiplyHigh(ShiftLeft(FromWide<T>(r.a), kF - 128 + zeros), h);
  }

  if (IsNearOne(r)) {
    const int c = CountLeadingZeros(lnPlusOne);
    return {r.tNegative, 1 - k - c, ShiftLeft(lnPlusOne, c), kProductError<T> << c};
  }

  return SumEstimate(r, r.a != 0 ? ShiftRight(lnPlusOne, k - 1 + 16) : T{});
}

constexpr Word kHalf = Word{1} << 63;

// The estimate rounded to a 64-bit significand, to nearest, ties to even.
template <class T>
Extended Round(const Estimate<T>& a) {
  const Word tail = SecondWord(a.magnitude);
  Word significand = HighWord(a.magnitude);
  const bool up = tail > kHalf ||
                  (tail == kHalf && (LowerWordsNonZero(a.magnitude) || (significand & 1) != 0));
  int exponent = a.exponent;
  if (up && ++significand == 0) {
    significand = kHalf;
    ++exponent;
  }
  return Join(a.negative, exponent - 1 + kExtendedBias, significand);
}

// Whether every value within the estimate's error rounds as the estimate does.
inline bool IsDecided(const Estimate<Wide>& a) {
  const Word tail = SecondWord(a.magnitude);
  return tail <= kHalf - a.error || tail >= kHalf + a.error;
}

constexpr std::size_t kShortTerms = 8;
constexpr std::size_t kLongTerms = 16;

// The first estimate inline where it is used; the second, rarely needed,
// out of line.
[[gnu::noinline]] inline Estimate<Limbs<4>> SecondEstimate(const Reduction& r) {
  return Approximate<Limbs<4>, kLongTerms>(r);
}


// NaturalLogOfNormal (calc/internal/natural_log.h).
[[gnu::always_inline]] inline Extended NaturalLogOfNormalInline(Extended x) {
  const ExtendedParts p = Split(x);
  // An unnormal, with its leading bit clear, is produced by no operation; as
  // on the x87 it is an invalid operand, and the result the default NaN.
  if ((p.significand & kExtendedLeadingBit) == 0) return DefaultNaN();
  const Reduction r = Reduce(p);
  if (IsOne(r)) return Join(false, 0, 0);  // ln 1 = +0
  const Estimate<Wide> first = Approximate<Wide, kShortTerms>(r);
  if (IsDecided(first)) return Round(first);
  return Round(SecondEstimate(r));
}

// NaturalLog (calc/natural_log.h).
[[gnu::always_inline]] inline Extended NaturalLogInline(Extended x) {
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
  return NaturalLogOfNormalInline(Join(false, p.biasedExponent == 0 ? 1 : p.biasedExponent, p.significand));
}

}  // namespace lumivex::natural_log_steps
