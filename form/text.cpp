// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/text.h"

#include <cstdio>

#include "form/utf8.h"

namespace lumivex::form {
namespace {

// The lower case of a capital of the Latin, Greek and Cyrillic letters that
// file names are written in (one to one; every other character stays).
char32_t LowerCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  // Latin Extended-A: capitals at even code points, but for the run of
  // 0x139 ... 0x148 and 0x179 ... 0x17E at odd ones; 0x130 (I with dot) and
  // 0x178 (Y with diaeresis) apart.
  if (c == 0x130) return U'i';
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0 ? c + 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? c + 1 : c;
  // Greek and Cyrillic.
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

}  // namespace

std::string ApplicationTitle(std::string_view fileName) {
  const std::string_view name = fileName.substr(0, fileName.find('.'));
  std::string title;
  title.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const utf8::Decoded c = utf8::Decode(name, i);
    if (i == 0 || !c.valid)
      title.append(name.substr(i, c.next - i));  // the first as it is, a stray byte as well
    else
      utf8::Encode(LowerCase(c.code), title);
    i = c.next;
  }
  return title;
}

std::string_view LeftCharacters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) i = utf8::Decode(text, i).next;
  return text.substr(0, i);
}

std::string ReportCaption(std::string_view title) {
  return std::string(LeftCharacters(title, kReportCaptionLength));
}

std::string ReportText(std::string_view message) { return std::string(message) + "."; }

std::string ColourText(Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

}  // namespace lumivex::form
