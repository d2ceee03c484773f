// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc/internal/uint128.h"
#include "calc/number_text.h"
#include "calc/tests/extended_bits.h"

namespace lumivex {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// The extended value of a double literal, exactly: stored values have 40
// significant bits and fit a double, and 17 significant digits name a double
// uniquely, so the expected stored values are written as double literals.
// Only the literal's bits are read; no floating-point arithmetic runs.
Extended FromDouble(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0 && fraction == 0) return negative ? -Extended(0) : Extended(0);
  // Normal doubles only: every stored value is one.
  return Join(negative, exponent - 1023 + kExtendedBias, (kTop | fraction << 11));
}

// `count` random decimal digits.
std::string RandomDigits(std::mt19937_64& random, std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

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
    // Just outside and at the ends of the hexadecimal digit ranges.
    {"1E$/", false, 0},
    {"1E$:", false, 0},
    {"1E$@", false, 0},
    {"1e$G", false, 0},
    {"1e$`", false, 0},
    {"1e$g", false, 0},
    {"1e$9", true, 1e9},
    {"1E$F", true, 1e15},
    {"1e$f", true, 1e15},
    {"0e$Ff", true, 0},
    {"1e-$fF", true, 0},  // 10^-255: below the stored range
    {"1e+-3", false, 0},
    {"1e:5", false, 0},  // ":", the character after "9", first or last of two
    {"1E+:1", false, 0},
    {"1e5:", false, 0},
    // The letters one bit away from "e" and "E" are no exponent.
    {"1d5", false, 0},
    {"1D5", false, 0},
    {"2.5d-1", false, 0},
    {"1g5", false, 0},
    {"1a5", false, 0},
    {"1m5", false, 0},
    {"1u5", false, 0},
    {"1G5", false, 0},
    {"1A5", false, 0},
    {"1M5", false, 0},
    {"1U5", false, 0},
    {"1%5", false, 0},
    {"1\xE5" "5", false, 0},
    {"1\xC5" "5", false, 0},
    {"1\x05" "5", false, 0},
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
    // A whole number whose exponent takes it past 2^64 leaves the integers.
    {"1844674407370955161e1", true, 18446744073709551616.0},
    {"1844674407370955162e1", true, 18446744073709551616.0},
    {"5e19", true, 4.999999999997431e19},
    // 20 digits: the last step leaves 64 bits.
    {"18446744073709551619", true, 18446744073709551616.0},
    {"99999999999999999999", true, 99999999999948619776.0},
    {std::string("1\0", 2), false, 0},
    {"\xB9", false, 0},
};

TEST(ReadValue, WorkedTexts) {
  for (const auto& c : kReadCases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const ParsedDecimal parsed = ParseDecimal(c.text);
    EXPECT_EQ(parsed.valid, c.valid);
    if (!parsed.valid) {
      EXPECT_TRUE(SameBits(parsed.value, 0));
    }
    const StoredReal stored = ReadValue(c.text);
    EXPECT_TRUE(SameBits(LoadReal(stored), FromDouble(c.stored))) << testing::PrintToString(LoadReal(stored));
    // The same text as the first part of a longer one, and alone in a heap
    // block of its own length (where AddressSanitizer sees a read past it):
    // the reading stops at the end of the view.
    const std::string longer = c.text + "5";
    const auto alone = std::make_unique<char[]>(c.text.size());
    std::copy(c.text.begin(), c.text.end(), alone.get());
    for (const std::string_view part : {std::string_view(longer).substr(0, c.text.size()),
                                        std::string_view(alone.get(), c.text.size())}) {
      const ParsedDecimal partParsed = ParseDecimal(part);
      EXPECT_EQ(partParsed.valid, parsed.valid);
      EXPECT_TRUE(SameBits(partParsed.value, parsed.value));
      EXPECT_EQ(ReadValue(part), stored);
    }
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
    EXPECT_EQ(parsed.value, Extended(digit ? b - '0' : 0)) << b;
    // After a number only a digit or the point may follow; before it only
    // a blank, a sign, a digit or the point may stand.
    EXPECT_EQ(ParseDecimal(std::string("7") + c).valid, digit || c == '.') << b;
    EXPECT_EQ(ParseDecimal(std::string(1, c) + "7").valid, digit || c == ' ' || c == '+' || c == '-' || c == '.') << b;
    // Between two digits: a digit, the point or the exponent's letter.
    const bool between = digit || c == '.' || c == 'e' || c == 'E';
    EXPECT_EQ(ParseDecimal(std::string("7") + c + "1").valid, between) << b;
    EXPECT_EQ(ReadValue(std::string("7") + c + "1").isZero(), !between) << b;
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

int BitLength(Uint128 m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

// mantissa * 10^n correctly rounded to 64 bits, ties to even, in exact
// integer arithmetic, for mantissa < 10^19 and |n| <= 27 (5^27 < 2^63).
Extended CorrectlyRounded(std::uint64_t mantissa, int n) {
  if (mantissa == 0) return 0;
  Uint128 fives = 1;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) fives *= 5;
  // The value is (m + a fraction that is non-zero when `inexact`) * 2^e.
  Uint128 m = 0;
  int e = n;
  bool inexact = false;
  if (n >= 0) {
    m = mantissa * fives;  // below 2^127
  } else {
    const int shift = 64 + std::countl_zero(mantissa);
    const Uint128 numerator = static_cast<Uint128>(mantissa) << shift;
    m = numerator / fives;  // at least 65 bits
    inexact = numerator % fives != 0;
    e -= shift;
  }
  const int dropped = std::max(BitLength(m) - 64, 0);
  Uint128 kept = m >> dropped;
  if (dropped > 0) {
    const Uint128 rest = m & ((Uint128{1} << dropped) - 1);
    const Uint128 half = Uint128{1} << (dropped - 1);
    if (rest > half || (rest == half && (inexact || (kept & 1) != 0))) ++kept;
  }
  int shift = dropped;
  if (kept >> 64) {
    kept >>= 1;
    ++shift;
  }
  const int length = BitLength(kept);
  return Join(false, kExtendedBias + e + shift + length - 1,
              static_cast<std::uint64_t>(kept) << (64 - length));
}

// For up to 19 significant digits and |n| <= 27 the value is the decimal
// value correctly rounded.
TEST(ParseDecimal, CorrectlyRoundedForShortTexts) {
  ASSERT_TRUE(SameBits(CorrectlyRounded(1, -1), Join(false, kExtendedBias - 4, 0xCCCCCCCCCCCCCCCDu)));
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    const auto digits = static_cast<std::size_t>(1 + random() % 19);
    std::string mantissa;
    for (std::size_t d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
    const auto point = static_cast<std::size_t>(random() % (digits + 1));
    const auto fraction = static_cast<int>(digits - point);
    const int n = static_cast<int>(random() % 55) - 27;  // exponent - fraction digits
    const std::string text = mantissa.substr(0, point) + "." + mantissa.substr(point) + "e" +
                             std::to_string(n + fraction);
    const ParsedDecimal parsed = ParseDecimal(text);
    ASSERT_TRUE(parsed.valid) << text;
    const Extended expected = CorrectlyRounded(std::stoull(mantissa), n);
    ASSERT_TRUE(SameBits(parsed.value, expected))
        << text << ": " << testing::PrintToString(parsed.value) << " expected " << testing::PrintToString(expected);
  }
}

// ReadValue takes shortcuts for the common texts; they must store exactly
// what the general steps give.
TEST(ReadValue, ShortcutsAgreeWithTheGeneralSteps) {
  std::mt19937_64 random(1987);
  for (int i = 0; i < 200000; ++i) {
    std::string text = random() % 8 == 0 ? "-" : "";
    const auto digits = static_cast<std::size_t>(1 + random() % 20);
    const auto point = static_cast<std::size_t>(random() % (digits + 2));  // beyond the digits: no point
    for (std::size_t d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2 == 0) {
      text += 'e';
      text += std::to_string(static_cast<int>(random() % 61) - 30);
    }
    const ParsedDecimal parsed = ParseDecimal(text);
    ASSERT_TRUE(parsed.valid) << text;
    StoredReal expected;
    try {
      expected = StoreReal(parsed.value);
    } catch (const EOverflow&) {
      EXPECT_THROW(ReadValue(text), EOverflow) << text;
      continue;
    }
    ASSERT_EQ(ReadValue(text), expected) << text;
  }
}

// Every text of up to six characters over a small alphabet, and random
// texts of 7 to 15 characters in the common shapes (some with one
// character changed), each read from a buffer of exactly its length, so
// that a sanitizer sees any byte read past it: ReadValue stores what the
// general steps give, and zero for what is no number.
TEST(ReadValue, ShortTextsAgreeWithTheGeneralSteps) {
  // False, with the failure reported, at the first text that disagrees.
  const auto agrees = [](const std::string& text) {
    const auto alone = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), alone.get());
    const std::string_view view(alone.get(), text.size());
    const ParsedDecimal parsed = ParseDecimal(text);
    StoredReal expected;
    try {
      if (parsed.valid) expected = StoreReal(parsed.value);
    } catch (const EOverflow&) {
      try {
        static_cast<void>(ReadValue(view));
      } catch (const EOverflow&) {
        return true;
      }
      ADD_FAILURE() << '"' << text << "\" is stored without EOverflow";
      return false;
    }
    const StoredReal stored = ReadValue(view);
    if (stored == expected) return true;
    ADD_FAILURE() << '"' << text << "\" is stored as " << testing::PrintToString(LoadReal(stored)) << ", expected "
                  << testing::PrintToString(LoadReal(expected));
    return false;
  };

  constexpr std::string_view kAlphabet("019.eE+-$ x\0", 12);
  std::string text;
  for (std::size_t length = 0; length <= 6; ++length) {
    text.assign(length, kAlphabet[0]);
    std::vector<std::size_t> index(length, 0);
    for (;;) {
      if (!agrees(text)) return;
      std::size_t i = 0;
      for (; i < length && ++index[i] == kAlphabet.size(); ++i) {
        index[i] = 0;
        text[i] = kAlphabet[0];
      }
      if (i == length) break;
      text[i] = kAlphabet[index[i]];
    }
  }

  std::mt19937_64 random(20270102);
  const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const auto digits = [&random](std::size_t count) { return RandomDigits(random, count); };
  for (int i = 0; i < 300000; ++i) {
    text = std::string(below(3), ' ');
    if (below(3) == 0) text += below(2) ? '-' : '+';
    text += digits(below(9));
    if (below(2)) text += '.' + digits(below(8));
    if (below(2)) {
      text += below(2) ? 'e' : 'E';
      if (below(3) != 0) text += below(2) ? '-' : '+';
      text += digits(below(4));
    }
    if (below(8) == 0 && !text.empty()) text[below(text.size())] = kAlphabet[below(kAlphabet.size())];
    if (text.size() >= 7 && text.size() <= 15 && !agrees(text)) return;
  }
}

// Quotients whose 64-bit value lies next to a change of its 41 leading bits
// (the bits after the 41st all ones or all zeros, give or take one), where
// a shortcut that looked only at an estimate would store the wrong value.
// They are about one in a million; near 10^19 consecutive mantissas step
// through every pattern of those bits.
TEST(ReadValue, QuotientsNextToAChangeOfTheStoredBits) {
  constexpr std::uint64_t kAfter41 = (std::uint64_t{1} << 23) - 1;
  int found = 0;
  for (std::uint64_t m = 9999999999990000000u; found < 8 && m < 9999999999999999999u; ++m) {
    for (const int k : {3, 18}) {
      const Extended q = Extended(m) / PowerOfTen(k);
      const std::uint64_t after41 = Split(q).significand & kAfter41;
      if (after41 <= 1 || after41 >= kAfter41 - 1) {
        ++found;
        const std::string text = std::to_string(m) + "e-" + std::to_string(k);
        EXPECT_EQ(ReadValue(text), StoreReal(q)) << text;
      }
    }
  }
  EXPECT_GE(found, 8);
}

// The decimal digits of n.
std::string DecimalText(Uint128 n) {
  std::string digits;
  do {
    digits += static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

Uint128 PowerOfTenInteger(int k) {
  Uint128 p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

// The 64-bit values at which the stored value changes are B = j * 2^24 -
// 2^23 (the 41st bit set, the bits after it clear): B and above round up,
// B - 1 and below down.  These are exact values half-way between B - 1 and
// B, and just below and above it, as products and as quotients of short
// texts, against the exact rounding of CorrectlyRounded.
TEST(ReadValue, ProductsAndQuotientsAtAChangeOfTheStoredBits) {
  constexpr std::uint64_t kBelow40 = (std::uint64_t{1} << 24) - 1;
  int ties = 0;
  // The product whole * 10^n is (2B - 1) * 2^n: a tie between B - 1
  // and B, which goes to the even B, so the stored value rounds up.
  for (int n = 1; n <= 8; ++n) {
    const std::uint64_t fives = static_cast<std::uint64_t>(PowerOfTenInteger(n) >> n);
    for (std::uint64_t j = (std::uint64_t{1} << 39) + 1; ties < 3 * n; ++j) {
      const Uint128 twiceBMinus1 = (static_cast<Uint128>(j) << 25) - (Uint128{1} << 24) - 1;  // odd
      if (twiceBMinus1 % fives != 0) continue;
      const auto whole = static_cast<std::uint64_t>(twiceBMinus1 / fives);
      ++ties;
      for (const std::uint64_t w : {whole - 2, whole, whole + 2}) {  // below, at and above the tie
        const std::string text = std::to_string(w) + "e" + std::to_string(n);
        const Extended value = CorrectlyRounded(w, n);
        if (w == whole) {
          ASSERT_EQ(Split(value).significand & kBelow40, 0x800000u) << text;
        }
        EXPECT_EQ(ReadValue(text), StoreReal(value)) << text;
      }
    }
  }
  EXPECT_EQ(ties, 3 * 8);
  // Quotients whole / 10^k next to B - 1/2 (t = 2B - 1 halves of a unit):
  // whole is t * 10^k / 2^s cut to an integer, at most 2^-62 of itself from
  // the change, and its neighbours.
  std::mt19937_64 random(20270103);
  for (int k = 1; k <= 18; ++k) {
    for (int i = 0; i < 40; ++i) {
      const std::uint64_t j = (std::uint64_t{1} << 39) + random() % (std::uint64_t{1} << 39);
      const Uint128 t = (static_cast<Uint128>(j) << 25) - (Uint128{1} << 24) - 1;
      const Uint128 scaled = t * PowerOfTenInteger(k);
      const int s = BitLength(scaled) - 63;  // whole between 2^62 and 2^63
      const auto whole = static_cast<std::uint64_t>(scaled >> s);
      for (const std::uint64_t w : {whole - 1, whole, whole + 1}) {
        const std::string text = std::to_string(w) + "e-" + std::to_string(k);
        EXPECT_EQ(ReadValue(text), StoreReal(CorrectlyRounded(w, -k))) << text;
        if (k <= 15) {  // the same without an exponent
          const std::string digits = std::to_string(w);
          const std::size_t point = digits.size() - static_cast<std::size_t>(k);
          const std::string decimal = digits.substr(0, point) + "." + digits.substr(point);
          EXPECT_EQ(ReadValue(decimal), StoreReal(CorrectlyRounded(w, -k))) << decimal;
        }
      }
    }
  }
}

// Past 2^64 every digit is one multiplication by 10 and one addition, each
// rounded to 64 bits, and the power of ten comes after.  The expected bits
// are those steps, carried out with MPFR at 64 bits; several differ from the
// correctly rounded value of the text.
TEST(ParseDecimal, DigitByDigitStepsPast2To64) {
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"1844674407370955161", Join(false, 16443, 0xCCCCCCCCCCCCCCC8u)},
      {"18446744073709551615", Join(false, 16446, 0xFFFFFFFFFFFFFFFFu)},
      {"18446744073709551616", Join(false, 16447, 0x8000000000000000u)},
      {"18446744073709551619", Join(false, 16447, 0x8000000000000002u)},  // tie, up to even
      {"18446744073709551625", Join(false, 16447, 0x8000000000000004u)},  // tie, down to even
      {"18446744073709551629", Join(false, 16447, 0x8000000000000006u)},
      {"1844674407370955161.5", Join(false, 16443, 0xCCCCCCCCCCCCCCCCu)},
      {"1844674407370955161.9", Join(false, 16443, 0xCCCCCCCCCCCCCCD0u)},
      {"1844674407370955161.99", Join(false, 16443, 0xCCCCCCCCCCCCCCD1u)},
      {"184467440737095516.19", Join(false, 16440, 0xA3D70A3D70A3D70Du)},
      {"0.18446744073709551619", Join(false, 16380, 0xBCE5086492111AEDu)},
      {"184467440737095516199", Join(false, 16450, 0xA000000000000003u)},
      {"18446744073709551619999", Join(false, 16456, 0xFA00000000000005u)},
      {"99999999999999999999", Join(false, 16449, 0xAD78EBC5AC620000u)},
      {"1234567890123456789012345", Join(false, 16463, 0x82B7079B53221EF1u)},
      // The point after the 20th, 21st and 22nd digit, among the steps.
      {"12345678901234567890.5", Join(false, 16446, 0xAB54A98CEB1F0AD2u)},
      {"184467440737095516199.5", Join(false, 16450, 0xA000000000000003u)},
      {"99999999999999999999.9999", Join(false, 16449, 0xAD78EBC5AC620000u)},
      {"1234567890123456789012.25", Join(false, 16453, 0x85DA247617B04074u)},
  };
  for (const auto& c : cases) {
    const ParsedDecimal parsed = ParseDecimal(c.text);
    EXPECT_TRUE(parsed.valid) << c.text;
    EXPECT_TRUE(SameBits(parsed.value, c.value))
        << c.text << ": " << testing::PrintToString(parsed.value) << " expected " << testing::PrintToString(c.value);
  }
}

TEST(ParseDecimal, LongTexts) {
  // Digits beyond any precision, a long run of zeros after the point, and
  // enough digits to leave the extended range.
  EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1e400").value, Extended(1) / 10);
  EXPECT_TRUE(ParseDecimal(std::string(300, '9')).valid);
  EXPECT_FALSE(ParseDecimal(std::string(5000, '9')).valid);
  const ParsedDecimal manyZeros = ParseDecimal("-0." + std::string(10000, '0') + "1");
  EXPECT_TRUE(manyZeros.valid);
  EXPECT_EQ(manyZeros.value, 0);
  EXPECT_EQ(ParseDecimal(std::string(100000, ' ') + "7").value, 7);
}

// A valid text's value by the steps themselves, in extended arithmetic:
// v := v * 10 and v := v + digit for every digit of the mantissa, then the
// factors 10^4096, then one power of ten.
ParsedDecimal StepByStep(bool negative, const std::string& mantissa, std::int64_t exponent) {
  Extended v = 0;
  std::int64_t fractionDigits = 0;
  bool point = false;
  for (const char c : mantissa) {
    if (c == '.') {
      point = true;
      continue;
    }
    v = v * 10;
    v = v + (c - '0');
    fractionDigits += point;
  }
  std::int64_t n = exponent - fractionDigits;
  const Extended tenTo4096 = PowerOfTen(4096);
  for (; n > 4096; n -= 4096) v = v * tenTo4096;
  for (; n < -4096; n += 4096) v = v / tenTo4096;
  if (n > 0) v = v * PowerOfTen(static_cast<int>(n));
  if (n < 0) v = v / PowerOfTen(static_cast<int>(-n));
  if (negative) v = -v;
  if (!IsFinite(v)) return {false, 0};
  return {true, v};
}

// Texts of up to 10^5 characters: long mantissas of random digits, long
// runs of zeros before, inside and after them, the point anywhere, and
// long exponents, against the steps one by one.  Past 4932 digits the
// steps leave the extended range and the text is invalid.
TEST(ParseDecimal, LongTextsFollowTheDigitByDigitSteps) {
  std::mt19937_64 random(20270102);
  const auto digits = [&random](std::uint64_t count, bool zeros) {
    const auto n = static_cast<std::size_t>(count);
    return zeros ? std::string(n, '0') : RandomDigits(random, n);
  };
  int checked = 0;
  for (const std::size_t length : {20, 21, 22, 25, 39, 64, 100, 350, 1000, 4931, 4932, 4933, 5000, 20000, 95000}) {
    for (int shape = 0; shape < 12; ++shape) {
      // A run of zeros at the start, in the middle or at the end.
      const std::size_t zeros = shape % 4 == 0 ? 0 : static_cast<std::size_t>(random() % length);
      std::string mantissa;
      if (shape % 4 == 1) mantissa = digits(zeros, true) + digits(length - zeros, false);
      if (shape % 4 == 2) {
        mantissa = digits((length - zeros) / 2, false) + digits(zeros, true) + digits((length - zeros + 1) / 2, false);
      }
      if (shape % 4 == 3) mantissa = digits(length - zeros, false) + digits(zeros, true);
      if (shape % 4 == 0) mantissa = digits(length, false);
      if (shape % 3 != 0) {  // the point anywhere, in front and at the end too
        mantissa.insert(static_cast<std::size_t>(random() % (mantissa.size() + 1)), ".");
      }
      std::int64_t exponent = 0;
      std::string exponentText;
      if (shape % 2 == 1) {
        exponent = static_cast<std::int64_t>(random() % 9997) - 4998;
        // Now and then with a long run of leading zeros.
        const std::string lead = shape % 4 == 1 ? digits(1000 + random() % 3000, true) : "";
        exponentText = std::string(random() % 2 ? "e" : "E") + (exponent < 0 ? "-" : random() % 2 ? "+" : "") +
                       lead + std::to_string(exponent < 0 ? -exponent : exponent);
      }
      const bool negative = random() % 3 == 0;
      const std::string text = (negative ? "-" : "") + mantissa + exponentText;
      SCOPED_TRACE("text of " + std::to_string(text.size()) + " characters: " + text.substr(0, 60));
      const ParsedDecimal expected = StepByStep(negative, mantissa, exponent);
      const ParsedDecimal parsed = ParseDecimal(text);
      ASSERT_EQ(parsed.valid, expected.valid);
      ASSERT_TRUE(SameBits(parsed.value, expected.value))
          << testing::PrintToString(parsed.value) << " expected " << testing::PrintToString(expected.value);
      if (!expected.valid) {
        EXPECT_TRUE(ReadValue(text).isZero());
        continue;
      }
      ++checked;
      try {
        const StoredReal stored = StoreReal(expected.value);
        EXPECT_EQ(ReadValue(text), stored);
      } catch (const EOverflow&) {
        EXPECT_THROW(ReadValue(text), EOverflow);
      }
    }
  }
  // The steps near 2^64, where rounding starts: the 20th digit and the
  // ones after it, each of them, with the point among them.
  for (const std::string start : {"1844674407370955161", "1844674407370955162", "9999999999999999999"}) {
    for (int i = 0; i < 400; ++i) {
      std::string mantissa = start + digits(1 + random() % 6, false);
      mantissa.insert(static_cast<std::size_t>(random() % (mantissa.size() + 1)), ".");
      SCOPED_TRACE(mantissa);
      const ParsedDecimal expected = StepByStep(false, mantissa, 0);
      ASSERT_TRUE(SameBits(ParseDecimal(mantissa).value, expected.value));
      EXPECT_EQ(ReadValue(mantissa), StoreReal(expected.value));
      ++checked;
    }
  }
  EXPECT_GT(checked, 1200);
}

// A mantissa of 20 to 38 digits whose value lies next to a change of the
// stored bits (within 10^-19 of it or closer), where the exact integer of
// its digits and the steps' value can be stored differently: against the
// steps one by one.
TEST(ReadValue, LongMantissasNextToAChangeOfTheStoredBits) {
  std::mt19937_64 random(20270104);
  int checked = 0;
  for (int f = 0; f <= 27; ++f) {  // digits after the point
    for (int i = 0; i < 24; ++i) {
      // t * 10^tens / 2^s with t = 2B - 1 and B a change of the stored value.
      const std::uint64_t j = (std::uint64_t{1} << 39) + random() % (std::uint64_t{1} << 39);
      const Uint128 t = (static_cast<Uint128>(j) << 25) - (Uint128{1} << 24) - 1;
      const int tens = std::min(f, 18);
      const Uint128 scaled = t * PowerOfTenInteger(tens);
      const int length = 20 + static_cast<int>(random() % 19);  // digits of the mantissa
      const int s = std::max(BitLength(scaled) - (length * 3322 / 1000), 0);
      const Uint128 digits = scaled >> s;
      for (const Uint128 d : {digits - 1, digits, digits + 1}) {
        const std::string digitText = DecimalText(d);
        // d with f digits after the point, times 10^(f - tens): d / 10^tens.
        const auto fraction = static_cast<std::size_t>(f);
        const std::string mantissa =
            fraction <= digitText.size()
                ? digitText.substr(0, digitText.size() - fraction) + "." + digitText.substr(digitText.size() - fraction)
                : "0." + std::string(fraction - digitText.size(), '0') + digitText;
        const int exponent = f - tens;
        const std::string text = mantissa + (exponent != 0 ? "e" + std::to_string(exponent) : "");
        SCOPED_TRACE(text);
        const ParsedDecimal expected = StepByStep(false, mantissa, exponent);
        ASSERT_TRUE(expected.valid);
        EXPECT_EQ(ReadValue(text), StoreReal(expected.value));
        EXPECT_EQ(ReadValue("-" + text), StoreReal(-expected.value));
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1500);
}

// Texts of 16 to 40 characters after the sign, those that ReadValue reads
// from whole words (up to 32) and the longer ones: the point at every place
// or none, leading zeros, 38 to 40 digits, signs and blanks in front, the
// exponent's forms, against the steps one by one; and a character that
// belongs to no number at every place, with the point elsewhere or none.
TEST(ReadValue, TextsOf16To40CharactersWithThePointAndOtherCharactersAtEveryPlace) {
  std::mt19937_64 random(20270105);
  const auto digits = [&random](std::size_t count) { return RandomDigits(random, count); };
  const char* const fronts[] = {"", "-", "+", "   ", "  -"};
  const char* const exponents[] = {"e5", "E-12", "e+007", "e$A", "E-$1B", "e0", "e-30", "e40"};
  // None of these is part of a number at any place, but for a blank in
  // front.
  const std::string others[] = {"/", ":", ",", "d", " ", std::string(1, '\0'), "\x80", "\xAE", "\xB9", "\x1E",
                                "\xFF"};
  int checked = 0;
  for (std::size_t length = 16; length <= 40; ++length) {
    for (std::size_t place = 0; place <= length; ++place) {  // length: no point
      for (int shape = 0; shape < 4; ++shape) {
        const std::size_t count = place < length ? length - 1 : length;
        std::string mantissa = digits(count);
        if (shape == 1) {  // leading zeros, as many as to leave a few digits or none
          const std::size_t zeros = count - std::min(count, static_cast<std::size_t>(random() % 24));
          std::fill_n(mantissa.begin(), zeros, '0');
        }
        if (shape == 2) mantissa = std::string(count, '9');
        if (place < length) mantissa.insert(place, ".");
        std::int64_t exponent = 0;
        std::string exponentText;
        if (shape == 3) {  // an exponent after the mantissa, the whole text still of `length`
          exponentText = exponents[random() % std::size(exponents)];
          if (exponentText.size() >= mantissa.size()) continue;
          mantissa.resize(mantissa.size() - exponentText.size());
          if (mantissa == ".") mantissa = "0";
          const bool hex = exponentText.find('$') != std::string::npos;
          const std::size_t at = exponentText.find_first_of(hex ? "$" : "0123456789");
          exponent = std::stoll(exponentText.substr(at + hex), nullptr, hex ? 16 : 10);
          if (exponentText.find('-') != std::string::npos) exponent = -exponent;
        }
        const std::string front = fronts[random() % std::size(fronts)];
        const bool negative = front.find('-') != std::string::npos;
        const std::string text = front + mantissa + exponentText;
        SCOPED_TRACE(text);
        const ParsedDecimal expected = StepByStep(negative, mantissa, exponent);
        ASSERT_TRUE(expected.valid);
        try {
          const StoredReal stored = StoreReal(expected.value);
          EXPECT_EQ(ReadValue(text), stored);
        } catch (const EOverflow&) {
          EXPECT_THROW(ReadValue(text), EOverflow);
        }
        ++checked;
      }
      // Another character at `place`, with the point at a random place or
      // none: no number.
      for (const std::string& other : others) {
        if (other == " " && place == 0) continue;
        std::string text = digits(length);
        const auto point = static_cast<std::size_t>(random() % (length + 1));
        if (point != place && point < length) text[point] = '.';
        text[place == length ? length - 1 : place] = other[0];
        SCOPED_TRACE(testing::PrintToString(text));
        ASSERT_FALSE(ParseDecimal(text).valid);
        EXPECT_TRUE(ReadValue(text).isZero());
        EXPECT_TRUE(ReadValue("-" + text).isZero());
      }
    }
  }
  EXPECT_GT(checked, 2500);
}

TEST(PowerOfTen, ExactBelow10To28AndNearestForTheTableEntries) {
  Extended exact = 1;
  for (int k = 1; k <= 27; ++k) {
    exact *= 10;  // exact: 10^k = 2^k * 5^k and 5^27 < 2^64
    EXPECT_EQ(PowerOfTen(k), exact) << k;
  }
  // The extended values nearest to 10^(8 * 2^i), computed with MPFR.
  const Extended nearest[] = {
      Join(false, 16409, 0xBEBC200000000000u), Join(false, 16436, 0x8E1BC9BF04000000u),
      Join(false, 16489, 0x9DC5ADA82B70B59Eu), Join(false, 16595, 0xC2781F49FFCFA6D5u),
      Join(false, 16808, 0x93BA47C980E98CE0u), Join(false, 17233, 0xAA7EEBFB9DF9DE8Eu),
      Join(false, 18083, 0xE319A0AEA60E91C7u), Join(false, 19784, 0xC976758681750C17u),
      Join(false, 23186, 0x9E8B3B5DC53D5DE5u), Join(false, 29989, 0xC46052028A20979Bu)};
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(SameBits(PowerOfTen(8 << i), nearest[i])) << i;
  // Everything else is the product of the table entries, lowest first.
  Extended product = 10000000;
  for (int i = 0; i < 9; ++i) product = product * nearest[i];
  EXPECT_TRUE(SameBits(PowerOfTen(4095), product));
  EXPECT_TRUE(SameBits(PowerOfTen(36), Extended(10000) * nearest[2]));  // 36 = 4 + 8 * 4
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

// The stored value `steps` places above (or below) v in the order of
// magnitudes, for a positive v; the exponent carries.
StoredReal Neighbour(StoredReal v, std::int64_t steps) {
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 39) - 1;
  const auto place = static_cast<std::int64_t>(static_cast<std::uint64_t>(v.exponent()) << 39 |
                                               (v.significand() & kFraction));
  // From the smallest magnitude (e = 1) to the largest (e = 255).
  const auto m = static_cast<std::uint64_t>(
      std::clamp<std::int64_t>(place + steps, std::int64_t{1} << 39, (std::int64_t{256} << 39) - 1));
  return StoredReal::FromBits(m >> 39 | (m & kFraction) << 8);
}

StoredReal Negated(StoredReal v) {
  std::array<std::uint8_t, 6> bytes = v.bytes();
  bytes[5] |= 0x80;
  return StoredReal::FromBytes(bytes);
}

// FormatOneDecimal and FormatWhole take shortcuts on integers for stored
// values; the text must be that of the extended-precision steps of
// FormatDecimal for every stored value.  Random bit patterns over the whole
// range, and the places where the shortcuts could go wrong: exact halves,
// values a few places either side of a half or of a carry into a new digit
// (9.95, 99999.95, 999999.5, ...), the powers of ten from 10^-39 to 10^38
// (the 18-digit range from 10^17, the exponent form from 10^36), and the
// smallest and largest magnitudes.
TEST(FormatOneDecimalAndWhole, AgreeWithTheExtendedStepsForAllStoredValues) {
  std::vector<StoredReal> values;
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random() & 0xFFFF'FFFF'FF00u;
    values.push_back(StoredReal::FromBits(bits | static_cast<std::uint64_t>(1 + i % 255)));
  }
  const auto around = [&values](Extended x, std::int64_t radius) {
    const StoredReal centre = StoreReal(x);
    for (std::int64_t step = -radius; step <= radius; ++step) values.push_back(Neighbour(centre, step));
  };
  // Halves of both roundings: k + 1/2 and k / 20 (k + 1/4, k + 3/4 among
  // them), up to the largest values that still have such bits.
  const Extended half = Extended(1) / 2;
  for (std::uint64_t k = 1; k < 20000; ++k) {
    around(Extended(k) + half, 2);
    around(Extended(k) / 20, 2);
  }
  for (std::uint64_t k = (std::uint64_t{1} << 38) - 2000; k < (std::uint64_t{1} << 38) + 2000; ++k) {
    values.push_back(StoreReal(Extended(k) + half));
    values.push_back(StoreReal(Extended(k) + half / 2));
  }
  // Carries: 10^j - 1/2 and 10^j - 1/20, where rounding up adds a digit.
  for (int j = 0; j <= 17; ++j) {
    const Extended power = j == 0 ? Extended(1) : PowerOfTen(j);
    around(power - half, 64);
    around(power - half / 10, 64);
  }
  // Powers of ten and 2^56, where the shortcut hands over to the 18 digits.
  for (int j = 1; j <= 39; ++j) {
    around(PowerOfTen(j) / PowerOfTen(40), 16);
    if (j <= 38) around(PowerOfTen(j), 64);
  }
  around(Join(false, kExtendedBias + 56, kTop), 1000);
  // The smallest and the largest magnitudes.
  for (std::int64_t step = 0; step < 1000; ++step) {
    values.push_back(Neighbour(StoredReal::FromBits(1), step));
    values.push_back(Neighbour(StoredReal::FromBits(0x7FFF'FFFF'FFFFu), -step));
  }

  for (const StoredReal magnitude : values) {
    for (const StoredReal v : {magnitude, Negated(magnitude)}) {
      const Extended x = LoadReal(v);
      ASSERT_EQ(FormatOneDecimal(v), FormatDecimal(x, 6, 1)) << testing::PrintToString(x);
      ASSERT_EQ(FormatWhole(v), FormatDecimal(x, 6, 0)) << testing::PrintToString(x);
    }
  }
}

// The nearest extended value of a decimal fraction n / 10^k: one correctly
// rounded division of two exact integers.
Extended Decimal(std::int64_t n, int k) {
  std::int64_t scale = 1;
  for (int i = 0; i < k; ++i) scale *= 10;
  return Extended(n) / Extended(scale);
}

TEST(FormatDecimal, WidthDecimalsAndRounding) {
  const Extended tenTo35 = Join(false, 16499, 0x9A130B963A6C115Cu);  // nearest, from MPFR
  const Extended tenTo36 = Join(false, 16502, 0xC097CE7BC90715B3u);
  const Extended tenTo4000 = Join(false, 29670, 0xD1BA8323FE558C61u);
  const struct {
    Extended x;
    int width, decimals;
    std::string text;
  } cases[] = {
      {0, 0, 0, "0"},
      {0, 8, 3, "   0.000"},
      {-Extended(0), 0, 1, "0.0"},
      {Decimal(15, 1), 0, 0, "2"},
      {Decimal(4, 1), 0, 0, "0"},              // nothing kept, d1 below 5
      {Decimal(5, 1), 0, 0, "1"},              // nothing kept, d1 = 5: becomes 1
      {Decimal(5, 4), 0, 2, "0.00"},           // fewer digits than decimals need
      {Decimal(5, 3), 0, 2, "0.01"},
      {Decimal(123, 6), 0, 6, "0.000123"},     // leading zeros after the point
      {Decimal(99999, 4), 3, 3, "10.000"},     // carry past d1
      {Decimal(123456, 3), 2, 0, "123"},       // longer than the width: not cut
      {Extended(1) / 3, 0, 18, "0.333333333333333333"},
      {Extended(1) / 3, 0, 40, "0.333333333333333333"},  // more than 18 counts as 18
      {Extended(1) / 3, 0, -5, "0"},           // fewer than 0 counts as 0
      {Extended(2) / 3, 0, 25, "0.666666666666666667"},
      // Negative whole numbers keep their digits.
      {-1, 0, 0, "-1"},
      {-1, 4, 1, "-1.0"},
      {-12345, 0, 2, "-12345.00"},
      {-999999, 8, 0, " -999999"},
      // D at the edges of its 18 digits: 10^18 - 1 is already 18 digits.
      {999999999999999999, 0, 0, "999999999999999999"},
      {1000000000000000000, 0, 0, "1000000000000000000"},
      {-Extended(999999999999999999), 0, 1, "-999999999999999999.0"},
      {tenTo35, 0, 0, "100000000000000000000000000000000000"},
      {-tenTo36, 0, 1, "-1.00000000000000000E+0036"},
      {tenTo4000, 0, 2, " 1.00000000000000000E+4000"},
      // The exponent form: 26 characters with its 18 digits, padded to the
      // width.  The stored bytes F8 02 CE 13 0B C6 give a first D of 19 digits
      // ending in 5, 1028299453586953685, which rounds to even.
      {LoadReal(StoredReal::FromBytes({0xF8, 0x02, 0xCE, 0x13, 0x0B, 0xC6})), 0, 1,
       "-1.02829945358695368E+0036"},
      {LoadReal(StoredReal::FromBytes({0xF8, 0x02, 0xCE, 0x13, 0x0B, 0x46})), 30, 0,
       "     1.02829945358695368E+0036"},
      // 1031970337662232155 (from 1031970337662232155.4375): a tie of the
      // division by 10 whose quotient is odd, so it rounds up.
      {LoadReal(StoredReal::FromBytes({0xF8, 0x2C, 0xE0, 0x10, 0xC0, 0x46})), 0, 1,
       " 1.03197033766223216E+0036"},
      // More first Ds of 19 digits: 1419400745452085265, a tie whose
      // quotient is even with its second bit set, stays; 1066863936764024055,
      // a tie whose quotient is odd with its second bit clear, rounds up;
      // 1493789864781372396 rounds up, 1247168328137605574 down.
      {LoadReal(StoredReal::FromBytes({0xFF, 0x2C, 0xF6, 0x53, 0x91, 0x55})), 0, 1,
       " 1.41940074545208526E+0038"},
      {LoadReal(StoredReal::FromBytes({0xFF, 0xE4, 0xA2, 0x1A, 0x86, 0x20})), 0, 1,
       " 1.06686393676402406E+0038"},
      {LoadReal(StoredReal::FromBytes({0xFF, 0xD0, 0x4F, 0xB1, 0xC2, 0x60})), 0, 1,
       " 1.49378986478137240E+0038"},
      {LoadReal(StoredReal::FromBytes({0xFF, 0x27, 0x34, 0x2D, 0xA7, 0x3B})), 0, 1,
       " 1.24716832813760557E+0038"},
      // The exponent estimate floor(b * 19728 / 2^16): for 2^289 a larger
      // constant would estimate one too high (a first digit 0), for 2^2073
      // a smaller one one too low, and the extra division by 10 would change
      // the last digit.  Digits from the steps, carried out with MPFR.
      {Join(false, kExtendedBias + 289, kTop), 0, 0, " 9.94646472819573284E+0086"},
      {Join(false, kExtendedBias + 2073, kTop), 0, 0, " 1.08437878266339235E+0624"},
      {Join(false, 0, 1), 0, 18, "0.000000000000000000"},
      {Join(true, 0, 1), 0, 1, "-0.0"},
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
  const Extended inf = Join(false, kExtendedMaxBiased, kTop);
  EXPECT_EQ(FormatDecimal(inf, 6, 1), "   INF");
  EXPECT_EQ(FormatDecimal(-inf, 0, 1), "-INF");
  EXPECT_EQ(FormatDecimal(Join(true, kExtendedMaxBiased, kTop | kTop >> 1), 0, 0), " NAN");
  // Encodings that are no number show as NaN.
  EXPECT_EQ(FormatDecimal(Join(false, kExtendedBias, 1), 0, 0), " NAN");
  EXPECT_EQ(FormatDecimal(Join(true, kExtendedMaxBiased, 0), 0, 0), " NAN");
}

TEST(FormatDecimal, WidthIsCappedAtTheLongestText) {
  EXPECT_EQ(FormatDecimal(1, 100000, 0), std::string(254, ' ') + "1");
  EXPECT_EQ(FormatDecimal(1, -3, 0), "1");
}

}  // namespace
}  // namespace lumivex
