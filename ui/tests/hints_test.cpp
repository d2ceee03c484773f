// SPDX-License-Identifier: GPL-3.0-or-later
// Hints: which controls show one, the pop-up's colour, and the three
// switches (application, window, check mark of "Hints").
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;

namespace {

// What shows when the mouse has rested on the widget: the hint's text, or
// nothing.
QString HintOf(QWidget* widget) {
  QToolTip::hideText();  // a hint takes a moment to go
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(stays)");
  const QPoint centre = widget->rect().center();
  QHelpEvent rest(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
  QApplication::sendEvent(widget, &rest);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QWidget* TipLabel() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
  return nullptr;
}

}  // namespace

class Hints : public WindowSuite {
  Q_OBJECT

  // Whether the explanation button shows its hint, and the three switches.
  void expectHints(bool shows, bool checked) {
    QCOMPARE(HintOf(form().SpeedButton5), shows ? QStringLiteral("Erläuterung") : QString());
    QCOMPARE(application().ShowHint(), shows);
    QCOMPARE(form().ShowHint(), shows);
    QCOMPARE(form().Hints1->isChecked(), checked);
  }

 private slots:
  void twelveControlsAndNoOtherShowAHint() {
    const std::pair<QWidget*, QString> hints[] = {
        {form().SpeedButton1, "Erläuterung"},
        {form().SpeedButton2, "Erläuterung"},
        {form().SpeedButton3, "Erläuterung"},
        {form().SpeedButton4, "Erläuterung"},
        {form().SpeedButton5, "Erläuterung"},
        {form().SpeedButton6, "Erläuterung"},
        {form().SpeedButton7, "Erläuterung"},
        {form().SpeedButton8, "Erläuterung"},
        {form().SpeedButton9, "Erläuterung"},
        {form().HilfeMemo->viewport(), "Mitteilungsfeld"},
        {form().BitBtn1, "Eigenschaften des Teleskops berechnen"},
        {form().BitBtn2, "Programm beenden"},
        {form().SpeedButton10, ""},
        {form().Edit1, ""},
        {form().Edit4, ""},
        {form().ComboBox1, ""},
        {form().ComboBox2, ""},
        {form().Label1, ""},
        {form().Label8, ""},
        {form().GroupBox1, ""},
        {form().GroupBox4, ""},
        {static_cast<QWidget*>(form().MainMenu1), ""},
        {&form(), ""},
    };
    for (const auto& [widget, hint] : hints) QCOMPARE(HintOf(widget), hint);
  }

  void hintPopUpIsMagenta() {
    QCOMPARE(HintOf(form().BitBtn1), QStringLiteral("Eigenschaften des Teleskops berechnen"));
    QWidget* tip = TipLabel();
    QVERIFY(tip);
    const QImage drawn = tip->grab().toImage();
    QCOMPARE(drawn.pixelColor(2, 2), QColor(0xFF, 0x00, 0xFF));
    // A new colour reaches the pop-up on show at once.
    application().SetHintColor(Qt::cyan);
    QCOMPARE(tip->grab().toImage().pixelColor(2, 2), QColor(Qt::cyan));
  }

  void settingThePauseHidesTheHintOnShow() {
    QVERIFY(!HintOf(form().BitBtn2).isEmpty());
    application().SetHintPause(500);
    // Not QTRY_VERIFY: with Qt 6.8 it narrows its timeout to int, which
    // -Wconversion reports in this file.
    QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QCOMPARE(application().HintPause(), 500);
  }

  void hintsMenuSwitchesAllThreeTogether() {
    expectHints(true, true);
    form().Hints1->trigger();
    expectHints(false, false);
    form().Hints1->trigger();
    expectHints(true, true);
  }

  // SpeedButton10 switches hints on but leaves the mark; the menu item then
  // decides on its mark alone.
  void speedButton10SwitchesHintsOnAndLeavesTheMark() {
    form().Hints1->trigger();
    QTest::mouseClick(form().SpeedButton10, Qt::LeftButton);
    expectHints(true, false);
    form().Hints1->trigger();
    expectHints(true, true);
    form().Hints1->trigger();
    expectHints(false, false);
  }

  // The window's switch alone also silences every control.
  void theWindowSwitchReachesEveryControl() {
    form().SetShowHint(false);
    QVERIFY(HintOf(form().SpeedButton1).isEmpty());
    QVERIFY(HintOf(form().BitBtn1).isEmpty());
    QVERIFY(application().ShowHint());
  }
};

LUMIVEX_GUI_SUITE(Hints)
#include "hints_test.moc"
