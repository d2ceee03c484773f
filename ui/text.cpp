// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace lumivex::ui {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool ContinuesCharacter(const QString& text, qsizetype at) {
  // The range test comes first because both at and at - 1 are read; an unpaired low surrogate
  // yields false.
  return at > 0 && at < text.size() && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate();
}

int CharacterCount(const QString& text) {
  int count = 0;
  // The letter a followed by one surrogate pair is three units and counts as 2.
  for (qsizetype at = 0; at < text.size(); ++at) count += ContinuesCharacter(text, at) ? 0 : 1;
  return count;
}

void MemoLines::SetText(std::string_view text) { memo_.setPlainText(ToQString(text)); }

void MemoLines::AppendLine(std::string_view line) {
  QTextCursor cursor(memo_.document());
  cursor.movePosition(QTextCursor::End);
  // An empty panel gets the break too, so its first appended line stands below an empty one.
  cursor.insertBlock();
  cursor.insertText(ToQString(line));
  memo_.setTextCursor(cursor);
}

}  // namespace lumivex::ui
