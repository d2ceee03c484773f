// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of Extended with the x86-64 hardware's 80-bit arithmetic,
// shared by the differential test and the fuzz target: random operands
// weighted towards the hard cases, and one comparison of every operation on
// a pair of operands.  x86-64 only; the hardware is the referee.
#pragma once

#if defined(__x86_64__)

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "calc/extended.h"
#include "calc/tests/extended_bits.h"

namespace lumivex::differential {

static_assert(sizeof(long double) == 16, "x86-64 80-bit long double");

inline long double ToHardware(Extended x) {
  unsigned char bytes[sizeof(long double)] = {};
  ToBytes(x, bytes);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

inline Extended FromHardware(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  return FromBytes(bytes);
}

// The hardware's operations, kept out of line so that each is one x87
// instruction on the given bits.
[[gnu::noinline]] inline long double HardwareAdd(long double a, long double b) { return a + b; }
[[gnu::noinline]] inline long double HardwareSubtract(long double a, long double b) { return a - b; }
[[gnu::noinline]] inline long double HardwareMultiply(long double a, long double b) { return a * b; }
[[gnu::noinline]] inline long double HardwareDivide(long double a, long double b) { return a / b; }
[[gnu::noinline]] inline std::int64_t HardwareRound(long double x) {
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(x) : "st");  // the integer store, to nearest
  return n;
}

// Every operation on a, b (and the conversions of n); the first difference
// from the hardware as a text, or an empty text.
inline std::string Compare(Extended a, Extended b, std::uint64_t n) {
  const long double ha = ToHardware(a);
  const long double hb = ToHardware(b);
  const std::string operands = ShowBits(a) + " and " + ShowBits(b);
  const struct {
    const char* name;
    Extended ours;
    long double hardware;
  } results[] = {
      {"+", a + b, HardwareAdd(ha, hb)},
      {"-", a - b, HardwareSubtract(ha, hb)},
      {"*", a * b, HardwareMultiply(ha, hb)},
      {"/", a / b, HardwareDivide(ha, hb)},
      {"/ (prepared divisor)", a / ExtendedDivisor(b), HardwareDivide(ha, hb)},
  };
  for (const auto& r : results) {
    const Extended hardware = FromHardware(r.hardware);
    if (!SameBits(r.ours, hardware)) {
      return std::string(r.name) + " of " + operands + ": " + ShowBits(r.ours) + ", hardware " + ShowBits(hardware);
    }
  }
  const struct {
    const char* name;
    bool ours, hardware;
  } comparisons[] = {
      {"==", a == b, ha == hb}, {"!=", a != b, ha != hb}, {"<", a < b, ha < hb},
      {"<=", a <= b, ha <= hb}, {">", a > b, ha > hb},   {">=", a >= b, ha >= hb},
  };
  for (const auto& c : comparisons) {
    if (c.ours != c.hardware) return std::string(c.name) + " of " + operands + " differs";
  }
  if (RoundToInteger(a) != HardwareRound(ha)) return "RoundToInteger of " + ShowBits(a) + " differs";
  const auto signedN = static_cast<std::int64_t>(n);
  const auto n32 = static_cast<std::int32_t>(n);
  if (!SameBits(Extended(n), FromHardware(static_cast<long double>(n))) ||
      !SameBits(Extended(signedN), FromHardware(static_cast<long double>(signedN))) ||
      !SameBits(Extended(n32), FromHardware(static_cast<long double>(n32)))) {
    return "conversion of " + std::to_string(n) + " differs";
  }
  return {};
}

// Random operands, most of them at the edges: denormals and
// pseudo-denormals, the smallest normals, the overflow edge, the exponents
// whose products and quotients land there, infinities, NaNs of both kinds,
// unnormals, pseudo-infinities and pseudo-NaNs, significands with few bits
// (exact ties), and pairs that cancel or differ by half an ulp.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // Raw bits, for callers that build their own inputs.
  std::uint64_t Bits() { return random_(); }

  std::pair<Extended, Extended> NextPair() {
    const Extended a = Next();
    switch (Below(16)) {
      case 0:
      case 1: return {a, Near(a)};
      case 2:
      case 3: return {a, HalfUlpPartner(a)};
      case 4: return {a, Below(2) ? -a : a};
      default: return Below(2) ? std::pair{a, Next()} : std::pair{Next(), a};
    }
  }

  std::uint64_t NextInteger() {
    switch (Below(6)) {
      case 0: return Below(2000) - 1000;
      case 1: return (std::uint64_t{1} << 63) + Below(2000) - 1000;
      case 2: return ~std::uint64_t{0} - Below(1000);
      case 3: return (std::uint64_t{1} << Below(64)) + Below(3) - 1;
      default: return random_() >> Below(64);
    }
  }

  Extended Next() {
    return Join(Below(2) != 0, static_cast<int>(Field()), Significand());
  }

 private:
  static constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  std::uint64_t Around(std::uint64_t centre, std::uint64_t spread) {
    return centre + Below(2 * spread + 1) - spread;
  }

  std::uint64_t Field() {
    const std::uint64_t bias = kExtendedBias;
    switch (Below(32)) {
      case 0: case 1: case 2: case 3: return 0;
      case 4: case 5: return 1 + Below(3);
      case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: return Around(bias, 70);
      case 14: case 15: return Around(bias + 55, 10);  // where RoundToInteger ends
      case 16: case 17: return 32766 - Below(3);
      case 18: case 19: case 20: return 32767;
      case 21: case 22: case 23: case 24: return Around(bias / 2, 40);  // products near 2^-16382
      case 25: case 26: return Around(bias + bias / 2, 40);  // products near the overflow
      case 27: return Around(bias + 16382 / 2, 40);
      default: return 1 + Below(32766);
    }
  }

  std::uint64_t Significand() {
    switch (Below(32)) {
      case 0: case 1: case 2: case 3: return kTop | (std::uint64_t{1} << Below(63)) | (std::uint64_t{1} << Below(63));
      case 4: case 5: return kTop;
      case 6: return ~std::uint64_t{0} - Below(4);
      case 7: case 8: case 9: return random_() >> 1;  // leading bit clear
      case 10: return Below(1000);
      case 11: return 0;
      case 12: return kTop | (kTop >> 1) | Below(16);  // quiet NaNs with small payloads
      case 13: return kTop | Below(16);
      default: return random_() | kTop;
    }
  }

  // An operand close to x: cancellation in sums and differences.
  Extended Near(Extended x) {
    const ExtendedParts p = Split(x);
    const int field = static_cast<int>(Around(static_cast<std::uint64_t>(p.biasedExponent), 1)) & 0x7FFF;
    std::uint64_t significand = p.significand + Below(2001) - 1000;
    if (Below(4) != 0) significand |= p.significand & kTop;
    return Join(Below(2) != 0, field, significand);
  }

  // An operand about an ulp of x, or half of one, below x in magnitude:
  // exact ties and their neighbours in sums and differences.
  Extended HalfUlpPartner(Extended x) {
    const ExtendedParts p = Split(x);
    const int field = p.biasedExponent - 62 - static_cast<int>(Below(4));
    const std::uint64_t significands[] = {kTop, kTop | 1, ~std::uint64_t{0}, kTop | (kTop >> 1)};
    return Join(Below(2) != 0, field < 0 ? 0 : field, significands[Below(4)]);
  }

  std::mt19937_64 random_;
};

}  // namespace lumivex::differential

#endif
