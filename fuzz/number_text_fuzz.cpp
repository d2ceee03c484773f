// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the number texts: reading any bytes as a number and
// formatting any extended value.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "calc/tests/extended_bits.h"

namespace {

using namespace lumivex;

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr Extended kSmallest = Join(false, kExtendedBias - 128, std::uint64_t{1} << 63);    // 2^-128
constexpr Extended kLargest = Join(false, kExtendedBias + 126, 0xFFFFFFFFFF000000u);         // 2^127 - 2^87
constexpr Extended kHalf = Join(false, kExtendedBias - 1, std::uint64_t{1} << 63);
constexpr Extended kTenToMinus17 = Extended(1) / Extended(100000000000000000);

constexpr Extended Abs(Extended x) {
  const ExtendedParts p = Split(x);
  return Join(false, p.biasedExponent, p.significand);
}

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
    Check(x == 0 && !Split(x).negative);
  } else {
    Check(Abs(x) >= kSmallest && Abs(x) <= kLargest);
  }
  // Formatting a stored value: "--" exactly for 0; otherwise a text of at
  // least 6 and at most kLongestStoredText characters (the exponent form
  // exactly kExponentFormLength) that reads back as a number.
  for (const std::string& text : {FormatOneDecimal(v), FormatWhole(v)}) {
    if (v.isZero()) {
      Check(text == "--");
      continue;
    }
    Check(text.size() >= 6 && text.size() <= static_cast<std::size_t>(kLongestStoredText));
    Check(OnlyNumberCharacters(text));
    Check(ParseDecimal(text).valid);
    if (text.find('E') == std::string::npos) {
      const Extended back = ParseDecimal(text).value;
      // One decimal or none: off by at most a half unit of the last place,
      // plus the 18-digit rounding above 10^17.
      Check(Abs(back - x) <= kHalf + Abs(x) * kTenToMinus17);
    } else {
      Check(text.size() == static_cast<std::size_t>(kExponentFormLength));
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
  Check(IsFinite(parsed.value));
  try {
    const StoredReal v = ReadValue(text);
    if (!parsed.valid) Check(v.isZero());
    if (parsed.valid) Check(v == StoreReal(parsed.value));
    CheckStored(v);
  } catch (const EOverflow&) {
    Check(parsed.valid && Abs(parsed.value) >= kLargest);
  }

  // Formatting an arbitrary 80-bit encoding (pseudo-denormals, unnormals,
  // pseudo-infinities and pseudo-NaNs too) with any width and decimals.
  if (size >= 12) {
    const Extended x = FromBytes(data);
    const int biased = Split(x).biasedExponent;
    const std::uint64_t significand = Split(x).significand;
    {
      const int width = static_cast<std::int8_t>(data[10]) * 3;
      const int decimals = static_cast<std::int8_t>(data[11]) / 4;
      const std::string out = FormatDecimal(x, width, decimals);
      // Padded to the width (at most kLongestText), never cut, at most
      // kLongestDecimalText characters of its own.
      const auto padded = static_cast<std::size_t>(std::clamp(width, 0, kLongestText));
      Check(out.size() >= padded &&
            out.size() <= std::max(padded, static_cast<std::size_t>(kLongestDecimalText)));
      const std::size_t first = out.find_first_not_of(' ');
      Check(first != std::string::npos);
      // The encodings that are no number show as NaN.
      const bool noNumber = biased != 0 && (significand >> 63) == 0;
      if (noNumber) Check(out.substr(first) == "NAN");
      if (IsFinite(x)) {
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
