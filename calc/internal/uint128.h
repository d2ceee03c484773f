// SPDX-License-Identifier: GPL-3.0-or-later
// Unsigned 128-bit integers for the core's arithmetic.
//
// `Uint128` is the compiler's own unsigned __int128 where it has one (the
// 64-bit targets), and `PortableUint128` everywhere else (i686, armhf).
// PortableUint128 keeps two 64-bit halves and behaves as the built-in type
// does in every operation the core uses: arithmetic modulo 2^128, shifts by
// 0..127, comparisons, and explicit conversions that keep the low bits.
// Integers convert to it implicitly, negative ones modulo 2^128.  Defining
// LUMIVEX_PORTABLE_UINT128 selects it on every target; the tests compare it
// with the built-in type wherever that exists.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace lumivex {

class PortableUint128 {
 public:
  constexpr PortableUint128() = default;
  template <std::integral T>
  constexpr PortableUint128(T n)  // NOLINT: implicit, like the built-in type
      : high_(std::is_signed_v<T> && n < 0 ? ~std::uint64_t{0} : 0),
        low_(static_cast<std::uint64_t>(n)) {}
  static constexpr PortableUint128 FromHalves(std::uint64_t high, std::uint64_t low) {
    PortableUint128 r;
    r.high_ = high;
    r.low_ = low;
    return r;
  }

  constexpr std::uint64_t high() const { return high_; }
  constexpr std::uint64_t low() const { return low_; }

  // The low bits, as a static_cast of the built-in type keeps them; to
  // bool, whether the value is non-zero.
  template <std::integral T>
  constexpr explicit operator T() const {
    if constexpr (std::is_same_v<T, bool>) {
      return (high_ | low_) != 0;
    } else {
      return static_cast<T>(low_);
    }
  }

  // The full product of two 64-bit numbers, from 32-bit halves.
  static constexpr PortableUint128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);  // below 3 * 2^32
    return FromHalves(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu));
  }

  friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  friend constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b) {
    PortableUint128 r = Multiply(a.low_, b.low_);
    r.high_ += a.high_ * b.low_ + a.low_ * b.high_;
    return r;
  }
  // Shift-and-subtract long division from the dividend's leading bit; the
  // divisor must not be zero.
  static constexpr PortableUint128 Divide(PortableUint128 a, PortableUint128 b, PortableUint128& remainder) {
    if (b.high_ == 0 && a.high_ == 0) {
      remainder = a.low_ % b.low_;
      return a.low_ / b.low_;
    }
    PortableUint128 quotient;
    PortableUint128 rest;
    // rest is at most the bits of a above `bit`, below 2^127, so shifting
    // it left loses nothing.
    for (int bit = 127 - a.LeadingZeros(); bit >= 0; --bit) {
      rest = (rest << 1) | ((a >> bit).low_ & 1);
      if (rest >= b) {
        rest = rest - b;
        quotient = quotient | (PortableUint128(1) << bit);
      }
    }
    remainder = rest;
    return quotient;
  }
  friend constexpr PortableUint128 operator/(PortableUint128 a, PortableUint128 b) {
    PortableUint128 remainder;
    return Divide(a, b, remainder);
  }
  friend constexpr PortableUint128 operator%(PortableUint128 a, PortableUint128 b) {
    PortableUint128 remainder;
    Divide(a, b, remainder);
    return remainder;
  }

  friend constexpr PortableUint128 operator&(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
  }
  friend constexpr PortableUint128 operator^(PortableUint128 a, PortableUint128 b) {
    return FromHalves(a.high_ ^ b.high_, a.low_ ^ b.low_);
  }
  constexpr PortableUint128 operator~() const { return FromHalves(~high_, ~low_); }

  // Shifts by 0..127 bits.
  friend constexpr PortableUint128 operator<<(PortableUint128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return FromHalves(a.low_ << (n - 64), 0);
    return FromHalves(a.high_ << n | a.low_ >> (64 - n), a.low_ << n);
  }
  friend constexpr PortableUint128 operator>>(PortableUint128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return FromHalves(0, a.high_ >> (n - 64));
    return FromHalves(a.high_ >> n, a.low_ >> n | a.high_ << (64 - n));
  }

  friend constexpr bool operator==(PortableUint128 a, PortableUint128 b) {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator<(PortableUint128 a, PortableUint128 b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }
  friend constexpr bool operator>(PortableUint128 a, PortableUint128 b) { return b < a; }
  friend constexpr bool operator<=(PortableUint128 a, PortableUint128 b) { return !(b < a); }
  friend constexpr bool operator>=(PortableUint128 a, PortableUint128 b) { return !(a < b); }

  constexpr PortableUint128& operator+=(PortableUint128 b) { return *this = *this + b; }
  constexpr PortableUint128& operator-=(PortableUint128 b) { return *this = *this - b; }
  constexpr PortableUint128& operator*=(PortableUint128 b) { return *this = *this * b; }
  constexpr PortableUint128& operator/=(PortableUint128 b) { return *this = *this / b; }
  constexpr PortableUint128& operator%=(PortableUint128 b) { return *this = *this % b; }
  constexpr PortableUint128& operator&=(PortableUint128 b) { return *this = *this & b; }
  constexpr PortableUint128& operator|=(PortableUint128 b) { return *this = *this | b; }
  constexpr PortableUint128& operator<<=(int n) { return *this = *this << n; }
  constexpr PortableUint128& operator>>=(int n) { return *this = *this >> n; }
  constexpr PortableUint128& operator++() { return *this += 1; }
  constexpr PortableUint128& operator--() { return *this -= 1; }

 private:
  constexpr int LeadingZeros() const {
    return high_ != 0 ? std::countl_zero(high_) : 64 + std::countl_zero(low_);
  }

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(LUMIVEX_PORTABLE_UINT128)
__extension__ using Uint128 = unsigned __int128;
#else
using Uint128 = PortableUint128;
#endif

}  // namespace lumivex
