// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_fit.h"

#include <algorithm>
#include <cmath>

#include <QScreen>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace lumivex::ui {
namespace {

// Device pixels to the program's, towards the inside of an area.
int Up(qreal value) { return static_cast<int>(std::ceil(value - 1e-9)); }
int Down(qreal value) { return static_cast<int>(std::floor(value + 1e-9)); }

// The toolkit's pixels for each of the platform's (device) pixels on the
// screen; 1 without scaling.
qreal Factor(const QScreen& screen) {
  const QPlatformScreen* platform = screen.handle();
  if (platform == nullptr || platform->devicePixelRatio() <= 0) return 1.0;
  return screen.devicePixelRatio() / platform->devicePixelRatio();
}

}  // namespace

QRect AvailableArea(const QScreen& screen) {
  const QPlatformScreen* platform = screen.handle();
  const qreal factor = Factor(screen);
  if (platform == nullptr || factor == 1.0) return screen.availableGeometry();
  // The screen's corner is the same in both kinds of pixels; the rest of it
  // is scaled from there.
  const QPoint origin = platform->geometry().topLeft();
  const QRect device = platform->availableGeometry().translated(-origin);
  const int left = Up(device.left() / factor);
  const int top = Up(device.top() / factor);
  const int right = Down((device.left() + device.width()) / factor);
  const int bottom = Down((device.top() + device.height()) / factor);
  return QRect(left, top, right - left, bottom - top).translated(origin);
}

QRect FitOnScreen(const QRect& designed, const QRect& available) {
  if (!available.isValid() || available.contains(designed)) return designed;
  const QSize size = designed.size().boundedTo(available.size());
  const int left = std::clamp(designed.left(), available.left(), available.right() + 1 - size.width());
  const int top = std::clamp(designed.top(), available.top(), available.bottom() + 1 - size.height());
  return {QPoint(left, top), size};
}

QMargins FrameMargins(const QWindow& window) {
  const QPlatformWindow* platform = window.handle();
  const QScreen* screen = window.screen();
  if (platform == nullptr || screen == nullptr) return window.frameMargins();
  const qreal factor = Factor(*screen);
  const QMargins device = platform->frameMargins();
  if (factor == 1.0 || device.isNull()) return window.frameMargins();
  return {Up(device.left() / factor), Up(device.top() / factor), Up(device.right() / factor),
          Up(device.bottom() / factor)};
}

}  // namespace lumivex::ui
