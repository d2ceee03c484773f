// SPDX-License-Identifier: GPL-3.0-or-later
// PortableUint128, the 128-bit integers of the targets without a built-in
// type, against the built-in unsigned __int128 where the compiler has one,
// and against the identities of the arithmetic everywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "calc/internal/uint128.h"

namespace lumivex {
namespace {

using P = PortableUint128;

// Runs the operators of PortableUint128 over a shared list of operands and compares both halves of
// each result with what the compiler's own type gives. Operands builds the list, ToNative carries
// a value over to the built-in type, and ExpectSame compares and prints the operands in
// hexadecimal on a mismatch. The last test does without the built-in type: it puts quotient and
// remainder back together and checks a few fixed results. The loops over pairs step through the
// list in strides, which keeps their number down.
P Make(std::uint64_t high, std::uint64_t low) { return P::FromHalves(high, low); }

// Values at the edges of the halves and of the arithmetic, and random ones
// of every length.
std::vector<P> Operands() {
  const std::uint64_t words[] = {0,
                                 1,
                                 2,
                                 3,
                                 0x7FFFFFFFu,
                                 0x80000000u,
                                 0xFFFFFFFFu,
                                 0x100000000u,
                                 0x7FFFFFFFFFFFFFFFu,
                                 0x8000000000000000u,
                                 0xFFFFFFFFFFFFFFFEu,
                                 0xFFFFFFFFFFFFFFFFu,
                                 0xDE0B6B3A76400000u,
                                 0x8AC7230489E80000u};
  std::vector<P> values;
  // All pairs of the 14 words as high and low half, 196 values; the 600 random ones below bring
  // the list to 796.
  for (const std::uint64_t high : words) {
    for (const std::uint64_t low : words) values.push_back(Make(high, low));
  }
  // The fixed seed gives the same number sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(20270102);
  for (int i = 0; i < 600; ++i) {
    // The length runs through 1 to 128 and starts again: i = 0 gives 1, i = 127 gives 128, i = 128
    // gives 1.
    const int bits = 1 + i % 128;
    P v = Make(random(), random());
    if (bits < 128) v = v >> (128 - bits);
    values.push_back(v);
  }
  return values;
}

#if defined(__SIZEOF_INT128__)
__extension__ using Native = unsigned __int128;

// The cast comes before the shift because shifting a 64-bit value by 64 is undefined.
Native ToNative(P v) { return static_cast<Native>(v.high()) << 64 | v.low(); }

// For the unary operators b is a again, and for the shifts it is the count, so the message shows
// both in one form.
void ExpectSame(P got, Native expected, const char* what, P a, P b) {
  EXPECT_TRUE(got.high() == static_cast<std::uint64_t>(expected >> 64) &&
              got.low() == static_cast<std::uint64_t>(expected))
      << what << " of " << std::hex << a.high() << ":" << a.low() << " and " << b.high() << ":" << b.low()
      << " gave " << got.high() << ":" << got.low();
}

TEST(PortableUint128, EveryOperationGivesTheBuiltInTypesBits) {
  const std::vector<P> values = Operands();
  for (const P a : values) {
    const Native na = ToNative(a);
    ExpectSame(~a, ~na, "~", a, a);
    // The operator changes a temporary copy, so a keeps its value for the checks below. All ones
    // wrap to 0 here, and 0 wraps to all ones in the next line, as unsigned arithmetic does.
    ExpectSame(++P(a), na + 1, "++", a, a);
    ExpectSame(--P(a), na - 1, "--", a, a);
    // The counts stop at 127, since a shift of the built-in type by 128 is undefined.
    for (int n = 0; n < 128; ++n) {
      ExpectSame(a << n, na << n, "<<", a, n);
      ExpectSame(a >> n, na >> n, ">>", a, n);
    }
    EXPECT_EQ(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(na));
    EXPECT_EQ(static_cast<bool>(a), static_cast<bool>(na));
  }
  for (std::size_t i = 0; i < values.size(); i += 3) {
    for (std::size_t j = 0; j < values.size(); j += 2) {
      const P a = values[i];
      const P b = values[j];
      const Native na = ToNative(a);
      const Native nb = ToNative(b);
      ExpectSame(a + b, na + nb, "+", a, b);
      ExpectSame(a - b, na - nb, "-", a, b);
      ExpectSame(a * b, na * nb, "*", a, b);
      ExpectSame(a & b, na & nb, "&", a, b);
      ExpectSame(a | b, na | nb, "|", a, b);
      ExpectSame(a ^ b, na ^ nb, "^", a, b);
      // One factor is widened first; a 64-bit product would lose its upper half before the
      // comparison.
      ExpectSame(P::Multiply(a.low(), b.low()), static_cast<Native>(a.low()) * b.low(), "Multiply", a, b);
      if (nb != 0) {
        ExpectSame(a / b, na / nb, "/", a, b);
        ExpectSame(a % b, na % nb, "%", a, b);
      }
      EXPECT_EQ(a == b, na == nb);
      EXPECT_EQ(a < b, na < nb);
      EXPECT_EQ(a <= b, na <= nb);
      EXPECT_EQ(a > b, na > nb);
      EXPECT_EQ(a >= b, na >= nb);
    }
  }
}

TEST(PortableUint128, IntegersConvertAsToTheBuiltInType) {
  // Negative numbers must extend their sign through the high half: -129 becomes 2^128 - 129.
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{-129}, INT64_MIN,
                               INT64_MAX}) {
    ExpectSame(P(n), static_cast<Native>(n), "conversion", P(n), P(n));
  }
  ExpectSame(P(-3), static_cast<Native>(-3), "conversion", P(-3), P(-3));
  // An unsigned 32-bit value must not be sign-extended: the high half stays 0.
  ExpectSame(P(0xFFFFFFFFu), static_cast<Native>(0xFFFFFFFFu), "conversion", P(0), P(0));
}
#endif

// What the identities of the arithmetic say, on every target.
TEST(PortableUint128, DivisionAndMultiplicationAgree) {
  const std::vector<P> values = Operands();
  for (std::size_t i = 0; i < values.size(); i += 3) {
    for (std::size_t j = 1; j < values.size(); j += 5) {
      const P a = values[i];
      const P b = values[j];
      if (b == 0) continue;
      const P q = a / b;
      const P r = a % b;
      // The bound on r is needed beside the sum, which q = 0 and r = a would satisfy alone.
      EXPECT_TRUE(r < b && q * b + r == a)
          << std::hex << a.high() << ":" << a.low() << " / " << b.high() << ":" << b.low();
    }
  }
  // (2^64 - 1)^2 = 2^128 - 2^65 + 1.
  const P square = P::Multiply(~std::uint64_t{0}, ~std::uint64_t{0});
  EXPECT_EQ(square.high(), 0xFFFFFFFFFFFFFFFEu);
  EXPECT_EQ(square.low(), 1u);
  // 2^128 ends in the decimal digit 6, so ~P(0), one less, leaves 5 when divided by 10.
  EXPECT_EQ((~P(0) / 10).low(), 0x9999999999999999u);
  EXPECT_EQ((~P(0) / 10).high(), 0x1999999999999999u);
  EXPECT_EQ((~P(0) % 10).low(), 5u);
}

}  // namespace
}  // namespace lumivex
