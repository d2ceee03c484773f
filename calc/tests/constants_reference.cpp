// SPDX-License-Identifier: GPL-3.0-or-later
// The generator and referee of the core's derived constants.  With MPFR it
// derives every table and constant that the core holds as bits, and either
// prints it in the form the code holds it or compares it, bit for bit, with
// the code's own:
//
//   constants_reference print KIND    the derived table, as source text
//   constants_reference check KIND    each difference from the code; the exit
//                                     status is 1 when there is one
//
// CTest runs "check" for every KIND (calc/CMakeLists.txt):
//
//   logarithm-tables    calc/natural_log.cpp: the reciprocals R_j and S_i of
//                       the reduction, ln 2, -ln r_j and |ln s_i|, each
//                       rounded down to 256 fraction bits
//   powers-of-ten       calc/number_text.cpp: the extended values nearest to
//                       10^(8 * 2^i), and PowerOfTen(k) for every k from 0 to
//                       4096 by its steps, each rounded to 64 bits
//   stored-scales       calc/number_text.cpp: the scale factors 10^n with
//                       which the stored values are formatted
//   ln-magnitude-ratio  calc/telescope.cpp: ln of 2.51 rounded to 64 bits,
//                       rounded to 64 bits
//   exponent-estimate   calc/number_text.cpp: the first estimate of the
//                       decimal exponent, for the binary exponent of every
//                       finite value other than 0
//
// For calc/tests/natural_log_test.cpp it also prints "print cases" (kCases:
// a fixed list of operands and those of a deterministic search for
// logarithms close to a rounding midpoint, with ln x rounded to 64 bits) and
// "print undecided COUNT" (pseudo-random operands just outside [1 - 2^-16,
// 1 + 2^-16), COUNT per thread, that the first estimate of the logarithm
// leaves to the second).
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calc/internal/uint128.h"
#include "calc/natural_log.h"
#include "calc/number_text.h"
#include "calc/telescope.h"
#include "calc/tests/extended_bits.h"

namespace {

using lumivex::Extended;
using lumivex::ExtendedParts;
using lumivex::natural_log_internal::Limbs256;

constexpr int kBias = 16383;

struct Operand {
  int biasedExponent;
  std::uint64_t significand;
  const char* note;
};

// An MPFR number for the scope of a block.
class Real {
 public:
  explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Real() { mpfr_clear(value_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return value_; }
  operator mpfr_ptr() { return value_; }  // NOLINT: used like mpfr_t

 private:
  mpfr_t value_;
};

// x = significand * 2^(biasedExponent - 16383 - 63), exactly.
void SetOperand(mpfr_t x, const Operand& op) {
  mpfr_set_prec(x, 64);
  mpfr_set_ui_2exp(x, op.significand, op.biasedExponent - kBias - 63, MPFR_RNDN);
}

// Sign, biased exponent and 64-bit significand of y, which holds 64 bits
// and lies in the extended range.
void Fields(const mpfr_t y, bool& negative, int& biasedExponent, std::uint64_t& significand) {
  negative = mpfr_signbit(y) != 0;
  if (mpfr_zero_p(y)) {
    biasedExponent = 0;
    significand = 0;
    return;
  }
  // y = 0.1xxx * 2^e, so the leading bit is worth 2^(e-1).
  const long e = mpfr_get_exp(y);
  biasedExponent = static_cast<int>(e - 1 + kBias);
  Real m(64);
  mpfr_abs(m, y, MPFR_RNDN);
  mpfr_mul_2si(m, m, 64 - e, MPFR_RNDN);
  significand = mpfr_get_ui(m, MPFR_RNDN);
}

Extended ToExtended(const mpfr_t y) {
  bool negative;
  int biasedExponent;
  std::uint64_t significand;
  Fields(y, negative, biasedExponent, significand);
  return lumivex::Join(negative, biasedExponent, significand);
}

// Counts and reports the differences of one check.
class Differences {
 public:
  void Compare(const std::string& what, const std::string& code, const std::string& derived) {
    ++compared_;
    if (code == derived) return;
    if (++count_ <= 20) {
      std::printf("%s: the code has %s, derived %s\n", what.c_str(), code.c_str(), derived.c_str());
    }
  }
  void Compare(const std::string& what, Extended code, Extended derived) {
    Compare(what, lumivex::ShowBits(code), lumivex::ShowBits(derived));
  }
  int Finish(const char* kind) const {
    std::printf("%s: %d of %d entries differ from the derived ones\n", kind, count_, compared_);
    return count_ == 0 ? 0 : 1;
  }

 private:
  int compared_ = 0;
  int count_ = 0;
};

std::string Hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(v));
  return text;
}

std::string Index(const char* name, const char* index, long value) {
  return std::string(name) + "[" + index + " = " + std::to_string(value) + "]";
}

// The logarithm's tables.

// round(numerator / d), from MPFR (no quotient here lies on a half).
std::uint64_t RoundedQuotient(std::uint64_t numerator, std::uint64_t d) {
  Real q(128);
  mpfr_set_ui(q, numerator, MPFR_RNDN);
  mpfr_div_ui(q, q, d, MPFR_RNDN);
  return mpfr_get_ui(q, MPFR_RNDNA);
}

// R_j = round(2^31 / (128 + j)), j = 0 ... 128, and S_i = round(2^47 /
// (2^15 + i)), i = -128 ... 128.
std::uint64_t FirstReciprocal(int j) {
  return RoundedQuotient(std::uint64_t{1} << 31, 128 + static_cast<std::uint64_t>(j));
}
std::uint64_t SecondReciprocal(int i) {
  return RoundedQuotient(std::uint64_t{1} << 47, static_cast<std::uint64_t>((1 << 15) + i));
}

// floor(value * 2^256) of a value in [0, 1), as four limbs, lowest first.
Limbs256 FractionLimbs(mpfr_ptr value) {
  Limbs256 limbs{};
  mpz_t z, limb;
  mpz_inits(z, limb, nullptr);
  Real scaled(mpfr_get_prec(value) + 256);
  mpfr_mul_2ui(scaled, value, 256, MPFR_RNDD);
  mpfr_get_z(z, scaled, MPFR_RNDD);
  for (std::uint64_t& l : limbs) {
    mpz_fdiv_r_2exp(limb, z, 64);
    l = mpz_get_ui(limb);
    mpz_fdiv_q_2exp(z, z, 64);
  }
  mpz_clears(z, limb, nullptr);
  return limbs;
}

// ln 2 and |ln(reciprocal * 2^-bits)|, rounded down to 256 fraction bits
// (from 512 bits: no fraction of these has 256 zeros or ones after its
// 256th bit).
Limbs256 Ln2() {
  Real v(512);
  mpfr_const_log2(v, MPFR_RNDD);
  return FractionLimbs(v);
}

Limbs256 AbsLnReciprocal(std::uint64_t reciprocal, int bits) {
  Real v(512), r(64);
  mpfr_set_ui_2exp(r, reciprocal, -bits, MPFR_RNDN);  // exact
  mpfr_log(v, r, MPFR_RNDN);
  mpfr_abs(v, v, MPFR_RNDN);
  return FractionLimbs(v);
}

std::string LimbsText(const Limbs256& limbs) {
  std::string text = "{";
  for (std::size_t i = 0; i < limbs.size(); ++i) text += Hex(limbs[i]) + (i < 3 ? "u, " : "u");
  return text + "}";
}

void PrintLogarithmTables() {
  std::printf("// ln 2, rounded down to 256 fraction bits, lowest limb first.\n");
  std::printf("constexpr Limbs<4> kLn2 = %s;\n\n", LimbsText(Ln2()).c_str());
  std::printf("// -ln r_j >= 0, rounded down to 256 fraction bits, lowest limb first.\n");
  std::printf("constexpr std::array<Limbs<4>, 129> kMinusLnFirstReciprocal = {{\n");
  for (int j = 0; j <= 128; ++j) {
    std::printf("    %s,  // j = %d\n", LimbsText(AbsLnReciprocal(FirstReciprocal(j), 24)).c_str(), j);
  }
  std::printf("}};\n\n");
  std::printf("// |ln s_i|, rounded down to 256 fraction bits, lowest limb first; entry\n");
  std::printf("// i + 128.  -ln s_i is negative for i < 0.\n");
  std::printf("constexpr std::array<Limbs<4>, 257> kAbsLnSecondReciprocal = {{\n");
  for (int i = -128; i <= 128; ++i) {
    std::printf("    %s,  // i = %d\n", LimbsText(AbsLnReciprocal(SecondReciprocal(i), 32)).c_str(), i);
  }
  std::printf("}};\n");
}

int CheckLogarithmTables() {
  namespace internal = lumivex::natural_log_internal;
  Differences d;
  d.Compare("kLn2", LimbsText(internal::kLn2), LimbsText(Ln2()));
  for (int j = 0; j <= 128; ++j) {
    const auto k = static_cast<std::size_t>(j);
    d.Compare(Index("kFirstReciprocal", "j", j), Hex(internal::kFirstReciprocal[k]), Hex(FirstReciprocal(j)));
    d.Compare(Index("kMinusLnFirstReciprocal", "j", j), LimbsText(internal::kMinusLnFirstReciprocal[k]),
              LimbsText(AbsLnReciprocal(FirstReciprocal(j), internal::kFirstReciprocalBits)));
  }
  for (int i = -128; i <= 128; ++i) {
    const auto k = static_cast<std::size_t>(i + 128);
    d.Compare(Index("kSecondReciprocal", "i", i), Hex(internal::kSecondReciprocal[k]), Hex(SecondReciprocal(i)));
    d.Compare(Index("kAbsLnSecondReciprocal", "i", i), LimbsText(internal::kAbsLnSecondReciprocal[k]),
              LimbsText(AbsLnReciprocal(SecondReciprocal(i), internal::kSecondReciprocalBits)));
  }
  return d.Finish("logarithm-tables");
}

// The powers of ten.

// The extended value nearest to 10^(8 * 2^i).
Extended NearestBinaryPower(int i) {
  Real t(64);
  mpfr_ui_pow_ui(t, 10, 8ul << i, MPFR_RNDN);
  return ToExtended(t);
}

// PowerOfTen(k) by its steps, each rounded to 64 bits, to nearest: 10^(k
// mod 8), then a factor 10^(8 * 2^i) for every bit i of k / 8 that is set.
Extended PowerOfTenSteps(int k) {
  Real p(64), factor(64);
  mpfr_ui_pow_ui(p, 10, static_cast<unsigned long>(k % 8), MPFR_RNDN);  // exact
  for (int i = 0; i < 10; ++i) {
    if (((k / 8) >> i & 1) == 0) continue;
    mpfr_ui_pow_ui(factor, 10, 8ul << i, MPFR_RNDN);
    mpfr_mul(p, p, factor, MPFR_RNDN);
  }
  return ToExtended(p);
}

void PrintPowersOfTen() {
  std::printf("constexpr std::array<Extended, 10> kBinaryPowers = {\n");
  for (int i = 0; i < 10; ++i) {
    const ExtendedParts p = lumivex::Split(NearestBinaryPower(i));
    std::printf("    Join(false, %d, %su),  // 10^%d\n", p.biasedExponent, Hex(p.significand).c_str(), 8 << i);
  }
  std::printf("};\n");
}

int CheckPowersOfTen() {
  Differences d;
  // 10^(8 * 2^i) is PowerOfTen(8 * 2^i), one step from 1.
  for (int i = 0; i < 10; ++i) {
    d.Compare(Index("kBinaryPowers", "i", i), lumivex::PowerOfTen(8 << i), NearestBinaryPower(i));
  }
  for (int k = 0; k <= 4096; ++k) {
    d.Compare(Index("PowerOfTen", "k", k), lumivex::PowerOfTen(k), PowerOfTenSteps(k));
  }
  return d.Finish("powers-of-ten");
}

// The stored values' scale factors: 10^n for the n = 17 - E of every stored
// value below 10^17, E being the exponent estimate of its binary exponent
// -128 ... 126.  The smallest value, 2^-128, needs the largest n.
int LargestStoredScale() { return 17 - lumivex::number_text_internal::EstimatedExponent(-128); }

void PrintStoredScales() {
  for (int n = 1; n <= LargestStoredScale(); ++n) {
    const ExtendedParts p = lumivex::Split(PowerOfTenSteps(n));
    std::printf("10^%d = %su * 2^%d\n", n, Hex(p.significand).c_str(), p.biasedExponent - kBias - 63);
  }
}

int CheckStoredScales() {
  Differences d;
  for (int n = 1; n <= LargestStoredScale(); ++n) {
    std::uint64_t significand = 0;
    int exponent = 0;
    const bool present = lumivex::number_text_internal::StoredScale(n, significand, exponent);
    const ExtendedParts p = lumivex::Split(PowerOfTenSteps(n));
    d.Compare(Index("kStoredScales", "n", n),
              present ? Hex(significand) + " * 2^" + std::to_string(exponent) : std::string("no entry"),
              Hex(p.significand) + " * 2^" + std::to_string(p.biasedExponent - kBias - 63));
  }
  return d.Finish("stored-scales");
}

// ln 2.51: the extended value nearest to 251 / 100, and the extended value
// nearest to its logarithm.
Extended LnMagnitudeRatio() {
  Real ratio(64), ln(64);
  mpfr_set_ui(ratio, 251, MPFR_RNDN);
  mpfr_div_ui(ratio, ratio, 100, MPFR_RNDN);
  mpfr_log(ln, ratio, MPFR_RNDN);
  return ToExtended(ln);
}

void PrintLnMagnitudeRatio() {
  const ExtendedParts p = lumivex::Split(LnMagnitudeRatio());
  const int offset = p.biasedExponent - kBias;
  std::printf("constexpr Extended kLnMagnitudeRatio = Join(false, kExtendedBias %c %d, %su);\n",
              offset < 0 ? '-' : '+', offset < 0 ? -offset : offset, Hex(p.significand).c_str());
}

int CheckLnMagnitudeRatio() {
  Differences d;
  d.Compare("kLnMagnitudeRatio", lumivex::telescope_internal::LnMagnitudeRatio(), LnMagnitudeRatio());
  return d.Finish("ln-magnitude-ratio");
}

// The exponent estimate.  For 2^b <= |x| < 2^(b+1) the decimal exponent of
// the leading digit lies from floor(b log10 2) (at 2^b) to floor(log10((2^(b+1)
// (1 - 2^-64))) (at the largest extended value below 2^(b+1)).  The
// estimate must be the smallest of them or one less; where it is one too
// high, which the code allows for b < -680 only, it must lie below -20, so
// that no text of FormatDecimal (at most 18 decimals) shows a digit.
struct EstimateRange {
  long lowest, highest;  // of the decimal exponent in the binade
};

class ExponentRanges {
 public:
  ExponentRanges() : log10Of2_(256), belowOne_(256), t_(256) {
    Real two(8), tiny(8), x(128);
    mpfr_set_ui(two, 2, MPFR_RNDN);
    mpfr_log10(log10Of2_, two, MPFR_RNDN);
    mpfr_set_ui_2exp(tiny, 1, -64, MPFR_RNDN);
    mpfr_ui_sub(x, 1, tiny, MPFR_RNDN);  // 1 - 2^-64, exact
    mpfr_log10(belowOne_, x, MPFR_RNDN);
  }
  EstimateRange For(int b) {
    EstimateRange r{};
    mpfr_mul_si(t_, log10Of2_, b, MPFR_RNDN);
    mpfr_floor(t_, t_);
    r.lowest = mpfr_get_si(t_, MPFR_RNDN);
    mpfr_mul_si(t_, log10Of2_, b + 1, MPFR_RNDN);
    mpfr_add(t_, t_, belowOne_, MPFR_RNDN);
    mpfr_floor(t_, t_);
    r.highest = mpfr_get_si(t_, MPFR_RNDN);
    return r;
  }

 private:
  Real log10Of2_, belowOne_, t_;
};

constexpr int kSmallestBinaryExponent = 1 - kBias - 63;  // the smallest denormal, 2^-16445
constexpr int kLargestBinaryExponent = 32766 - kBias;    // 16383
constexpr int kOneTooHighAllowedBelow = -680;

int CheckExponentEstimate() {
  Differences d;
  ExponentRanges ranges;
  int oneTooHigh = 0;
  for (int b = kSmallestBinaryExponent; b <= kLargestBinaryExponent; ++b) {
    const EstimateRange r = ranges.For(b);
    const long estimate = lumivex::number_text_internal::EstimatedExponent(b);
    const bool exactOrOneLess = estimate <= r.lowest && estimate >= r.highest - 1;
    const bool harmless = b < kOneTooHighAllowedBelow && estimate == r.lowest + 1 && estimate < -20;
    oneTooHigh += harmless;
    const std::string expected = "from " + std::to_string(r.highest - 1) + " to " + std::to_string(r.lowest) +
                                 (b < kOneTooHighAllowedBelow && r.lowest + 1 < -20
                                      ? " or " + std::to_string(r.lowest + 1)
                                      : "");
    d.Compare("EstimateExponent(" + std::to_string(b) + ")",
              exactOrOneLess || harmless ? expected : std::to_string(estimate), expected);
  }
  std::printf("exponent-estimate: one too high, below -20, for %d exponents below %d\n", oneTooHigh,
              kOneTooHighAllowedBelow);
  return d.Finish("exponent-estimate");
}

void PrintExponentEstimate() {
  // The 16-bit constants c for which floor(b c / 2^16) is exact or one less
  // for every b from kOneTooHighAllowedBelow up.
  ExponentRanges ranges;
  std::vector<EstimateRange> all;
  for (int b = kOneTooHighAllowedBelow; b <= kLargestBinaryExponent; ++b) all.push_back(ranges.For(b));
  for (long c = 19700; c <= 19760; ++c) {
    bool good = true;
    for (int b = kOneTooHighAllowedBelow; good && b <= kLargestBinaryExponent; ++b) {
      const long estimate = (static_cast<long>(b) * c) >> 16;
      const EstimateRange& r = all[static_cast<std::size_t>(b - kOneTooHighAllowedBelow)];
      good = estimate <= r.lowest && estimate >= r.highest - 1;
    }
    if (good) std::printf("%ld / 2^16 is exact or one less for every b from %d to %d\n", c,
                          kOneTooHighAllowedBelow, kLargestBinaryExponent);
  }
}

// The logarithm's test cases.

// Distance of ln x from the nearest rounding midpoint, in units in the last
// place of the 64-bit result, as a double (0.5 means exactly representable).
double MidpointDistance(const Operand& op) {
  Real x(64), y(256), f(256);
  SetOperand(x, op);
  mpfr_log(y, x, MPFR_RNDN);
  if (mpfr_zero_p(y)) return 0.5;
  mpfr_abs(y, y, MPFR_RNDN);
  mpfr_mul_2si(y, y, 64 - mpfr_get_exp(y), MPFR_RNDN);  // [2^63, 2^64)
  mpfr_frac(f, y, MPFR_RNDN);
  mpfr_sub_d(f, f, 0.5, MPFR_RNDN);
  return std::abs(mpfr_get_d(f, MPFR_RNDN));
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

std::vector<Operand> FixedOperands() {
  std::vector<Operand> ops = {
      {kBias, kTop, "1"},
      {kBias, kTop + 1, "1 + 2^-63, the smallest value above 1"},
      {kBias, kTop + 2, "1 + 2^-62"},
      {kBias, kTop + 3, "1 + 3 * 2^-63"},
      {kBias, kTop + 0xFFFF, "1 + 65535 * 2^-63"},
      {kBias, kTop + (std::uint64_t{1} << 31), "1 + 2^-32"},
      {kBias, kTop + (std::uint64_t{1} << 48) - 1, "just below 1 + 2^-15"},
      {kBias, kTop + (std::uint64_t{1} << 48), "1 + 2^-15"},
      {kBias, kTop + (std::uint64_t{1} << 48) + 1, "just above 1 + 2^-15"},
      {kBias, kTop + (std::uint64_t{1} << 55) - 1, "just below 1 + 2^-8"},
      {kBias, kTop + (std::uint64_t{1} << 55), "1 + 2^-8"},
      {kBias, kTop + (std::uint64_t{1} << 56) - 1, "just below 1 + 2^-7"},
      {kBias - 1, kAllOnes, "1 - 2^-64, the largest value below 1"},
      {kBias - 1, kAllOnes - 1, "1 - 2^-63"},
      {kBias - 1, kAllOnes - 2, "1 - 3 * 2^-64"},
      {kBias - 1, kAllOnes - (std::uint64_t{1} << 32) + 1, "1 - 2^-32"},
      {kBias - 1, kAllOnes - (std::uint64_t{1} << 49) + 1, "1 - 2^-15"},
      {kBias - 1, kAllOnes - (std::uint64_t{1} << 49), "just below 1 - 2^-15"},
      {kBias - 1, kAllOnes - (std::uint64_t{1} << 55) + 1, "1 - 2^-9"},
      {kBias - 1, kAllOnes - (std::uint64_t{1} << 55), "just below 1 - 2^-9"},
      {kBias - 1, kAllOnes - (std::uint64_t{1} << 56) + 1, "1 - 2^-8"},
      {kBias - 1, kTop, "1/2"},
      {kBias + 1, kTop, "2"},
      {kBias + 2, kTop, "4"},
      {kBias + 10, kTop, "2^10"},
      {kBias - 10, kTop, "2^-10"},
      {kBias + 16383, kTop, "2^16383"},
      {1, kTop, "2^-16382, the smallest normal value"},
      {1, kTop + 1, "just above 2^-16382"},
      {1, kAllOnes, "just below 2^-16381"},
      {2, kTop, "2^-16381"},
      {32766, kAllOnes, "the largest finite value"},
      {32766, kAllOnes - 1, "just below the largest finite value"},
      {kBias + 16382, kAllOnes, "just below 2^16383"},
      {kBias, 0xB504F333F9DE6484u, "sqrt 2, rounded down"},
      {kBias, 0xB504F333F9DE6485u, "sqrt 2, rounded up"},
      {kBias + 1, 0xA0A3D70A3D70A3D7u, "2.51, the magnitude ratio"},
      {kBias + 1, 0xA0A3D70A3D70A3D6u, "below 2.51"},
      {kBias + 1, 0xA0A3D70A3D70A3D8u, "above 2.51"},
      {kBias + 1, 0xADF85458A2BB4A9Bu, "e, rounded up"},
      {kBias + 1, 0xADF85458A2BB4A9Au, "e, rounded down"},
      {kBias + 3, 0xA000000000000000u, "10"},
      {kBias + 8, 0xC800000000000000u, "400, a light gain"},
      {kBias + 10, 0x9C40000000000000u, "1250"},
      {kBias + 13, 0x9C40000000000000u, "10000"},
      {kBias + 2, 0xB1C71C71C71C71C7u, "50/9, rounded down"},
      {kBias + 126, 0xFFFFFFFFFF000000u, "the largest stored value, 2^127 - 2^87"},
      {kBias - 128, kTop, "2^-128, the smallest stored value"},
      {kBias + 63, kAllOnes, "2^64 - 1"},
      {kBias, 0xC000000000000000u, "1.5"},
      {kBias - 1, 0xC000000000000000u, "0.75"},
  };
  // The edges of every reduction interval: m = 1 + (2j + 1) / 256, with
  // the values on either side, in [1, 2) and halved.
  for (int j = 0; j < 128; j += 9) {
    const std::uint64_t edge = kTop + (static_cast<std::uint64_t>(2 * j + 1) << 55);
    for (const std::uint64_t s : {edge - 1, edge}) {
      ops.push_back({kBias, s, "an edge of a reduction interval"});
      ops.push_back({kBias - 1, s, "an edge of a reduction interval, halved"});
    }
  }
  // The edges m r_j = 1 + (i + 1/2) 2^-15 of the second reduction, with the
  // values on either side.
  for (const int j : {0, 45, 128}) {
    for (const int i : {-65, -1, 0, 63}) {
      using Wide = lumivex::Uint128;
      const Wide y = (Wide{1} << 87) + static_cast<Wide>(2 * i + 1) * (Wide{1} << 71);
      const std::uint64_t r = FirstReciprocal(j);
      const auto edge = static_cast<std::uint64_t>((y + r - 1) / r);
      auto first = [](std::uint64_t m) {
        return static_cast<int>((m - kTop + (std::uint64_t{1} << 55)) >> 56);
      };
      if (edge - 1 < kTop || first(edge - 1) != j || first(edge) != j) continue;
      for (const std::uint64_t m : {edge - 1, edge}) {
        ops.push_back({j < 64 ? kBias : kBias - 1, m, "an edge of the second reduction"});
      }
    }
  }
  return ops;
}

struct Scored {
  double distance;
  Operand op;
};

// Keeps the `keep` operands closest to a midpoint, closest first.
void Keep(std::vector<Scored>& best, std::size_t keep, const Operand& op) {
  const double d = MidpointDistance(op);
  if (best.size() == keep && d >= best.back().distance) return;
  best.push_back({d, op});
  std::sort(best.begin(), best.end(),
            [](const Scored& a, const Scored& b) { return a.distance < b.distance; });
  if (best.size() > keep) best.pop_back();
}

// Operands whose logarithms lie close to a rounding midpoint: the closest
// few of every offset from 1 up to 2^16 units in the last place, and of a
// fixed pseudo-random sample in each of several families.
std::vector<Operand> HardOperands() {
  struct Family {
    const char* note;
    std::vector<Scored> best;
  };
  std::vector<Family> families;

  Family above{"close to a midpoint, 1 + k 2^-63", {}};
  Family below{"close to a midpoint, 1 - k 2^-64", {}};
  for (std::uint64_t k = 1; k <= (1u << 16); ++k) {
    Keep(above.best, 8, {kBias, kTop + k, nullptr});
    Keep(below.best, 8, {kBias - 1, kAllOnes - k + 1, nullptr});
  }
  families.push_back(above);
  families.push_back(below);

  std::mt19937_64 random(20240611);
  struct RandomFamily {
    const char* note;
    Operand (*make)(std::mt19937_64&);
  };
  const RandomFamily randomFamilies[] = {
      {"close to a midpoint, x in [1, 2)",
       [](std::mt19937_64& g) { return Operand{kBias, g() | kTop, nullptr}; }},
      {"close to a midpoint, x in [1/2, 1)",
       [](std::mt19937_64& g) { return Operand{kBias - 1, g() | kTop, nullptr}; }},
      {"close to a midpoint, x in (1, 1 + 2^-8)",
       [](std::mt19937_64& g) {
         const int bits = static_cast<int>(g() % 39) + 17;
         return Operand{kBias, kTop + (g() >> (64 - bits)), nullptr};
       }},
      {"close to a midpoint, x in (1 - 2^-8, 1)",
       [](std::mt19937_64& g) {
         const int bits = static_cast<int>(g() % 39) + 17;
         return Operand{kBias - 1, kAllOnes - (g() >> (64 - bits)), nullptr};
       }},
      {"close to a midpoint, any exponent",
       [](std::mt19937_64& g) {
         return Operand{static_cast<int>(g() % 32766) + 1, g() | kTop, nullptr};
       }},
  };
  for (const RandomFamily& f : randomFamilies) {
    Family family{f.note, {}};
    for (int i = 0; i < (1 << 20); ++i) Keep(family.best, 6, f.make(random));
    families.push_back(family);
  }

  std::vector<Operand> hard;
  for (Family& f : families) {
    for (Scored& s : f.best) {
      s.op.note = f.note;
      std::fprintf(stderr, "%-45s 2^%.1f ulp\n", f.note, std::log2(s.distance));
      hard.push_back(s.op);
    }
  }
  return hard;
}

// Found by "undecided" with 2^30 operands in each of 6 threads.
const Operand kUndecided[] = {
    {16382, 0xFFFE696A71A488C5u, "undecided by the first estimate"},
    {16383, 0x8000CB7D43215681u, "undecided by the first estimate"},
    {16383, 0x8000E36029EFA648u, "undecided by the first estimate"},
    {16383, 0x8000D545F9000183u, "undecided by the first estimate"},
    {16383, 0x8000AE1475A7E2D2u, "undecided by the first estimate"},
    {16382, 0xFFFE37A7F5AF837Fu, "undecided by the first estimate"},
};

void PrintUndecided(std::uint64_t perThread) {
  constexpr int kThreads = 6;
  std::vector<std::vector<Operand>> found(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, perThread, &found] {
      std::mt19937_64 g(1000 + static_cast<std::uint64_t>(t));
      for (std::uint64_t i = 0; i < perThread; ++i) {
        // x in [1 + 2^-16, 1 + 2^-15) or in (1 - 2^-15, 1 - 2^-16], alternately.
        const std::uint64_t offset = (g() >> 17) | (std::uint64_t{1} << 47);
        const Operand op = (i & 1) != 0 ? Operand{kBias, kTop + offset, nullptr}
                                        : Operand{kBias - 1, kAllOnes - (offset << 1), nullptr};
        bool negative;
        int exponent;
        std::uint64_t high, low, error;
        lumivex::natural_log_internal::FirstEstimate(
            lumivex::Join(false, op.biasedExponent, op.significand), negative, exponent, high, low,
            error);
        if (low > kTop - error && low < kTop + error) found[static_cast<std::size_t>(t)].push_back(op);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (const auto& ops : found) {
    for (const Operand& op : ops) {
      std::printf("    {%d, 0x%016llXu, \"undecided by the first estimate\"},\n", op.biasedExponent,
                  static_cast<unsigned long long>(op.significand));
    }
  }
}

void PrintCases() {
  std::vector<Operand> ops = FixedOperands();
  for (const Operand& op : kUndecided) ops.push_back(op);
  for (const Operand& op : HardOperands()) ops.push_back(op);
  std::vector<Operand> unique;
  for (const Operand& op : ops) {
    const bool seen = std::any_of(unique.begin(), unique.end(), [&op](const Operand& u) {
      return u.biasedExponent == op.biasedExponent && u.significand == op.significand;
    });
    if (!seen) unique.push_back(op);
  }
  ops = unique;
  mpfr_t x, y;
  mpfr_init2(x, 64);
  mpfr_init2(y, 64);
  for (const Operand& op : ops) {
    SetOperand(x, op);
    mpfr_log(y, x, MPFR_RNDN);
    bool negative;
    int e;
    std::uint64_t s;
    Fields(y, negative, e, s);
    std::printf("    {%d, 0x%016llXu, {%s, %d, 0x%016llXu}},  // %s\n", op.biasedExponent,
                static_cast<unsigned long long>(op.significand), negative ? "true" : "false", e,
                static_cast<unsigned long long>(s), op.note);
  }
  mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr));
}

struct Kind {
  const char* name;
  void (*print)();
  int (*check)();
};

const Kind kKinds[] = {
    {"logarithm-tables", PrintLogarithmTables, CheckLogarithmTables},
    {"powers-of-ten", PrintPowersOfTen, CheckPowersOfTen},
    {"stored-scales", PrintStoredScales, CheckStoredScales},
    {"ln-magnitude-ratio", PrintLnMagnitudeRatio, CheckLnMagnitudeRatio},
    {"exponent-estimate", PrintExponentEstimate, CheckExponentEstimate},
};

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s print|check KIND, print cases, print undecided COUNT\nKIND:", program);
  for (const Kind& k : kKinds) std::fprintf(stderr, " %s", k.name);
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage(argv[0]);
  const std::string mode = argv[1];
  const std::string kind = argv[2];
  if (mode == "print" && kind == "cases") {
    PrintCases();
    return 0;
  }
  if (mode == "print" && kind == "undecided" && argc > 3) {
    PrintUndecided(std::strtoull(argv[3], nullptr, 0));
    return 0;
  }
  for (const Kind& k : kKinds) {
    if (kind != k.name) continue;
    if (mode == "check") return k.check();
    if (mode == "print") {
      k.print();
      return 0;
    }
  }
  return Usage(argv[0]);
}
