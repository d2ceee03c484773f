// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: the tab order, Enter and Escape, F10 for the menu, the
// combo boxes' typed text, and copying from the read-only outputs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;
using Shown = RecordingBoxes::Shown;

// Sends simulated keys and checks where the focus, the field texts, the menu and the clipboard end
// up. Each test gets its own window from WindowSuite, so none relies on the focus or text another
// has left. Press addresses whichever widget has the focus at that moment, so a test sets the
// focus first or follows it from key to key. Keys meant for the open menu or for one combo box go
// straight to that widget instead.
class Keyboard : public WindowSuite {
  Q_OBJECT

  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Looked up anew at each call, so the target follows the focus; some widget must have it.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

 private slots:
  void tabOrderWrapsAtBothEnds() {
    const QStringList order{"Edit2", "Edit1", "ComboBox2", "Edit3", "ComboBox1", "Edit4",
                            "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
                            "Edit11", "HilfeMemo", "BitBtn1", "BitBtn2"};
    QCOMPARE(QApplication::focusWidget(), form().Edit2);
    QStringList forwards;
    for (int i = 0; i < order.size(); ++i) {
      Press(Qt::Key_Tab);
      forwards << QApplication::focusWidget()->objectName();
    }
    // The walk starts on Edit2, so the first Tab lands on Edit1 and the sixteenth wraps from
    // BitBtn2 back to Edit2.
    QCOMPARE(forwards, order.mid(1) << "Edit2");
    QStringList backwards;
    for (int i = 0; i < order.size(); ++i) {
      Press(Qt::Key_Backtab, Qt::ShiftModifier);
      // The forward walk ended on Edit2, so this one meets BitBtn2 first and Edit2 last;
      // prepending turns the visits back into tab order.
      backwards.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backwards, order);
  }

  void speedButtonsTakeNoFocus() {
    form().Edit3->setFocus();
    for (QToolButton* button : {form().SpeedButton1, form().SpeedButton9, form().SpeedButton10}) {
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), form().Edit3);
    }
  }

  void enterAndEscapePressNothing() {
    Calculate(form(), "1000", "100", "mm", "25", "30 until 50");
    for (QWidget* field : std::initializer_list<QWidget*>{form().Edit1, form().Edit3, form().Edit4,
                                                          form().ComboBox1, form().ComboBox2,
                                                          form().HilfeMemo, form().BitBtn1}) {
      field->setFocus();
      Press(Qt::Key_Escape);
      // BitBtn1 gets Escape only, since Return and Enter do press it while it has the focus.
      if (field != form().BitBtn1) {
        Press(Qt::Key_Return);
        Press(Qt::Key_Enter, Qt::KeypadModifier);
      }
    }
    QVERIFY(shown().empty());
    QCOMPARE(Outputs(form()), kExampleA);
    QVERIFY(form().isVisible());
  }

  void enterOrSpacePressesTheFocusedButton() {
    form().BitBtn1->setFocus();
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    Press(Qt::Key_Space);
    // The new window has no focal distance, so each press ends in this message; three equal
    // entries stand for Return, keypad Enter and Space.
    const Shown message{false, kExeName, "No focal distance of the objective given."};
    QCOMPARE(shown(), (std::vector<Shown>{message, message, message}));
    form().BitBtn2->setFocus();
    Press(Qt::Key_Return);
    QVERIFY(!form().isVisible());
  }

  // F10 opens the menu "Program" with its first item chosen; Escape closes
  // it at once, and the focus is where it was.
  void f10OpensTheMenuAndEscapeClosesIt() {
    for (QWidget* focused : std::initializer_list<QWidget*>{form().Edit1, form().ComboBox1,
                                                              form().HilfeMemo, form().BitBtn1}) {
      focused->setFocus();
      Press(Qt::Key_F10);
      QVERIFY(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == form().Teleskop1; }));
      QCOMPARE(form().Teleskop1->activeAction(), form().Hints1);
      // Sent to the menu itself, as Press would go to the widget that has the focus.
      QTest::keyClick(form().Teleskop1, Qt::Key_Escape);
      QVERIFY(QTest::qWaitFor([&] { return !form().Teleskop1->isVisible(); }));
      QCOMPARE(QApplication::activePopupWidget(), nullptr);
      QCOMPARE(form().MainMenu1->activeAction(), nullptr);
      QCOMPARE(QApplication::focusWidget(), focused);
    }
    // The menu so opened works from the keyboard: Enter chooses "Hints".
    QVERIFY(form().Hints1->isChecked());
    Press(Qt::Key_F10);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == form().Teleskop1; }));
    QTest::keyClick(form().Teleskop1, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !form().Teleskop1->isVisible(); }));
    QVERIFY(!form().Hints1->isChecked());
    QVERIFY(!application().ShowHint());
  }

  // The limit of 20 counts characters as the user sees them: characters
  // beyond 16 bits (two UTF-16 units) count once.
  void comboBoxesHoldTwentyCharacters_data() {
    // One entry per key event, so the two UTF-16 units of a wide character arrive together, as
    // from a real key.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("kept");
    const QString umlaut = QString::fromUtf8("\xC3\xA4");        // U+00E4
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\xAD");  // U+1F52D, a telescope
    QTest::newRow("umlauts") << QStringList(25, umlaut) << umlaut.repeated(20);
    QTest::newRow("emoji") << QStringList(25, emoji) << emoji.repeated(20);
    // 19 umlauts leave room for one more character: the first emoji fits, although it makes 21
    // units, and the other two are refused.
    QTest::newRow("mixed") << QStringList(19, umlaut) + QStringList(3, emoji)
                           << umlaut.repeated(19) + emoji;
    QTest::newRow("emoji last") << QStringList(19, emoji) + QStringList{"a", "b"}
                                << emoji.repeated(19) + "a";
  }
  void comboBoxesHoldTwentyCharacters() {
    QFETCH(QStringList, typed);
    QFETCH(QString, kept);
    for (QComboBox* combo : {form().ComboBox1, form().ComboBox2}) {
      combo->setFocus();
      combo->lineEdit()->clear();
      for (const QString& key : typed)
        QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_unknown, key, Qt::NoModifier);
      QCOMPARE(combo->currentText(), kept);
    }
  }

  // A key pressed in a full field changes nothing wherever the cursor
  // stands; pasted text keeps what fits, where it was put.
  void aFullComboBoxTakesNoMore() {
    QComboBox* combo = form().ComboBox1;
    QLineEdit* field = combo->lineEdit();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\xAD");
    // Ten digits and ten emoji: 20 characters in 30 units, so the field is full though a cursor at
    // 5 still stands among the digits.
    const QString full = QStringLiteral("0123456789") + emoji.repeated(10);
    combo->setFocus();
    field->setText(full);
    field->setCursorPosition(5);
    QTest::keyClicks(combo, "xy");
    QCOMPARE(field->text(), full);
    QCOMPARE(field->cursorPosition(), 5);
    field->setText(QStringLiteral("abcdefghij"));
    field->setCursorPosition(5);
    field->insert(emoji.repeated(15));
    // Ten characters were there, so ten of the 15 emoji fit. They stay at the cursor, and the
    // letters behind it are kept. The cursor counts units, hence two for each emoji.
    QCOMPARE(field->text(), "abcde" + emoji.repeated(10) + "fghij");
    QCOMPARE(field->cursorPosition(), 5 + 2 * 10);
  }

  void comboBoxTextIsCutAt20AndNeverAddedToTheList() {
    QComboBox* combo = form().ComboBox1;
    combo->setFocus();
    combo->lineEdit()->clear();
    // 24 characters, of which the last four are refused.
    QTest::keyClicks(combo, "twenty-five characters!!");
    QCOMPARE(combo->currentText(), QStringLiteral("twenty-five characte"));
    // Return is when an editable combo box by default adds its text to the list; the count of 3
    // below shows that it did not.
    Press(Qt::Key_Return);
    combo->lineEdit()->clear();
    QTest::keyClicks(combo, "BELOW 30");  // no item, though one differs only in case
    Press(Qt::Key_Return);
    QCOMPARE(combo->currentText(), QStringLiteral("BELOW 30"));
    combo->lineEdit()->clear();
    // The start of "below 30", which a combo box's default completer would fill in.
    QTest::keyClicks(combo, "b");  // not completed to an item
    QCOMPARE(combo->currentText(), QStringLiteral("b"));
    // Losing the focus ends the editing as Return does, so the text and the list are checked once
    // more after it.
    combo->clearFocus();
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("below 30"));
    QCOMPARE(combo->currentText(), QStringLiteral("b"));
  }

  void outputsAreSelectableAndCopyable() {
    Calculate(form(), "1000", "100", "mm", "25", "30 until 50");
    form().Edit8->setFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    // The padding in front is part of the field's text and is copied with it.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("   2.5 mm"));
    form().HilfeMemo->setFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Welcome to Lumivex 1.1e "));
  }
};

LUMIVEX_GUI_SUITE(Keyboard)
#include "keyboard_test.moc"
