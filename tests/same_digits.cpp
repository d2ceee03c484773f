// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/same_digits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/natural_log.h"
#include "calc/number_text.h"
#include "calc/stored_real.h"
#include "calc/telescope.h"
#include "calc/tests/extended_bits.h"

namespace lumivex::same_digits {
namespace {

// SplitMix64: the same sequence on every machine and with every library,
// unlike the distributions of <random>.
class Random {
 public:
  // Each section seeds its own generator with a different constant, so a change in how many draws
  // one section makes leaves the random cases of the others alone.
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // The state steps by an odd constant modulo 2^64, so it passes through all 2^64 values before it
  // repeats; the shifts and multiplications then mix the bits. The arithmetic is unsigned because
  // it relies on wrap-around.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A number from 0 to n - 1; the slight bias does not matter here.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Both ends are included: Between(1, 3) is 1 + Below(3), thus 1, 2 or 3. high must not be less
  // than low, since Below needs a positive n for its remainder.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
  // Returns a reference into the caller's array, which must outlive its use. The array must not be
  // empty, since N is the divisor in Below.
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  std::uint64_t state_;
};

constexpr char kHex[] = "0123456789ABCDEF";

// Writes exactly the given number of digits, highest first, with leading zeros; higher digits are
// dropped. With value 0x1AB and digits 2 the shifts are 4 and 0, which gives "AB". At most 16
// digits fit the 64-bit value.
void AppendHex(std::string& out, std::uint64_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

void AppendDecimal(std::string& out, long long value) {
  if (value < 0) {
    out += '-';
    // The digits are taken from the magnitude. The smallest long long has no positive counterpart,
    // so a value passed here must lie above it.
    value = -value;
  }
  // Digits come out lowest first, so they are collected here and copied back in reverse; a 64-bit
  // value has at most 19. The loop tests at its end so that 0 still gives one digit.
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) out += digits[--n];
}

void AppendText(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    // Plain char may be signed, and a byte such as 0xC2 would then be negative and turn into a
    // huge number in AppendHex. As unsigned it is written as \xC2.
    const auto byte = static_cast<unsigned char>(c);
    // Escaping '>' keeps the "->" between case and results from appearing inside a quoted text,
    // and escaping the quote and backslash keeps the end of the text unambiguous.
    if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\' || c == '>') {
      out += "\\x";
      AppendHex(out, byte, 2);
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendExtended(std::string& out, Extended x) { out += ShowBits(x); }

void AppendParts(std::string& out, const ExtendedParts& p) {
  AppendExtended(out, Join(p.negative, p.biasedExponent, p.significand));
}

void AppendStored(std::string& out, StoredReal v) {
  out += '[';
  const auto bytes = v.bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ' ';
    AppendHex(out, bytes[i], 2);
  }
  out += ']';
}

void AppendFailure(std::string& out, const FloatingPointError& e) {
  // The pointer form of dynamic_cast gives null on a mismatch, so the first matching type in this
  // chain names the failure. The names are spelled out because the text of typeid differs between
  // compilers.
  const char* kind = dynamic_cast<const EOverflow*>(&e)     ? "EOverflow"
                     : dynamic_cast<const EInvalidOp*>(&e)  ? "EInvalidOp"
                     : dynamic_cast<const EZeroDivide*>(&e) ? "EZeroDivide"
                     : dynamic_cast<const EUnderflow*>(&e)  ? "EUnderflow"
                                                            : "FloatingPointError";
  out += kind;
  out += '(';
  out += e.what();
  out += ')';
}

// Whether Join makes an encoding that arithmetic produces: a normal value
// with its leading bit set, a denormal or zero with it clear, or an
// infinity or NaN with it set.  The others (unnormals, pseudo-denormals,
// pseudo-infinities) are only split and stored.
bool IsCanonical(int biasedExponent, std::uint64_t significand) {
  // Bit 63 is the explicit integer bit of the 80-bit format. Exponent 1 with significand 0 is
  // therefore rejected as an unnormal, and exponent 0 with bit 63 set as a pseudo-denormal. The
  // sign plays no part.
  const bool leading = (significand >> 63) != 0;
  return biasedExponent == 0 ? !leading : leading;
}

// One section of the output: numbers its lines.
class Section {
 public:
  // Keeps only a reference to the sink and a pointer to the name, so both must outlive the
  // section.
  Section(const std::function<void(std::string_view)>& sink, const char* name)
      : sink_(sink), name_(name) {}

  // Starts a line: "<name> <index> ".
  std::string& Begin() {
    // One buffer serves all lines of the section. The reference returned stays usable until the
    // next Begin, which wipes the text, so a line must be finished with End before another is
    // started.
    line_.clear();
    line_ += name_;
    line_ += ' ';
    AppendDecimal(line_, index_++);
    line_ += ' ';
    return line_;
  }
  // The sink gets a view of the reused buffer; one that wants to keep the text must copy it before
  // the next Begin.
  void End() { sink_(line_); }

 private:
  const std::function<void(std::string_view)>& sink_;
  const char* name_;
  long long index_ = 0;
  std::string line_;
};

// ---------------------------------------------------------------- texts

// before, then count times c, then after.
std::string Repeated(std::string_view before, std::size_t count, char c,
                     std::string_view after = {}) {
  // Repeated("1", 3, '0') gives "1000", and Repeated("0.", 2, '0', "1") gives "0.001".
  std::string text(before);
  text.append(count, c);
  text += after;
  return text;
}

void AddDigits(std::string& text, Random& random, int count) {
  for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random.Below(10));
}

// A text in the number syntax, or close to it.
std::string RandomNumberText(Random& random) {
  std::string text(static_cast<std::size_t>(random.OneIn(8) ? random.Between(1, 3) : 0), ' ');
  // 0 and 3 add no sign, so half of the texts are unsigned and a quarter carry each sign.
  const int sign = random.Below(4);
  if (sign == 1) text += '+';
  if (sign == 2) text += '-';
  // One text in five has no whole digits. Of the others, a quarter may run to 25 digits, more than
  // a 64-bit integer holds.
  const int whole = random.OneIn(5) ? 0 : random.Between(1, random.OneIn(4) ? 25 : 6);
  AddDigits(text, random, whole);
  // Without whole digits the point is forced and at least one decimal follows, as in ".5". With
  // whole digits there may be none after the point, which gives forms such as "12.".
  if (whole == 0 || random.OneIn(2)) {
    text += '.';
    AddDigits(text, random, random.Between(whole == 0 ? 1 : 0, random.OneIn(4) ? 25 : 4));
  }
  switch (random.Below(4)) {
    case 0:
      break;
    case 1:  // a small decimal exponent
    case 2: {
      text += random.OneIn(2) ? 'e' : 'E';
      const int expSign = random.Below(3);
      if (expSign == 1) text += '+';
      if (expSign == 2) text += '-';
      // A third of the exponents range up to 5100, past the largest in the fixed texts. The rest
      // stay at 45 or less, near the size of the fixed texts 1.7e38 and 2.9387358770557187e-39.
      AppendDecimal(text, random.OneIn(3) ? random.Between(0, 5100) : random.Between(0, 45));
      break;
    }
    default: {  // a hexadecimal exponent, now and then too long
      text += random.OneIn(2) ? 'e' : 'E';
      const int expSign = random.Below(3);
      if (expSign == 1) text += '+';
      if (expSign == 2) text += '-';
      text += '$';
      const int digits = random.Between(1, random.OneIn(10) ? 10 : 4);
      const std::uint64_t value = random.Next();
      // The lowest hex digit is written first, so a value ending in 3A yields "A3"; with a random
      // value the order makes no difference. Ten digits use 40 of the 64 bits.
      for (int i = 0; i < digits; ++i) {
        const char c = kHex[(value >> (4 * i)) & 0xF];
        // The case is drawn for each letter separately, so one exponent can mix both. Digits make
        // no draw here, which means the number of draws depends on the value.
        text += (c >= 'A' && random.OneIn(2)) ? static_cast<char>(c - 'A' + 'a') : c;
      }
      break;
    }
  }
  return text;
}

// Texts made of the characters of numbers and their usual mistakes.
std::string RandomGarbageText(Random& random) {
  static constexpr std::string_view kAlphabet = " +-.0123456789eE$aAfF,x\t";
  std::string text;
  const int length = random.Below(25);
  for (int i = 0; i < length; ++i) {
    text += kAlphabet[static_cast<std::size_t>(random.Below(static_cast<int>(kAlphabet.size())))];
  }
  return text;
}

// Takes bytes from the whole range, zero included. The string carries its own length, so a zero
// byte does not end it.
std::string RandomByteText(Random& random) {
  std::string text;
  const int length = random.Below(41);
  for (int i = 0; i < length; ++i) text += static_cast<char>(random.Below(256));
  return text;
}

// The position of a text is its index in the output, so a text inserted before others renumbers
// the lines after it.
std::vector<std::string> NumberTexts() {
  // The byte order mark and the 12 after it are two adjacent literals, because a hex escape in a
  // literal would also swallow the hex digits that follow it.
  std::vector<std::string> texts = {
      // The syntax, valid and not.
      "", " ", "   ", "0", "-0", "+0", "00", "12", "  12", "+12", "-12", "12 ", " -12", "- 12",
      "--12", "+-12", "+", "-", ".", "-.", "+.", ".e5", ".5", "5.", "-.5", "..5", "8,5", "1.2.3",
      "1 000", "0x10", "1e", "1e+", "5e-", "e5", "E5", "1E+3", "1e+03", "1e-0", "2.5e-1", "\t12",
      "12\t", "12\n", "1e 5", "1 e5", "1e5 ", "1e++5", "1e+-5", "1ee5", "1e5e5", "1e5.0", "1.e2",
      "1e$", "1e$G", "1e$g", "1E$A", "1e$a", "1e$FF", "1E$FFFFFFFF", "1e$ffffffff", "1e-$FFFFFFFF",
      "1e$FFFF", "1e$1386", "1e$1387", "1e$FFFFEC7A", "1e$FFFFEC79", "1e$80000000",
      "1e$7FFFFFFF", "1e$100000000", "1e$0000000000000001", "1e$00000000FFFFFFFF", "1e+$A",
      "1e-$A", "1e-$1386", "1e$-1", "$1", "1$", "1e5$", "Inf", "inf", "NaN", "nan", "infinity",
      "0b101", "1_000", "\xD9\xA1\xD9\xA2", "12\xC2\xA0", "\xEF\xBB\xBF" "12",
      // The exponent limits and the ends of both ranges.
      "1e4999", "1e5000", "1e4998", "1e-4998", "1e-4999", "0e4998", "0e4999", "0e-4998",
      "2e4932", "1e4932", "1.18e4932", "1.1897314953572317650e4932", "1.1897314953572317651e4932",
      "1.1897314953572317652e4932", "1.1897314953572317650212639e4932", "1.19e4932",
      "3.3621031431120935063e-4932", "3.3621031431120935062e-4932", "3.6451995318824746025e-4951",
      "3.6451995318824746e-4951", "1.8225997659412373e-4951", "1.8225997659412373013e-4951",
      "1.8225997659412374e-4951", "1e-4951", "1e-4952", "5e-4952", "1.8e38", "1.7e38", "-1.7e38",
      "1.7014118346046923e38", "170141183460391860479231967448702910464",
      "170141183460391860479231967448702910463", "170141183460391860479231967448702910465",
      "170141183460314489226776631181521715200", "170141183460314489226776631181521715199",
      "170141183460469231731687303715884105728", "1e38", "-1e38", "1e-39", "3e-39", "-3e-39",
      "2.938735877055718769921841343056e-39", "2.938735877055718769921841343055e-39",
      "2.9387358770557187e-39", "2.9387358770557188e-39", "2.93873587705571e-39",
      "123456789012345678901", "18446744073709551615", "18446744073709551616",
      "9223372036854775807", "9223372036854775808", "-9223372036854775808",
      "9999999999999999999", "99999999999999999999", "12345678901234567890123456789",
      // The worked values of the conversions.
      "5", "0.04", "0.05", "0.25", "0.35", "0.5", "2.45", "2.5", "9.95", "-0.04", "-2.5",
      "99999.96", "123456.7", "1e20", "1e30", "1e36", "1e37", "0.15", "0.45", "1.05", "101.6",
      "25.4", "1.16", "2.51", "9.84251968504", "211.0", "12.31", "1.14173228346"};

  // Whole numbers.
  for (int i = 0; i <= 1100; ++i) {
    std::string text;
    AppendDecimal(text, i);
    texts.push_back(text);
  }
  // Each power of two with both neighbours: k = 0 gives 0, 1 and 2. k stops at 62 because 2^63
  // does not fit a long long.
  for (int k = 0; k <= 62; ++k) {
    for (int delta = -1; delta <= 1; ++delta) {
      std::string text;
      AppendDecimal(text, (1LL << k) + delta);
      texts.push_back(text);
    }
  }
  // From k = 20 on these numbers exceed 64 bits.
  for (int k = 1; k <= 40; ++k) {
    texts.push_back(Repeated("1", static_cast<std::size_t>(k), '0'));
    texts.push_back(std::string(static_cast<std::size_t>(k), '9'));
    texts.push_back(Repeated("-5", static_cast<std::size_t>(k), '0'));
  }

  // Decimals: every hundredth up to 20.5, every thousandth below 1.
  for (int i = -50; i <= 2050; ++i) {
    // The sign is written separately because the whole part alone would lose it: for i = -5 the
    // quotient -5 / 100 is 0, while the text must be "-0.05". For i = 1234 the three steps give
    // 12, 3 and 4, thus "12.34".
    const int magnitude = i < 0 ? -i : i;
    std::string text = i < 0 ? "-" : "";
    AppendDecimal(text, magnitude / 100);
    text += '.';
    text += static_cast<char>('0' + magnitude / 10 % 10);
    text += static_cast<char>('0' + magnitude % 10);
    texts.push_back(text);
  }
  for (int i = 0; i <= 1000; ++i) {
    std::string text = "0.";
    text += static_cast<char>('0' + i / 100 % 10);
    text += static_cast<char>('0' + i / 10 % 10);
    text += static_cast<char>('0' + i % 10);
    // The three digits of 1000 come out as 000, so the loop would repeat "0.000" here; the last
    // text is set directly instead.
    if (i == 1000) text = "1.000";
    texts.push_back(text);
  }

  // Exponents: every decimal exponent within the limits, and some forms.
  for (int e = -5000; e <= 5000; ++e) {
    std::string text = "1e";
    AppendDecimal(text, e);
    texts.push_back(text);
  }
  for (int e = -5000; e <= 5000; e += 7) {
    std::string text = "-7.25E";
    AppendDecimal(text, e);
    texts.push_back(text);
    // These 21 significant digits are more than a 64-bit significand can hold, so digits beyond it
    // meet exponents of all sizes.
    text = "1.23456789012345678901e";
    AppendDecimal(text, e);
    texts.push_back(text);
  }
  for (int e = -60; e <= 60; ++e) {
    std::string text = "4.123e";
    AppendDecimal(text, e);
    texts.push_back(text);
    // The leading zeros and a positive exponent pull against each other, so the size of the value
    // shows only when both are taken together.
    text = "0.000000000000000000000000000001e";
    AppendDecimal(text, e);
    texts.push_back(text);
  }

  // Hexadecimal exponents.
  for (int e = 0; e <= 0x200; ++e) {
    std::string text = "1E$";
    // Uses the fewest digits that hold the value: 0xF is "F", 0x1F is "1F" and 0x200 is "200".
    AppendHex(text, static_cast<std::uint64_t>(e), e < 0x10 ? 1 : e < 0x100 ? 2 : 3);
    texts.push_back(text);
  }
  // As 32-bit two's complement patterns these are -1 down to -256. The counter itself is 64 bits
  // wide and simply counts down, so the comparison ends the loop after 0xFFFFFF00.
  for (std::uint64_t e = 0xFFFFFFFF; e >= 0xFFFFFF00; --e) {
    std::string text = "5e$";
    AppendHex(text, e, 8);
    texts.push_back(text);
  }

  // Long texts, up to well beyond the longest control text.
  texts.push_back(Repeated("1", 254, '0'));
  // This text has 256 characters and the one before it 255, so the two lie on either side of the
  // largest length that one byte can count.
  texts.push_back(Repeated("1", 255, '0'));
  texts.push_back(std::string(255, '9'));
  texts.push_back(std::string(1000, '9'));
  texts.push_back(Repeated("0.", 250, '0', "1"));
  // The long run of zeros cancels against the exponent: 4000 zeros after the point and then a 1
  // make 1e-4001, and times 1e4000 that is 0.1. The next two texts come to 1 and 1e-8 in the same
  // way.
  texts.push_back(Repeated(".", 4000, '0', "1e4000"));
  texts.push_back(Repeated("1", 4990, '0', "e-4990"));
  texts.push_back(Repeated("1", 4990, '0', "e-4998"));
  texts.push_back(Repeated("", 300, ' ', "42"));
  texts.push_back(Repeated("", 254, ' ', "7"));
  texts.push_back(Repeated("42", 300, ' '));
  texts.push_back(Repeated("", 5000, '0', "12.5"));
  texts.push_back(Repeated("3.", 3000, '3'));
  texts.push_back(Repeated("0.", 200, '0', "5e200"));
  texts.push_back(std::string(256, '.'));
  std::string digits;
  // Since 7 and 10 share no factor, the digits run through all ten values in a fixed cycle: 3, 0,
  // 7, 4, 1, 8, 5, 2, 9, 6.
  for (int i = 0; i < 600; ++i) digits += static_cast<char>('0' + (i * 7 + 3) % 10);
  texts.push_back(digits);
  // 600 digits scaled by 10^-580 leave 20 digits before the point, about -3.07e19.
  texts.push_back("-" + digits + "e-580");
  // $12C is 300, the number of digits before the point, so the value is about 0.307.
  texts.push_back(digits.substr(0, 300) + "." + digits.substr(300) + "E-$12C");

  // Random texts from a fixed seed.
  Random random(0x5A3E'D161'7500'0001u);
  // The three kinds draw from one generator in turn, so another count of number texts also changes
  // the garbage and byte texts after them.
  for (int i = 0; i < kRandomNumberTexts; ++i) texts.push_back(RandomNumberText(random));
  for (int i = 0; i < kRandomGarbageTexts; ++i) texts.push_back(RandomGarbageText(random));
  for (int i = 0; i < kRandomByteTexts; ++i) texts.push_back(RandomByteText(random));
  return texts;
}

void WriteTexts(const std::function<void(std::string_view)>& sink) {
  Section section(sink, "text");
  for (const std::string& text : NumberTexts()) {
    std::string& line = section.Begin();
    AppendText(line, text);
    const ParsedDecimal parsed = ParseDecimal(text);
    line += " -> parse ";
    line += parsed.valid ? "valid " : "invalid ";
    // The value is written and formatted for invalid texts too, so what ParseDecimal leaves there
    // on failure is part of the comparison.
    AppendExtended(line, parsed.value);
    line += "; fmt ";
    AppendText(line, FormatDecimal(parsed.value, 0, 18));
    line += "; read ";
    // Results already appended stay in the line when a later step throws, so the failure stands
    // where the next result would have been. Exceptions of other types are not caught and end the
    // run.
    try {
      const StoredReal v = ReadValue(text);
      AppendStored(line, v);
      line += "; one ";
      AppendText(line, FormatOneDecimal(v));
      line += "; whole ";
      AppendText(line, FormatWhole(v));
    } catch (const FloatingPointError& e) {
      AppendFailure(line, e);
    }
    section.End();
  }
}

// ------------------------------------------------------- extended values

struct Pattern {
  bool negative;
  // 16383 with only the leading bit set is 1, and 16384 is 2. 0 marks zeros and denormals, 32767
  // infinities and NaNs.
  int biasedExponent;
  std::uint64_t significand;
};

void AppendPattern(std::string& out, const Pattern& p) {
  AppendParts(out, {p.negative, p.biasedExponent, p.significand});
}

constexpr std::uint64_t kLeading = std::uint64_t{1} << 63;

// A canonical pattern: mostly near 1, the stored range or the ends of the
// extended range, now and then anywhere, a denormal, an infinity or a NaN.
Pattern RandomPattern(Random& random) {
  // A braced list is evaluated from left to right, so the sign is drawn before the significand
  // with every compiler. Arguments in a plain function call would carry no such guarantee.
  Pattern p{random.OneIn(2), 0, random.Next() | kLeading};
  switch (random.Below(8)) {
    case 0:
      p.biasedExponent = random.Between(1, 32766);
      break;
    case 1:
      p.biasedExponent = random.Between(16383 - 3, 16383 + 3);
      break;
    case 2:
      // The stored values of case 5 have exponents from 16255 to 16509; these two bands reach
      // across both ends, so some values fall just outside.
      p.biasedExponent = random.OneIn(2) ? random.Between(16250, 16260) : random.Between(16505, 16512);
      break;
    case 3:
      p.biasedExponent = random.OneIn(2) ? random.Between(1, 70) : random.Between(32700, 32766);
      break;
    case 4:
      // One in eight of these is an infinity or a NaN. The others keep exponent 0, so the leading
      // bit must be cleared to stay canonical; the shift then spreads them over all sizes, down to
      // zero.
      if (random.OneIn(8)) {
        p.biasedExponent = 32767;
        if (random.OneIn(2)) p.significand = kLeading;
      } else {
        p.significand &= ~kLeading;
        p.significand >>= random.Below(64);
      }
      break;
    case 5: {  // a stored value and its neighbours in the 41st bit
      p.biasedExponent = random.Between(16255, 16509);
      // Keeps the upper 40 bits and clears the lower 24. The tails put back nothing, the smallest
      // excess, just under half, exactly half, just over half, or all ones, which are the cases
      // where rounding to 40 bits can go either way.
      const std::uint64_t kept = (random.Next() | kLeading) & ~((std::uint64_t{1} << 24) - 1);
      const std::uint64_t tails[] = {0, 1, (std::uint64_t{1} << 23) - 1, std::uint64_t{1} << 23,
                                     (std::uint64_t{1} << 23) + 1, (std::uint64_t{1} << 24) - 1};
      p.significand = kept | tails[random.Below(6)];
      break;
    }
    default:
      // Cases 6 and 7 both land here, a quarter of the patterns. The exponents 16223 to 16543
      // cover the stored range and a margin on both sides.
      p.biasedExponent = random.Between(16383 - 160, 16383 + 160);
      break;
  }
  return p;
}

std::vector<Pattern> StorePatterns() {
  static constexpr int kExponents[] = {
      0,     1,     2,     63,    64,    100,   1000,  16190, 16253, 16254, 16255, 16256,
      16300, 16381, 16382, 16383, 16384, 16385, 16446, 16447, 16448, 16508, 16509, 16510,
      16511, 20000, 32765, 32766, 32767};
  static constexpr std::uint64_t kSignificands[] = {
      0,
      1,
      kLeading,
      kLeading | 1,
      0xFFFFFFFFFFFFFFFF,
      0xFFFFFFFFFF800000,  // the 41st bit set after 40 ones: carries
      0xFFFFFFFFFF7FFFFF,
      0x8000000000800000,  // exactly half of the last kept bit
      0x80000000007FFFFF,
      0x8000000000FFFFFF,
      0x8000000001000000,
      0xC000000000000000,
      0x7FFFFFFFFFFFFFFF,
      0x4000000000000000,
      0xAAAAAAAAAAAAAAAB,
      0x9CCCCCCCCCCCCCCD,
      0xA000000000000000,
      0xCB851EB851EB851F,
  };
  std::vector<Pattern> patterns;
  // 2 signs, 29 exponents and 18 significands make 1044 fixed patterns, canonical or not; the
  // random ones follow from index 1044.
  for (const bool negative : {false, true}) {
    for (const int e : kExponents) {
      for (const std::uint64_t m : kSignificands) patterns.push_back({negative, e, m});
    }
  }
  Random random(0x5A3E'D161'7500'0002u);
  for (int i = 0; i < kRandomPatterns; ++i) patterns.push_back(RandomPattern(random));
  return patterns;
}

void WriteStorePatterns(const std::function<void(std::string_view)>& sink) {
  // Pairs of width and decimals, in the order FormatDecimal takes them.
  static constexpr std::array<std::array<int, 2>, 7> kFormats = {
      {{0, 0}, {6, 0}, {6, 1}, {10, 3}, {0, 18}, {0, 25}, {44, 2}}};
  Section section(sink, "store");
  for (const Pattern& p : StorePatterns()) {
    std::string& line = section.Begin();
    AppendPattern(line, p);
    const Extended x = Join(p.negative, p.biasedExponent, p.significand);
    line += " -> split ";
    AppendExtended(line, x);
    line += "; store ";
    try {
      const StoredReal v = StoreReal(x);
      AppendStored(line, v);
      line += "; load ";
      AppendExtended(line, LoadReal(v));
    } catch (const FloatingPointError& e) {
      AppendFailure(line, e);
    }
    // Runs after a failed store as well, since it formats x and not the stored value. Lines of
    // other encodings end without this part.
    if (IsCanonical(p.biasedExponent, p.significand)) {
      line += "; fmt";
      for (const auto& [width, decimals] : kFormats) {
        line += ' ';
        AppendText(line, FormatDecimal(x, width, decimals));
      }
    }
    section.End();
  }
}

// --------------------------------------------------------- stored values

void WriteStoredValues(const std::function<void(std::string_view)>& sink) {
  std::vector<std::uint64_t> values;
  constexpr std::uint64_t kAllFraction = (std::uint64_t{1} << 39) - 1;
  for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1}}) {
    for (std::uint64_t e = 0; e < 256; ++e) {
      for (const std::uint64_t fraction :
           {std::uint64_t{0}, std::uint64_t{1}, kAllFraction, std::uint64_t{1} << 38,
            0x1999999999u, 0x4CCCCCCCCDu}) {
        // The exponent fills bits 0 to 7, the fraction bits 8 to 46 and the sign bit 47, together
        // six bytes. Exponent 0x81, the top fraction bit and sign 1 give 0xC00000000081. Exponent
        // 0 is combined with nonzero fractions too.
        values.push_back(e | fraction << 8 | sign << 47);
      }
    }
  }
  Random random(0x5A3E'D161'7500'0003u);
  for (int i = 0; i < kRandomStoredValues; ++i) values.push_back(random.Next());

  Section section(sink, "stored");
  for (const std::uint64_t bits : values) {
    const StoredReal v = StoredReal::FromBits(bits);
    std::string& line = section.Begin();
    AppendStored(line, v);
    const Extended x = LoadReal(v);
    line += " -> load ";
    AppendExtended(line, x);
    line += "; again ";
    try {
      // Storing the loaded value again shows whether the trip gives back the same bytes as the
      // start of the line.
      AppendStored(line, StoreReal(x));
    } catch (const FloatingPointError& e) {
      AppendFailure(line, e);
    }
    line += "; one ";
    AppendText(line, FormatOneDecimal(v));
    line += "; whole ";
    AppendText(line, FormatWhole(v));
    line += "; ln ";
    // The logarithm has its own try block, so a failure in the store step above does not keep it
    // from being written.
    try {
      AppendExtended(line, NaturalLog(x));
    } catch (const FloatingPointError& e) {
      AppendFailure(line, e);
    }
    section.End();
  }
}

// ------------------------------------------------------- powers of ten

void WritePowersOfTen(const std::function<void(std::string_view)>& sink) {
  Section section(sink, "pow10");
  for (int k = 0; k <= 4096; ++k) {
    std::string& line = section.Begin();
    AppendDecimal(line, k);
    line += " -> ";
    AppendExtended(line, PowerOfTen(k));
    section.End();
  }
}

// ------------------------------------------------------------ logarithms

std::vector<Pattern> LogarithmPatterns() {
  constexpr std::uint64_t kOnes = 0xFFFFFFFFFFFFFFFF;
  std::vector<Pattern> patterns = {
      {false, 0, 0},           {true, 0, 0},          {false, 0, 1},
      {false, 0, kOnes >> 1},  {true, 0, 1},          {false, 1, kLeading},
      {false, 1, kOnes},       {true, 16383, kLeading}, {true, 1, kLeading},
      {true, 32767, kLeading}, {false, 32767, kLeading}, {false, 32767, kLeading | 1},
      {true, 32767, kLeading | 1}, {false, 32767, 0xC000000000000000}, {false, 32766, kOnes},
      {false, 16383, kLeading}, {false, 16384, kLeading}, {false, 16382, kLeading},
      {false, 16384, 0xA0A3D70A3D70A3D7},  // the nearest value of 2.51
      {false, 16384, 0xADF85458A2BB4A9A},  // about e
      {false, 16386, 0xA000000000000000},  // 10
  };
  // Just above and just below 1, and around 1 + 2^-15.
  for (std::uint64_t k = 1; k <= 64; ++k) {
    // Above 1 the values lie 2^-63 apart, below 1 only 2^-64, so this is 1 + k * 2^-63 and the
    // next is 1 - k * 2^-64.
    patterns.push_back({false, 16383, kLeading + k});
    patterns.push_back({false, 16382, kOnes - (k - 1)});
    // 2^48 steps of 2^-63 are 2^-15, and -33 + k runs from -32 to 31, so these values surround 1 +
    // 2^-15 step by step.
    patterns.push_back({false, 16383, kLeading + (std::uint64_t{1} << 48) - 33 + k});
  }
  for (int shift = 0; shift < 63; ++shift) {
    // Goes from 1 + 2^-63 up to 1.5 by doubling the distance from 1; the line below goes from 1 -
    // 2^-64 down to 0.75. The shift stops at 62, which leaves the leading bit of both significands
    // set.
    patterns.push_back({false, 16383, kLeading | std::uint64_t{1} << shift});
    patterns.push_back({false, 16382, kOnes << shift});
  }
  // Powers of two over the whole range.
  for (int e = 1; e <= 32766; e += 97) patterns.push_back({false, e, kLeading});
  Random random(0x5A3E'D161'7500'0004u);
  for (int i = 0; i < kRandomLogarithms; ++i) {
    Pattern p = RandomPattern(random);
    if (random.OneIn(4)) p.negative = false;
    if (random.OneIn(3)) {  // near 1
      p.negative = false;
      p.biasedExponent = random.OneIn(2) ? 16383 : 16382;
      // The shift of at least 14 keeps the offset below 2^50, so the value stays within 2^-13 of 1
      // and the leading bit stays set. Since C++17 the left operand of a shift is evaluated first,
      // which fixes the order of the two draws.
      const std::uint64_t offset = random.Next() >> random.Between(14, 63);
      p.significand = p.biasedExponent == 16383 ? kLeading + offset : kOnes - offset;
    }
    patterns.push_back(p);
  }
  return patterns;
}

void WriteLogarithms(const std::function<void(std::string_view)>& sink) {
  Section section(sink, "ln");
  for (const Pattern& p : LogarithmPatterns()) {
    std::string& line = section.Begin();
    AppendPattern(line, p);
    line += " -> ";
    try {
      AppendExtended(line, NaturalLog(Join(p.negative, p.biasedExponent, p.significand)));
    } catch (const FloatingPointError& e) {
      AppendFailure(line, e);
    }
    section.End();
  }
}

// ---------------------------------------------------------- calculations

using Sequence = std::vector<CalculationInput>;

// The worked examples and the edge cases of the calculation, in sequences
// that each start with a new state.
std::vector<Sequence> FixedSequences() {
  // Rows list their texts in the order the output prints them. A row runs on the state left by the
  // rows before it, so moving or adding one can change later lines. The second sequence opens with
  // the inputs that close the first, this time on a new state.
  return {
      {
          {"1000", "100", "mm", "25", "30 until 50"},  // example A
          {"1000", "4", "inch", "", "below 30"},       // example B
          {"1000", "100", "mm", "50", "30 until 50"},
          {"2000", "100", "mm", "10", "30 until 50"},
          {"2000", "100", "mm", "9.9", "30 until 50"},
          {"1000", "-100", "mm", "25", "30 until 50"},
          {"8,5", "100", "mm", "25", "30 until 50"},
          {"", "100", "mm", "25", "30 until 50"},
          {"0", "100", "mm", "25", "30 until 50"},
          {"1000", "", "mm", "25", "30 until 50"},
          {"1000", "4", "Inch", "", "below 30"},
          {"1000", "4", "inch ", "", "below 30"},
          {"1000", "4", "inches", "", "below 30"},
          {"1000", "100", "mm", "0", "above 50"},
          {"1000", "100", "mm", "abc", "above 50"},
          {"500", "100", "mm", "40", "above 50"},
          {"1e-20", "100", "mm", "1e20", "30 until 50"},
          {"1000", "1e38", "mm", "25", "30 until 50"},
          {"1000", "1e37", "inch", "25", "30 until 50"},
          {"1e38", "1e-38", "mm", "", "30 until 50"},
          {"1000", "1e-20", "mm", "", "30 until 50"},
          {"1000", "1e-38", "mm", "", "30 until 50"},
          {"1000", "1.8e38", "mm", "", "30 until 50"},
          {"1000", "100", "mm", "25", "45"},
      },
      {
          {"1000", "100", "mm", "25", "45"},
          {"1000", "100", "mm", "", "45"},
          {"1000", "100", "mm", "", "below 30"},
          {"1000", "100", "mm", "", "45"},
          {"1000", "100", "mm", "25", "Below 30"},
      },
      {
          {"1000", "100", "mm", "25", std::string(300, 'x')},
          {"1000", Repeated("1", 300, '0'), "mm", "", "above 50"},
          {Repeated("1000", 300, ' '), "100", "mm", "", "above 50"},
          {"1000", "100", Repeated("inch", 300, ' '), "", "above 50"},
          {"1000", "100", Repeated("", 251, ' ', "inch"), "", "above 50"},
          {"1000", "100", "mm", "", Repeated("", 255, ' ', "below 30")},
      },
  };
}

std::string RandomFieldText(Random& random, bool mostlyValid) {
  static constexpr std::array<std::string_view, 30> kTexts = {
      "1000", "100",  "25",    "4",     "2000",  "9.9",   "1200",  "150", "6.5",   "10",
      "800",  "254",  "3.5",   "0.5",   "1e3",   "  70",  "114.3", "18",  "-100",  "0.35",
      "1e-20", "1e20", "1e38", "1.8e38", "3e-39", "1e-38", "-2.5",  "7",   "1e-19", "0.001"};
  // Cases 0 to 3 have one chance each and the rest fall to the list, so it supplies 6 in 10 texts
  // when mostlyValid is set and 2 in 6 otherwise. Empty texts rise from 1 in 10 to 1 in 6.
  switch (random.Below(mostlyValid ? 10 : 6)) {
    case 0:
      return RandomNumberText(random);
    case 1:
      return RandomGarbageText(random);
    case 2: {
      std::string text;
      AppendDecimal(text, random.Between(1, 5000));
      if (random.OneIn(2)) {
        text += '.';
        // The number is not padded, so 7 gives ".7" and not ".07".
        AppendDecimal(text, random.Below(100));
      }
      return text;
    }
    case 3:
      return "";
    default:
      return std::string(random.Pick(kTexts));
  }
}

std::vector<Sequence> RandomSequences() {
  // Repeated entries act as weights: "mm" and "inch" come up twice as often as "Inch" or an empty
  // unit. In the ages below, "45" has one chance in seven.
  static constexpr std::array<std::string_view, 6> kUnits = {"mm", "inch", "mm", "inch", "Inch", ""};
  static constexpr std::array<std::string_view, 7> kAges = {
      "below 30", "30 until 50", "above 50", "below 30", "30 until 50", "above 50", "45"};
  Random random(0x5A3E'D161'7500'0005u);
  std::vector<Sequence> sequences;
  for (int s = 0; s < kRandomSequences; ++s) {
    Sequence sequence;
    for (int c = 0; c < kCalculationsPerSequence; ++c) {
      CalculationInput input;
      // The draws happen in the order of these statements; swapping two of them would change this
      // input and those after it.
      input.objectiveFocal = RandomFieldText(random, true);
      input.objectiveDiameter = RandomFieldText(random, true);
      input.diameterUnit = random.Pick(kUnits);
      input.eyepieceFocal = RandomFieldText(random, false);
      input.ageClass = random.OneIn(6) ? RandomGarbageText(random) : std::string(random.Pick(kAges));
      sequence.push_back(std::move(input));
    }
    sequences.push_back(std::move(sequence));
  }
  return sequences;
}

void AppendState(std::string& out, const CalculationState& s) {
  // The members are listed by hand and their order is the order in the line, so a member added to
  // the state is compared only once it is listed here too.
  for (const StoredReal* v :
       {&s.ObjectiveFocal, &s.ObjectiveDiameter, &s.EyepieceFocal, &s.EyePupil, &s.ApertureRatio,
        &s.MaxMagnification, &s.NormalMagnification, &s.EyepieceMagnification, &s.ExitPupil,
        &s.AngularSeparation, &s.LightGain, &s.NakedEyeLimit, &s.LimitingMagnitude}) {
    out += ' ';
    AppendStored(out, *v);
  }
  out += s.EyepieceGiven ? " eyepiece " : " none ";
  AppendText(out, s.ResultText);
}

void WriteCalculations(const std::function<void(std::string_view)>& sink) {
  std::vector<Sequence> sequences = FixedSequences();
  // The fixed sequences come first and so keep their numbers whatever the count of random ones.
  // The temporary vector lives until the loop ends, so its elements can be moved out.
  for (Sequence& s : RandomSequences()) sequences.push_back(std::move(s));

  Section section(sink, "calc");
  std::vector<std::string> messages;
  // Collects the messages by reference, so they can be written after the call, ahead of its
  // result.
  const MessageSink message = [&messages](const std::string& m) { messages.push_back(m); };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    // Made anew for each sequence but shared by its calculations, so the effect of one calculation
    // on the next shows in the lines.
    CalculationState state;
    for (std::size_t c = 0; c < sequences[s].size(); ++c) {
      const CalculationInput& input = sequences[s][c];
      std::string& line = section.Begin();
      AppendDecimal(line, static_cast<long long>(s));
      line += '.';
      AppendDecimal(line, static_cast<long long>(c));
      for (const std::string* text : {&input.objectiveFocal, &input.objectiveDiameter,
                                      &input.diameterUnit, &input.eyepieceFocal, &input.ageClass}) {
        line += ' ';
        AppendText(line, *text);
      }
      line += " ->";
      messages.clear();
      // At most one of the two is set. If neither is, the calculation returned without an output,
      // which the line records as "ended".
      std::optional<CalculationOutput> output;
      std::optional<std::string> failure;
      try {
        output = CalculateTelescope(state, input, message);
      } catch (const FloatingPointError& e) {
        failure.emplace();
        AppendFailure(*failure, e);
      }
      // Messages sent before a failure are kept and written too.
      for (const std::string& m : messages) {
        line += " msg ";
        AppendText(line, m);
        line += ';';
      }
      if (failure) {
        line += ' ';
        line += *failure;
      } else if (output) {
        line += " out";
        for (const std::string& text : output->texts) {
          line += ' ';
          AppendText(line, text);
        }
      } else {
        line += " ended";
      }
      line += "; state";
      // Written after a failure or an early end as well, so members that were already changed by
      // then are part of the comparison.
      AppendState(line, state);
      section.End();
    }
  }
}

}  // namespace

// The sections share nothing but the sink, and an exception that leaves one of them skips those
// after it.
void WriteLines(const std::function<void(std::string_view)>& line) {
  WriteTexts(line);
  WriteStorePatterns(line);
  WriteStoredValues(line);
  WritePowersOfTen(line);
  WriteLogarithms(line);
  WriteCalculations(line);
}

}  // namespace lumivex::same_digits
