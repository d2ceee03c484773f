// SPDX-License-Identifier: GPL-3.0-or-later
// The little of JSON that the description and the recorded steps write.
// They append to a std::string rather than write to a stream, so that the
// page's program carries no stream or locale code.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace lumivex::form::json {

// Appends texts, characters and whole numbers (in decimal) to `text`.
class Out {
 public:
  explicit Out(std::string& text) : text_(text) {}

  Out& operator<<(std::string_view s) {
    text_ += s;
    return *this;
  }
  Out& operator<<(char c) {
    text_ += c;
    return *this;
  }
  template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>)
  Out& operator<<(Number n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text_.append(digits, end);
    return *this;
  }

 private:
  std::string& text_;
};

// A JSON string: UTF-8 passes as it is; quotes, backslashes and control
// characters are escaped.  A text that is not valid UTF-8 is written with
// each byte that begins no valid sequence replaced by U+FFFD.
void String(Out& out, std::string_view text);

}  // namespace lumivex::form::json
