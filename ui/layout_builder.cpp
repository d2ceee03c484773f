// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout_builder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QToolButton>

#include "ui/controls.h"
#include "ui/glyph_icon.h"
#include "ui/stand_in_font.h"
#include "ui/text.h"

namespace lumivex::ui {
namespace {

using form::Ink;
using form::Kind;

// value * numerator / denominator, rounded to the nearest integer, halves
// away from zero.
int MulDiv(int value, int numerator, int denominator) {
  // The product is formed in double, so a large value times numerator cannot overflow int before
  // the division brings it down again. For example, 10 * 20 / 16 is 12.5 and gives 13. The
  // denominator must not be zero.
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// A glyph's image, the left half of its picture, as the buttons show it.
constexpr QSize kGlyphSize(form::kGlyphImageWidth, form::kGlyphHeight);

}  // namespace

// Sets up the two members that BuildControls relies on, in a fixed order: the font first, then its
// measured height, from which every later scaling is taken. A null screen counts as one with the
// layout's own pixels per inch.
LayoutBuilder::LayoutBuilder(const QScreen* screen) {
  const int pixelsPerInch = screen != nullptr
                                ? static_cast<int>(std::lround(screen->logicalDotsPerInchY()))
                                : form::kPixelsPerInch;
  windowFont_ = StandInFont(pixelsPerInch == form::kPixelsPerInch
                                ? form::kCharacterHeight
                                : MulDiv(form::kCharacterHeight, pixelsPerInch,
                                         form::kPixelsPerInch));
  // Measured from the font just made, not worked out from the pixels per inch, so places follow
  // the height the face really has.
  textHeight_ = QFontMetrics(windowFont_).height();
}

// Each value is rounded on its own, so edges can differ by a pixel from a scaled sum. At a text
// height of 20 against 16, a left of 2 and a width of 2 both become 3, which ends at 6, while 4
// scales to 5.
int LayoutBuilder::Scaled(int value) const {
  return textHeight_ == form::kTextHeight ? value : MulDiv(value, textHeight_, form::kTextHeight);
}

// The controls in the layout's order: each group box with what lies in it,
// then the window's own controls, above the group boxes they overlap.  A
// field of the window that lies in a group box is made the box's child
// (form::Group).
void LayoutBuilder::BuildControls(QWidget& client, Components& components) {
  // Parents are looked up by name among the controls already added, so a group box must come
  // before whatever lies in it.
  for (const form::Control& control : form::kControls) {
    QWidget* parent =
        control.parent == form::kWindowName ? &client : components.Widget(control.parent);
    form::Rect place = control.inParent;
    const form::Control* const box = form::Group(control);
    if (box != nullptr) {
      parent = components.Widget(box->name);
      // Both corners are in client coordinates, so their difference is the place inside the box: a
      // field at 120 in a box at 100 lands at 20. Width and height stay as they were.
      place.left = control.inClient.left - box->inClient.left;
      place.top = control.inClient.top - box->inClient.top;
    }
    components.Add(control.name, Build(control, parent, place, box != nullptr));
  }
}

QWidget* LayoutBuilder::Build(const form::Control& control, QWidget* parent,
                              const form::Rect& place, bool moved) {
  QWidget* const widget = New(control, parent);
  widget->setObjectName(ToQString(control.name));
  widget->setGeometry(Scaled(place.left), Scaled(place.top), Scaled(place.width),
                      Scaled(place.height));
  // A field that lies in a group box of the toolkit but not of the layout
  // keeps the font it would have had there.
  if (control.font || moved) OwnFont(widget, form::EffectiveFont(control));
  if (!control.hint.empty()) widget->setToolTip(ToQString(control.hint));
  // Comes after the font is set, because the label's size depends on it. The corner stays and the
  // scaled width and height are replaced.
  if (auto* label = qobject_cast<QLabel*>(widget)) label->adjustSize();  // sizes itself
  return widget;
}

QWidget* LayoutBuilder::New(const form::Control& control, QWidget* parent) {
  switch (control.kind) {
    case Kind::GroupBox: return new FrameBox(ToQString(control.caption), parent);
    case Kind::Label: {
      auto* label = new TextLabel(ToQString(control.caption), parent);
      // Keeps a caption that looks like markup from being read as rich text.
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case Kind::Edit: {
      auto* edit = new QLineEdit(ToQString(control.caption), parent);
      edit->setReadOnly(control.readOnly);
      TakeFieldInput(*edit, control.maxLength);
      return edit;
    }
    case Kind::ComboBox: {
      auto* combo = new DropDownBox(parent, control.maxLength);
      QStringList items;
      for (const std::string_view item : control.items) items << ToQString(item);
      combo->addItems(items);
      combo->setMaxVisibleItems(control.dropDownCount);
      // Needs the items in place first. A caption that is none of them gives -1, which selects
      // nothing.
      combo->setCurrentIndex(static_cast<int>(items.indexOf(ToQString(control.caption))));
      combo->SetFlat(control.flat);
      return combo;
    }
    case Kind::Memo: {
      auto* memo = new QPlainTextEdit(parent);
      memo->setPlainText(ToQString(control.caption));
      memo->setReadOnly(control.readOnly);
      // Setting read-only also sets these flags, so this must follow it to last. Text can be
      // selected by mouse or keyboard but not edited.
      memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      memo->setTabChangesFocus(true);
      memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      return memo;
    }
    case Kind::SpeedButton: {
      // A speed button never takes the focus and never stays down.
      auto* button = new QToolButton(parent);
      button->setFocusPolicy(Qt::NoFocus);
      if (control.glyph != form::Glyph::None) {
        button->setIcon(Icon(control.glyph));
        button->setIconSize(kGlyphSize);
      }
      return button;
    }
    case Kind::BitBtn: {
      auto* button = new CommandButton(parent);
      button->setText(ToQString(control.caption));
      if (control.glyph != form::Glyph::None) {
        button->setIcon(Icon(control.glyph));
        button->setIconSize(kGlyphSize);
      }
      return button;
    }
  }
  // Reached only by a kind that has no case above.
  return new QWidget(parent);
}

void LayoutBuilder::OwnFont(QWidget* widget, const form::Font& own) const {
  widget->setFont(StandInFont(Scaled(form::kCharacterHeight), own.face));
  const QColor colour = own.ink == Ink::Black ? QColor(Qt::black)
                                              : QApplication::palette().color(QPalette::WindowText);
  QPalette palette = widget->palette();
  // Labels, fields and buttons take their text colour from different roles, so all three are set
  // and the rest of the palette is kept.
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, colour);
  widget->setPalette(palette);
}

const QIcon& LayoutBuilder::Icon(form::Glyph glyph) {
  // The position in kGlyphs is also the slot in icons_. A glyph missing from kGlyphs would give
  // the index one past the end, so callers check for None first.
  const auto at = static_cast<std::size_t>(
      std::find(form::kGlyphs.begin(), form::kGlyphs.end(), glyph) - form::kGlyphs.begin());
  QIcon& icon = icons_[at];
  // Made on first use, and later calls find the slot filled.
  if (icon.isNull()) icon = GlyphIcon(*form::Picture(glyph));
  return icon;
}

}  // namespace lumivex::ui
