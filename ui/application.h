// SPDX-License-Identifier: GPL-3.0-or-later
// The program's application object: its title, the hint settings with the
// application-wide hint switch, the simple message box, the report of an
// error raised in an event handler, and the message loop.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace lumivex::ui {

class MessageBoxes;
class HintStyle;

// The dynamic property that holds a widget's ShowHint switch.  A widget
// without it follows its parent, so switching it on the window switches
// every control of the window.
inline constexpr char kShowHintProperty[] = "ShowHint";

// The executable's file name without its directory, as the system reports it.
QString ExecutableFileName();

// The title for an executable's file name: the name up to its first ".",
// with every character after the first in lower case (form::ApplicationTitle).
QString ApplicationTitleFor(const QString& fileName);

// Needs a QApplication.  One at a time: it installs the application's style
// and an application-wide event filter for hints.
class Application final : public QObject {
 public:
  // `exeName` is the executable's file name, as the system reports it.
  explicit Application(MessageBoxes& boxes, const QString& exeName = ExecutableFileName());
  ~Application() override;

  const QString& Title() const { return title_; }
  const QString& ExeName() const { return exeName_; }

  // Called by each window as its creation starts; the first one becomes the
  // main window, whose dialogs the message boxes are.
  void WindowCreated(QWidget& window);

  // Hints are the toolkit's tool tips.  The pause is the time the mouse must
  // rest on a control; setting it hides a hint on show.  The colour is the
  // tool tip background and reaches a tip on show at once.
  int HintPause() const;
  void SetHintPause(int milliseconds);
  QColor HintColor() const;
  void SetHintColor(const QColor& color);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool on);

  // Modal box without icon, captioned with the executable's file name (or
  // `caption`); returns when the user has closed it.
  void ShowMessage(const QString& text);
  void ShowMessage(const QString& caption, const QString& text);

  // The report of an error raised in an event handler, with the stop icon,
  // its caption and text (form::Form1Logic makes them); returns when the
  // user has closed it.
  void ReportFailure(const QString& caption, const QString& text);

  // Shows the main window and runs the message loop until it is closed.
  // Returns the program's exit code.
  int Run(QWidget& mainWindow);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MessageBoxes& boxes_;
  QString exeName_;
  QString title_;
  QPointer<QWidget> mainWindow_;
  bool showHint_ = true;
  QPointer<HintStyle> style_;
};

}  // namespace lumivex::ui
