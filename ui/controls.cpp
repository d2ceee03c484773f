// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace lumivex::ui {
namespace {

bool IsEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(*event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (!event->isAutoRepeat()) click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

DropDownBox::DropDownBox(QWidget* parent, int maxLength) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->setMaxLength(maxLength);
}

void DropDownBox::keyPressEvent(QKeyEvent* event) {
  // The toolkit's combo box would pick a matching item or insert the text.
  if (IsEnter(*event)) return;
  QComboBox::keyPressEvent(event);
}

void MemoLines::SetText(std::string_view text) { memo_.setPlainText(ToQString(text)); }

void MemoLines::AppendLine(std::string_view line) {
  QTextCursor cursor(memo_.document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
  cursor.insertText(ToQString(line));
  memo_.setTextCursor(cursor);
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

// Whether the UTF-16 unit at `at` continues the character begun before it.
bool ContinuesCharacter(const QString& text, qsizetype at) {
  return at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
}

}  // namespace

int CharacterCount(const QString& text) {
  int count = 0;
  for (qsizetype at = 0; at < text.size(); ++at) count += ContinuesCharacter(text, at) ? 0 : 1;
  return count;
}

QString LeftCharacters(const QString& text, int count) {
  qsizetype end = 0;
  for (int taken = 0; end < text.size(); ++end) {
    if (ContinuesCharacter(text, end)) continue;
    if (taken == count) break;
    ++taken;
  }
  return text.left(end);
}

}  // namespace lumivex::ui
