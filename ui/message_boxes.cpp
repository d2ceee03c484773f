#include "ui/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace lumivex::ui {
namespace {

// A box without parent is centred on the screen, not on the window, and is
// modal for the whole application.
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
  QMessageBox box;
  box.setIcon(QMessageBox::NoIcon);
  Run(box, caption, text, box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole));
}

void QtMessageBoxes::ShowError(const QString& caption, const QString& text) {
  QMessageBox box;
  box.setIcon(QMessageBox::Critical);
  Run(box, caption, text, box.addButton(QMessageBox::Ok));
}

}  // namespace lumivex::ui
