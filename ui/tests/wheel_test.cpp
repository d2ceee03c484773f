// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse wheel over the combo boxes: without the focus a box leaves its
// choice alone and the client area scrolls.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;

namespace {

// Notches of the wheel turned towards the user, with the mouse resting on
// the middle of `widget`, delivered as the window system delivers them.
void TurnWheel(QWidget* widget, int notches) {
  const QPoint centre = widget->rect().center();
  QWidget* under = widget->childAt(centre);
  QWidget* target = under != nullptr ? under : widget;
  const QPoint at = target->mapFrom(widget, centre);
  for (int i = 0; i < notches; ++i) {
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As Qt Test delivers its events: sendEvent() would make it synthetic,
    // and the toolkit passes a synthetic wheel event on to no parent.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
  }
}

}  // namespace

class Wheel : public WindowSuite {
  Q_OBJECT

 private slots:
  void overAComboBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("focused");
    QTest::newRow("ComboBox1") << "ComboBox1" << false;
    QTest::newRow("ComboBox2") << "ComboBox2" << false;
    // With the focus the wheel picks another item, as the toolkit has it.
    QTest::newRow("ComboBox1 with the focus") << "ComboBox1" << true;
  }
  void overAComboBox() {
    QFETCH(QString, box);
    QFETCH(bool, focused);
    auto* combo = form().findChild<QComboBox*>(box);
    QVERIFY(combo);
    // A window too low for its controls, so that the client area scrolls.
    form().resize(form().width(), 400);
    auto* area = form().findChild<QScrollArea*>(QStringLiteral("ClientArea"));
    QScrollBar* bar = area->verticalScrollBar();
    QVERIFY(QTest::qWaitFor([&] { return bar->isVisible(); }));
    QCOMPARE(bar->value(), 0);
    QWidget* focus = focused ? static_cast<QWidget*>(combo) : form().Edit2;
    focus->setFocus();
    const QString choice = combo->currentText();

    TurnWheel(combo, 3);

    QCOMPARE(QApplication::focusWidget(), focus);
    if (focused) {
      QVERIFY(combo->currentText() != choice);
      QCOMPARE(bar->value(), 0);
    } else {
      QCOMPARE(combo->currentText(), choice);
      QVERIFY(bar->value() > 0);
    }
  }
};

LUMIVEX_GUI_SUITE(Wheel)
#include "wheel_test.moc"
