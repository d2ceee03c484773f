// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing UTF-8 one character (code point) at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumivex::form::utf8 {

struct Decoded {
  char32_t code;     // the character, or the byte itself where valid is false
  std::size_t next;  // the index after it
  bool valid;
};

// The character that begins at `i` (< text.size()).  A byte that begins no
// valid sequence (a stray continuation byte, a cut or overlong sequence, a
// surrogate or a value beyond U+10FFFF) stands alone and is not valid.
constexpr Decoded Decode(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  if (first < 0x80) return {first, i + 1, true};
  const std::size_t length = (first >> 5) == 0x6    ? 2
                             : (first >> 4) == 0xE  ? 3
                             : (first >> 3) == 0x1E ? 4
                                                    : 0;
  if (length == 0 || i + length > text.size()) return {first, i + 1, false};
  char32_t code = first & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {first, i + 1, false};
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return {first, i + 1, false};
  return {code, i + length, true};
}

inline void Encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace lumivex::form::utf8
