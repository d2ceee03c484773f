// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a scaled screen of 1280 x 1024 device pixels (see
// CMakeLists.txt): at QT_SCALE_FACTOR 2 on the offscreen platform, a screen
// of 640 x 512 pixels for the program, too small for the window; and at 1.25,
// 1.5, 2 and 3 on an X display with a window manager, whose frame the window
// must keep on the screen.
#include <algorithm>
#include <cmath>
#include <optional>

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include "ui/screen_fit.h"
#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;

namespace {

// Where the drawn picture holds `glyph` exactly: every pixel of it that is
// not transparent in its own colour.  A glyph smoothed when it was enlarged
// has blends of its colours at its edges and is not found.
std::optional<QPoint> FindGlyph(const QImage& drawn, const QImage& glyph) {
  const QImage seen = drawn.convertToFormat(QImage::Format_RGB32);
  for (int top = 0; top + glyph.height() <= seen.height(); ++top) {
    for (int left = 0; left + glyph.width() <= seen.width(); ++left) {
      bool matches = true;
      for (int y = 0; y < glyph.height() && matches; ++y) {
        for (int x = 0; x < glyph.width() && matches; ++x) {
          const QRgb pixel = glyph.pixel(x, y);
          matches = qAlpha(pixel) == 0 ||
                    (seen.pixel(left + x, top + y) & 0xFFFFFF) == (pixel & 0xFFFFFF);
        }
      }
      if (matches) return QPoint(left, top);
    }
  }
  return std::nullopt;
}

// The colours of a picture, its transparent pixels left out.
QSet<QRgb> Colours(const QImage& picture, const QImage& mask) {
  const QImage seen = picture.convertToFormat(QImage::Format_RGB32);
  QSet<QRgb> colours;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (qAlpha(mask.pixel(x, y)) != 0) colours.insert(seen.pixel(x, y) & 0xFFFFFF);
  return colours;
}

QRect InViewport(const QScrollArea* area, const QWidget* widget) {
  return {widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()};
}

// The program's pixels for each device pixel.
qreal Factor(const QScreen* screen) {
  return screen->devicePixelRatio() / screen->handle()->devicePixelRatio();
}

// The window's frame in device pixels, or the window alone where it has no
// frame.
QRect FrameInDevicePixels(const QWindow* window) {
  const QPlatformWindow* platform = window->handle();
  return platform->geometry().marginsAdded(platform->frameMargins());
}

constexpr QSize kDesignedOuterSize{768, 592};

}  // namespace

class ScaledScreen : public WindowSuite {
  Q_OBJECT

 private slots:
  // Frame and all, the window lies on the screen's free area, in device
  // pixels, and takes as much of it as its designed size asks for, within
  // the rounding of two pixels of the program's at each edge.
  void windowLiesInsideTheScreen() {
    const QScreen* screen = form().screen();
    const qreal factor = Factor(screen);
    const QRect area = screen->handle()->availableGeometry();
    QCOMPARE(screen->handle()->geometry().size(), QSize(1280, 1024));
    const QWindow* window = form().windowHandle();
    const bool framed = QGuiApplication::platformName() == QLatin1String("xcb");
    if (framed) {
      QVERIFY(QTest::qWaitFor([&] { return !window->handle()->frameMargins().isNull(); }, 5000));
    }
    // The window manager moves the frame once the window asks for it.
    const bool inside =
        QTest::qWaitFor([&] { return area.contains(FrameInDevicePixels(window)); }, 2000);
    const QRect frame = FrameInDevicePixels(window);
    QVERIFY2(inside, qPrintable(QStringLiteral("frame %1,%2 %3x%4 at %5")
                                                  .arg(frame.x()).arg(frame.y())
                                                  .arg(frame.width()).arg(frame.height())
                                                  .arg(factor)));
    const int slack = static_cast<int>(std::ceil(2 * factor)) + 1;
    const int wanted_width = std::min(qRound(kDesignedOuterSize.width() * factor), area.width());
    const int wanted_height = std::min(qRound(kDesignedOuterSize.height() * factor), area.height());
    QVERIFY2(frame.width() > wanted_width - 2 * slack, qPrintable(QString::number(frame.width())));
    QVERIFY2(frame.height() > wanted_height - 2 * slack, qPrintable(QString::number(frame.height())));
    if (!framed) QCOMPARE(form().frameGeometry(), lumivex::ui::AvailableArea(*screen));
  }

  // Where the screen is too small for the window, the client area scrolls
  // both ways to every control: right as far as SpeedButton10, down as far
  // as the bottom of GroupBox4.
  void clientAreaScrollsOnASmallScreen() {
    if (lumivex::ui::AvailableArea(*form().screen()).height() >= kDesignedOuterSize.height())
      QSKIP("the screen holds the window at its designed size");
    auto* area = form().findChild<QScrollArea*>(QStringLiteral("ClientArea"));
    QVERIFY(area);
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    QVERIFY(across->isVisible());
    QVERIFY(down->isVisible());
    QVERIFY(!area->viewport()->rect().contains(InViewport(area, form().SpeedButton10)));
    QVERIFY(!area->viewport()->rect().contains(InViewport(area, form().GroupBox4)));
    across->setValue(across->maximum());
    const QRect button = InViewport(area, form().SpeedButton10);
    QVERIFY(button.left() >= 0);  // the whole button across; up or down, see below
    QVERIFY(button.right() <= area->viewport()->rect().right());
    down->setValue(down->maximum());
    const QRect box = InViewport(area, form().GroupBox4);
    QCOMPARE(box.bottom(), area->viewport()->rect().bottom());
  }

  // Each glyph as drawn on its button fills the device pixels of its 16 x 16
  // place with its own pixels by nearest neighbour, in their own colours
  // only: blocks of 2 x 2 at factor 2, of 1 and 2 device pixels at 1.5.
  void glyphsAreDrawnSharp() {
    const qreal factor = Factor(form().screen());
    const int side = qRound(16 * factor);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             form().SpeedButton1, form().SpeedButton9, form().BitBtn1, form().BitBtn2}) {
      const QImage drawn = button->grab().toImage();
      QCOMPARE(drawn.devicePixelRatio(), factor);
      const QImage own = button->icon().pixmap(QSize(16, 16), 1.0).toImage();
      QCOMPARE(own.size(), QSize(16, 16));
      const QImage glyph =
          own.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      const std::optional<QPoint> at = FindGlyph(drawn, glyph);
      QVERIFY2(at, qPrintable(button->objectName()));
      const QImage place = drawn.copy(QRect(*at, glyph.size()));
      QCOMPARE(Colours(place, glyph), Colours(own, own));
    }
  }
};

LUMIVEX_GUI_SUITE(ScaledScreen)
#include "scaled_screen_test.moc"
