// The program's start, as ui/main.cpp does it, reporting when its window is
// shown.
#include <QApplication>

#include "bench/ui/start_probe.h"
#include "calc/stored_real.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/message_boxes.h"

int main(int argc, char* argv[]) {
  lumivex::SetUpFloatingPoint();
  QApplication toolkit(argc, argv);
  lumivex::ui::QtMessageBoxes boxes;
  lumivex::ui::Application application(boxes);
  TForm1 form(application);
  lumivex::bench::ReportWhenShown(form);
  return application.Run(form);
}
