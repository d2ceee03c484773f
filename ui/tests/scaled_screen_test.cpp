// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a 1280 x 1024 screen at scale factor 2 (see CMakeLists.txt):
// a screen of 640 x 512 pixels for the program, too small for the window,
// and two device pixels for each of the program's.
#include <QAbstractButton>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QPushButton>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;

namespace {

// Whether the drawn picture holds the glyph's normal image enlarged by
// `factor` as pixel art, somewhere: every pixel of the glyph that is not
// transparent as a block of its own colour.
bool ShowsSharpGlyph(const QImage& drawn, const QImage& glyph, int factor) {
  const QImage seen = drawn.convertToFormat(QImage::Format_RGB32);
  const int width = glyph.width() * factor;
  const int height = glyph.height() * factor;
  for (int top = 0; top + height <= seen.height(); ++top) {
    for (int left = 0; left + width <= seen.width(); ++left) {
      bool matches = true;
      for (int y = 0; y < height && matches; ++y) {
        for (int x = 0; x < width && matches; ++x) {
          const QRgb pixel = glyph.pixel(x / factor, y / factor);
          matches = qAlpha(pixel) == 0 || (seen.pixel(left + x, top + y) & 0xFFFFFF) == (pixel & 0xFFFFFF);
        }
      }
      if (matches) return true;
    }
  }
  return false;
}

QRect InViewport(const QScrollArea* area, const QWidget* widget) {
  return {widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()};
}

}  // namespace

class ScaledScreen : public WindowSuite {
  Q_OBJECT

 private slots:
  // The window takes the screen's whole free area, and the client area
  // scrolls both ways to every control.
  void windowFitsTheScreenAndScrolls() {
    const QRect available = form().screen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 640, 512));
    QCOMPARE(form().frameGeometry(), available);
    auto* area = form().findChild<QScrollArea*>(QStringLiteral("ClientArea"));
    QVERIFY(area);
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    QVERIFY(across->isVisible());
    QVERIFY(down->isVisible());
    QVERIFY(!area->viewport()->rect().contains(InViewport(area, form().SpeedButton10)));
    QVERIFY(!area->viewport()->rect().contains(InViewport(area, form().GroupBox4)));
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QVERIFY(area->viewport()->rect().contains(InViewport(area, form().SpeedButton10)));
    const QRect box = InViewport(area, form().GroupBox4);
    QCOMPARE(box.bottom(), area->viewport()->rect().bottom());
  }

  // Each glyph as drawn on its button: its pixels as blocks of 2 x 2 device
  // pixels of their colour, not smoothed.
  void glyphsAreDrawnSharp() {
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             form().SpeedButton1, form().SpeedButton9, form().BitBtn1, form().BitBtn2}) {
      const QImage drawn = button->grab().toImage();
      QCOMPARE(drawn.devicePixelRatio(), 2.0);
      const QImage glyph = button->icon().pixmap(QSize(16, 16), 1.0).toImage();
      QVERIFY2(ShowsSharpGlyph(drawn, glyph, 2), qPrintable(button->objectName()));
    }
  }
};

LUMIVEX_GUI_SUITE(ScaledScreen)
#include "scaled_screen_test.moc"
