// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace lumivex::ui {
namespace {

// The frame the window manager puts around the program's windows, as far as
// one of them shows it already; none before.
QMargins FrameOfShownWindows() {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (!frame.isNull()) return frame;
  }
  return {};
}

// A box centred on the screen, frame included.  It settles its size while it
// is being shown, before the window manager has framed it, so its frame is
// taken to be that of the program's window.  On X11 an unframed window is
// placed by its own corner, inside the frame to come; elsewhere by the
// frame's corner.
class ScreenCentredBox final : public QMessageBox {
 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    const QMargins frame = FrameOfShownWindows();
    const QSize outer = size().grownBy(frame);
    const QRect desk = screen()->availableGeometry();
    QPoint corner(desk.x() + (desk.width() - outer.width()) / 2,
                  desk.y() + (desk.height() - outer.height()) / 2);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      corner += QPoint(frame.left(), frame.top());
    move(corner);
  }
};

// A box without parent is modal for the whole application.
void Run(QMessageBox& box, const QString& caption, const QString& text,
         QAbstractButton* button) {
  box.setWindowTitle(caption);
  box.setText(text);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton(qobject_cast<QPushButton*>(button));
  box.setEscapeButton(button);
  box.exec();
}

}  // namespace

void QtMessageBoxes::ShowMessage(const QString& caption, const QString& text) {
  ScreenCentredBox box;
  box.setIcon(QMessageBox::NoIcon);
  Run(box, caption, text, box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole));
}

void QtMessageBoxes::ShowError(const QString& caption, const QString& text) {
  ScreenCentredBox box;
  box.setIcon(QMessageBox::Critical);
  Run(box, caption, text, box.addButton(QMessageBox::Ok));
}

}  // namespace lumivex::ui
