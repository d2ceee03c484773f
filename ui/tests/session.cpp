// SPDX-License-Identifier: GPL-3.0-or-later
// The program's whole run on whatever platform QT_QPA_PLATFORM names,
// driven from inside as a user would drive it: once its window is on the
// screen, Example A is typed in and calculated, the results are checked and
// the program is quit from its menu.  Exits with the program's exit code
// when the results are right, 1 when they are not, 2 when the window never
// came up.  For sessions with no input devices of their own, such as a
// headless Wayland compositor.
#include <cstdio>
#include <cstdlib>

#include <QAction>
#include <QGuiApplication>
#include <QTimer>

#include "ui/program.h"
#include "ui/tests/gui_test.h"

namespace {

using namespace lumivex::ui::testing;

bool gResultsRight = false;

void DriveExampleA(TForm1& form) {
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fputs("the window was not exposed\n", stderr);
    std::_Exit(2);
  }
  Calculate(form, "1000", "100", "mm", "25", "30 until 50");
  const QStringList results = Outputs(form);
  gResultsRight = results == kExampleA;
  std::printf("platform %s, results: %s\n", qPrintable(QGuiApplication::platformName()),
              qPrintable(results.join(QStringLiteral(" | "))));
  form.Beenden1->trigger();
}

}  // namespace

int main(int argc, char* argv[]) {
  const int exitCode = lumivex::ui::RunProgram(argc, argv, [](QWidget& window) {
    auto& form = static_cast<TForm1&>(window);
    QTimer::singleShot(0, &form, [&form] { DriveExampleA(form); });
    // A platform that never shows the window, or a box nobody closes, ends
    // the run.
    QTimer::singleShot(30'000, &form, [] {
      std::fputs("the run did not end within 30 s\n", stderr);
      std::_Exit(2);
    });
  });
  std::printf("exit code %d\n", exitCode);
  return gResultsRight ? exitCode : 1;
}
