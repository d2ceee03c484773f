// SPDX-License-Identifier: GPL-3.0-or-later
// Toolkit widgets adjusted to behave as the window's controls must.
#pragma once

#include <memory>

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "form/field_keys.h"

class QLineEdit;

namespace lumivex::ui {

// A command button: while it has the focus, Enter presses it as Space does.
// It is never a default button, so Enter elsewhere presses nothing.
class CommandButton final : public QPushButton {
 public:
  explicit CommandButton(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// An editable combo box.  The typed text is kept as typed: it holds at most
// `maxLength` characters (code points, as the user sees them), is never
// completed from the list and never added to it; Enter does nothing.  Up,
// Down, PageUp, PageDown and the wheel step through the list from the item
// that matches the text (form::StepInList).  The wheel picks another item
// only while the box has the focus; without it the wheel goes on to what
// lies below, such as a scrolling area.
class DropDownBox final : public QComboBox {
 public:
  DropDownBox(QWidget* parent, int maxLength);

  // A flat box has a plain frame of one line instead of the 3-D one.
  void SetFlat(bool flat);

  void showPopup() override;

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Whether the drop-down list has been made.
  bool HasList() const;
  // Picks the item that `step` leads to from the text.
  void Step(form::ListStep step);

  bool flat_ = false;
};

// A label of one line of plain text.  It measures its caption in a single
// pass where the toolkit's label measures it three times over (for its
// size, its least size and its height); the result is the same.
//
// The caption is laid out once, for its size and for its drawing alike,
// where the toolkit's label lays it out anew each time it draws it.
class TextLabel final : public QLabel {
 public:
  TextLabel(const QString& caption, QWidget* parent);
  ~TextLabel() override;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Laid;
  // Whether the label is a plain one-line caption, which the label lays out
  // itself; any other is left to the toolkit.
  bool OneLine() const;
  // The caption laid out in one line in the label's font.
  const Laid& Layout() const;

  mutable std::unique_ptr<Laid> laid_;
};

// A group box whose frame starts at its top: the frame's top line runs
// through the middle of the caption, which stands on it at the left, and the
// frame is etched into the surface (the 3-D look).
class FrameBox final : public QGroupBox {
 public:
  FrameBox(const QString& caption, QWidget* parent);
  ~FrameBox() override;

  // The distance of the frame's top line from the box's top.
  int FrameTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The caption laid out and measured in the box's font, once for each
  // caption and font rather than at every paint.
  struct CaptionMeasures;
  const CaptionMeasures& Measures();
  std::unique_ptr<CaptionMeasures> measures_;
};

// While it lives, the application's font is `font`; at its end the one
// before comes back.  A line edit lays out its empty text in the
// application's font as it is made, before it takes its own; made in the
// window's face, the window's edit fields open no other face than the ones
// they show.  Setting the application's font drops the fonts the platform
// gives particular kinds of widgets (menus, hints, message boxes, ...):
// where it gives any other than the general one, the application's font
// is left as it is.
class ApplicationFontScope final {
 public:
  explicit ApplicationFontScope(const QFont& font);
  ~ApplicationFontScope();
  ApplicationFontScope(const ApplicationFontScope&) = delete;
  ApplicationFontScope& operator=(const ApplicationFontScope&) = delete;

  bool Active() const { return active_; }

 private:
  QFont before_;
  bool active_ = false;
};

// What `field` takes of typing, a paste or a drop: a paste's first line,
// and at most `maxLength` characters in all (the layout's limit: 0 is none,
// not the toolkit's default of 32,767).
void TakeFieldInput(QLineEdit& field, int maxLength);

}  // namespace lumivex::ui
