// SPDX-License-Identifier: GPL-3.0-or-later
// The program's UTF-8 texts in the toolkit's UTF-16 strings and text
// controls.
#pragma once

#include <string_view>

#include <QString>

#include "topics/topics.h"

class QPlainTextEdit;

namespace lumivex::ui {

// UTF-8 text of the program to the toolkit's strings.
QString ToQString(std::string_view text);

// Whether the UTF-16 unit at `at` continues the character begun before it
// (the second half of a surrogate pair).
bool ContinuesCharacter(const QString& text, qsizetype at);

// The number of characters (Unicode code points) in a text, where the
// toolkit counts UTF-16 units.
int CharacterCount(const QString& text);

// The message panel as the topics see it.  A line is appended after the
// panel's own line break, leaving the caret behind it.
class MemoLines final : public TopicPanel {
 public:
  explicit MemoLines(QPlainTextEdit& memo) : memo_(memo) {}
  void SetText(std::string_view text) override;
  void AppendLine(std::string_view line) override;

 private:
  QPlainTextEdit& memo_;
};

}  // namespace lumivex::ui
