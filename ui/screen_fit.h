// SPDX-License-Identifier: GPL-3.0-or-later
// The window's place on the screen.  On a scaled screen the toolkit gives
// the screen's area and the window manager's frame in the program's pixels,
// each rounded to the nearest from the screen's own (device) pixels: at a
// scale factor of 1.5 a screen of 1024 device pixels is 683 of the
// program's, of which the last lies half outside it.  These give them as
// they lie in device pixels.
#pragma once

#include <QMargins>
#include <QRect>

class QScreen;
class QWindow;

namespace lumivex::ui {

// The largest area in the program's pixels whose every device pixel lies in
// the screen's free area.
QRect AvailableArea(const QScreen& screen);

// The window's outer rectangle on a screen whose available area is
// `available`: as designed where the area holds it; otherwise no larger than
// the area and moved into it.
QRect FitOnScreen(const QRect& designed, const QRect& available);

// The window manager's frame around the window in the program's pixels,
// each side rounded up, so that a frame of 25 device pixels at 1.5 is 17;
// null while the window has no frame.
QMargins FrameMargins(const QWindow& window);

}  // namespace lumivex::ui
