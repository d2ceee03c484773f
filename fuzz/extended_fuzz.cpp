// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the program's own extended arithmetic against the
// x86-64 hardware, bit for bit, on any two 80-bit encodings and any 64-bit
// whole number.  The input's first 10 bytes are one operand (significand,
// then sign and exponent, as the hardware stores them), the next 10 the
// other, the next 8 the whole number; missing bytes are 0.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/tests/extended_differential.h"

#if !defined(__x86_64__)
#error "the hardware referee is the x86-64 80-bit long double"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char input[28] = {};
  std::memcpy(input, data, size < sizeof input ? size : sizeof input);
  std::uint64_t n;
  std::memcpy(&n, input + 20, 8);
  const std::string difference =
      lumivex::differential::Compare(lumivex::FromBytes(input), lumivex::FromBytes(input + 10), n);
  if (!difference.empty()) {
    std::fprintf(stderr, "%s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
