// SPDX-License-Identifier: GPL-3.0-or-later
// Lumivex: the telescope calculator's window.
#include "ui/program.h"

int main(int argc, char* argv[]) { return lumivex::ui::RunProgram(argc, argv); }
