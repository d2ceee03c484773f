// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVariant>

#include "form/layout.h"
#include "ui/text.h"

namespace lumivex::ui {
namespace {

// The further labels of a control, by object name, found in its window.
constexpr char kLabelsProperty[] = "lumivexLabels";

using Relations = QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>;

// The label relations of the toolkit (buddies, the group box) and the
// control's further labels, each label once.
Relations WithFurtherLabels(const QWidget* control, Relations relations,
                            QAccessible::Relation match) {
  if (!(match & QAccessible::Label)) return relations;
  const QStringList names = control->property(kLabelsProperty).toStringList();
  for (const QString& name : names) {
    auto* label = control->window()->findChild<QWidget*>(name);
    if (label == nullptr) continue;
    QAccessibleInterface* const labelling = QAccessible::queryAccessibleInterface(label);
    const bool known = std::any_of(relations.cbegin(), relations.cend(), [&](const auto& r) {
      return r.first == labelling && (r.second & QAccessible::Label);
    });
    if (labelling != nullptr && !known) relations.append({labelling, QAccessible::Label});
  }
  return relations;
}

// A description that says again what the name says is no description: the
// reader would read the same words twice.
QString DescriptionBesidesName(const QAccessibleWidget& control) {
  const QString description = control.QAccessibleWidget::text(QAccessible::Description);
  return description == control.QAccessibleWidget::text(QAccessible::Name) ? QString()
                                                                           : description;
}

// An editable combo box, named by its own name or by its labels, never by
// the text it holds, which is its value.  Its children are the drop-down
// list and the line it is typed into, as with the toolkit's combo boxes.
class ComboBoxInterface final : public QAccessibleWidget {
 public:
  explicit ComboBoxInterface(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  int childCount() const override { return Box()->lineEdit() != nullptr ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
    if (index == 1 && Box()->lineEdit() != nullptr)
      return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    return nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == Box()->view()) return 0;
    if (Box()->lineEdit() != nullptr && child->object() == Box()->lineEdit()) return 1;
    return -1;
  }

  // The typed line holds the focus whenever the box has it.
  QAccessibleInterface* focusChild() const override {
    return Box()->lineEdit() != nullptr ? child(1) : nullptr;
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Value: return Box()->currentText();
      case QAccessible::Description: return DescriptionBesidesName(*this);
      default: return QAccessibleWidget::text(kind);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Box()->view()->isVisible();
    state.collapsed = !state.expanded;
    state.editable = Box()->isEditable();
    return state;
  }

  Relations relations(QAccessible::Relation match) const override {
    return WithFurtherLabels(widget(), QAccessibleWidget::relations(match), match);
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != showMenuAction()) return QAccessibleWidget::doAction(action);
    if (Box()->view()->isVisible())
      Box()->hidePopup();
    else
      Box()->showPopup();
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// The text of a read-only control for the reader: what it shows, the caret
// and the selection, which the user may move and make, but nothing that
// changes the text.  The text is that of the control as a whole, counted in
// UTF-16 units as the toolkit's offsets are.
class ReadOnlyTextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  ReadOnlyTextInterface(QWidget* control, bool multiLine)
      : QAccessibleWidget(control, QAccessible::EditableText), multiLine_(multiLine) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Value: return Text();
      case QAccessible::Description: return DescriptionBesidesName(*this);
      default: return QAccessibleWidget::text(kind);
    }
  }

  // Read only: never "editable", though the role is that of a text field.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = ReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    state.multiLine = multiLine_;
    return state;
  }

  Relations relations(QAccessible::Relation match) const override {
    return WithFurtherLabels(widget(), QAccessibleWidget::relations(match), match);
  }

  QString text(int startOffset, int endOffset) const override {
    const QString all = Text();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }

  int characterCount() const override { return static_cast<int>(Text().size()); }

  int selectionCount() const override {
    int start = 0, end = 0;
    Selection(&start, &end);
    return start < end ? 1 : 0;
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0) Selection(startOffset, endOffset);
  }

  void addSelection(int startOffset, int endOffset) override { Select(startOffset, endOffset); }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Select(startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Select(cursorPosition(), cursorPosition());
  }

  void scrollToSubstring(int, int) override {}  // the whole text is always in view

  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 protected:
  virtual QString Text() const = 0;
  virtual bool ReadOnly() const { return true; }
  virtual void Selection(int* start, int* end) const = 0;
  virtual void Select(int start, int end) = 0;

 private:
  bool multiLine_;
};

// A read-only line edit: an output field.
class ReadOnlyLineInterface final : public ReadOnlyTextInterface {
 public:
  explicit ReadOnlyLineInterface(QLineEdit* edit) : ReadOnlyTextInterface(edit, false) {}

  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

  // The character's box on the screen, measured in the field's font from the
  // start of the text; the field shows the start of a text too long for it.
  QRect characterRect(int offset) const override {
    const QString all = Text();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics(Edit()->font());
    const QRect contents = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
    const int left = contents.left() + 2 + metrics.horizontalAdvance(all.left(offset));
    const int top = contents.top() + (contents.height() - metrics.height()) / 2;
    const QRect box(left, top, metrics.horizontalAdvance(all.mid(offset, 1)), metrics.height());
    return box.translated(Edit()->mapToGlobal(QPoint(0, 0)));
  }

  int offsetAtPoint(const QPoint& point) const override {
    const QPoint inside = Edit()->mapFromGlobal(point);
    return Edit()->rect().contains(inside) ? Edit()->cursorPositionAt(inside) : -1;
  }

 protected:
  QString Text() const override { return Edit()->text(); }

  void Selection(int* start, int* end) const override {
    *start = *end = 0;
    if (!Edit()->hasSelectedText()) return;
    *start = Edit()->selectionStart();
    *end = Edit()->selectionEnd();
  }

  void Select(int start, int end) override {
    if (start == end)
      Edit()->deselect();
    else
      Edit()->setSelection(start, end - start);
  }

 private:
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

// The read-only message panel: lines that wrap at its right edge.
class MessagePanelInterface final : public ReadOnlyTextInterface {
 public:
  explicit MessagePanelInterface(QPlainTextEdit* memo) : ReadOnlyTextInterface(memo, true) {}

  int cursorPosition() const override { return Memo()->textCursor().position(); }

  void setCursorPosition(int position) override {
    QTextCursor cursor = Memo()->textCursor();
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    Memo()->setTextCursor(cursor);
  }

  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= characterCount()) return {};
    QTextCursor cursor(Memo()->document());
    cursor.setPosition(offset);
    const QRect caret = Memo()->cursorRect(cursor);
    const QTextBlock block = cursor.block();
    const QString character = block.text().mid(offset - block.position(), 1);
    const QRect box(caret.topLeft(),
                    QSize(QFontMetrics(Memo()->font()).horizontalAdvance(character), caret.height()));
    return box.translated(Memo()->viewport()->mapToGlobal(QPoint(0, 0)));
  }

  int offsetAtPoint(const QPoint& point) const override {
    const QPoint inside = Memo()->viewport()->mapFromGlobal(point);
    if (!Memo()->viewport()->rect().contains(inside)) return -1;
    return Memo()->cursorForPosition(inside).position();
  }

 protected:
  QString Text() const override { return Memo()->toPlainText(); }
  bool ReadOnly() const override { return Memo()->isReadOnly(); }

  void Selection(int* start, int* end) const override {
    const QTextCursor cursor = Memo()->textCursor();
    *start = cursor.selectionStart();
    *end = cursor.selectionEnd();
  }

  void Select(int start, int end) override {
    const int count = characterCount();
    QTextCursor cursor = Memo()->textCursor();
    cursor.setPosition(std::clamp(start, 0, count));
    cursor.setPosition(std::clamp(end, 0, count), QTextCursor::KeepAnchor);
    Memo()->setTextCursor(cursor);
  }

 private:
  QPlainTextEdit* Memo() const { return static_cast<QPlainTextEdit*>(widget()); }
};

// Asked for every object, class by class from its own up to QObject, before
// the toolkit's own factory: it answers only for the three kinds it knows
// and leaves everything else to the toolkit.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("QComboBox"))
    return new ComboBoxInterface(static_cast<QComboBox*>(object));
  if (className == QLatin1String("QLineEdit")) {
    auto* edit = static_cast<QLineEdit*>(object);
    return edit->isReadOnly() ? new ReadOnlyLineInterface(edit) : nullptr;
  }
  // The message panel is the window's one multi-line field, made read-only
  // only after its interface may have been asked for.
  if (className == QLatin1String("QPlainTextEdit"))
    return new MessagePanelInterface(static_cast<QPlainTextEdit*>(object));
  return nullptr;
}

}  // namespace

// The toolkit asks the factory added last first, and the application object
// has added its own by now; adding one twice adds it once.
void InstallAccessibleInterfaces() { QAccessible::installFactory(&Factory); }

void AddLabel(QWidget& control, const QWidget& label) {
  QStringList names = control.property(kLabelsProperty).toStringList();
  if (!names.contains(label.objectName())) names << label.objectName();
  control.setProperty(kLabelsProperty, names);
}

// A label names the first field in the tab order that it labels, as its
// buddy; the labels beyond the buddy and the group box go to the window's
// own accessible interfaces.
void NameForScreenReaders(const Components& components) {
  for (const form::Control& control : form::kControls) {
    QWidget* const widget = components.Widget(control.name);
    if (control.kind != form::Kind::Label && control.kind != form::Kind::GroupBox)
      widget->setAccessibleName(ToQString(control.accessibleName));
    if (!control.accessibleDescription.empty())
      widget->setAccessibleDescription(ToQString(control.accessibleDescription));
    for (const std::string_view label : control.labelledBy)
      if (const QWidget* labelling = components.Widget(label)) AddLabel(*widget, *labelling);
  }
  for (const std::string_view name : form::kTabSequence) {
    for (const std::string_view label : form::Find(name)->labelledBy) {
      auto* text = qobject_cast<QLabel*>(components.Widget(label));
      if (text != nullptr && text->buddy() == nullptr) text->setBuddy(components.Widget(name));
    }
  }
}

}  // namespace lumivex::ui
