// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start, exactly as the program runs it, reporting when its
// window is shown.
#include "bench/ui/start_probe.h"
#include "ui/program.h"

int main(int argc, char* argv[]) {
  lumivex::bench::NoteMainEntered();
  return lumivex::ui::RunProgram(argc, argv, lumivex::bench::ReportWhenShown);
}
