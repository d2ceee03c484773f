// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of Extended on the edge family of extended_edges.h against
// the x86-64 hardware's results, frozen in extended_edges_frozen.inc: +, -,
// *, / (plain and by a prepared divisor) and the six comparisons on every
// pair, on every machine.  A result that differs shows in the hash of its
// row, of its column and of its diagonal; the pairs where all three differ
// are named.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/tests/extended_bits.h"
#include "calc/tests/extended_edges.h"

namespace lumivex {
namespace {

#include "calc/tests/extended_edges_frozen.inc"

inline constexpr const char* const* kFrozen[edges::kLines] = {kFrozenRows, kFrozenColumns, kFrozenDiagonals};

std::uint16_t FrozenHash(edges::Line line, std::size_t op, std::size_t index) {
  const char* digits = kFrozen[line][op] + 4 * index;
  unsigned h = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const char c = digits[k];
    h = h << 4 | static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  return static_cast<std::uint16_t>(h);
}

// Slots of the results: the operations, then the division by a prepared
// divisor, which must give what "/" gives.
constexpr std::size_t kPreparedDivide = edges::kOperations;

std::string ResultText(std::size_t slot, Extended a, Extended b) {
  switch (slot) {
    case edges::kAdd: return ShowBits(a + b);
    case edges::kSubtract: return ShowBits(a - b);
    case edges::kMultiply: return ShowBits(a * b);
    case edges::kDivide: return ShowBits(a / b);
    case kPreparedDivide: return ShowBits(a / ExtendedDivisor(b));
    default:
      return std::string("==") + (a == b ? "1" : "0") + " !=" + (a != b ? "1" : "0") + " <" + (a < b ? "1" : "0") +
             " <=" + (a <= b ? "1" : "0") + " >" + (a > b ? "1" : "0") + " >=" + (a >= b ? "1" : "0");
  }
}

TEST(ExtendedEdges, MatchTheHardwaresFrozenResults) {
  const std::vector<Extended> operands = edges::Operands();
  const std::size_t n = operands.size();
  ASSERT_EQ(n, kFrozenOperands);
  ASSERT_EQ(edges::FamilyHash(operands), kFrozenFamilyHash)
      << "the family changed: make extended_edges_frozen.inc again with extended_edges_freeze on x86-64";
  std::vector<ExtendedDivisor> divisors;
  for (const Extended b : operands) divisors.emplace_back(b);

  edges::Hashes hashes(n, edges::kOperations + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const Extended a = operands[i];
    for (std::size_t j = 0; j < n; ++j) {
      const Extended b = operands[j];
      hashes.Add(edges::kAdd, i, j, edges::ResultOf(a + b));
      hashes.Add(edges::kSubtract, i, j, edges::ResultOf(a - b));
      hashes.Add(edges::kMultiply, i, j, edges::ResultOf(a * b));
      hashes.Add(edges::kDivide, i, j, edges::ResultOf(a / b));
      hashes.Add(kPreparedDivide, i, j, edges::ResultOf(a / divisors[j]));
      hashes.Add(edges::kCompare, i, j, {0, edges::ComparisonBits(a == b, a != b, a < b, a <= b, a > b, a >= b)});
    }
  }

  for (std::size_t slot = 0; slot <= kPreparedDivide; ++slot) {
    const std::size_t frozen = slot == kPreparedDivide ? std::size_t{edges::kDivide} : slot;
    const std::string name = slot == kPreparedDivide ? "/ (prepared divisor)" : edges::kOperationNames[slot];
    std::vector<bool> differs[edges::kLines];
    std::size_t counts[edges::kLines] = {};
    for (std::size_t line = 0; line < edges::kLines; ++line) {
      const auto l = static_cast<edges::Line>(line);
      for (std::size_t k = 0; k < n; ++k) {
        differs[line].push_back(hashes.Get(slot, l, k) != FrozenHash(l, frozen, k));
        counts[line] += differs[line].back();
      }
    }
    EXPECT_TRUE(counts[edges::kRow] + counts[edges::kColumn] + counts[edges::kDiagonal] == 0)
        << name << ": " << counts[edges::kRow] << " rows, " << counts[edges::kColumn] << " columns and "
        << counts[edges::kDiagonal] << " diagonals differ";
    // The pairs whose row, column and diagonal all differ.
    int named = 0;
    for (std::size_t i = 0; i < n && named < 10; ++i) {
      for (std::size_t j = 0; j < n && named < 10; ++j) {
        if (!differs[edges::kRow][i] || !differs[edges::kColumn][j] || !differs[edges::kDiagonal][(i + j) % n]) {
          continue;
        }
        ++named;
        ADD_FAILURE() << name << " of " << ShowBits(operands[i]) << " and " << ShowBits(operands[j]) << " gives "
                      << ResultText(slot, operands[i], operands[j]) << ", which differs from the hardware's"
                      << (counts[edges::kRow] == 1 ? "" : " (or another pair of its row, column and diagonal)");
      }
    }
  }
}

}  // namespace
}  // namespace lumivex
