// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of Extended on the hard cases, with results worked out
// from the rounding rules.  The comparison with the x86-64 hardware on
// millions of operands is in extended_hardware_test.cpp.
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>

#include "calc/extended.h"
#include "calc/tests/extended_bits.h"

namespace lumivex {
namespace {

// Checks Extended against expected bits written out by hand. The constants below build boundary
// values and special encodings with Join, and the tables of cases combine them with plain
// integers. Apply turns a row's operator character into a call, both for the table of hard cases
// and for the field arithmetic, where the operators themselves serve as the reference. The
// prepared-divisor tests likewise take the plain division as their reference. Results are compared
// through SameBits or field by field where the encoding matters, and with the operators' own
// answers in the comparison test.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr int kBias = kExtendedBias;

// 2^e for a normal or denormal power of two.
constexpr Extended Pow2(int e) {
  // A denormal's significand counts units of 2^-16445, so e = -16383 sets bit 62 and e = -16445
  // sets bit 0. At e = -16382 the shift would reach bit 63 and give a pseudo-denormal, which is
  // why the normal form takes over there. A smaller e than -16445 would make the shift count
  // negative, and e = 16384 would give the encoding of infinity.
  return e >= 1 - kBias ? Join(false, kBias + e, kTop) : Join(false, 0, std::uint64_t{1} << (e + 16445));
}
constexpr Extended kHalf = Pow2(-1);
// The largest finite value, (2 - 2^-63) * 2^16383. Its last bit is odd, so a tie above it rounds
// away, to infinity.
constexpr Extended kMax = Join(false, kExtendedMaxBiased - 1, ~std::uint64_t{0});
// The leading bit must be set here: the same exponent field with a zero significand is
// kPseudoInfinity, which the arithmetic treats as invalid.
constexpr Extended kInf = Join(false, kExtendedMaxBiased, kTop);
constexpr Extended kDenormMin = Join(false, 0, 1);
// The NaN expected from invalid operations such as 0 / 0. Its sign is set, so a result with the
// right significand but a positive sign fails the comparison.
constexpr Extended kDefaultNaN = Join(true, kExtendedMaxBiased, 0xC000000000000000u);
constexpr Extended kQuiet5 = Join(false, kExtendedMaxBiased, 0xC000000000000005u);
constexpr Extended kQuiet5Negative = Join(true, kExtendedMaxBiased, 0xC000000000000005u);
constexpr Extended kQuiet3Negative = Join(true, kExtendedMaxBiased, 0xC000000000000003u);
// Bit 62 is clear, which makes the NaN signalling. Quieting sets that bit and keeps the rest, so
// this value becomes exactly kQuiet5.
constexpr Extended kSignalling5 = Join(false, kExtendedMaxBiased, 0x8000000000000005u);
constexpr Extended kSignalling9Negative = Join(true, kExtendedMaxBiased, 0x8000000000000009u);
constexpr Extended kUnnormal = Join(false, kBias, 0x4000000000000000u);  // would be 0.5
constexpr Extended kPseudoInfinity = Join(false, kExtendedMaxBiased, 0);
constexpr Extended kPseudoNaN = Join(false, kExtendedMaxBiased, 0x4000000000000001u);
constexpr Extended kPseudoDenormal = Join(false, 0, kTop | 1);  // read as 2^-16382 (1 + 2^-63)

// Evaluated by the compiler: the type serves the program's constants.
static_assert(SameBits(Extended(1) / Extended(3), Join(false, kBias - 2, 0xAAAAAAAAAAAAAAABu)));
// 25.4 against 25: the division and the ordering must both work in constant expressions, or the
// build stops here.
static_assert(Extended(254) / Extended(10) > Extended(25));

struct ArithmeticCase {
  const char* name;
  // Rows give whole numbers here and rely on the implicit conversion to Extended. A negative zero
  // has to be written -Extended(0), because the integer -0 is just 0.
  Extended a;
  char op;
  Extended b;
  // The exact encoding expected, including the sign of a zero and the payload of a NaN.
  Extended result;
};

// Two rows traced: (2^32 + 1)^2 = 2^64 + 2^33 + 1, where one ulp is 2, so the final 1 is a tie and
// the even significand 2^63 + 2^32 stays. (2^32 + 1)(2^32 + 3) = 2^64 + 2^34 + 3 gives the
// significand 2^63 + 2^33 + 1.5, and that tie goes up to the even + 2. Below 1 the ulp halves to
// 2^-64, which is why 2^-65 is the tie when subtracting from 1.
const ArithmeticCase kArithmeticCases[] = {
    // Rounding to 64 bits, ties to even.
    {"1/3 rounds up", 1, '/', 3, Join(false, kBias - 2, 0xAAAAAAAAAAAAAAABu)},
    {"1/10 rounds up", 1, '/', 10, Join(false, kBias - 4, 0xCCCCCCCCCCCCCCCDu)},
    {"2/3 rounds up", 2, '/', 3, Join(false, kBias - 1, 0xAAAAAAAAAAAAAAABu)},
    {"sum tie stays even", 1, '+', Pow2(-64), 1},
    {"sum tie goes up to even", Join(false, kBias, kTop | 1), '+', Pow2(-64), Join(false, kBias, kTop | 2)},
    {"just above a tie", 1, '+', Join(false, kBias - 64, kTop | 1), Join(false, kBias, kTop | 1)},
    {"carry out of the significand", Join(false, kBias, ~std::uint64_t{0}), '+', Pow2(-64), 2},
    {"far smaller addend", 1, '+', Pow2(-200), 1},
    {"far smaller subtrahend", 1, '-', Pow2(-200), 1},
    {"subtrahend just over half an ulp", 1, '-', Join(false, kBias - 65, kTop | 1),
     Join(false, kBias - 1, ~std::uint64_t{0})},
    {"subtrahend exactly half an ulp: tie to even", 1, '-', Pow2(-65), 1},
    {"cancellation is exact", 1, '-', Join(false, kBias - 1, ~std::uint64_t{0}), Pow2(-64)},
    {"product tie stays even", 4294967297, '*', 4294967297, Join(false, kBias + 64, kTop | std::uint64_t{1} << 32)},
    {"product tie goes up to even", 4294967297, '*', 4294967299,
     Join(false, kBias + 64, kTop + (std::uint64_t{1} << 33) + 2)},
    // Signed zeros.
    {"x - x is +0", 7, '-', 7, Join(false, 0, 0)},
    {"-x + x is +0", -7, '+', 7, Join(false, 0, 0)},
    {"-0 + -0 is -0", -Extended(0), '+', -Extended(0), Join(true, 0, 0)},
    {"-0 - +0 is -0", -Extended(0), '-', 0, Join(true, 0, 0)},
    {"+0 - +0 is +0", 0, '-', 0, Join(false, 0, 0)},
    {"-0 * 5 is -0", -Extended(0), '*', 5, Join(true, 0, 0)},
    {"0 / -5 is -0", 0, '/', -5, Join(true, 0, 0)},
    // Gradual underflow.
    {"product into the denormals", Pow2(-16382), '*', kHalf, Join(false, 0, std::uint64_t{1} << 62)},
    {"quotient into the denormals", Pow2(-16382), '/', 3, Join(false, 0, 0x2AAAAAAAAAAAAAABu)},
    {"denormal operand, exact", Join(false, 0, std::uint64_t{1} << 40), '*', Pow2(10),
     Join(false, 0, std::uint64_t{1} << 50)},
    {"half the smallest denormal: tie to 0", kDenormMin, '*', kHalf, Join(false, 0, 0)},
    {"minus half the smallest denormal: -0", -kDenormMin, '/', 2, Join(true, 0, 0)},
    {"a quarter of the smallest denormal: 0", kDenormMin, '*', Pow2(-2), Join(false, 0, 0)},
    {"1.5 smallest denormals: tie to 2", Join(false, 0, 3), '*', kHalf, Join(false, 0, 2)},
    {"rounding up into the normals", Join(false, 1, ~std::uint64_t{0}), '*', kHalf, Join(false, 1, kTop)},
    {"denormal sum carries into the normals", Join(false, 0, kTop - 1), '+', kDenormMin, Join(false, 1, kTop)},
    {"far below the denormals: 0", Pow2(-16000), '*', Pow2(-16000), Join(false, 0, 0)},
    // Overflow.
    {"product overflows", kMax, '*', 2, kInf},
    {"sum overflows", kMax, '+', kMax, kInf},
    {"half an ulp above the largest: tie to even is infinity", kMax, '+', Pow2(16383 - 64), kInf},
    {"less than half an ulp above the largest", kMax, '+', Pow2(16383 - 65), kMax},
    {"quotient overflows", kMax, '/', kHalf, kInf},
    {"negative overflow", -kMax, '*', 2, -kInf},
    // Infinities and invalid operations.
    {"1 / 0", 1, '/', 0, kInf},
    {"-1 / 0", -1, '/', 0, -kInf},
    {"1 / -0", 1, '/', -Extended(0), -kInf},
    {"-1 / inf", -1, '/', kInf, Join(true, 0, 0)},
    {"inf - 1", kInf, '-', 1, kInf},
    {"inf + inf", kInf, '+', kInf, kInf},
    {"inf - inf", kInf, '-', kInf, kDefaultNaN},
    {"inf + -inf", kInf, '+', -kInf, kDefaultNaN},
    {"0 * inf", 0, '*', kInf, kDefaultNaN},
    {"0 / 0", 0, '/', 0, kDefaultNaN},
    {"inf / inf", kInf, '/', -kInf, kDefaultNaN},
    // NaN operands.
    {"a signalling NaN is quieted", kSignalling5, '+', 1, kQuiet5},
    {"a quiet NaN passes", 1, '*', kQuiet3Negative, kQuiet3Negative},
    {"a NaN keeps its sign when subtracted", 1, '-', kQuiet3Negative, kQuiet3Negative},
    {"quiet wins over signalling", kSignalling9Negative, '+', kQuiet5, kQuiet5},
    {"the larger significand wins", kQuiet3Negative, '*', kQuiet5, kQuiet5},
    {"two signalling: the larger, quieted", kSignalling5, '/', kSignalling9Negative,
     Join(true, kExtendedMaxBiased, 0xC000000000000009u)},
    {"equal significands: the positive one", kQuiet5Negative, '-', kQuiet5, kQuiet5},
    {"NaN times infinity", kInf, '*', kQuiet5, kQuiet5},
    // Encodings that are no number, and pseudo-denormals.
    {"unnormal", kUnnormal, '+', 1, kDefaultNaN},
    {"unnormal times 0", 0, '*', kUnnormal, kDefaultNaN},
    {"unnormal beside a quiet NaN", kQuiet5, '+', kUnnormal, kDefaultNaN},
    {"pseudo-infinity", kPseudoInfinity, '*', 1, kDefaultNaN},
    {"pseudo-NaN", 1, '/', kPseudoNaN, kDefaultNaN},
    {"pseudo-denormal plus 0 is normal", kPseudoDenormal, '+', 0, Join(false, 1, kTop | 1)},
    {"0 minus pseudo-denormal", 0, '-', kPseudoDenormal, Join(true, 1, kTop | 1)},
    {"pseudo-denormal times 2", kPseudoDenormal, '*', 2, Join(false, 2, kTop | 1)},
};

// Any character other than '+', '-' and '*' divides, so a mistyped operator in a table would be
// tested as a division.
Extended Apply(Extended a, char op, Extended b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
  }
}

TEST(Extended, ArithmeticOnTheHardCases) {
  for (const auto& c : kArithmeticCases) {
    SCOPED_TRACE(c.name);
    const Extended result = Apply(c.a, c.op, c.b);
    // The operator == would not do here: it is false for a NaN against itself and true for -0
    // against +0, so NaN rows would fail and a wrong sign of zero would pass.
    EXPECT_TRUE(SameBits(result, c.result)) << testing::PrintToString(result) << " expected "
                                            << testing::PrintToString(c.result);
  }
}

// The division by a prepared divisor does with one correction of its
// quotient for the numerators that the division forms (the argument is
// beside DivideByReciprocal).  These significands, from a search over
// divisors and numerators built to come near the argument's bounds, come
// nearest: the candidate remainder r~ furthest above 0, or closest to q0,
// the low half of the product, on either side.
struct ReciprocalCase {
  const char* name;
  // Both significands have their leading bit set, as the scaling in the test requires.
  std::uint64_t a;
  std::uint64_t b;
};

// The last row traced: a = b + 1, so a * 2^63 = b * 2^63 + 2^63. The quotient is 2^63 and the
// remainder is also 2^63, one less than b and so the largest a remainder can be.
const ReciprocalCase kReciprocalCases[] = {
    {"a < b, largest r~ = d - 1 - (3 * 2^32 - 4)", 0xFFFFFFFEFFFFFFFEu, 0xFFFFFFFF00000001u},
    {"a > b, largest r~ = d - 1 - 5630524478299", 0xFFFFFEB45DE2056Bu, 0x800000005A827636u},
    {"a > b, r~ = 0 and q0 = 1: not corrected", 0xFFFFFFFFFFFFFFFFu, 0x8000000000000000u},
    {"a < b, r~ = -1 and q0 = 2^64 - 2: corrected", 0xFFFFFFFFFFFFFFFEu, 0xFFFFFFFFFFFFFFFFu},
    {"a > b, r~ = -1 and q0 = 2^64 - 4: corrected", 0x8000000000000002u, 0x8000000000000001u},
};

TEST(Extended, DivisionByAReciprocalNearItsBounds) {
  using detail::ExtendedMath;
  for (const auto& c : kReciprocalCases) {
    SCOPED_TRACE(c.name);
    // a 2^64 when a < b, else a 2^63.
    const std::uint64_t high = c.a < c.b ? c.a : c.a >> 1;
    // The scaling keeps the high word below b, so the quotient fits in 64 bits, and makes the
    // quotient at least 2^63, so its leading bit is set. For a >= b the bit that the halving drops
    // from the high word becomes the top bit of the low word: a = 2^64 - 1 gives high = 2^63 - 1
    // and low = 2^63.
    const std::uint64_t low = c.a < c.b ? 0 : c.a << 63;
    std::uint64_t remainder = 0;
    std::uint64_t expectedRemainder = 0;
    const std::uint64_t quotient =
        ExtendedMath::DivideByReciprocal(high, low, c.b, ExtendedMath::Reciprocal(c.b), remainder);
    // DivideWide divides the same two-word dividend and is the reference. A quotient left one off
    // would also show as a remainder that is off by b.
    EXPECT_EQ(quotient, ExtendedMath::DivideWide(high, low, c.b, expectedRemainder));
    EXPECT_EQ(remainder, expectedRemainder);
    const Extended a = Join(false, kBias, c.a);
    const Extended b = Join(false, kBias, c.b);
    // The same significands through the public operators, so that the rounding after the division
    // is covered too. Equal exponents keep the quotient between 1/2 and 2, far from overflow and
    // underflow.
    EXPECT_TRUE(SameBits(a / ExtendedDivisor(b), a / b));
  }
}

// The arithmetic on fields gives the operators' bits wherever its
// operands and results are normal numbers: on every such row of the hard
// cases, on the divisions by a prepared divisor near their bounds, and on
// random operands whose products and quotients come near both ends of the
// normal range.
bool IsNormalNumber(Extended x) {
  // Field 0 excludes zeros, denormals and pseudo-denormals, the largest field excludes infinities
  // and NaNs, and the leading bit excludes unnormals.
  const ExtendedParts p = Split(x);
  return p.biasedExponent >= 1 && p.biasedExponent < kExtendedMaxBiased && (p.significand & kTop) != 0;
}

TEST(Extended, FieldArithmeticGivesTheOperatorsBits) {
  // Returns whether the row was compared at all, so that the caller can count the rows that were
  // not skipped.
  const auto check = [](Extended a, char op, Extended b) {
    const Extended expected = Apply(a, op, b);
    // A result of the lowest exponent may have been rounded up from below
    // the normal range, which the fields' arithmetic does not take.
    if (!IsNormalNumber(a) || !IsNormalNumber(b) || !IsNormalNumber(expected) ||
        Split(expected).biasedExponent == 1) {
      return false;
    }
    // Anything but '*' is taken as a division. Sums have no counterpart here, so callers must not
    // pass '+' or '-'.
    const ExtendedParts r = op == '*' ? MultiplyNormal(Split(a), Split(b)) : DivideNormal(Split(a), Split(b));
    EXPECT_TRUE(SameBits(Join(r.negative, r.biasedExponent, r.significand), expected))
        << ShowBits(a) << ' ' << op << ' ' << ShowBits(b) << " gives " << ShowBits(expected);
    return true;
  };
  int checked = 0;
  for (const auto& c : kArithmeticCases) {
    if (c.op == '*' || c.op == '/') checked += check(c.a, c.op, c.b);
  }
  // Exactly five rows qualify: 1/3, 1/10, 2/3 and the two product ties. The rest have a special or
  // denormal operand, or a result outside the range that is checked. The bound keeps the test from
  // passing with everything skipped.
  EXPECT_GE(checked, 5);  // the rounding rows among them
  for (const auto& c : kReciprocalCases) {
    const Extended a = Join(false, kBias, c.a);
    // A negative divisor with a different exponent makes the sign and the exponent count as well
    // as the significand. The quotients lie between 4 and 16 in magnitude, so no check of the
    // range is needed.
    const ExtendedDivisor b(Join(true, kBias - 3, c.b));
    const ExtendedParts r = DivideNormal(Split(a), b);
    EXPECT_TRUE(SameBits(Join(r.negative, r.biasedExponent, r.significand), a / b.value())) << c.name;
  }
  // A fixed seed, so that a failing build meets the same operands on each run.
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  const auto next = [&state] {  // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  };
  for (int i = 0; i < 200000; ++i) {
    // Significands with few bits set or cleared at the end make ties and
    // carries common; exponents reach both ends of the normal range.
    const auto significand = [&] {
      // The low two bits choose the shape and the bits above them its width, while the
      // significand's own bits come from further draws.
      const std::uint64_t r = next();
      const int kind = static_cast<int>(r & 3);
      const std::uint64_t m = next() | kTop;
      // Shape 0 is fully random. Shape 2 sets up to 63 low bits, so that rounding up carries a
      // long way. Shape 3 leaves the low 24 bits zero: a product of two such has at most 80 bits,
      // so no more than 16 fall past the 64 kept and ties are far likelier.
      return kind == 0 ? m : kind == 1 ? m & ~(~std::uint64_t{0} >> (r >> 2 & 31) << 2)
                             : kind == 2 ? m | ((std::uint64_t{1} << (r >> 2 & 63)) - 1)
                                         : kTop | (next() & 0xFFFFFFFFFFu) << 24;
    };
    // Gives 1 to 32766, so neither the field of zeros and denormals nor that of infinities and
    // NaNs occurs.
    const auto exponent = [&] { return static_cast<int>(next() % (kExtendedMaxBiased - 1)) + 1; };
    const Extended a = Join(next() & 1, exponent(), significand());
    const Extended b = Join(next() & 1, exponent(), significand());
    // The answer is ignored, since with exponents from the whole range many results overflow or
    // underflow and are skipped.
    check(a, '*', b);
    check(a, '/', b);
    // An operand between about 2^-300 and 2^300 leaves the result near a's exponent, so an extreme
    // a still gives many results inside the normal range, close to its end.
    const Extended near = Join(next() & 1, kBias + static_cast<int>(next() % 600) - 300, significand());
    check(a, '*', near);
    check(a, '/', near);
  }
}

TEST(Extended, ComparisonsAreUnorderedForNaNAndNoNumbers) {
  using std::partial_ordering;
  const struct {
    Extended a, b;
    // How a stands to b. Unordered pairs include a NaN or an encoding that is no number compared
    // with itself. Equivalent pairs may differ in their bits, as -0 and +0 do, or a
    // pseudo-denormal and the normal number of field 1 with the same significand.
    partial_ordering order;
  } cases[] = {
      {1, 2, partial_ordering::less},
      {-2, -1, partial_ordering::less},
      {-Extended(0), 0, partial_ordering::equivalent},
      {-1, kDenormMin, partial_ordering::less},
      {kDenormMin, -Extended(0), partial_ordering::greater},
      {Join(false, 0, kTop - 1), Join(false, 1, kTop), partial_ordering::less},  // largest denormal
      {kPseudoDenormal, Join(false, 1, kTop | 1), partial_ordering::equivalent},
      {kPseudoDenormal, Join(false, 1, kTop), partial_ordering::greater},
      {kMax, kInf, partial_ordering::less},
      {-kInf, -kMax, partial_ordering::less},
      {Extended(UINT64_MAX), Extended(UINT64_MAX - 1), partial_ordering::greater},
      {kQuiet5, kQuiet5, partial_ordering::unordered},
      {kSignalling5, 1, partial_ordering::unordered},
      {kUnnormal, kUnnormal, partial_ordering::unordered},
      {kHalf, kUnnormal, partial_ordering::unordered},
      {kPseudoInfinity, kInf, partial_ordering::unordered},
      {kPseudoNaN, 0, partial_ordering::unordered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " vs " + testing::PrintToString(c.b));
    EXPECT_EQ(c.a == c.b, c.order == partial_ordering::equivalent);
    // For an unordered pair != is the one operator that holds.
    EXPECT_EQ(c.a != c.b, c.order != partial_ordering::equivalent);
    EXPECT_EQ(c.a < c.b, c.order == partial_ordering::less);
    // Spelled out as less or equivalent because <= is not the opposite of >: both are false for an
    // unordered pair.
    EXPECT_EQ(c.a <= c.b, c.order == partial_ordering::less || c.order == partial_ordering::equivalent);
    EXPECT_EQ(c.a > c.b, c.order == partial_ordering::greater);
    EXPECT_EQ(c.a >= c.b, c.order == partial_ordering::greater || c.order == partial_ordering::equivalent);
    // The operands swapped, so that the two orders of a pair must agree.
    EXPECT_EQ(c.b > c.a, c.order == partial_ordering::less);
  }
}

TEST(Extended, RoundToIntegerTiesToEven) {
  // Ties go to the even neighbour on both sides of zero: 1.5 and 2.5 both give 2, and -3.5 gives
  // -4. Both large ties are exact in 64 bits: 2^62 + 1/2 falls back to 2^62, while 2^63 - 1/2 goes
  // up to 2^63, which no longer fits.
  const struct {
    Extended x;
    std::int64_t n;
  } cases[] = {
      {kHalf, 0},
      {Extended(3) / 2, 2},
      {Extended(5) / 2, 2},
      {Extended(-5) / 2, -2},
      {Extended(-7) / 2, -4},
      {Join(false, kBias - 1, kTop | 1), 1},  // just above one half
      {Join(false, kBias - 2, ~std::uint64_t{0}), 0},  // just below one half
      {-Extended(0), 0},
      {kDenormMin, 0},
      {kPseudoDenormal, 0},
      {Extended(INT64_MAX), INT64_MAX},
      {-Extended(INT64_MAX), -INT64_MAX},
      {Extended(std::int64_t{1} << 62) + kHalf, std::int64_t{1} << 62},
      // What does not fit gives INT64_MIN, as the x87's integer store does.
      {Extended(INT64_MAX) + kHalf, INT64_MIN},  // a tie that rounds to 2^63
      {Extended(INT64_MIN), INT64_MIN},
      {Pow2(100), INT64_MIN},
      {kInf, INT64_MIN},
      {kQuiet5, INT64_MIN},
      {kUnnormal, INT64_MIN},
  };
  for (const auto& c : cases) {
    // INT64_MIN is ambiguous as a result: it is the right answer for -2^63 and also the answer for
    // whatever does not fit.
    EXPECT_EQ(RoundToInteger(c.x), c.n) << testing::PrintToString(c.x);
  }
}

TEST(Extended, WholeNumbersConvertExactly) {
  EXPECT_TRUE(SameBits(Extended(0), Join(false, 0, 0)));
  EXPECT_TRUE(SameBits(Extended(-1), Join(true, kBias, kTop)));
  // The magnitude 2^63 is one more than INT64_MAX, so negating the number in its signed type on
  // the way would overflow.
  EXPECT_TRUE(SameBits(Extended(INT64_MIN), Join(true, kBias + 63, kTop)));
  EXPECT_TRUE(SameBits(Extended(UINT64_MAX), Join(false, kBias + 63, ~std::uint64_t{0})));
  EXPECT_TRUE(SameBits(Extended(std::int8_t{-128}), Join(true, kBias + 7, kTop)));
  // 2^53 + 1 is the first whole number that a double cannot hold, so a conversion that passed
  // through double would lose the final 1. The shift by 10 moves bit 53 up to the leading
  // position, bit 63.
  EXPECT_TRUE(SameBits(Extended((std::uint64_t{1} << 53) + 1),
                       Join(false, kBias + 53, ((std::uint64_t{1} << 53) + 1) << 10)));
  // INT64_MIN itself is left out, because getting it back would not tell an exact conversion from
  // a number that did not fit.
  for (const std::int64_t n : {std::int64_t{1}, std::int64_t{-12345}, INT64_MAX, INT64_MIN + 1,
                               std::int64_t{1} << 40}) {
    EXPECT_EQ(RoundToInteger(Extended(n)), n);
  }
}

TEST(Extended, NegationAndFiniteness) {
  EXPECT_TRUE(SameBits(-kQuiet5, kQuiet5Negative));
  EXPECT_TRUE(SameBits(-kUnnormal, Join(true, kBias, 0x4000000000000000u)));  // only the sign flips
  // Negation must not be computed as 0 - x, which gives +0 for a zero.
  EXPECT_TRUE(SameBits(-Extended(0), Join(true, 0, 0)));
  for (const Extended x : {Extended(0), kDenormMin, kPseudoDenormal, kMax, -kMax}) {
    EXPECT_TRUE(IsFinite(x)) << testing::PrintToString(x);
  }
  // The exponent field alone does not decide: kUnnormal has an ordinary one and still is not
  // finite, because its leading bit is clear.
  for (const Extended x : {kInf, -kInf, kQuiet5, kSignalling5, kUnnormal, kPseudoInfinity, kPseudoNaN}) {
    EXPECT_FALSE(IsFinite(x)) << testing::PrintToString(x);
  }
}

TEST(Extended, SplitAndJoinKeepEveryBitPattern) {
  // Neither function may normalise or quiet what it is given: the constants and expected results
  // above depend on odd encodings coming through unchanged.
  const struct {
    bool negative;
    int biased;
    std::uint64_t significand;
  } patterns[] = {{false, 0, 0},
                  {true, 0, 0},
                  {false, 0, 1},
                  {true, 0, kTop | 1},
                  {false, 100, 0x4000000000000000u},
                  {true, kExtendedMaxBiased, 0},
                  {false, kExtendedMaxBiased, 0x8000000000000001u},
                  {true, kExtendedMaxBiased, ~std::uint64_t{0}},
                  {false, kExtendedMaxBiased - 1, ~std::uint64_t{0}}};
  for (const auto& p : patterns) {
    const ExtendedParts parts = Split(Join(p.negative, p.biased, p.significand));
    EXPECT_EQ(parts.negative, p.negative);
    EXPECT_EQ(parts.biasedExponent, p.biased);
    EXPECT_EQ(parts.significand, p.significand);
  }
}

}  // namespace
}  // namespace lumivex
