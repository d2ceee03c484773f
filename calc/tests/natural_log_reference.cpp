// SPDX-License-Identifier: GPL-3.0-or-later
// The referee of the natural logarithm: MPFR, correctly rounded.
//
// Not part of the build.  Compile and run it by hand:
//
//   g++ -std=c++20 -O2 calc/tests/natural_log_reference.cpp -lmpfr -lgmp -o build/lnref
//   build/lnref constants   # the constant tables of calc/natural_log.cpp
//   build/lnref cases       # the table of calc/tests/natural_log_test.cpp
//
// "constants" prints ln 2 and -ln r for every reciprocal r of the reduction
// table, rounded down to 256 fraction bits.  "cases" prints, for a fixed list
// of operands and for the operands of a deterministic search for results
// close to a rounding midpoint, the operand's bits and the bits of ln x
// rounded to a 64-bit significand, to nearest with ties to even.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kBias = 16383;

struct Operand {
  int biasedExponent;
  std::uint64_t significand;
  const char* note;
};

// x = significand * 2^(biasedExponent - 16383 - 63), exactly.
void SetOperand(mpfr_t x, const Operand& op) {
  mpfr_set_prec(x, 64);
  mpfr_set_ui_2exp(x, op.significand, op.biasedExponent - kBias - 63, MPFR_RNDN);
}

// Sign, biased exponent and 64-bit significand of y, which holds 64 bits.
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
  mpfr_t m;
  mpfr_init2(m, 64);
  mpfr_abs(m, y, MPFR_RNDN);
  mpfr_mul_2si(m, m, 64 - e, MPFR_RNDN);
  significand = mpfr_get_ui(m, MPFR_RNDN);
  mpfr_clear(m);
}

// Distance of ln x from the nearest rounding midpoint, in units in the last
// place of the 64-bit result, as a double (0.5 means exactly representable).
double MidpointDistance(const Operand& op) {
  mpfr_t x, y, f;
  mpfr_init2(x, 64);
  mpfr_init2(y, 256);
  mpfr_init2(f, 256);
  SetOperand(x, op);
  mpfr_log(y, x, MPFR_RNDN);
  double distance = 0.5;
  if (!mpfr_zero_p(y)) {
    mpfr_abs(y, y, MPFR_RNDN);
    mpfr_mul_2si(y, y, 64 - mpfr_get_exp(y), MPFR_RNDN);  // [2^63, 2^64)
    mpfr_frac(f, y, MPFR_RNDN);
    mpfr_sub_d(f, f, 0.5, MPFR_RNDN);
    distance = std::abs(mpfr_get_d(f, MPFR_RNDN));
  }
  mpfr_clears(x, y, f, static_cast<mpfr_ptr>(nullptr));
  return distance;
}

void PrintLimbs(const mpfr_t value) {
  // value in [0, 1): floor(value * 2^256) as four 64-bit limbs, lowest first.
  mpz_t z, limb;
  mpz_inits(z, limb, nullptr);
  mpfr_t scaled;
  mpfr_init2(scaled, 512);
  mpfr_mul_2ui(scaled, value, 256, MPFR_RNDD);
  mpfr_get_z(z, scaled, MPFR_RNDD);
  std::printf("{");
  for (int i = 0; i < 4; ++i) {
    mpz_fdiv_r_2exp(limb, z, 64);
    std::printf("0x%016llXu%s", static_cast<unsigned long long>(mpz_get_ui(limb)),
                i < 3 ? ", " : "");
    mpz_fdiv_q_2exp(z, z, 64);
  }
  std::printf("}");
  mpfr_clear(scaled);
  mpz_clears(z, limb, nullptr);
}

// The reciprocals of the reduction, as calc/natural_log.cpp defines them:
// r_j = round(2^31 / (128 + j)) / 2^24 for j = 0 ... 128.
std::uint64_t Reciprocal(int j) {
  const std::uint64_t d = 128 + static_cast<std::uint64_t>(j);
  return ((std::uint64_t{1} << 32) / d + 1) / 2;
}

void PrintConstants() {
  mpfr_t v, r;
  mpfr_init2(v, 512);
  mpfr_init2(r, 64);
  mpfr_const_log2(v, MPFR_RNDD);
  std::printf("// ln 2, rounded down to 256 fraction bits, lowest limb first.\n");
  std::printf("constexpr Limbs<4> kLn2 = ");
  PrintLimbs(v);
  std::printf(";\n\n");
  std::printf("// -ln r_j, rounded down to 256 fraction bits, lowest limb first.\n");
  std::printf("constexpr std::array<Limbs<4>, 129> kMinusLnReciprocal = {{\n");
  for (int j = 0; j <= 128; ++j) {
    mpfr_set_ui_2exp(r, Reciprocal(j), -24, MPFR_RNDN);  // exact
    mpfr_log(v, r, MPFR_RNDU);
    mpfr_neg(v, v, MPFR_RNDD);
    std::printf("    ");
    PrintLimbs(v);
    std::printf(",  // j = %d\n", j);
  }
  std::printf("}};\n");
  mpfr_clears(v, r, static_cast<mpfr_ptr>(nullptr));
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
  return ops;
}

// Operands whose logarithms lie close to a rounding midpoint: the closest
// few of a fixed pseudo-random sample in each of several families.
std::vector<Operand> HardOperands() {
  std::mt19937_64 random(20240611);
  struct Family {
    const char* note;
    int count;
    Operand (*make)(std::mt19937_64&);
  };
  const Family families[] = {
      {"close to a midpoint, x in [1, 2)", 1 << 20,
       [](std::mt19937_64& g) { return Operand{kBias, g() | kTop, nullptr}; }},
      {"close to a midpoint, x in [1/2, 1)", 1 << 20,
       [](std::mt19937_64& g) { return Operand{kBias - 1, g() | kTop, nullptr}; }},
      {"close to a midpoint, x just above 1", 1 << 20,
       [](std::mt19937_64& g) {
         const int bits = static_cast<int>(g() % 56) + 1;
         return Operand{kBias, kTop + (g() >> (64 - bits)), nullptr};
       }},
      {"close to a midpoint, x just below 1", 1 << 20,
       [](std::mt19937_64& g) {
         const int bits = static_cast<int>(g() % 56) + 1;
         return Operand{kBias - 1, kAllOnes - (g() >> (64 - bits)), nullptr};
       }},
      {"close to a midpoint, any exponent", 1 << 20,
       [](std::mt19937_64& g) {
         return Operand{static_cast<int>(g() % 32766) + 1, g() | kTop, nullptr};
       }},
  };
  std::vector<Operand> hard;
  for (const Family& f : families) {
    std::vector<std::pair<double, Operand>> best;
    for (int i = 0; i < f.count; ++i) {
      const Operand op = f.make(random);
      const double d = MidpointDistance(op);
      if (best.size() < 6 || d < best.back().first) {
        best.emplace_back(d, op);
        std::sort(best.begin(), best.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        if (best.size() > 6) best.pop_back();
      }
    }
    for (auto& [d, op] : best) {
      op.note = f.note;
      std::fprintf(stderr, "%-40s 2^%.1f ulp\n", f.note, std::log2(d));
      hard.push_back(op);
    }
  }
  return hard;
}

void PrintCases() {
  std::vector<Operand> ops = FixedOperands();
  for (const Operand& op : HardOperands()) ops.push_back(op);
  mpfr_t x, y;
  mpfr_init2(x, 64);
  mpfr_init2(y, 64);
  std::printf("// operand: biased exponent, significand; ln x rounded to nearest:\n");
  std::printf("// negative, biased exponent, significand.\n");
  for (const Operand& op : ops) {
    SetOperand(x, op);
    mpfr_log(y, x, MPFR_RNDN);
    bool negative;
    int e;
    std::uint64_t s;
    Fields(y, negative, e, s);
    std::printf("    {%5d, 0x%016llXu, %-5s, %5d, 0x%016llXu},  // %s\n", op.biasedExponent,
                static_cast<unsigned long long>(op.significand), negative ? "true" : "false", e,
                static_cast<unsigned long long>(s), op.note);
  }
  mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "constants") {
    PrintConstants();
  } else if (mode == "cases") {
    PrintCases();
  } else {
    std::fprintf(stderr, "usage: %s constants | cases\n", argv[0]);
    return 2;
  }
  return 0;
}
