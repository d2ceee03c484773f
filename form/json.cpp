// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/json.h"

#include "form/utf8.h"

namespace lumivex::form::json {

// Walks the text one decoded sequence at a time, appending its escape or its unchanged bytes
// between the two quotes.
void String(Out& out, std::string_view text) {
  out << '"';
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Decoded c = utf8::Decode(text, i);
    if (!c.valid) {
      out << "\xEF\xBF\xBD";  // U+FFFD
    } else if (c.code == '"') {
      out << "\\\"";
    } else if (c.code == '\\') {
      out << "\\\\";
    } else if (c.code == '\n') {
      out << "\\n";
    } else if (c.code == '\r') {
      out << "\\r";
    } else if (c.code == '\t') {
      out << "\\t";
    } else if (c.code < 0x20 || c.code == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      out << "\\u00" << kHex[c.code >> 4] << kHex[c.code & 0xF];
    } else {
      out << text.substr(i, c.next - i);
    }
    // Invalid input must advance too, or the loop would never end.
    i = c.next;
  }
  out << '"';
}

}  // namespace lumivex::form::json
