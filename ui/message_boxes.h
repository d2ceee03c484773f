// SPDX-License-Identifier: GPL-3.0-or-later
// The two kinds of modal box the program shows: the simple message box of a
// calculation and the report of an error raised in an event handler.  Both
// are dialogs of the program's main window (`owner`, none before there is
// one) and return once the user has closed the box.  Tests put a recorder in
// the place of the real boxes.
#pragma once

#include <QString>

class QWidget;

namespace lumivex::ui {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // No icon, no sound, one "&OK" button that is default and cancel.
  virtual void ShowMessage(QWidget* owner, const QString& caption, const QString& text) = 0;
  // The stop icon and one OK button.
  virtual void ShowError(QWidget* owner, const QString& caption, const QString& text) = 0;
};

// QMessageBox, modal for the whole application and centred on the screen,
// in the owner's face, and wide enough for its caption in a title bar.
class QtMessageBoxes final : public MessageBoxes {
 public:
  void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
  void ShowError(QWidget* owner, const QString& caption, const QString& text) override;
};

}  // namespace lumivex::ui
