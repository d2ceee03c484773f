// SPDX-License-Identifier: GPL-3.0-or-later
// The three button pictures as pixel data.  Each is a 16-colour picture of
// 32 x 16 pixels that holds two 16 x 16 images side by side: the normal one
// on the left, the one for the disabled state on the right.  A pixel is an
// index into the picture's palette, written as one hexadecimal digit.  The
// colour of the bottom-left pixel, olive, is drawn transparent.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "form/layout.h"

namespace lumivex::form {

inline constexpr int kGlyphWidth = 32;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kGlyphImageWidth = kGlyphWidth / 2;  // each of the two images

struct GlyphPicture {
  std::array<Colour, 16> palette;
  int colours;  // the entries of the palette in use
  std::array<std::string_view, kGlyphHeight> rows;

  // The palette index of the pixel at column x, row y.
  constexpr int Index(int x, int y) const {
    const char digit = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    return digit <= '9' ? digit - '0' : digit - 'A' + 10;
  }
  constexpr Colour At(int x, int y) const { return palette[static_cast<std::size_t>(Index(x, y))]; }
  // The index drawn transparent: that of the bottom-left pixel.
  constexpr int TransparentIndex() const { return Index(0, kGlyphHeight - 1); }
};

inline constexpr GlyphPicture kExplanationGlyph = {
    .palette = {{
        {0x80, 0x80, 0x00},
        {0x00, 0x00, 0x00},
        {0xFF, 0x00, 0x00},
        {0xFF, 0xFF, 0x00},
        {0xFF, 0xFF, 0xFF},
        {0xC0, 0xC0, 0xC0},
        {0x80, 0x80, 0x80},
        {0x00, 0x00, 0xFF},
    }},
    .colours = 8,
    .rows = {{
        "00000222222000000000066666600000",
        "00002343432200000000604444660000",
        "00022404002220000006640000666000",
        "00022000002220000006640000666400",
        "00000000222200000000440066664400",
        "00000002220000000000000666444000",
        "00000002200000000000000664400000",
        "00000002200000000000000664000000",
        "00000000000000000000000044000000",
        "00000002200000000000000660000000",
        "01111110011111100666666046666660",
        "14444441144444416044444660444446",
        "14444441144444416400000664000006",
        "15555551155555516400000664000006",
        "77777777777777776666666666666666",
        "07777777777777700666666666666664",
    }},
};

inline constexpr GlyphPicture kCalculatorGlyph = {
    .palette = {{
        {0x80, 0x80, 0x00},
        {0x00, 0x00, 0x00},
        {0xFF, 0x00, 0x00},
        {0xFF, 0xFF, 0xFF},
        {0xC0, 0xC0, 0xC0},
        {0x80, 0x80, 0x80},
        {0x00, 0xFF, 0xFF},
    }},
    .colours = 7,
    .rows = {{
        "00511111111115000055555555555500",
        "00144444444441000053333333333530",
        "00141111111141000053555555550530",
        "00141111616141000053555535353530",
        "00141111111141000053555555553530",
        "00144444444441000053033333333530",
        "00141414141441000053505050500530",
        "00144444444441000053030303030530",
        "00141414141441000053505050500530",
        "00144444444441000053030303030530",
        "00141414141441000053505050500530",
        "00144444444441000053030303030530",
        "00141414142241000053505050000530",
        "00144444444441000053030303000530",
        "00511111111115000055555555555530",
        "00000000000000000003333333333330",
    }},
};

inline constexpr GlyphPicture kQuitGlyph = {
    .palette = {{
        {0x80, 0x80, 0x00},
        {0x00, 0x00, 0x00},
        {0xFF, 0x00, 0x00},
        {0xFF, 0xFF, 0xFF},
        {0x80, 0x80, 0x80},
    }},
    .colours = 5,
    .rows = {{
        "00000000000000000000000000000000",
        "01110000000000000444000000000000",
        "01221000000000000433400000000000",
        "01222100000000000430040000000000",
        "00122210000000000040004000000000",
        "00012221000110000004000400044000",
        "00001222101210000000400040404300",
        "00000122212210000000040004034300",
        "00000012222210000000004000304300",
        "00000001222210000000000400004300",
        "00000012222210000000004030004300",
        "00000122222210000000040300004300",
        "00001222222210000000403000004300",
        "00001111111110000000444444444300",
        "00000000000000000000033333333300",
        "00000000000000000000000000000000",
    }},
};

// The picture of a glyph; nullptr for Glyph::None.
constexpr const GlyphPicture* Picture(Glyph glyph) {
  switch (glyph) {
    case Glyph::Explanation:
      return &kExplanationGlyph;
    case Glyph::Calculator:
      return &kCalculatorGlyph;
    case Glyph::Quit:
      return &kQuitGlyph;
    case Glyph::None:
      break;
  }
  return nullptr;
}

// The glyphs that have a picture, each once.
inline constexpr std::array<Glyph, 3> kGlyphs = {Glyph::Explanation, Glyph::Calculator,
                                                 Glyph::Quit};

}  // namespace lumivex::form
