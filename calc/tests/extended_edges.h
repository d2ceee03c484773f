// SPDX-License-Identifier: GPL-3.0-or-later
// A systematic family of operands at the edges of the extended format, in
// the manner of the TestFloat suite: every exponent field of a set of
// boundary exponents crossed with every significand of a set of boundary
// patterns, of either sign, and every ordered pair of them.  Random operands
// seldom meet these edges together; the family meets them all.
//
// The results of +, -, *, / and the comparisons over all pairs are summed
// up in hashes of each operation: one per row (the first operand), one per
// column (the second operand) and one per diagonal.  A table of them frozen
// from the x86-64 hardware (extended_edges_frozen.inc, made by
// extended_edges_freeze.cpp) checks the arithmetic on every machine, and a
// result that differs shows in its row, its column and its diagonal, which
// name its pair.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "calc/extended.h"

namespace lumivex::edges {

// 0 and 1 (denormals and the smallest normals) and 2, products and
// quotients that land there (bias / 2), around the bias, the alignment
// limit of sums (bias -+ 64), products near the overflow (bias * 3 / 2),
// the overflow edge and infinities and NaNs (32767).
inline constexpr std::array<int, 14> kExponents = {
    0x0000, 0x0001, 0x0002, 0x1FFF, 0x3FBF, 0x3FFE, 0x3FFF,
    0x4000, 0x4001, 0x403F, 0x5FFE, 0x7FFD, 0x7FFE, 0x7FFF,
};

// Zero and the smallest; the leading bit alone and with a low bit; all
// ones, and one and two below the half 2^63 and below 1.5; runs of ones
// and zeros (with the leading bit clear, denormals and unnormals).
inline constexpr std::array<std::uint64_t, 20> kSignificands = {
    0x0000000000000000u, 0x0000000000000001u, 0x4000000000000000u, 0x7FFFFFFFC0000000u,
    0x7FFFFFFFFFFFFFFEu, 0x7FFFFFFFFFFFFFFFu, 0x8000000000000000u, 0x8000000000000001u,
    0x8000000000000400u, 0x8000000040000000u, 0x80000000FFFFFFFFu, 0xAAAAAAAAAAAAAAAAu,
    0xBFFFFFFFFFFFFFFEu, 0xBFFFFFFFFFFFFFFFu, 0xC000000000000000u, 0xC000000000000001u,
    0xFFFFFFFF80000000u, 0xFFFFFFFFFFFFF800u, 0xFFFFFFFFFFFFFFFEu, 0xFFFFFFFFFFFFFFFFu,
};

inline std::vector<Extended> Operands() {
  std::vector<Extended> operands;
  for (const bool negative : {false, true}) {
    for (const int exponent : kExponents) {
      for (const std::uint64_t significand : kSignificands) operands.push_back(Join(negative, exponent, significand));
    }
  }
  return operands;
}

enum Operation : std::size_t { kAdd, kSubtract, kMultiply, kDivide, kCompare, kOperations };
inline constexpr std::array<const char*, kOperations> kOperationNames = {"+", "-", "*", "/", "comparisons"};

// The six comparisons of a pair, one bit each: ==, !=, <, <=, >, >=.
constexpr std::uint64_t ComparisonBits(bool eq, bool ne, bool lt, bool le, bool gt, bool ge) {
  return std::uint64_t{eq} | std::uint64_t{ne} << 1 | std::uint64_t{lt} << 2 | std::uint64_t{le} << 3 |
         std::uint64_t{gt} << 4 | std::uint64_t{ge} << 5;
}

// A result as a number: a value's sign and exponent field above its
// significand's 64 bits, or the comparison bits.
struct Result {
  std::uint64_t high;
  std::uint64_t low;
};

constexpr Result ResultOf(Extended x) {
  const ExtendedParts p = Split(x);
  return {(p.negative ? 0x8000u : 0u) | static_cast<std::uint64_t>(p.biasedExponent), p.significand};
}

constexpr std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  std::uint64_t z = (h ^ v) + 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// The hash of the family itself, so that a table frozen from another
// family is told apart.
inline std::uint32_t FamilyHash(const std::vector<Extended>& operands) {
  std::uint64_t h = operands.size();
  for (const Extended x : operands) {
    const Result r = ResultOf(x);
    h = Mix(Mix(h, r.high), r.low);
  }
  return static_cast<std::uint32_t>(h);
}

// The hashes of `slots` tables of results over n operands: of every row
// i, every column j and every diagonal (i + j) mod n, 16 bits each.  A
// result that differs changes one of each, and the pairs where all three
// differ are few.
enum Line : std::size_t { kRow, kColumn, kDiagonal, kLines };
inline constexpr std::array<const char*, kLines> kLineNames = {"rows", "columns", "diagonals"};

class Hashes {
 public:
  Hashes(std::size_t n, std::size_t slots) : n_(n), state_(kLines * slots * n, 0) {}

  void Add(std::size_t slot, std::size_t i, std::size_t j, Result r) {
    const std::size_t lines[kLines] = {i, j, i + j < n_ ? i + j : i + j - n_};
    for (std::size_t line = 0; line < kLines; ++line) {
      std::uint64_t& h = state_[(slot * kLines + line) * n_ + lines[line]];
      h = Mix(Mix(h, r.high), r.low);
    }
  }
  std::uint16_t Get(std::size_t slot, Line line, std::size_t k) const {
    return static_cast<std::uint16_t>(state_[(slot * kLines + line) * n_ + k]);
  }

 private:
  std::size_t n_;
  std::vector<std::uint64_t> state_;
};

}  // namespace lumivex::edges
