// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests, the fuzz targets and tests/same_digits share about the
// bits of an extended value: the comparison of every bit, the text that
// shows them, and the 10 bytes in which the x86-64 hardware stores them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "calc/extended.h"

namespace lumivex {

// The same bits, NaN payloads and signs of zero included.
constexpr bool SameBits(Extended a, Extended b) {
  const ExtendedParts pa = Split(a);
  const ExtendedParts pb = Split(b);
  return pa.negative == pb.negative && pa.biasedExponent == pb.biasedExponent &&
         pa.significand == pb.significand;
}

// The sign, the exponent field and the significand in hexadecimal:
// "+3FFF:8000000000000000" for 1.
inline std::string ShowBits(Extended x) {
  const ExtendedParts p = Split(x);
  char text[24];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", p.negative ? '-' : '+', p.biasedExponent,
                static_cast<unsigned long long>(p.significand));
  return text;
}

// How GoogleTest prints an extended value.
inline void PrintTo(const Extended& x, std::ostream* os) { *os << ShowBits(x); }

// The 80-bit format in memory, as the x86-64 hardware stores it: the
// significand in bytes 0 to 7, then the sign and the exponent field in
// bytes 8 and 9, each least significant byte first.
inline constexpr int kExtendedBytes = 10;

constexpr Extended FromBytes(const unsigned char* bytes) {
  std::uint64_t significand = 0;
  for (int i = 7; i >= 0; --i) significand = significand << 8 | bytes[i];
  const unsigned signAndExponent = static_cast<unsigned>(bytes[9]) << 8 | bytes[8];
  return Join((signAndExponent & 0x8000u) != 0, static_cast<int>(signAndExponent & 0x7FFFu), significand);
}

constexpr void ToBytes(Extended x, unsigned char* bytes) {
  const ExtendedParts p = Split(x);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(p.significand >> (8 * i));
  const unsigned signAndExponent = (p.negative ? 0x8000u : 0u) | static_cast<unsigned>(p.biasedExponent);
  bytes[8] = static_cast<unsigned char>(signAndExponent);
  bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
}

}  // namespace lumivex
