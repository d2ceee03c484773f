// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_boxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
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
 public:
  explicit ScreenCentredBox(QWidget* owner) : QMessageBox(owner) {}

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

// The width a title bar needs to show the caption whole: the caption in the
// bold of the box's face, a line's height of room on either side of it, and
// a menu button and three window buttons, each a square twice a line high.
int TitleBarWidth(const QFont& face, const QString& caption) {
  QFont bold = face;
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  constexpr int kTitleButtons = 4;
  return metrics.horizontalAdvance(caption) + (2 + kTitleButtons * 2) * metrics.height();
}

// A box with an owner is its dialog: the window manager keeps it above the
// window and gives it no button to minimise it.  It stays modal for the whole
// application, as one without an owner.
void Run(QMessageBox& box, QWidget* owner, const QString& caption, const QString& text,
         QAbstractButton* button) {
  if (owner != nullptr) box.setFont(owner->font());
  box.setWindowTitle(caption);
  box.setText(text);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton(qobject_cast<QPushButton*>(button));
  box.setEscapeButton(button);
  // The buttons' row spans the box, so its least width holds the box wide.
  if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
    const QMargins margins = box.layout() != nullptr ? box.layout()->contentsMargins() : QMargins();
    buttons->setMinimumWidth(TitleBarWidth(box.font(), caption) - margins.left() - margins.right());
  }
  box.exec();
}

}  // namespace

void QtMessageBoxes::ShowMessage(QWidget* owner, const QString& caption, const QString& text) {
  ScreenCentredBox box(owner);
  box.setIcon(QMessageBox::NoIcon);
  Run(box, owner, caption, text, box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole));
}

void QtMessageBoxes::ShowError(QWidget* owner, const QString& caption, const QString& text) {
  ScreenCentredBox box(owner);
  box.setIcon(QMessageBox::Critical);
  Run(box, owner, caption, text, box.addButton(QMessageBox::Ok));
}

}  // namespace lumivex::ui
