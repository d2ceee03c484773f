// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/glyph_icon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace lumivex::ui {
namespace {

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

// The two images of a glyph, drawn as pixel art: enlarged, each pixel
// becomes a block of its own colour, never a blend of its neighbours, so the
// pictures stay sharp on scaled screens.  A whole factor (2, 3) makes blocks
// of one size; between whole factors (1.25, 1.5 device pixels to the
// program's pixel) the picture fills the device pixels it is drawn on, its
// pixels by nearest neighbour, in blocks of the two whole sizes around the
// factor.  Sizes below the image's own are made smaller as the toolkit would.
class GlyphEngine final : public QIconEngine {
 public:
  GlyphEngine(QImage normal, QImage disabled)
      : normal_(std::move(normal)), disabled_(std::move(disabled)) {}

  QIconEngine* clone() const override { return new GlyphEngine(*this); }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return Enlarges(size) ? Square(size) : normal_.size().scaled(size, Qt::KeepAspectRatio);
  }

  // The toolkit asks for a picture by its size in device pixels (24 x 24 for
  // 16 x 16 at 1.5) and draws the picture it gets without scaling it.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const QImage& image = mode == QIcon::Disabled ? disabled_ : normal_;
    if (!Enlarges(size))
      return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return QPixmap::fromImage(
        image.scaled(Square(size), Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }

  // Drawn at the painter's device pixels, from a device-pixel corner, so
  // that no pixel of the picture is split between two of the screen's.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap drawn = pixmap(DevicePixels(rect.size(), ratio), mode, state);
    const QPointF corner = painter->transform().map(QPointF(rect.topLeft())) * ratio;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->resetTransform();
    painter->scale(1.0 / ratio, 1.0 / ratio);
    painter->drawPixmap(QPointF(std::round(corner.x()), std::round(corner.y())), drawn);
    painter->restore();
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {normal_.size()}; }

 private:
  // Whether the image fits into `size` as it is: it is then enlarged, or
  // drawn as it is, never made smaller.
  bool Enlarges(const QSize& size) const {
    return size.width() >= normal_.width() && size.height() >= normal_.height();
  }

  // The glyphs are square: the largest square in `size`.
  static QSize Square(const QSize& size) {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  // A size in the program's pixels as device pixels, rounded to the
  // nearest: 16 at 1.5 is 24.
  static QSize DevicePixels(const QSize& size, qreal scale) {
    return {static_cast<int>(std::lround(size.width() * scale)),
            static_cast<int>(std::lround(size.height() * scale))};
  }

  QImage normal_;
  QImage disabled_;
};

}  // namespace

QIcon GlyphIcon(const form::GlyphPicture& glyph) {
  const QImage picture = PictureImage(glyph);
  const int half = picture.width() / 2;
  return QIcon(new GlyphEngine(picture.copy(0, 0, half, picture.height()),
                               picture.copy(half, 0, half, picture.height())));
}

}  // namespace lumivex::ui
