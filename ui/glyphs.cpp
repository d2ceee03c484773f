// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/glyphs.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace lumivex::ui {
namespace {

#include "ui/glyphs/calculator.xpm"
#include "ui/glyphs/explain.xpm"
#include "ui/glyphs/quit.xpm"

const char* const* Picture(Glyph glyph) {
  switch (glyph) {
    case Glyph::Explanation: return explain_xpm;
    case Glyph::Calculator: return calculator_xpm;
    case Glyph::Quit: return quit_xpm;
  }
  return explain_xpm;
}

}  // namespace

QIcon GlyphIcon(Glyph glyph) {
  QPixmap picture(Picture(glyph));
  const QImage image = picture.toImage();
  const QRgb transparent = image.pixel(0, image.height() - 1);
  picture.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent, Qt::MaskInColor)));
  const int half = picture.width() / 2;
  QIcon icon;
  icon.addPixmap(picture.copy(0, 0, half, picture.height()), QIcon::Normal);
  icon.addPixmap(picture.copy(half, 0, half, picture.height()), QIcon::Disabled);
  return icon;
}

}  // namespace lumivex::ui
