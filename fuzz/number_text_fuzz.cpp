// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the number texts: reading any bytes as a number and
// formatting any extended value.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/number_text.h"

namespace {

using namespace lumivex;

void Check(bool condition) {
  if (!condition) std::abort();
}

const Extended kSmallest = std::ldexp(Extended(1), -128);
const Extended kLargest = std::ldexp(Extended(1), 127) - std::ldexp(Extended(1), 87);

bool OnlyNumberCharacters(const std::string& text) {
  for (const char c : text) {
    if (!(c == ' ' || c == '-' || c == '.' || c == 'E' || c == '+' || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// A stored value is 0 (six 0 bytes, never a negative zero) or lies inside
// the format's range.
void CheckStored(StoredReal v) {
  const Extended x = LoadReal(v);
  if (v.isZero()) {
    Check(v.bytes() == std::array<std::uint8_t, 6>{});
    Check(x == 0 && !std::signbit(x));
  } else {
    Check(std::fabs(x) >= kSmallest && std::fabs(x) <= kLargest);
  }
  // Formatting a stored value: "--" exactly for 0; otherwise a text of at
  // least 6 and at most 39 characters (26 in the exponent form) that reads
  // back as a number.
  for (const std::string& text : {FormatOneDecimal(v), FormatWhole(v)}) {
    if (v.isZero()) {
      Check(text == "--");
      continue;
    }
    Check(text.size() >= 6 && text.size() <= 39);
    Check(OnlyNumberCharacters(text));
    Check(ParseDecimal(text).valid);
    if (text.find('E') == std::string::npos) {
      const Extended back = ParseDecimal(text).value;
      // One decimal or none: off by at most a half unit of the last place,
      // plus the 18-digit rounding above 10^17.
      Check(std::fabs(back - x) <= 0.5L + std::fabs(x) * 1e-17L);
    } else {
      Check(text.size() == 26);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Reading: never a raise from ParseDecimal; ReadValue raises only the
  // overflow of a valid number too large to store.
  const ParsedDecimal parsed = ParseDecimal(text);
  if (!parsed.valid) Check(parsed.value == 0);
  Check(std::isfinite(parsed.value));
  try {
    const StoredReal v = ReadValue(text);
    if (!parsed.valid) Check(v.isZero());
    if (parsed.valid) Check(v == StoreReal(parsed.value));
    CheckStored(v);
  } catch (const EOverflow&) {
    Check(parsed.valid && std::fabs(parsed.value) >= kLargest);
  }

  // Formatting an arbitrary extended value (any canonical encoding) with
  // any width and decimals.
  if (size >= 12) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signAndExponent, data + 8, 2);
    const int biased = signAndExponent & 0x7FFF;
    const bool leadingBit = (significand >> 63) != 0;
    if (leadingBit == (biased != 0)) {
      const Extended x = Join((signAndExponent & 0x8000) != 0, biased, significand);
      const int width = static_cast<std::int8_t>(data[10]) * 3;
      const int decimals = static_cast<std::int8_t>(data[11]) / 4;
      const std::string out = FormatDecimal(x, width, decimals);
      // Padded to the width (at most 255), never cut, at most 57 characters
      // of its own.
      const auto padded = static_cast<std::size_t>(std::clamp(width, 0, 255));
      Check(out.size() >= padded && out.size() <= std::max<std::size_t>(padded, 57));
      const std::size_t first = out.find_first_not_of(' ');
      Check(first != std::string::npos);
      if (std::isfinite(x)) {
        const std::string number = out.substr(first);
        Check(OnlyNumberCharacters(out));
        Check(ParseDecimal(number).valid);
        const std::size_t point = number.find('.');
        if (number.find('E') == std::string::npos) {
          const int shown = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
          Check(shown == std::clamp(decimals, 0, 18));
        }
      }
    }
  }
  return 0;
}
