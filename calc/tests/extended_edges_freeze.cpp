// SPDX-License-Identifier: GPL-3.0-or-later
// Freezes the x86-64 hardware's results over the edge family of
// extended_edges.h: writes calc/tests/extended_edges_frozen.inc, the row,
// column and diagonal hashes of +, -, *, / and the comparisons over every
// pair.  x86-64
// only; the hardware's 80-bit arithmetic is the referee.
//
//   extended_edges_freeze > calc/tests/extended_edges_frozen.inc
//   extended_edges_freeze FILE   whether FILE holds what it would write
//                                (a CTest test on x86-64)
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "calc/tests/extended_differential.h"
#include "calc/tests/extended_edges.h"

#if !defined(__x86_64__)
#error "the hardware referee is the x86-64 80-bit long double"
#endif

namespace {

using namespace lumivex;
using namespace lumivex::differential;

// One string of 4 hexadecimal digits per hash for each operation.
void AppendTable(std::string& text, edges::Line line, std::size_t n, const edges::Hashes& h) {
  // Indexed by Line, so the order must follow that enum. The test lists the same three names in
  // its kFrozen.
  const char* names[edges::kLines] = {"kFrozenRows", "kFrozenColumns", "kFrozenDiagonals"};
  text += std::string("inline constexpr const char* ") + names[line] + "[edges::kOperations] = {\n";
  for (std::size_t op = 0; op < edges::kOperations; ++op) {
    text += std::string("    // ") + edges::kOperationNames[op] + "\n";
    for (std::size_t k = 0; k < n; ++k) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(h.Get(op, line, k)));
      // Adjacent literals join into one string, so only the last piece, at k + 1 == n, takes the
      // comma. With the family's 560 operands (2 signs, 14 exponents, 20 significands) an
      // operation has 23 pieces of 24 hashes and one of 8. The test reads them as one run of 2240
      // digits, hash k starting at digit 4 * k.
      if (k % 24 == 0) text += "    \"";
      text += digits;
      if (k % 24 == 23 || k + 1 == n) text += k + 1 == n ? "\",\n" : "\"\n";
    }
  }
  text += "};\n";
}

std::string Frozen() {
  const std::vector<Extended> operands = edges::Operands();
  const std::size_t n = operands.size();
  edges::Hashes h(n, edges::kOperations);
  // Each hash is chained through Mix, so it depends on the order in which the results arrive. The
  // test nests i and j the same way; another nesting here alone would change the hashes though no
  // result differs.
  for (std::size_t i = 0; i < n; ++i) {
    const long double a = ToHardware(operands[i]);
    for (std::size_t j = 0; j < n; ++j) {
      const long double b = ToHardware(operands[j]);
      h.Add(edges::kAdd, i, j, edges::ResultOf(FromHardware(HardwareAdd(a, b))));
      h.Add(edges::kSubtract, i, j, edges::ResultOf(FromHardware(HardwareSubtract(a, b))));
      h.Add(edges::kMultiply, i, j, edges::ResultOf(FromHardware(HardwareMultiply(a, b))));
      h.Add(edges::kDivide, i, j, edges::ResultOf(FromHardware(HardwareDivide(a, b))));
      // An unordered pair sets only the != bit, which gives 2; an equal pair sets ==, <= and >=,
      // which gives 1 + 8 + 32 = 41.
      h.Add(edges::kCompare, i, j, {0, edges::ComparisonBits(a == b, a != b, a < b, a <= b, a > b, a >= b)});
    }
  }
  char header[512];
  // snprintf cuts off what exceeds 511 characters, so a longer header needs a larger buffer.
  std::snprintf(header, sizeof header,
                "// SPDX-License-Identifier: GPL-3.0-or-later\n"
                "// Generated on x86-64 by calc/tests/extended_edges_freeze.cpp from the\n"
                "// hardware's results over the edge family of extended_edges.h: for each\n"
                "// operation the hash of every row (first operand), of every column\n"
                "// (second operand) and of every diagonal, 4 hexadecimal digits each.\n"
                "inline constexpr std::size_t kFrozenOperands = %zu;\n"
                "inline constexpr std::uint32_t kFrozenFamilyHash = 0x%08Xu;\n",
                n, static_cast<unsigned>(edges::FamilyHash(operands)));
  std::string text = header;
  for (std::size_t line = 0; line < edges::kLines; ++line) AppendTable(text, static_cast<edges::Line>(line), n, h);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string text = Frozen();
  if (argc < 2) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  // Binary mode keeps the line ends as stored, since the comparison is byte for byte. A file that
  // cannot be opened leaves content empty, which differs from text, so the run ends with 1.
  std::ifstream file(argv[1], std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  if (content.str() == text) {
    std::printf("%s holds the hardware's results\n", argv[1]);
    return 0;
  }
  std::printf("%s differs from the hardware's results; write it again with %s > %s\n", argv[1], argv[0], argv[1]);
  return 1;
}
