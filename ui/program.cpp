// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program.h"

#include <QApplication>

#include "calc/stored_real.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/message_boxes.h"

namespace lumivex::ui {

int RunProgram(int& argc, char** argv, const std::function<void(QWidget&)>& created) {
  SetUpFloatingPoint();
  // Locals die in reverse order, so the form goes before the application it keeps a reference to,
  // and before the QApplication every widget needs.
  QApplication toolkit(argc, argv);
  QtMessageBoxes boxes;
  Application application(boxes);
  TForm1 form(application);
  // main passes no callback, and calling an empty std::function would throw.
  if (created) created(form);
  return application.Run(form);
}

}  // namespace lumivex::ui
