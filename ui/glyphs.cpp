// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/glyphs.h"

#include <algorithm>
#include <utility>

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "form/glyphs.h"

namespace lumivex::ui {
namespace {

const form::GlyphPicture& Picture(Glyph glyph) {
  switch (glyph) {
    case Glyph::Explanation: return form::kExplanationGlyph;
    case Glyph::Calculator: return form::kCalculatorGlyph;
    case Glyph::Quit: return form::kQuitGlyph;
  }
  return form::kExplanationGlyph;
}

// The picture's pixels, with those of its transparent colour transparent.
QImage PictureImage(const form::GlyphPicture& picture) {
  QImage image(form::kGlyphWidth, form::kGlyphHeight, QImage::Format_ARGB32);
  const int transparent = picture.TransparentIndex();
  for (int y = 0; y < form::kGlyphHeight; ++y) {
    for (int x = 0; x < form::kGlyphWidth; ++x) {
      const form::Colour c = picture.At(x, y);
      image.setPixel(x, y, picture.Index(x, y) == transparent ? qRgba(0, 0, 0, 0)
                                                              : qRgb(c.red, c.green, c.blue));
    }
  }
  return image;
}

// The two images of a glyph, drawn as pixel art: enlarged by whole factors,
// each pixel becomes a block of its own colour, never a blend of its
// neighbours, so the pictures stay sharp on scaled screens.  Sizes below the
// image's own are made smaller as the toolkit would.
class GlyphEngine final : public QIconEngine {
 public:
  GlyphEngine(QImage normal, QImage disabled)
      : normal_(std::move(normal)), disabled_(std::move(disabled)) {}

  QIconEngine* clone() const override { return new GlyphEngine(*this); }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int factor = WholeFactor(size);
    return factor > 0 ? normal_.size() * factor : normal_.size().scaled(size, Qt::KeepAspectRatio);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const QImage& image = mode == QIcon::Disabled ? disabled_ : normal_;
    const int factor = WholeFactor(size);
    return QPixmap::fromImage(factor > 0 ? image.scaled(image.size() * factor, Qt::IgnoreAspectRatio,
                                                        Qt::FastTransformation)
                                         : image.scaled(size, Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {normal_.size()}; }

 private:
  // The largest whole factor by which the image fits into `size`; 0 if it
  // does not fit as it is.
  int WholeFactor(const QSize& size) const {
    return std::min(size.width() / normal_.width(), size.height() / normal_.height());
  }

  QImage normal_;
  QImage disabled_;
};

}  // namespace

QIcon GlyphIcon(Glyph glyph) {
  const QImage picture = PictureImage(Picture(glyph));
  const int half = picture.width() / 2;
  return QIcon(new GlyphEngine(picture.copy(0, 0, half, picture.height()),
                               picture.copy(half, 0, half, picture.height())));
}

}  // namespace lumivex::ui
