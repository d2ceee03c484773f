// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/number_text.h"

namespace lumivex {
namespace {

// Stored values fit a double exactly, and 17 significant digits name a
// double uniquely, so the expected values are written as double literals.
struct ReadCase {
  std::string text;
  bool valid;
  double stored;
};

const ReadCase kReadCases[] = {
    {"", false, 0},
    {"   ", false, 0},
    {"12", true, 12},
    {"  12", true, 12},
    {"+12", true, 12},
    {"-12", true, -12},
    {"12 ", false, 0},
    {"\t12", false, 0},  // only the space is a blank
    {"- 12", false, 0},
    {"--12", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {".", true, 0},
    {"-.", true, 0},
    {".e5", true, 0},
    {".5", true, 0.5},
    {"5.", true, 5},
    {"8,5", false, 0},
    {"1.2.3", false, 0},
    {"1 000", false, 0},
    {"0x10", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"5e-", false, 0},
    {"e5", false, 0},
    {"1e$", false, 0},
    {"1e$G", false, 0},
    {"1e+-3", false, 0},
    {"1E+3", true, 1000},
    {"1e0000000000000000003", true, 1000},  // leading zeros in the exponent
    {"2.5e-1", true, 0.25},
    {"1E$A", true, 1e10},
    {"1E$FFFFFFFF", true, 0.10000000000002274},
    {"1E-$FFFFFFFF", true, 10},
    {"1e$0000000000000A", true, 1e10},  // leading zeros are no significant bits
    {"1e$100000000", false, 0},         // 33 significant bits
    {"1e$FFFF", false, 0},
    {"1e$80000000", false, 0},          // -2^31
    {"1e4999", false, 0},
    {"1e5000", false, 0},
    {"1e-4999", false, 0},
    {"0e4998", true, 0},
    {"0e-4998", true, 0},
    {"0e4999", false, 0},
    {"0e$1386", true, 0},   // 4998
    {"0e-$1386", true, 0},
    {"0e$1387", false, 0},  // 4999
    {"0e$FFFFEC7A", true, 0},  // -4998
    {"0e$FFFFEC79", false, 0},  // -4999
    {"1e4998", false, 0},
    {"2e4932", false, 0},
    {"1e38", true, 9.9999999999991819e37},
    {"1e-39", true, 0},
    {"1e-4998", true, 0},
    {"3e-39", true, 2.9999999999996433e-39},
    {"-0", true, 0},
    {"123456789012345678901", true, 1.2345678901235889e20},
    {std::string("1\0", 2), false, 0},
    {"\xB9", false, 0},
};

TEST(ReadValue, WorkedTexts) {
  for (const auto& c : kReadCases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const ParsedDecimal parsed = ParseDecimal(c.text);
    EXPECT_EQ(parsed.valid, c.valid);
    if (!parsed.valid) {
      EXPECT_EQ(parsed.value, 0);
    }
    const StoredReal stored = ReadValue(c.text);
    EXPECT_EQ(static_cast<double>(LoadReal(stored)), c.stored);
  }
  // A negative hexadecimal exponent.
  EXPECT_EQ(ReadValue("1e-$a"), StoreReal(Extended(1) / Extended(10000000000)));
}

TEST(ParseDecimal, EverySingleByte) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool digit = c >= '0' && c <= '9';
    const ParsedDecimal parsed = ParseDecimal(std::string_view(&c, 1));
    EXPECT_EQ(parsed.valid, digit || c == '.') << b;
    EXPECT_EQ(parsed.value, digit ? b - '0' : 0) << b;
    // After a number only a digit or the point may follow; before it only
    // a blank, a sign, a digit or the point may stand.
    EXPECT_EQ(ParseDecimal(std::string("7") + c).valid, digit || c == '.') << b;
    EXPECT_EQ(ParseDecimal(std::string(1, c) + "7").valid, digit || c == ' ' || c == '+' || c == '-' || c == '.') << b;
  }
}

TEST(ReadValue, NumbersTooLargeToStoreRaiseOverflow) {
  for (const char* text : {"1e4932", "1.8e38", "-1.8e38", "170141183460469231731687303715884105728"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ParseDecimal(text).valid);
    EXPECT_THROW(ReadValue(text), EOverflow);
  }
  EXPECT_NO_THROW(ReadValue("1.7e38"));
}

TEST(ReadValue, NegativeZeroIsStoredAsZero) {
  for (const char* text : {"-0", "-.", "-0e-5", "-1e-40"}) {
    EXPECT_EQ(ReadValue(text).bytes(), (std::array<std::uint8_t, 6>{})) << text;
  }
}

// For up to 19 significant digits and |n| <= 27 the value is the decimal
// value correctly rounded; the C library's reader (correctly rounded, and in
// the "C" locale here) gives the same.
TEST(ParseDecimal, CorrectlyRoundedForShortTexts) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
    const int point = static_cast<int>(random() % (digits + 1));
    const int fraction = digits - point;
    const int n = static_cast<int>(random() % 55) - 27;  // exponent - fraction digits
    const std::string text = mantissa.substr(0, point) + "." + mantissa.substr(point) + "e" +
                             std::to_string(n + fraction);
    const ParsedDecimal parsed = ParseDecimal(text);
    ASSERT_TRUE(parsed.valid) << text;
    ASSERT_EQ(parsed.value, std::strtold(text.c_str(), nullptr)) << text;
  }
}

TEST(ParseDecimal, LongTexts) {
  // Digits beyond any precision, a long run of zeros after the point, and
  // enough digits to leave the extended range.
  EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1e400").value, 0.1L);
  EXPECT_TRUE(ParseDecimal(std::string(300, '9')).valid);
  EXPECT_FALSE(ParseDecimal(std::string(5000, '9')).valid);
  const ParsedDecimal manyZeros = ParseDecimal("-0." + std::string(10000, '0') + "1");
  EXPECT_TRUE(manyZeros.valid);
  EXPECT_EQ(manyZeros.value, 0);
  EXPECT_EQ(ParseDecimal(std::string(100000, ' ') + "7").value, 7);
}

TEST(PowerOfTen, ExactBelow10To28AndNearestForTheTableEntries) {
  Extended exact = 1;
  for (int k = 1; k <= 27; ++k) {
    exact *= 10;  // exact: 10^k = 2^k * 5^k and 5^27 < 2^64
    EXPECT_EQ(PowerOfTen(k), exact) << k;
  }
  // The compiler rounds these literals to the nearest extended value.
  const Extended nearest[] = {1e8L,   1e16L,  1e32L,   1e64L,   1e128L,
                              1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PowerOfTen(8 << i), nearest[i]) << i;
  // Everything else is the product of the table entries, lowest first.
  EXPECT_EQ(PowerOfTen(4095), Extended(10000000) * 1e8L * 1e16L * 1e32L * 1e64L * 1e128L *
                                  1e256L * 1e512L * 1e1024L * 1e2048L);
}

struct FormatCase {
  std::string text;
  std::string oneDecimal;
  std::string whole;
};

TEST(FormatOneDecimalAndWhole, WorkedValues) {
  const FormatCase cases[] = {
      {"0", "--", "--"},
      {"5", "   5.0", "     5"},
      {"0.04", "   0.0", "     0"},
      {"0.05", "   0.1", "     0"},
      {"0.25", "   0.3", "     0"},
      {"0.35", "   0.3", "     0"},
      {"0.5", "   0.5", "     1"},
      {"2.45", "   2.5", "     2"},
      {"2.5", "   2.5", "     3"},
      {"9.95", "   9.9", "    10"},
      {"-0.04", "  -0.0", "    -0"},
      {"-2.5", "  -2.5", "    -3"},
      {"99999.96", "100000.0", "100000"},
      {"123456.7", "123456.7", "123457"},
      {"1e20", "99999999999948619800.0", "99999999999948619800"},
      {"1e30", "999999999999534742000000000000.0", "999999999999534742000000000000"},
      {"1e36", "999999999999966543000000000000000000.0", "999999999999966543000000000000000000"},
      {"1e37", " 9.99999999999724758E+0036", " 9.99999999999724758E+0036"},
      {"-1.7e38", "-1.70000000000001566E+0038", "-1.70000000000001566E+0038"},
      {"3e-39", "   0.0", "     0"},
      {"-3e-39", "  -0.0", "    -0"},
      {"0.96", "   1.0", "     1"},
      {"-999.96", "-1000.0", " -1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const StoredReal v = ReadValue(c.text);
    EXPECT_EQ(FormatOneDecimal(v), c.oneDecimal);
    EXPECT_EQ(FormatWhole(v), c.whole);
  }
}

// Stored values below 10^17 are formatted on integers; the result must be
// that of the extended-precision steps for every stored value.
TEST(FormatOneDecimalAndWhole, AgreeWithTheExtendedStepsForAllStoredValues) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random() & 0xFFFF'FFFF'FF00u;
    const auto v = StoredReal::FromBits(bits | (1 + i % 255));
    const Extended x = LoadReal(v);
    ASSERT_EQ(FormatOneDecimal(v), FormatDecimal(x, 6, 1)) << static_cast<double>(x);
    ASSERT_EQ(FormatWhole(v), FormatDecimal(x, 6, 0)) << static_cast<double>(x);
  }
  // Halves and near-halves, where the two roundings matter most.
  for (std::uint64_t k = 1; k < 20000; ++k) {
    for (const Extended x : {Extended(k) + 0.5L, Extended(k) / 20, Extended(k) * 0.05L - 1e-12L}) {
      const StoredReal v = StoreReal(x);
      ASSERT_EQ(FormatOneDecimal(v), FormatDecimal(LoadReal(v), 6, 1)) << static_cast<double>(x);
      ASSERT_EQ(FormatWhole(v), FormatDecimal(LoadReal(v), 6, 0)) << static_cast<double>(x);
    }
  }
}

TEST(FormatDecimal, WidthDecimalsAndRounding) {
  const struct {
    Extended x;
    int width, decimals;
    const char* text;
  } cases[] = {
      {0, 0, 0, "0"},
      {0, 8, 3, "   0.000"},
      {-Extended(0), 0, 1, "0.0"},
      {1.5L, 0, 0, "2"},
      {0.4L, 0, 0, "0"},                      // nothing kept, d1 below 5
      {0.5L, 0, 0, "1"},                      // nothing kept, d1 = 5: becomes 1
      {0.0005L, 0, 2, "0.00"},                // fewer digits than decimals need
      {0.005L, 0, 2, "0.01"},
      {0.000123L, 0, 6, "0.000123"},          // leading zeros after the point
      {9.9999L, 3, 3, "10.000"},              // carry past d1
      {123.456L, 2, 0, "123"},                // longer than the width: not cut
      {1.0L / 3, 0, 18, "0.333333333333333333"},
      {1.0L / 3, 0, 40, "0.333333333333333333"},  // more than 18 counts as 18
      {1.0L / 3, 0, -5, "0"},                 // fewer than 0 counts as 0
      {2.0L / 3, 0, 25, "0.666666666666666667"},
      {1e35L, 0, 0, "100000000000000000000000000000000000"},
      {-1e36L, 0, 1, "-1.00000000000000000E+0036"},
      {1e4000L, 0, 2, " 1.00000000000000000E+4000"},
      {std::numeric_limits<Extended>::denorm_min(), 0, 18, "0.000000000000000000"},
      {-std::numeric_limits<Extended>::denorm_min(), 0, 1, "-0.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatDecimal(c.x, c.width, c.decimals), c.text);
  }
}

TEST(FormatDecimal, RoundsTheEighteenDigitsFirst) {
  // The largest extended value below 0.15 has the 18 digits
  // 150000000000000000 once scaled and rounded, so with one decimal it
  // shows as 0.2 although its exact value would round to 0.1.
  const Extended belowPoint15 = Join(false, kExtendedBias - 3, 0x9999999999999999u);
  EXPECT_EQ(FormatDecimal(belowPoint15, 6, 1), "   0.2");
  EXPECT_EQ(FormatDecimal(belowPoint15, 0, 18), "0.150000000000000000");
}

TEST(FormatDecimal, NonFiniteValuesGiveAWordAndNeverRaise) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  EXPECT_EQ(FormatDecimal(inf, 6, 1), "   INF");
  EXPECT_EQ(FormatDecimal(-inf, 0, 1), "-INF");
  EXPECT_EQ(FormatDecimal(std::numeric_limits<Extended>::quiet_NaN(), 0, 0), " NAN");
}

TEST(FormatDecimal, WidthIsCappedAtTheLongestText) {
  EXPECT_EQ(FormatDecimal(1, 100000, 0), std::string(254, ' ') + "1");
  EXPECT_EQ(FormatDecimal(1, -3, 0), "1");
}

}  // namespace
}  // namespace lumivex
