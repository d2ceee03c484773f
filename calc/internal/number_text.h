// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the number conversions (number_text.cpp) that the calculation,
// the tests and the generator of the derived constants use besides
// calc/number_text.h.
#pragma once

#include <cstdint>

#include "calc/number_text.h"

namespace lumivex {

// The text of FormatOneDecimal (decimals 1) or FormatWhole (decimals 0),
// written at `out`, which has room for kLongestStoredText characters.
// Returns the end of the text.
template <int decimals>
char* WriteStoredValue(char* out, StoredReal v);
extern template char* WriteStoredValue<0>(char* out, StoredReal v);
extern template char* WriteStoredValue<1>(char* out, StoredReal v);

// For the tests and the generator of the derived constants
// (calc/tests/constants_reference.cpp) alone.
namespace number_text_internal {

// The first estimate of the decimal exponent of a value with 2^b <= |x| <
// 2^(b+1), from b.
int EstimatedExponent(int binaryExponent);

// The scale factor 10^n of the stored values' formatting as significand *
// 2^exponent; false when no value of the stored format needs 10^n.
bool StoredScale(int n, std::uint64_t& significand, int& exponent);

}  // namespace number_text_internal
}  // namespace lumivex
