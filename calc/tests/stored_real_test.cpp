// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfenv>
#include <vector>

#include "calc/errors.h"
#include "calc/natural_log.h"
#include "calc/number_text.h"
#include "calc/stored_real.h"
#include "calc/tests/extended_bits.h"

namespace lumivex {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// 2^e for a normal power of two.
constexpr Extended Pow2(int e) { return Join(false, kExtendedBias + e, kTop); }
// The next extended value towards zero.
constexpr Extended JustBelow(Extended x) {
  const ExtendedParts p = Split(x);
  if (p.significand == kTop) return Join(p.negative, p.biasedExponent - 1, ~std::uint64_t{0});
  return Join(p.negative, p.biasedExponent, p.significand - 1);
}
constexpr Extended kInf = Join(false, kExtendedMaxBiased, kTop);
constexpr Extended kQuietNaN = Join(true, kExtendedMaxBiased, kTop | kTop >> 1);

TEST(StoreReal, ByteLayout) {
  const struct {
    Extended value;
    Bytes bytes;
  } cases[] = {
      {1, {129, 0, 0, 0, 0, 0}},
      {-1, {129, 0, 0, 0, 0, 0x80}},
      {Extended(-3) / 2, {129, 0, 0, 0, 0, 0xC0}},
      {3, {130, 0, 0, 0, 0, 0x40}},
      {1 + Pow2(-39), {129, 1, 0, 0, 0, 0}},       // least significant fraction bit
      {1 + Pow2(-31), {129, 0, 1, 0, 0, 0}},
      {1 + Pow2(-7), {129, 0, 0, 0, 0, 1}},         // fraction bit 32 in byte 5
      {Pow2(-128), {1, 0, 0, 0, 0, 0}},            // smallest magnitude
      {Pow2(127) - Pow2(87), {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},  // largest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    const StoredReal s = StoreReal(c.value);
    EXPECT_EQ(s.bytes(), c.bytes);
    EXPECT_TRUE(SameBits(LoadReal(s), c.value));
  }
}

TEST(StoreReal, RoundsOnThe41stBitHalvesAwayFromZero) {
  const struct {
    Extended value;
    Extended stored;
  } cases[] = {
      {1 + Pow2(-40), 1 + Pow2(-39)},                // exact half goes up, not to even
      {-(1 + Pow2(-40)), -(1 + Pow2(-39))},          // and away from zero when negative
      {1 + Pow2(-40) - Pow2(-63), 1},                // just below the half: down
      {1 + Pow2(-39) + Pow2(-40), 1 + Pow2(-38)},    // odd kept bits: up as well
      {2 - Pow2(-40), 2},                            // carry out of the 40 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    EXPECT_TRUE(SameBits(LoadReal(StoreReal(c.value)), c.stored));
  }
}

TEST(StoreReal, BelowTheSmallestMagnitudeIsZeroBeforeRounding) {
  const Extended justBelow = JustBelow(Pow2(-128));
  for (const Extended x : {Extended(0), -Extended(0), justBelow, -justBelow, Join(false, 0, 1 << 5),
                           Join(false, 0, 1), Join(true, 0, kTop | 1) /* pseudo-denormal */}) {
    SCOPED_TRACE(testing::PrintToString(x));
    const StoredReal s = StoreReal(x);
    EXPECT_TRUE(s.isZero());
    EXPECT_EQ(s.bytes(), Bytes{});  // six 0 bytes: never a negative zero
  }
}

TEST(StoreReal, OverflowFromTwoToThe127MinusTwoToThe86) {
  const Extended limit = Pow2(127) - Pow2(86);
  EXPECT_NO_THROW(StoreReal(JustBelow(limit)));
  for (const Extended x : {limit, -limit, Pow2(127), Pow2(200), kInf, -kInf, kQuietNaN,
                           // Encodings that are no number are NaN to the
                           // arithmetic, whatever their exponent: unnormals
                           // (in the stored range and below it),
                           // pseudo-infinities and pseudo-NaNs.
                           Join(false, kExtendedBias, kTop >> 1), Join(true, kExtendedBias + 100, 1),
                           Join(false, 1, kTop >> 1), Join(false, kExtendedMaxBiased, 0),
                           Join(true, kExtendedMaxBiased, kTop >> 1 | 1)}) {
    SCOPED_TRACE(testing::PrintToString(x));
    EXPECT_THROW(StoreReal(x), EOverflow);
  }
}

// The order of stored values is that of their values: at the edges of the
// exponent and the fraction, for both signs, and for zeros of any bytes.
TEST(StoredReal, OrderedAsTheirValues) {
  std::vector<StoredReal> values;
  using Byte = std::uint8_t;
  for (const Byte e : {Byte{0}, Byte{1}, Byte{2}, Byte{128}, Byte{129}, Byte{254}, Byte{255}}) {
    for (const Byte top : {Byte{0x00}, Byte{0x01}, Byte{0x7F}, Byte{0x80}, Byte{0x81}, Byte{0xFF}}) {
      for (const Byte low : {Byte{0x00}, Byte{0x01}, Byte{0xFF}}) {
        values.push_back(StoredReal::FromBytes({e, low, 0, 0, low, top}));
      }
    }
  }
  for (const StoredReal a : values) {
    for (const StoredReal b : values) {
      const auto expected = LoadReal(a) <=> LoadReal(b);
      const auto order = a <=> b;
      EXPECT_TRUE(order == 0 ? expected == 0 : order < 0 ? expected < 0 : expected > 0)
          << testing::PrintToString(a.bytes()) << " against " << testing::PrintToString(b.bytes());
    }
  }
}

// The store and load of fields agree with StoreReal and LoadReal on the
// edges of the rounding and of the range.
TEST(StoreReal, OfFieldsAsOfTheValue) {
  const Extended limit = Pow2(127) - Pow2(86);
  for (const Extended x : {Extended(1), Extended(-3) / 2, 1 + Pow2(-40), -(1 + Pow2(-40)), 1 + Pow2(-40) - Pow2(-63),
                           1 + Pow2(-39) + Pow2(-40), 2 - Pow2(-40), Pow2(-128), JustBelow(Pow2(-128)),
                           -JustBelow(Pow2(-128)), Pow2(-300), JustBelow(limit), -JustBelow(limit), limit,
                           -limit, Pow2(127), Pow2(300)}) {
    SCOPED_TRACE(testing::PrintToString(x));
    const ExtendedParts p = Split(x);
    bool overflows = false;
    StoredReal expected;
    try {
      expected = StoreReal(x);
    } catch (const EOverflow&) {
      overflows = true;
    }
    if (overflows) {
      EXPECT_THROW(StoreNormal(p), EOverflow);
      continue;
    }
    const StoredReal s = StoreNormal(p);
    EXPECT_EQ(s.bytes(), expected.bytes());
    if (!s.isZero()) {
      const ExtendedParts loaded = LoadNormal(s);
      EXPECT_TRUE(SameBits(Join(loaded.negative, loaded.biasedExponent, loaded.significand), LoadReal(s)));
    }
  }
}

TEST(LoadReal, ExponentZeroIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(LoadReal(StoredReal::FromBytes({0, 1, 2, 3, 4, 0xFF})), 0);
  EXPECT_TRUE(SameBits(LoadReal(StoredReal::FromBytes({0, 0, 0, 0, 0, 0x80})), 0));  // +0
  EXPECT_EQ(StoredReal::FromBytes({0, 1, 2, 3, 4, 0xFF}), StoredReal{});
}

TEST(SetUpFloatingPoint, RestoresRoundingToNearest) {
  std::fesetround(FE_DOWNWARD);
  SetUpFloatingPoint();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

// The calculation's arithmetic is the program's own: the hardware's
// rounding mode changes none of its results.
TEST(SetUpFloatingPoint, TheArithmeticDoesNotDependOnIt) {
  volatile int three = 3;  // keeps the division at run time
  for (const int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    // 1/3 to 64 bits, rounded to nearest (up here); rounding down would end in A.
    EXPECT_EQ(Split(Extended(1) / Extended(three)).significand, 0xAAAAAAAAAAAAAAABu) << mode;
    EXPECT_EQ(FormatOneDecimal(ReadValue("2.45")), "   2.5") << mode;
  }
  SetUpFloatingPoint();
}

TEST(FloatingPointError, KindsCarryTheirMessages) {
  EXPECT_STREQ(EOverflow().what(), "Überlauf bei Gleitkomma-Operation");
  EXPECT_STREQ(EInvalidOp().what(), "Fehler bei Gleitkomma-Operation");
  EXPECT_STREQ(EZeroDivide().what(), "Gleitkommadivision durch Null");
  EXPECT_STREQ(EUnderflow().what(), "Unterlauf bei Gleitkomma-Operation");
  // The window catches them all as one kind.
  EXPECT_THROW(throw EZeroDivide(), FloatingPointError);
  EXPECT_THROW(throw EUnderflow(), std::runtime_error);
}

TEST(NaturalLog, InvalidOperands) {
  for (const Extended x : {Extended(0), -Extended(0), Extended(-1), -kInf, Join(false, 0, 1),
                           Join(false, 0, kTop - 1),
                           // Encodings that are no number.
                           Join(false, kExtendedBias, kTop >> 1), Join(false, kExtendedMaxBiased, 0),
                           Join(false, kExtendedMaxBiased, 1)}) {
    SCOPED_TRACE(testing::PrintToString(x));
    EXPECT_THROW(NaturalLog(x), EInvalidOp);
  }
  EXPECT_TRUE(SameBits(NaturalLog(kQuietNaN), kQuietNaN));
  // A signalling NaN comes back quieted, sign and payload kept.
  EXPECT_TRUE(SameBits(NaturalLog(Join(true, kExtendedMaxBiased, kTop | 5)),
                       Join(true, kExtendedMaxBiased, kTop | kTop >> 1 | 5)));
  EXPECT_TRUE(SameBits(NaturalLog(kInf), kInf));
  EXPECT_TRUE(SameBits(NaturalLog(1), 0));
  // ln 2^-16382 = -11355.1371119330...; a pseudo-denormal of the same
  // value is read as that value.
  EXPECT_EQ(FormatDecimal(NaturalLog(Join(false, 1, kTop)), 0, 9), "-11355.137111933");
  EXPECT_TRUE(SameBits(NaturalLog(Join(false, 0, kTop)), NaturalLog(Join(false, 1, kTop))));
}

}  // namespace
}  // namespace lumivex
