// SPDX-License-Identifier: GPL-3.0-or-later
// Extended against the x86-64 hardware's 80-bit arithmetic, which serves as
// the referee: +, -, *, /, the six comparisons, RoundToInteger and the
// conversions from whole numbers, bit for bit (NaN payloads and signs of
// zero included), on random operands weighted towards the hard cases and
// on every pair of the edge family of extended_edges.h.
//
// A bounded run belongs to the test suite; LUMIVEX_DIFFERENTIAL_PAIRS=<n>
// sets the number of operand pairs for a long run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/tests/extended_differential.h"
#include "calc/tests/extended_edges.h"

namespace lumivex {
namespace {

#if defined(__x86_64__)

std::uint64_t PairCount() {
  if (const char* text = std::getenv("LUMIVEX_DIFFERENTIAL_PAIRS")) return std::strtoull(text, nullptr, 10);
  return 3'000'000;
}

TEST(ExtendedAgainstHardware, RandomOperands) {
  differential::OperandSource source(20240611);
  const std::uint64_t pairs = PairCount();
  int reported = 0;
  std::uint64_t differences = 0;
  for (std::uint64_t i = 0; i < pairs; ++i) {
    const auto [a, b] = source.NextPair();
    const std::uint64_t n = source.NextInteger();
    const std::string difference = differential::Compare(a, b, n);
    if (!difference.empty()) {
      ++differences;
      if (reported++ < 20) ADD_FAILURE() << difference;
    }
  }
  EXPECT_EQ(differences, 0u) << "in " << pairs << " pairs";
  std::printf("compared %llu operand pairs with the hardware\n", static_cast<unsigned long long>(pairs));
}

// Every pair of the edge family of extended_edges.h, whose results on
// other machines are checked against a frozen table of the hardware's.
TEST(ExtendedAgainstHardware, EdgeFamily) {
  const std::vector<Extended> operands = edges::Operands();
  int reported = 0;
  std::uint64_t differences = 0;
  for (const Extended a : operands) {
    for (const Extended b : operands) {
      const std::string difference = differential::Compare(a, b, Split(b).significand);
      if (!difference.empty()) {
        ++differences;
        if (reported++ < 20) ADD_FAILURE() << difference;
      }
    }
  }
  EXPECT_EQ(differences, 0u) << "in " << operands.size() * operands.size() << " pairs";
}

// The generator reaches every class of operand it is meant to.
TEST(ExtendedAgainstHardware, OperandsCoverTheHardCases) {
  differential::OperandSource source(1);
  int denormals = 0, pseudoDenormals = 0, unsupported = 0, nans = 0, infinities = 0, zeros = 0;
  for (int i = 0; i < 100000; ++i) {
    const ExtendedParts p = Split(source.NextPair().first);
    const bool leading = (p.significand >> 63) != 0;
    if (p.biasedExponent == 0) {
      if (p.significand == 0) ++zeros;
      else if (leading) ++pseudoDenormals;
      else ++denormals;
    } else if (!leading) {
      ++unsupported;
    } else if (p.biasedExponent == kExtendedMaxBiased) {
      if (p.significand << 1) ++nans;
      else ++infinities;
    }
  }
  for (const int count : {denormals, pseudoDenormals, unsupported, nans, infinities, zeros}) {
    EXPECT_GT(count, 100);
  }
}

#else

TEST(ExtendedAgainstHardware, RandomOperands) {
  GTEST_SKIP() << "the hardware referee is the x86-64 80-bit long double";
}

#endif

}  // namespace
}  // namespace lumivex
