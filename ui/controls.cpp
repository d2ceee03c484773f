// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QTextOption>
#include <QValidator>

#include <limits>
#include <string>
#include <vector>

#include "ui/text.h"

namespace lumivex::ui {
namespace {

bool IsEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// What typing, a paste or a drop leaves in a line edit.  A field holds no
// line break (form::kLineBreaks), so the first one in `input` came with the
// text just put in, which ends at the cursor: from that break to the cursor
// all goes, and the paste puts its first line alone.  Then the field holds
// at most `limit` characters (0: any number).  What goes beyond the limit
// is taken back where it was typed or pasted, just before the cursor, so a
// key pressed in a full field changes nothing and a paste keeps what fits.
class FieldInput final : public QValidator {
 public:
  FieldInput(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

  State validate(QString& input, int& pos) const override {
    qsizetype cut = -1;
    for (const char mark : form::kLineBreaks) {
      const qsizetype at = input.indexOf(QLatin1Char(mark));
      if (at >= 0 && (cut < 0 || at < cut)) cut = at;
    }
    if (cut >= 0 && cut < pos) {
      input.remove(cut, pos - cut);
      pos = static_cast<int>(cut);
    }
    for (int excess = limit_ > 0 ? CharacterCount(input) - limit_ : 0; excess > 0; --excess) {
      qsizetype end = pos > 0 ? pos : input.size();
      qsizetype start = end - 1;
      if (ContinuesCharacter(input, start)) --start;
      input.remove(start, end - start);
      if (pos > 0) pos = static_cast<int>(start);
    }
    return Acceptable;
  }

 private:
  int limit_;
};

// Lays `text` out in `layout` as the toolkit lays out a caption that it
// draws or measures in a rectangle: one line, left to right, left aligned,
// no wider than 2^24 pixels, in `font` as `widget` resolves it.
QTextLine LayOutOneLine(QTextLayout& layout, const QString& text, const QFont& font,
                        const QWidget* widget) {
  layout.setText(text);
  layout.setFont(QFont(font, widget));
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  return line;
}

}  // namespace

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(*event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (form::kEnterRepeats || !event->isAutoRepeat()) click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

DropDownBox::DropDownBox(QWidget* parent, int maxLength) : QComboBox(parent) {
  // Made editable by a line of its own, as the toolkit's setEditable makes
  // it, but without the drop-down list's window, which the toolkit makes as
  // soon as a box becomes editable and which waits here until the list is
  // first opened.  The line edit holds a completer from the start, so that
  // the toolkit makes no default one over the items only to have it
  // removed again: this box completes nothing.
  auto* line = new QLineEdit(this);
  line->setPalette(palette());
  const QPointer<QCompleter> none = new QCompleter(line);
  line->setCompleter(none);
  setLineEdit(line);
  setCompleter(nullptr);
  delete none.data();
  setInsertPolicy(QComboBox::NoInsert);
  TakeFieldInput(*line, maxLength);
  // The wheel gives no focus.
  setFocusPolicy(Qt::StrongFocus);
}

void DropDownBox::SetFlat(bool flat) {
  flat_ = flat;
  setFrame(!flat);
  update();
}

bool DropDownBox::HasList() const { return findChild<QAbstractItemView*>() != nullptr; }

// The list as the toolkit sets it up for an editable box: a scroll bar
// only when the items do not fit, and the box's own font (a list of its
// own window takes no font from the box by itself).
void DropDownBox::showPopup() {
  QAbstractItemView* const list = view();
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  if (QWidget* const popup = list->window(); popup != this && popup->font() != font())
    popup->setFont(font());
  QComboBox::showPopup();
}

// The toolkit hands a new font on to the drop-down list at once, and makes
// the list for it if there is none yet.  A box that has not been shown and
// has no list yet keeps its font for the list until the list first opens
// (showPopup); its size and its field's place are worked out when it is
// first shown.
void DropDownBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && !testAttribute(Qt::WA_WState_Polished) &&
      !HasList()) {
    QWidget::changeEvent(event);
    return;
  }
  QComboBox::changeEvent(event);
}

void DropDownBox::Step(form::ListStep step) {
  std::vector<std::string> texts;
  for (int i = 0; i < count(); ++i) texts.push_back(itemText(i).toStdString());
  const std::vector<std::string_view> items(texts.begin(), texts.end());
  const auto picked = form::StepInList(items, currentText().toStdString(), step);
  if (!picked) return;
  const int index = static_cast<int>(*picked);
  setCurrentIndex(index);
  setEditText(itemText(index));  // also where the index stays and the text was typed
}

void DropDownBox::keyPressEvent(QKeyEvent* event) {
  // The toolkit's combo box would pick a matching item or insert the text.
  if (IsEnter(*event)) return;
  // The toolkit steps from the item picked last, not from the text.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const auto step = [&]() -> std::optional<form::ListStep> {
    switch (event->key()) {
      case Qt::Key_Up: return form::ListStep::Up;
      case Qt::Key_Down: return form::ListStep::Down;
      case Qt::Key_PageUp: return form::ListStep::PageUp;
      case Qt::Key_PageDown: return form::ListStep::PageDown;
      default: return std::nullopt;
    }
  }();
  if (step && plain) {
    Step(*step);
    return;
  }
  QComboBox::keyPressEvent(event);
}

void DropDownBox::wheelEvent(QWheelEvent* event) {
  if (!hasFocus() || event->angleDelta().y() == 0) {
    event->ignore();
    return;
  }
  Step(event->angleDelta().y() > 0 ? form::ListStep::WheelUp : form::ListStep::WheelDown);
  event->accept();
}

// Without its frame the toolkit draws the field flush with the box's edge;
// a flat box puts one line in the text colour around it.
void DropDownBox::paintEvent(QPaintEvent* event) {
  QComboBox::paintEvent(event);
  if (!flat_) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

struct TextLabel::Laid {
  QString text;
  QFont font;
  QTextLayout layout;
  QSizeF size;  // the width of the line, trailing blanks included, and its height
};

TextLabel::TextLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

TextLabel::~TextLabel() = default;

bool TextLabel::OneLine() const {
  const Qt::Alignment vertical = Qt::AlignVCenter;
  const QString& caption = text();
  return textFormat() == Qt::PlainText && !wordWrap() && margin() == 0 && indent() < 0 &&
         frameWidth() == 0 && contentsMargins().isNull() && pixmap().isNull() &&
         alignment() == (Qt::AlignLeft | vertical) && layoutDirection() == Qt::LeftToRight &&
         textInteractionFlags() == Qt::LinksAccessibleByMouse && !caption.isEmpty() &&
         !caption.contains(QLatin1Char('&')) && !caption.contains(QLatin1Char('\n')) &&
         !caption.contains(QLatin1Char('\r')) && !caption.contains(QLatin1Char('\t')) &&
         !caption.contains(QChar::LineSeparator) && !caption.contains(QChar(0x9c));
}

// The caption laid out once for its text and font (LayOutOneLine).
const TextLabel::Laid& TextLabel::Layout() const {
  const QFont& current = font();
  if (!laid_ || laid_->text != text() || laid_->font != current) {
    laid_ = std::make_unique<Laid>();
    laid_->text = text();
    laid_->font = current;
    const QTextLine line = LayOutOneLine(laid_->layout, laid_->text, current, this);
    laid_->size = QSizeF(line.naturalTextWidth(), line.ascent() + line.descent());
  }
  return *laid_;
}

// As the toolkit's label sizes a plain caption without margins, frame,
// indent or mnemonic: the caption's bounding rectangle when laid out left
// aligned in a 2000-pixel square.  Any other label is left to the toolkit.
QSize TextLabel::sizeHint() const {
  if (!OneLine()) return QLabel::sizeHint();
  ensurePolished();
  const QSizeF laid = Layout().size;
  const QRect bounds = QRectF(QPointF(0, 0), laid).toAlignedRect();
  return bounds.size().expandedTo(minimumSize());
}

// As the toolkit's label draws a plain caption through the style: in the
// label's text colour, centred upright in the label, clipped to it where
// it does not fit.
void TextLabel::paintEvent(QPaintEvent* event) {
  if (!OneLine() || !isEnabled()) {
    QLabel::paintEvent(event);
    return;
  }
  const Laid& laid = Layout();
  QPainter painter(this);
  painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
  const QRect area = contentsRect();
  const qreal top = (area.height() - laid.size.height()) / 2;
  const QRectF bounds(area.x(), area.y() + top, laid.size.width(), laid.size.height());
  if (!QRectF(area).contains(bounds)) painter.setClipRect(area, Qt::IntersectClip);
  laid.layout.lineAt(0).draw(&painter, QPointF(area.x(), area.y() + top));
}

int FrameBox::FrameTop() const { return fontMetrics().height() / 2 - 1; }

struct FrameBox::CaptionMeasures {
  QString title;
  QFont font;
  QTextLayout layout;  // the caption in one line
  QRect caption;       // where the caption is drawn
  QRectF drawn;        // where its line lies there
  QRect bounds;        // what its characters cover there
};

FrameBox::FrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

FrameBox::~FrameBox() = default;

void FrameBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  // The etched frame: a shadow line with a highlight line below and right of
  // it.
  const QRect frame(0, FrameTop(), width() - 1, height() - FrameTop() - 1);
  painter.setPen(colours.color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  painter.setPen(colours.color(QPalette::Dark));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  if (title().isEmpty()) return;
  // The caption on the surface's colour, covering the frame line behind it,
  // drawn as the toolkit draws a line of text at the top left of a
  // rectangle: clipped to it where it does not fit.
  const CaptionMeasures& measures = Measures();
  const QRect& caption = measures.caption;
  painter.fillRect(caption.united(measures.bounds), colours.window());
  painter.setPen(colours.color(QPalette::WindowText));
  if (!QRectF(caption).contains(measures.drawn)) painter.setClipRect(caption, Qt::IntersectClip);
  measures.layout.lineAt(0).draw(&painter, caption.topLeft());
}

namespace {

// The kinds of widgets the platform may give fonts of their own.
constexpr const char* kPlatformFontClasses[] = {
    "QMenu",         "QMenuBar",      "QMenuItem",        "QMessageBox",    "QLabel",
    "QTipLabel",     "QStatusBar",    "QMdiSubWindowTitleBar", "QDockWidgetTitle",
    "QPushButton",   "QCheckBox",     "QRadioButton",     "QToolButton",    "QAbstractItemView",
    "QListView",     "QHeaderView",   "QListBox",         "QComboMenuItem", "QComboLineEdit",
    "QSmallFont",    "QMiniFont"};

bool HasOnlyTheGeneralFont() {
  const QFont general = QApplication::font();
  for (const char* kind : kPlatformFontClasses)
    if (QApplication::font(kind) != general) return false;
  return true;
}

}  // namespace

ApplicationFontScope::ApplicationFontScope(const QFont& font)
    : before_(QApplication::font()), active_(HasOnlyTheGeneralFont()) {
  if (active_) QApplication::setFont(font);
}

ApplicationFontScope::~ApplicationFontScope() {
  if (active_) QApplication::setFont(before_);
}

// The caption stands 8 pixels from the left, as high as a line of the font,
// as wide as its characters' advances.
const FrameBox::CaptionMeasures& FrameBox::Measures() {
  if (!measures_ || measures_->title != title() || measures_->font != font()) {
    measures_ = std::make_unique<CaptionMeasures>();
    CaptionMeasures& m = *measures_;
    m.title = title();
    m.font = font();
    QString line = m.title;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QTextLine laid = LayOutOneLine(m.layout, line, m.font, this);
    // The advances alone give the caption's width; what the line covers
    // takes in the overhang of a slanted last character too.
    m.caption = QRect(8, 0, qRound(laid.horizontalAdvance()), fontMetrics().height());
    m.drawn = QRectF(8, 0, laid.naturalTextWidth(), laid.ascent() + laid.descent());
    m.bounds = m.drawn.toAlignedRect();
  }
  return *measures_;
}

void TakeFieldInput(QLineEdit& field, int maxLength) {
  // The toolkit's own limit counts UTF-16 units, two for many a character;
  // the field's own counts characters.
  field.setMaxLength(std::numeric_limits<int>::max());
  field.setValidator(new FieldInput(maxLength, &field));
}

}  // namespace lumivex::ui
