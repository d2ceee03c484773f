// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does to show a window, reporting when it
// is shown: the yardsticks for the program's start.  Without arguments the
// window is empty; with the argument "label" it shows one line of text in
// the toolkit's default font, which is the least that brings in the fonts.
// Two more yardsticks add what the program's window prescribes, one thing
// at a time: "sized-label" is the one-label window at the program's size,
// and "sized-faces" that window with one line in each of the window's three
// faces.  They say how much of the program's start its window's size and
// faces take alone.
#include <string_view>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

#include "bench/ui/start_probe.h"
#include "form/layout.h"
#include "ui/stand_in_font.h"

namespace {

constexpr std::string_view kLine = "Your telescope objective";

QLabel* Line() {
  return new QLabel(QString::fromUtf8(kLine.data(), static_cast<qsizetype>(kLine.size())));
}

QLabel* Line(lumivex::form::Face face) {
  QLabel* label = Line();
  label->setFont(lumivex::ui::StandInFont(lumivex::form::kCharacterHeight, face));
  return label;
}

}  // namespace

int main(int argc, char* argv[]) {
  lumivex::bench::NoteMainEntered();
  const std::string_view kind = argc > 1 ? argv[1] : "";
  QApplication toolkit(argc, argv);
  QMainWindow window;
  if (kind == "label" || kind == "sized-label") {
    window.setCentralWidget(Line());
  } else if (kind == "sized-faces") {
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    for (const auto face : {lumivex::form::Face::Regular, lumivex::form::Face::Bold,
                            lumivex::form::Face::BoldItalic})
      column->addWidget(Line(face));
    window.setCentralWidget(lines);
  }
  if (kind.starts_with("sized-")) {
    const lumivex::form::Rect& outer = lumivex::form::kWindow.outer;
    window.resize(outer.width, outer.height);
  }
  lumivex::bench::ReportWhenShown(window);
  window.show();
  return QApplication::exec();
}
