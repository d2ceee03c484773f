// Lumivex: the telescope calculator's window.
#include <QApplication>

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
  return application.Run(form);
}
