// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace lumivex {
namespace {

constexpr int kMaxExponent = 4998;  // of a number text
constexpr int kLargestStep = 4096;  // the largest power of ten in one factor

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

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {  // 10^19 < 2^64
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

constexpr std::array<Extended, 8> kSmallPowers = {1, 10, 100, 1000, 10000, 100000,
                                                  1000000, 10000000};

constexpr Extended PowerOfTenSteps(int k) {
  Extended p = kSmallPowers[static_cast<unsigned>(k) % 8];
  unsigned bits = static_cast<unsigned>(k) / 8;
  for (std::size_t i = 0; bits != 0 && i < kBinaryPowers.size(); ++i, bits >>= 1) {
    if (bits & 1) p = p * kBinaryPowers[i];
  }
  return p;
}

// Up to 10^27 every step above is exact (5^27 < 2^64), so the factors are
// the powers of ten themselves, taken from a table.
constexpr int kExactPowers = 27;
constexpr std::array<Extended, kExactPowers + 1> kExactPowersOfTen = [] {
  std::array<Extended, kExactPowers + 1> table{};
  for (int k = 0; k <= kExactPowers; ++k) table[static_cast<std::size_t>(k)] = PowerOfTenSteps(k);
  return table;
}();

// The same prepared for dividing by them.
constexpr std::array<ExtendedDivisor, kExactPowers + 1> kExactDivisors = [] {
  std::array<ExtendedDivisor, kExactPowers + 1> table{};
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = ExtendedDivisor(kExactPowersOfTen[k]);
  return table;
}();
constexpr ExtendedDivisor kTenTo4096Divisor(kTenTo4096);

constexpr Extended PowerOfTenFactor(int k) {
  if (k <= kExactPowers) return kExactPowersOfTen[static_cast<std::size_t>(k)];
  return PowerOfTenSteps(k);
}

// v * 10^n in the steps that both conversions share: whole factors of
// 10^4096 first, then one power of ten.
constexpr Extended ScaleByPowerOfTen(Extended v, std::int64_t n) {
  for (; n > kLargestStep; n -= kLargestStep) v = v * kTenTo4096;
  for (; n < -kLargestStep; n += kLargestStep) v = v / kTenTo4096Divisor;
  if (n > 0) return v * PowerOfTenFactor(static_cast<int>(n));
  if (n < -kExactPowers) return v / PowerOfTenSteps(static_cast<int>(-n));
  if (n < 0) return v / kExactDivisors[static_cast<std::size_t>(-n)];
  return v;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The exponent b of a finite, non-zero x: 2^b <= |x| < 2^(b+1).
int BinaryExponent(const ExtendedParts& p) {
  if (p.biasedExponent != 0) return p.biasedExponent - kExtendedBias;
  return 1 - kExtendedBias - std::countl_zero(p.significand);  // denormal
}

}  // namespace

Extended PowerOfTen(int k) { return PowerOfTenSteps(k); }

namespace {

// A number text taken apart: its mantissa and the power of ten to scale it by.
struct ScannedNumber {
  bool valid = false;
  bool negative = false;
  bool exact = true;       // the mantissa is still the integer `whole`
  std::uint64_t whole = 0;
  Extended mantissa = 0;   // when not exact
  std::int64_t scale = 0;  // the exponent minus the digits after the point
};

constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;

// The mantissa digits from `s` to `end` (digits and at most one point, as
// Scan found them) with more than 19 digits: v := v * 10, then v := v + the
// digit, in integers while that is exact below 2^64, then in extended
// precision.
struct LongMantissa {
  bool exact;
  std::uint64_t whole;
  Extended value;
};
[[gnu::noinline]] LongMantissa ReadLongMantissa(const char* s, const char* end) {
  std::uint64_t whole = 0;
  for (; s != end && whole <= kExactLimit; ++s) {
    if (*s != '.') whole = whole * 10 + static_cast<unsigned>(*s - '0');
  }
  while (s != end && *s == '.') ++s;
  if (s == end) return {true, whole, 0};
  Extended v = whole;
  for (; s != end; ++s) {
    if (*s == '.') continue;
    v = v * 10;
    v = v + (*s - '0');
  }
  return {false, 0, v};
}

// The one scan of a number text, for ParseDecimal and ReadValue.  Inlined
// into both, so that the parts stay in registers; they are kept in locals
// and put together once at the end.
[[gnu::always_inline]] inline ScannedNumber Scan(std::string_view text) {
  constexpr ScannedNumber kInvalid{};
  const char* s = text.data();
  const char* const end = s + text.size();

  while (s != end && *s == ' ') ++s;
  bool negative = false;
  if (s != end && (*s == '+' || *s == '-')) negative = *s++ == '-';

  // Mantissa: the digits before and after the point in one loop.  Up to 19
  // digits their value stays below 10^19 < 2^64, so every step
  // v := v * 10 + digit is exact in integers; longer mantissas are read
  // again from their start.
  const char* const first = s;
  const char* point = nullptr;
  std::uint64_t whole = 0;  // wraps beyond 19 digits, and is then not used
  for (; s != end; ++s) {
    const unsigned digit = static_cast<unsigned char>(*s) - static_cast<unsigned>('0');
    if (digit <= 9) {
      whole = whole * 10 + digit;
    } else if (*s == '.' && point == nullptr) {
      point = s;
    } else {
      break;
    }
  }
  const std::ptrdiff_t digits = s - first - (point != nullptr);
  if (digits == 0 && point == nullptr) return kInvalid;  // "." alone is a mantissa, a sign alone none
  const std::int64_t fractionDigits = point != nullptr ? s - point - 1 : 0;
  bool exact = true;
  Extended mantissa;
  if (digits > 19) [[unlikely]] {
    const LongMantissa longMantissa = ReadLongMantissa(first, s);
    exact = longMantissa.exact;
    whole = longMantissa.whole;
    mantissa = longMantissa.value;
  }

  std::int64_t exponent = 0;
  if (s != end && (*s | 0x20) == 'e') {  // "E" or "e"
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
      // The digits are a 32-bit two's-complement number: "$FFFFFFFF" is -1.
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

  return {true, negative, exact, whole, mantissa, exponent - fractionDigits};
}

ParsedDecimal Evaluate(const ScannedNumber& n) {
  if (!n.valid) return {false, 0};
  Extended v = n.exact ? Extended(n.whole) : n.mantissa;
  if (v != 0) v = ScaleByPowerOfTen(v, n.scale);
  if (n.negative) v = -v;
  if (!IsFinite(v)) return {false, 0};  // beyond the extended range
  return {true, v};
}

// The whole number `magnitude` * 10^scale when it is exact below 2^64.
std::optional<std::uint64_t> ExactInteger(std::uint64_t magnitude, std::int64_t scale) {
  if (scale < 0 || scale > 19) return std::nullopt;
  __extension__ using Product = unsigned __int128;
  const Product product = static_cast<Product>(magnitude) * kPowersOfTen[static_cast<std::size_t>(scale)];
  if (product >> 64) return std::nullopt;  // beyond 64 bits
  return static_cast<std::uint64_t>(product);
}

}  // namespace

ParsedDecimal ParseDecimal(std::string_view text) { return Evaluate(Scan(text)); }

namespace {

__extension__ using Uint128 = unsigned __int128;

// The 18 leading decimal digits of a value as one integer D, and the
// decimal exponent of the first of them.
struct LeadingDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// The first estimate of the exponent, from the binary exponent b of the
// value: the exponent of its leading digit or one less.  It is
// floor(b * 19728 / 2^16), and 19728 / 2^16 = 0.301025390625 lies just below
// log10 2 = 0.30102999...; the shift rounds towards minus infinity.
constexpr int EstimateExponent(int binaryExponent) { return (binaryExponent * 19728) >> 16; }

// D from a first D with the estimated exponent: a D of 19 digits is divided
// by 10 once more.  In extended precision D / 10 (below 2^59) keeps at least
// five fraction bits, so rounding it to an integer gives the exact quotient
// rounded with ties to even, which is what is computed here.
constexpr LeadingDigits Normalize(std::uint64_t d, int exponent) {
  if (d < 1000000000000000000u) return {d, exponent};
  std::uint64_t q = d / 10;
  const std::uint64_t r = d % 10;
  if (r > 5 || (r == 5 && (q & 1))) ++q;
  return {q, exponent + 1};
}

// D of a finite, non-zero extended value: |x| scaled by 10^(17 - E) and
// rounded to an integer, ties to even.
LeadingDigits LeadingDigitsOf(Extended x) {
  const ExtendedParts p = Split(x);
  const int exponent = EstimateExponent(BinaryExponent(p));
  const Extended magnitude = Join(false, p.biasedExponent, p.significand);
  return Normalize(static_cast<std::uint64_t>(RoundToInteger(ScaleByPowerOfTen(magnitude, 17 - exponent))),
                   exponent);
}

// value / 2^shift, rounded to nearest with ties to even on the bits shifted
// out (1 <= shift <= 127).
constexpr Uint128 RoundedShift(Uint128 value, int shift) {
  Uint128 kept = value >> shift;
  const Uint128 rest = value & ((static_cast<Uint128>(1) << shift) - 1);
  const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
  if (rest > half || (rest == half && (kept & 1))) ++kept;
  return kept;
}

// The scale factors 10^n of PowerOfTen as significand * 2^exponent, for the
// n = 17 - E that values of the stored format need.
struct ScaleFactor {
  std::uint64_t significand = 0;
  int exponent = 0;  // of the lowest significand bit
};
constexpr int kLargestStoredScale = 17 + 39;  // E >= -39 for stored values
constexpr std::array<ScaleFactor, kLargestStoredScale + 1> kStoredScales = [] {
  std::array<ScaleFactor, kLargestStoredScale + 1> table{};
  for (int n = 1; n <= kLargestStoredScale; ++n) {
    const ExtendedParts p = Split(PowerOfTenFactor(n));
    table[static_cast<std::size_t>(n)] = {p.significand, p.biasedExponent - kExtendedBias - 63};
  }
  return table;
}();

// D of a non-zero stored value.  Up to 10^17 it is computed in integers:
// the product of the 40-bit significand and the 64-bit scale factor,
// rounded to 64 bits as the extended multiplication rounds it, then to an
// integer, both with ties to even.  Larger values take the extended path.
LeadingDigits LeadingDigitsOf(StoredReal v) {
  const int e = v.exponent();
  const int exponent = EstimateExponent(e - 129);
  const int n = 17 - exponent;
  if (n <= 0) return LeadingDigitsOf(LoadReal(v));

  const ScaleFactor& factor = kStoredScales[static_cast<std::size_t>(n)];
  const Uint128 product = static_cast<Uint128>(v.significand()) * factor.significand;
  // The product has 103 or 104 bits; keep 64 of them.
  int dropped = product >> 103 ? 40 : 39;
  Uint128 rounded = RoundedShift(product, dropped);
  if (rounded >> 64) {
    rounded >>= 1;
    ++dropped;
  }
  // rounded * 2^scale is the extended product; it lies below 2^62.
  const int scale = dropped + (e - 129 - 39) + factor.exponent;
  const auto d = scale >= 0 ? static_cast<std::uint64_t>(rounded << scale)
                            : static_cast<std::uint64_t>(RoundedShift(rounded, -scale));
  return Normalize(d, exponent);
}

char* Pad(char* out, int length, int width) {
  for (; length < width; ++length) *out++ = ' ';
  return out;
}

// Writes the text of a finite value, right-aligned in `width` characters,
// and returns its end.  `leading` holds its leading digits; D = 0 stands
// for the value 0.
char* WriteDecimal(char* out, bool negative, LeadingDigits leading, int width, int decimals) {
  // The digit string: its first `count` digits are those of `kept`.
  std::uint64_t kept = 0;
  int count = 0;
  int exponent = 0;  // decimal exponent of the first digit
  if (leading.digits != 0) {
    exponent = leading.exponent;
    if (exponent >= 36) {  // exponent form: all 18 digits, unrounded
      char digits[18];
      std::uint64_t d = leading.digits;
      for (std::size_t i = 18; i-- > 0; d /= 10) digits[i] = static_cast<char>('0' + d % 10);
      out = Pad(out, kExponentFormLength, width);
      *out++ = negative ? '-' : ' ';
      *out++ = digits[0];
      *out++ = '.';
      out = std::copy(digits + 1, digits + 18, out);
      *out++ = 'E';
      *out++ = '+';
      for (int div = 1000; div > 0; div /= 10) *out++ = static_cast<char>('0' + exponent / div % 10);
      return out;
    }

    // Keep the digits up to the last decimal shown; only the first digit
    // dropped decides the rounding, and a carry past the first digit (or
    // a rounding up with no digit kept) leaves the single digit 1.
    const int keep = decimals + exponent + 1;
    if (keep >= 18) {
      kept = leading.digits;
      count = 18;
    } else if (keep >= 0) {
      const std::uint64_t withNext = leading.digits / kPowersOfTen[static_cast<std::size_t>(17 - keep)];
      kept = withNext / 10;
      count = keep;
      if (withNext % 10 >= 5 && ++kept == kPowersOfTen[static_cast<std::size_t>(keep)]) {
        kept = 1;
        count = 1;
        ++exponent;
      }
    }
  }
  char digits[18];
  for (int i = count; i-- > 0; kept /= 10) digits[i] = static_cast<char>('0' + kept % 10);

  // Fixed form; once the digit string is used up, zeros follow.
  const int wholeDigits = exponent < 0 ? 1 : exponent + 1;
  const int leadingZeros = exponent < -1 ? std::min(decimals, -exponent - 1) : 0;
  out = Pad(out, negative + wholeDigits + (decimals > 0 ? decimals + 1 : 0), width);
  int next = 0;
  const auto take = [&] { return next < count ? digits[next++] : '0'; };
  if (negative) *out++ = '-';
  if (exponent < 0) {
    *out++ = '0';
  } else {
    for (int i = 0; i < wholeDigits; ++i) *out++ = take();
  }
  if (decimals > 0) {
    *out++ = '.';
    out = std::fill_n(out, leadingZeros, '0');
    for (int i = leadingZeros; i < decimals; ++i) *out++ = take();
  }
  return out;
}

}  // namespace

std::string FormatDecimal(Extended x, int width, int decimals) {
  width = std::clamp(width, 0, kLongestText);
  // The padding and the text together are as long as the longer of the two.
  char text[std::max(kLongestText, kLongestDecimalText)];
  char* end;
  if (!IsFinite(x)) {
    const std::string_view word = x != x ? " NAN" : (x < 0 ? "-INF" : " INF");
    end = std::copy(word.begin(), word.end(), Pad(text, static_cast<int>(word.size()), width));
  } else {
    const LeadingDigits leading = x != 0 ? LeadingDigitsOf(x) : LeadingDigits{};
    end = WriteDecimal(text, x < 0, leading, width, std::clamp(decimals, 0, 18));
  }
  return std::string(text, end);
}

namespace {

// StoreReal(m / 10^k), the quotient rounded to 64 bits, for 1 <= m < 2^64
// and 1 <= k <= 27.  The quotient lies between 10^-27 and 2^64, inside the
// stored range, so all that is left of StoreReal is its rounding, which
// looks at the 41 leading bits.  The first estimate q of the truncated
// 64-bit quotient from the reciprocal (before the corrections of the exact
// division) is off by at most one, and rounding to 64 bits adds at most
// one: when q - 1 ... q + 2 all have the same 41 leading bits, q gives
// them.  Otherwise, about once in a million and for some exact quotients,
// the exact division decides.
StoredReal StoreQuotient(bool negative, std::uint64_t m, int k) {
  const ExtendedDivisor& divisor = kExactDivisors[static_cast<std::size_t>(k)];
  const ExtendedParts d = Split(divisor.value());
  const int shift = std::countl_zero(m);
  const std::uint64_t a = m << shift;
  const bool smaller = a < d.significand;
  const int e = (kExtendedBias + 63 - shift) - d.biasedExponent + kExtendedBias - smaller;
  // The numerator a * 2^63, or a * 2^64 when a is the smaller significand.
  const std::uint64_t high = smaller ? a : a >> 1;
  const std::uint64_t low = smaller ? 0 : a << 63;
  __extension__ using Wide = unsigned __int128;
  const Wide estimate = static_cast<Wide>(divisor.reciprocal()) * high + (static_cast<Wide>(high) << 64 | low);
  const std::uint64_t q = static_cast<std::uint64_t>(estimate >> 64) + 1;
  constexpr std::uint64_t kBelowThe41 = (std::uint64_t{1} << 23) - 1;  // the bits after the 41st
  if ((q & kBelowThe41) - 1 < kBelowThe41 - 2) [[likely]] return detail::Rounded(negative, e, q);
  const ExtendedParts exact = Split(Extended(m) / divisor);
  return detail::Rounded(negative, exact.biasedExponent, exact.significand);
}

}  // namespace

// One scan of the text, shared with ParseDecimal.  Most texts are whole
// numbers, or whole numbers divided by a power of ten up to 10^27; their
// mantissa is then still the exact integer of its digits, and the value
// goes straight into the stored format: a whole number exactly, a quotient
// from one correctly rounded division.  Both are what StoreReal of the
// evaluated value gives.  Every other text takes the general steps.
StoredReal ReadValue(std::string_view text) {
  const ScannedNumber n = Scan(text);
  if (n.valid && n.exact) {
    if (n.whole == 0) return {};  // 0 whatever the exponent, never -0
    if (n.scale == 0) return StoreInteger(n.negative, n.whole);
    if (n.scale > 0) {
      if (const auto integer = ExactInteger(n.whole, n.scale)) return StoreInteger(n.negative, *integer);
    } else if (n.scale >= -kExactPowers) {
      return StoreQuotient(n.negative, n.whole, static_cast<int>(-n.scale));
    }
  }
  const ParsedDecimal parsed = Evaluate(n);
  return parsed.valid ? StoreReal(parsed.value) : StoredReal{};
}

namespace {

// Stored values below 2^56 (about 7.2 * 10^16) with one decimal or none.
// Below 10^17 the steps of FormatDecimal give the value rounded to the
// decimals shown, halves away from zero.  An exact half has at most two
// bits after the binary point and is scaled to its 18 digits without
// error; any other value, counted in units of the last place shown, is a
// multiple of 2^-k with at most 44 significant bits (40 times 10 at most),
// so it lies at least 2^-44 of its own size away from a half, far more
// than the 18 digits can be off (less than 10^-17 of it).  So the digits
// are computed here from the value's own bits, exactly.
constexpr int kBelowTheRoundedBound = 56;  // binary exponents below this

// The number of decimal digits of u, 1 for 0.
constexpr int DecimalDigits(std::uint64_t u) {
  // The bit length times 1233 / 2^12 (just below log10 2): the number of
  // digits or one less.
  const int guess = (64 - std::countl_zero(u | 1)) * 1233 >> 12;
  return guess + (u >= kPowersOfTen[static_cast<std::size_t>(guess)]) + (u == 0);
}

// "00", "01", ..., "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

char* WriteRoundedStored(char* out, StoredReal v, int decimals) {
  // |v| = significand * 2^shift, and |v| * 10^decimals rounded to a whole
  // number, halves up.
  const int shift = v.exponent() - 129 - 39;
  const std::uint64_t scaled = v.significand() * (decimals > 0 ? 10u : 1u);  // below 2^44
  std::uint64_t units = 0;
  if (shift >= 0) {
    units = scaled << shift;  // below 2^60
  } else if (shift > -46) {   // otherwise below a half
    units = (scaled + (std::uint64_t{1} << (-shift - 1))) >> -shift;
  }

  // The text: "-" for a negative value (also one shown as zero), the whole
  // digits (at least one), and the point and the decimal.  Its length is
  // known first, so the digits go straight to their places, from the
  // right, two at a time.
  const int digits = std::max(DecimalDigits(units), decimals + 1);
  const int length = v.isNegative() + digits + decimals;
  // Six blanks, of which those in front of the text stay; `out` has room
  // for the longest text.
  std::memcpy(out, "      ", 6);
  out += std::max(6 - length, 0);
  char* const end = out + length;
  char* p = end;
  if (decimals > 0) {
    *--p = static_cast<char>('0' + units % 10);
    *--p = '.';
    units /= 10;
  }
  for (; units >= 10; units /= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * (units % 100)], 2);
  }
  if (p != out + v.isNegative()) *--p = static_cast<char>('0' + units);
  if (v.isNegative()) *out = '-';
  return end;
}

}  // namespace

char* WriteStoredValue(char* out, StoredReal v, int decimals) {
  if (v.isZero()) {
    *out++ = '-';
    *out++ = '-';
    return out;
  }
  if (v.exponent() - 129 < kBelowTheRoundedBound && decimals <= 1) {
    return WriteRoundedStored(out, v, decimals);
  }
  return WriteDecimal(out, v.isNegative(), LeadingDigitsOf(v), 6, decimals);
}

std::string FormatOneDecimal(StoredReal v) {
  char text[kLongestStoredText];
  return std::string(text, WriteStoredValue(text, v, 1));
}

std::string FormatWhole(StoredReal v) {
  char text[kLongestStoredText];
  return std::string(text, WriteStoredValue(text, v, 0));
}

}  // namespace lumivex
