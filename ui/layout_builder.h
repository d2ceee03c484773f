// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls made from the layout's description, at their
// places, scaled to the screen: first the window's font follows the
// screen's pixels per inch, then every place and every font a control holds
// of its own follow the height of "0" in that font against the designed 16
// pixels.
#pragma once

#include <array>

#include <QFont>
#include <QIcon>

#include "form/glyph_pictures.h"
#include "form/layout.h"
#include "ui/components.h"

class QScreen;
class QWidget;

namespace lumivex::ui {

class LayoutBuilder {
 public:
  explicit LayoutBuilder(const QScreen* screen);

  // The window's font on this screen.
  const QFont& WindowFont() const { return windowFont_; }

  // Every control of the description, in its order, in `client` (the
  // window's client area) or in the group box it lies in, each added to
  // `components` by its name.
  void BuildControls(QWidget& client, Components& components);

 private:
  int Scaled(int value) const;
  // The control, made a child of `parent` at `place` in it.  `moved`: the
  // parent is another than the layout's.
  QWidget* Build(const form::Control& control, QWidget* parent, const form::Rect& place,
                 bool moved);
  QWidget* New(const form::Control& control, QWidget* parent);
  void OwnFont(QWidget* widget, const form::Font& own) const;
  // One icon for each picture, shared by the buttons that show it; for a
  // glyph other than None.
  const QIcon& Icon(form::Glyph glyph);

  QFont windowFont_;
  std::array<QIcon, form::kGlyphs.size()> icons_;
  int textHeight_ = form::kTextHeight;
};

}  // namespace lumivex::ui
