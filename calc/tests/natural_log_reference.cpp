// SPDX-License-Identifier: GPL-3.0-or-later
// The referee of the natural logarithm: MPFR, correctly rounded.
//
// Not part of the build.  Compile and run it by hand:
//
//   g++ -std=c++20 -O2 -I. -pthread -o build/lnref
//       calc/tests/natural_log_reference.cpp calc/natural_log.cpp -lmpfr -lgmp
//   build/lnref constants             # the tables of calc/natural_log.cpp
//   build/lnref cases                 # kCases of calc/tests/natural_log_test.cpp
//   build/lnref undecided 0x40000000  # kUndecided below; the count per thread
//
// "constants" prints ln 2 and |ln r| for every reciprocal r of the two
// reduction tables, rounded down to 256 fraction bits.  "cases" prints, for
// a fixed list of operands and for the operands of a deterministic search
// for results close to a rounding midpoint, the operand's bits and the bits
// of ln x rounded to a 64-bit significand, to nearest with ties to even.
// "undecided" scans pseudo-random operands just outside [1 - 2^-16,
// 1 + 2^-16), where the first estimate of calc/natural_log.cpp is least
// accurate, for those that it cannot round and leaves to the second.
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

#include "calc/extended.h"

namespace lumivex::natural_log_internal {
void FirstEstimate(Extended x, bool& negative, int& exponent, std::uint64_t& high,
                   std::uint64_t& low, std::uint64_t& error);
}  // namespace lumivex::natural_log_internal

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
// r_j = round(2^31 / (128 + j)) / 2^24 for j = 0 ... 128, and
// s_i = round(2^47 / (2^15 + i)) / 2^32 for i = -128 ... 128.
std::uint64_t FirstReciprocal(int j) {
  const std::uint64_t d = 128 + static_cast<std::uint64_t>(j);
  return ((std::uint64_t{1} << 32) / d + 1) / 2;
}

std::uint64_t SecondReciprocal(int i) {
  const std::uint64_t d = static_cast<std::uint64_t>((1 << 15) + i);
  return ((std::uint64_t{1} << 48) / d + 1) / 2;
}

// |ln(reciprocal * 2^-bits)|, rounded down to 256 fraction bits.
void PrintLnReciprocal(std::uint64_t reciprocal, int bits) {
  mpfr_t v, r;
  mpfr_init2(v, 512);
  mpfr_init2(r, 64);
  mpfr_set_ui_2exp(r, reciprocal, -bits, MPFR_RNDN);  // exact
  mpfr_log(v, r, MPFR_RNDN);
  mpfr_abs(v, v, MPFR_RNDN);
  PrintLimbs(v);
  mpfr_clears(v, r, static_cast<mpfr_ptr>(nullptr));
}

void PrintConstants() {
  mpfr_t v;
  mpfr_init2(v, 512);
  mpfr_const_log2(v, MPFR_RNDD);
  std::printf("// ln 2, rounded down to 256 fraction bits, lowest limb first.\n");
  std::printf("constexpr Limbs<4> kLn2 = ");
  PrintLimbs(v);
  std::printf(";\n\n");
  mpfr_clear(v);
  std::printf("// -ln r_j >= 0, rounded down to 256 fraction bits, lowest limb first.\n");
  std::printf("constexpr std::array<Limbs<4>, 129> kMinusLnFirstReciprocal = {{\n");
  for (int j = 0; j <= 128; ++j) {
    std::printf("    ");
    PrintLnReciprocal(FirstReciprocal(j), 24);
    std::printf(",  // j = %d\n", j);
  }
  std::printf("}};\n\n");
  std::printf("// |ln s_i|, rounded down to 256 fraction bits, lowest limb first; entry\n");
  std::printf("// i + 128.  -ln s_i is negative for i < 0.\n");
  std::printf("constexpr std::array<Limbs<4>, 257> kAbsLnSecondReciprocal = {{\n");
  for (int i = -128; i <= 128; ++i) {
    std::printf("    ");
    PrintLnReciprocal(SecondReciprocal(i), 32);
    std::printf(",  // i = %d\n", i);
  }
  std::printf("}};\n");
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
      __extension__ typedef unsigned __int128 Wide;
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

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "constants") {
    PrintConstants();
  } else if (mode == "cases") {
    PrintCases();
  } else if (mode == "undecided" && argc > 2) {
    PrintUndecided(std::strtoull(argv[2], nullptr, 0));
  } else {
    std::fprintf(stderr, "usage: %s constants | cases | undecided COUNT\n", argv[0]);
    return 2;
  }
  return 0;
}
