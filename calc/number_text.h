// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between number texts and values.  Numbers are always written
// with "." as the decimal point, whatever the locale, and no conversion here
// consults the C or C++ locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/stored_real.h"

namespace lumivex {

struct ParsedDecimal {
  bool valid;
  Extended value;  // 0 when the text is not valid
};

// Reads a whole text as one number: leading blanks (spaces only), an optional
// sign, a mantissa ("." alone counts), an optional exponent "E"/"e" with an
// optional sign and decimal digits or "$" and hexadecimal digits.  Nothing may
// follow the number.  Never raises.
ParsedDecimal ParseDecimal(std::string_view text);

// Fixed-point text of x with `decimals` (0..18; more counts as 18) decimals,
// right-aligned in at least `width` characters; the exponent form from 10^36
// on.  Never raises.
std::string FormatDecimal(Extended x, int width, int decimals);

// The scale factor used for 10^k, 0 <= k <= 4096: built from 10^(k mod 8) and
// the nearest extended values of 10^8, 10^16, ..., 10^4096.
Extended PowerOfTen(int k);

// An input text as a stored value; a text that is no number reads as 0.
// Raises EOverflow when the number is too large to store.
StoredReal ReadValue(std::string_view text);

// A stored value with one decimal or none, right-aligned in 6 characters, or
// "--" for exactly 0.
std::string FormatOneDecimal(StoredReal v);
std::string FormatWhole(StoredReal v);

// No text of the program is longer.
inline constexpr int kLongestText = 255;

// The longest text of FormatDecimal before its padding: a sign, 36 whole
// digits, the point and 18 decimals.
inline constexpr int kLongestDecimalText = 1 + 36 + 1 + 18;
// The length of the exponent form, " d.ddddddddddddddddE+dddd", from 10^36 on.
inline constexpr int kExponentFormLength = 26;
// The longest text of FormatOneDecimal and FormatWhole: a sign, 36 whole
// digits, the point and one decimal (the exponent form is shorter).
inline constexpr int kLongestStoredText = 1 + 36 + 1 + 1;

}  // namespace lumivex
