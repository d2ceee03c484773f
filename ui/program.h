// SPDX-License-Identifier: GPL-3.0-or-later
// The program's run, from the floating-point set-up to the end of the
// message loop.
#pragma once

#include <functional>

class QWidget;

namespace lumivex::ui {

// Sets up the floating point and the toolkit, creates the application and
// the window, shows it and runs the message loop; returns the exit code.
// `created`, when given, sees the window after its creation, before it is
// shown (the start-up benchmark watches it from there).
int RunProgram(int& argc, char** argv, const std::function<void(QWidget&)>& created = {});

}  // namespace lumivex::ui
