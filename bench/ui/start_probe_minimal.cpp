// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does to show a window, reporting when it
// is shown: the yardsticks for the program's start.  Without arguments the
// window is empty; with the argument "label" it shows one line of text in
// the toolkit's default font, which is the least that brings in the fonts.
#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "bench/ui/start_probe.h"

int main(int argc, char* argv[]) {
  lumivex::bench::NoteMainEntered();
  const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
  QApplication toolkit(argc, argv);
  QMainWindow window;
  if (label) window.setCentralWidget(new QLabel(QStringLiteral("Your telescope objective")));
  lumivex::bench::ReportWhenShown(window);
  window.show();
  return QApplication::exec();
}
