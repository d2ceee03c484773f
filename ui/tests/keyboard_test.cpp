// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: the tab order, Enter and Escape, the combo boxes' typed
// text, and copying from the read-only outputs.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;
using Shown = RecordingBoxes::Shown;

class Keyboard : public WindowSuite {
  Q_OBJECT

  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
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
    QCOMPARE(forwards, order.mid(1) << "Edit2");
    QStringList backwards;
    for (int i = 0; i < order.size(); ++i) {
      Press(Qt::Key_Backtab, Qt::ShiftModifier);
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
    const Shown message{false, kExeName, "No focal distance of the objective given."};
    QCOMPARE(shown(), (std::vector<Shown>{message, message, message}));
    form().BitBtn2->setFocus();
    Press(Qt::Key_Return);
    QVERIFY(!form().isVisible());
  }

  void comboBoxTextIsCutAt20AndNeverAddedToTheList() {
    QComboBox* combo = form().ComboBox1;
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo, "twenty-five characters!!");
    QCOMPARE(combo->currentText(), QStringLiteral("twenty-five characte"));
    Press(Qt::Key_Return);
    combo->lineEdit()->clear();
    QTest::keyClicks(combo, "BELOW 30");  // no item, though one differs only in case
    Press(Qt::Key_Return);
    QCOMPARE(combo->currentText(), QStringLiteral("BELOW 30"));
    combo->lineEdit()->clear();
    QTest::keyClicks(combo, "b");  // not completed to an item
    QCOMPARE(combo->currentText(), QStringLiteral("b"));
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
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("   2.5 mm"));
    form().HilfeMemo->setFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Welcome to Lumivex 1.1e "));
  }
};

LUMIVEX_GUI_SUITE(Keyboard)
#include "keyboard_test.moc"
