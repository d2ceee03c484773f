// SPDX-License-Identifier: GPL-3.0-or-later
// The program's run: the window is shown before the message loop starts,
// and every way of quitting ends the loop with exit code 0.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;
using QuitBy = std::function<void(TForm1&)>;
// addColumn and QFETCH handle cell values by meta-type, so the std::function is declared as one
// before it becomes a column.
Q_DECLARE_METATYPE(QuitBy)

class Program : public QObject {
  Q_OBJECT

 private slots:
  void quitting_data() {
    QTest::addColumn<QuitBy>("quit");
    QTest::newRow("menu") << QuitBy([](TForm1& form) { form.Beenden1->trigger(); });
    QTest::newRow("button") << QuitBy([](TForm1& form) { form.BitBtn2->click(); });
    QTest::newRow("title bar") << QuitBy(
        [](TForm1& form) { form.windowHandle()->close(); });
  }
  void quitting() {
    QFETCH(QuitBy, quit);
    Window window;
    bool shownWithWelcome = false;
    // The timer cannot fire before events are handled, so the check sees the window as Run has set
    // it up, and quit acts on a running loop.
    QTimer::singleShot(0, [&] {
      shownWithWelcome = window.form.isVisible() &&
                         window.form.HilfeMemo->toPlainText() == QStringLiteral("Welcome to Lumivex 1.1e ");
      quit(window.form);
    });
    bool stillRunning = false;
    // If quit leaves the loop running, this ends it after 5 s, so the test fails instead of
    // hanging. quit() asks for exit code 0 as well, so stillRunning is what tells the two endings
    // apart.
    QTimer::singleShot(5000, [&] {
      stillRunning = true;
      QCoreApplication::quit();
    });
    QCOMPARE(window.application.Run(window.form), 0);
    QVERIFY(!stillRunning);
    QVERIFY(shownWithWelcome);
    QVERIFY(!window.form.isVisible());
    QVERIFY(window.boxes.shown.empty());
  }
};

LUMIVEX_GUI_SUITE(Program)
#include "program_test.moc"
