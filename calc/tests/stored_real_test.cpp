// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "calc/stored_real.h"

namespace lumivex {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

Extended Pow2(int e) { return std::ldexp(Extended(1), e); }

TEST(StoreReal, ByteLayout) {
  const struct {
    Extended value;
    Bytes bytes;
  } cases[] = {
      {1, {129, 0, 0, 0, 0, 0}},
      {-1, {129, 0, 0, 0, 0, 0x80}},
      {-1.5L, {129, 0, 0, 0, 0, 0xC0}},
      {3, {130, 0, 0, 0, 0, 0x40}},
      {1 + Pow2(-39), {129, 1, 0, 0, 0, 0}},       // least significant fraction bit
      {1 + Pow2(-31), {129, 0, 1, 0, 0, 0}},
      {1 + Pow2(-7), {129, 0, 0, 0, 0, 1}},         // fraction bit 32 in byte 5
      {Pow2(-128), {1, 0, 0, 0, 0, 0}},            // smallest magnitude
      {Pow2(127) - Pow2(87), {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},  // largest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    const StoredReal s = StoreReal(c.value);
    EXPECT_EQ(s.bytes(), c.bytes);
    EXPECT_EQ(LoadReal(s), c.value);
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
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(LoadReal(StoreReal(c.value)), c.stored);
  }
}

TEST(StoreReal, BelowTheSmallestMagnitudeIsZeroBeforeRounding) {
  const Extended justBelow = std::nextafter(Pow2(-128), Extended(0));
  for (const Extended x : {Extended(0), -Extended(0), justBelow, -justBelow, Pow2(-16440),
                           std::numeric_limits<Extended>::denorm_min()}) {
    SCOPED_TRACE(static_cast<double>(x));
    const StoredReal s = StoreReal(x);
    EXPECT_TRUE(s.isZero());
    EXPECT_EQ(s.bytes(), Bytes{});  // six 0 bytes: never a negative zero
  }
}

TEST(StoreReal, OverflowFromTwoToThe127MinusTwoToThe86) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const Extended limit = Pow2(127) - Pow2(86);
  EXPECT_NO_THROW(StoreReal(std::nextafter(limit, Extended(0))));
  for (const Extended x : {limit, -limit, Pow2(127), Pow2(200), inf, -inf,
                           std::numeric_limits<Extended>::quiet_NaN()}) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_THROW(StoreReal(x), EOverflow);
  }
}

TEST(LoadReal, ExponentZeroIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(LoadReal(StoredReal::FromBytes({0, 1, 2, 3, 4, 0xFF})), 0);
  EXPECT_FALSE(std::signbit(LoadReal(StoredReal::FromBytes({0, 0, 0, 0, 0, 0x80}))));
  EXPECT_EQ(StoredReal::FromBytes({0, 1, 2, 3, 4, 0xFF}), StoredReal{});
}

TEST(SetUpFloatingPoint, RestoresRoundingToNearest) {
  std::fesetround(FE_DOWNWARD);
  SetUpFloatingPoint();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  volatile Extended third = 1;
  third = third / 3;
  // 1/3 to 64 bits, rounded to nearest (up here); rounding down would end in A.
  EXPECT_EQ(Split(third).significand, 0xAAAAAAAAAAAAAAABu);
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
  const Extended inf = std::numeric_limits<Extended>::infinity();
  for (const Extended x : {Extended(0), -Extended(0), Extended(-1), -inf,
                           std::numeric_limits<Extended>::denorm_min()}) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_THROW(NaturalLog(x), EInvalidOp);
  }
  EXPECT_TRUE(std::isnan(NaturalLog(std::numeric_limits<Extended>::quiet_NaN())));
  EXPECT_EQ(NaturalLog(inf), inf);
  EXPECT_EQ(NaturalLog(1), 0);
  EXPECT_NEAR(static_cast<double>(NaturalLog(std::numeric_limits<Extended>::min())),
              -11355.137111933024, 1e-9);
}

}  // namespace
}  // namespace lumivex
