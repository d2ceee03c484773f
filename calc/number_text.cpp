#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace lumivex {
namespace {

constexpr int kMaxExponent = 4998;  // of a number text
constexpr int kLargestStep = 4096;  // the largest power of ten in one factor
constexpr int kMaxText = 255;       // no text is longer

// The extended values nearest to 10^(8 * 2^i).
constexpr std::array<Extended, 10> kBinaryPowers = {
    Join(false, 16409, 0xBEBC200000000000u),  // 10^8
    Join(false, 16436, 0x8E1BC9BF04000000u),  // 10^16
    Join(false, 16489, 0x9DC5ADA82B70B59Eu),  // 10^32
    Join(false, 16595, 0xC2781F49FFCFA6D5u),  // 10^64
    Join(false, 16808, 0x93BA47C980E98CE0u),  // 10^128
    Join(false, 17233, 0xAA7EEBFB9DF9DE8Eu),  // 10^256
    Join(false, 18083, 0xE319A0AEA60E91C7u),  // 10^512
    Join(false, 19784, 0xC976758681750C17u),  // 10^1024
    Join(false, 23186, 0x9E8B3B5DC53D5DE5u),  // 10^2048
    Join(false, 29989, 0xC46052028A20979Bu),  // 10^4096
};
constexpr Extended kTenTo4096 = kBinaryPowers[9];

constexpr std::array<Extended, 8> kSmallPowers = {1, 10, 100, 1000, 10000, 100000,
                                                  1000000, 10000000};

// v * 10^n in the steps that both conversions share: whole factors of
// 10^4096 first, then one power of ten.
Extended ScaleByPowerOfTen(Extended v, std::int64_t n) {
  for (; n > kLargestStep; n -= kLargestStep) v = v * kTenTo4096;
  for (; n < -kLargestStep; n += kLargestStep) v = v / kTenTo4096;
  if (n > 0) return v * PowerOfTen(static_cast<int>(n));
  if (n < 0) return v / PowerOfTen(static_cast<int>(-n));
  return v;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The nearest integer to a finite d with 0 <= d < 2^64, ties to even.
std::uint64_t RoundToInteger(Extended d) {
  const ExtendedParts p = Split(d);
  if (p.biasedExponent == 0) return 0;
  const int fractionBits = 63 - (p.biasedExponent - kExtendedBias);
  if (fractionBits <= 0) return p.significand;
  if (fractionBits > 64) return 0;  // below one half
  if (fractionBits == 64) {         // from one half up to 1
    return p.significand > (std::uint64_t{1} << 63) ? 1 : 0;
  }
  std::uint64_t whole = p.significand >> fractionBits;
  const std::uint64_t rest = p.significand & ((std::uint64_t{1} << fractionBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
  if (rest > half || (rest == half && (whole & 1))) ++whole;
  return whole;
}

// The exponent b of a finite, non-zero x: 2^b <= |x| < 2^(b+1).
int BinaryExponent(const ExtendedParts& p) {
  if (p.biasedExponent != 0) return p.biasedExponent - kExtendedBias;
  return 1 - kExtendedBias - std::countl_zero(p.significand);  // denormal
}

}  // namespace

Extended PowerOfTen(int k) {
  Extended p = kSmallPowers[static_cast<unsigned>(k) % 8];
  unsigned bits = static_cast<unsigned>(k) / 8;
  for (std::size_t i = 0; bits != 0 && i < kBinaryPowers.size(); ++i, bits >>= 1) {
    if (bits & 1) p = p * kBinaryPowers[i];
  }
  return p;
}

ParsedDecimal ParseDecimal(std::string_view text) {
  constexpr ParsedDecimal kInvalid{false, 0};
  const char* s = text.data();
  const char* const end = s + text.size();

  while (s != end && *s == ' ') ++s;
  bool negative = false;
  if (s != end && (*s == '+' || *s == '-')) negative = *s++ == '-';

  // Mantissa: every digit goes in as v := v * 10 + digit.  While the value
  // stays below 2^64 every such step is exact, so it runs on integers until
  // the next step could leave that range.
  constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;
  std::uint64_t whole = 0;
  Extended v = 0;
  bool inExtended = false;
  bool haveMantissa = false;
  std::int64_t fractionDigits = 0;
  bool afterPoint = false;
  for (; s != end; ++s) {
    if (IsDigit(*s)) {
      const unsigned digit = static_cast<unsigned>(*s - '0');
      if (!inExtended && whole <= kExactLimit) {
        whole = whole * 10 + digit;
      } else {
        if (!inExtended) {
          v = static_cast<Extended>(whole);
          inExtended = true;
        }
        v = v * 10;
        v = v + static_cast<Extended>(digit);
      }
      fractionDigits += afterPoint;
      haveMantissa = true;
    } else if (*s == '.' && !afterPoint) {
      afterPoint = true;
      haveMantissa = true;
    } else {
      break;
    }
  }
  if (!haveMantissa) return kInvalid;
  if (!inExtended) v = static_cast<Extended>(whole);

  std::int64_t exponent = 0;
  if (s != end && (*s == 'E' || *s == 'e')) {
    ++s;
    bool exponentNegative = false;
    if (s != end && (*s == '+' || *s == '-')) exponentNegative = *s++ == '-';
    const char* const digitsStart = s;
    if (s != end && *s == '$') {
      const char* const hexStart = ++s;
      std::uint64_t bits = 0;
      for (int h; s != end && (h = HexDigitValue(*s)) >= 0; ++s) {
        bits = bits * 16 + static_cast<unsigned>(h);
        if (bits > UINT32_MAX) return kInvalid;  // more than 32 significant bits
      }
      if (s == hexStart) return kInvalid;
      exponent = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    } else {
      for (; s != end && IsDigit(*s); ++s) {
        exponent = exponent * 10 + (*s - '0');
        if (exponent > kMaxExponent) return kInvalid;
      }
      if (s == digitsStart) return kInvalid;
    }
    if (exponentNegative) exponent = -exponent;
    if (exponent > kMaxExponent || exponent < -kMaxExponent) return kInvalid;
  }
  if (s != end) return kInvalid;

  if (v != 0) v = ScaleByPowerOfTen(v, exponent - fractionDigits);
  if (negative) v = -v;
  if (!IsFinite(v)) return kInvalid;  // beyond the extended range
  return {true, v};
}

std::string FormatDecimal(Extended x, int width, int decimals) {
  decimals = std::clamp(decimals, 0, 18);
  width = std::clamp(width, 0, kMaxText);

  char text[64];  // sign, 37 digits, point, 18 decimals
  char* out = text;
  const ExtendedParts p = Split(x);
  const bool negative = x < 0;

  if (p.biasedExponent == kExtendedMaxBiased) {
    const bool isNaN = (p.significand << 1) != 0;
    const std::string_view word = isNaN ? " NAN" : (p.negative ? "-INF" : " INF");
    out = std::copy(word.begin(), word.end(), out);
  } else {
    std::array<char, 18> digits{};  // d1 .. d18 as values 0..9
    int count = 0;                  // digits of the string in use
    int exponent = 0;               // decimal exponent of d1
    if (x != 0) {
      exponent = (BinaryExponent(p) * 19728) >> 16;  // floor
      const Extended magnitude = Join(false, p.biasedExponent, p.significand);
      std::uint64_t d = RoundToInteger(ScaleByPowerOfTen(magnitude, 17 - exponent));
      constexpr std::uint64_t kTenTo18 = 1000000000000000000u;
      if (d >= kTenTo18) {
        d = RoundToInteger(static_cast<Extended>(d) / 10);
        ++exponent;
      }
      for (int i = 17; i >= 0; --i, d /= 10) digits[static_cast<std::size_t>(i)] = static_cast<char>(d % 10);
      count = 18;

      if (exponent >= 36) {
        *out++ = negative ? '-' : ' ';
        *out++ = static_cast<char>('0' + digits[0]);
        *out++ = '.';
        for (int i = 1; i < 18; ++i) *out++ = static_cast<char>('0' + digits[static_cast<std::size_t>(i)]);
        *out++ = 'E';
        *out++ = '+';
        for (int div = 1000; div > 0; div /= 10) *out++ = static_cast<char>('0' + exponent / div % 10);
        count = -1;  // done
      } else {
        const int keep = decimals + exponent + 1;  // digits up to the last decimal
        if (keep < 0) {
          count = 0;
        } else if (keep <= 17) {
          count = keep;
          if (digits[static_cast<std::size_t>(keep)] >= 5) {
            int i = keep - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == 9; --i) digits[static_cast<std::size_t>(i)] = 0;
            if (i >= 0) {
              ++digits[static_cast<std::size_t>(i)];
            } else {  // carried past d1, or nothing was kept
              digits[0] = 1;
              count = 1;
              ++exponent;
            }
          }
        }
      }
    }

    if (count >= 0) {  // fixed form
      int next = 0;
      const auto take = [&] {
        return static_cast<char>('0' + (next < count ? digits[static_cast<std::size_t>(next++)] : 0));
      };
      if (negative) *out++ = '-';
      if (exponent < 0) {
        *out++ = '0';
      } else {
        for (int i = 0; i <= exponent; ++i) *out++ = take();
      }
      if (decimals > 0) {
        *out++ = '.';
        const int zeros = exponent < -1 ? std::min(decimals, -exponent - 1) : 0;
        out = std::fill_n(out, zeros, '0');
        for (int i = zeros; i < decimals; ++i) *out++ = take();
      }
    }
  }

  const auto length = static_cast<std::size_t>(out - text);
  const std::size_t padding = std::max<std::size_t>(static_cast<std::size_t>(width), length) - length;
  std::string result;
  result.reserve(padding + length);
  result.append(padding, ' ');
  result.append(text, length);
  return result;
}

StoredReal ReadValue(std::string_view text) {
  const ParsedDecimal parsed = ParseDecimal(text);
  return parsed.valid ? StoreReal(parsed.value) : StoredReal{};
}

std::string FormatOneDecimal(StoredReal v) {
  return v.isZero() ? std::string("--") : FormatDecimal(LoadReal(v), 6, 1);
}

std::string FormatWhole(StoredReal v) {
  return v.isZero() ? std::string("--") : FormatDecimal(LoadReal(v), 6, 0);
}

}  // namespace lumivex
