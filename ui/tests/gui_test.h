// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's tests share: a window built as the program builds it,
// with its message boxes recorded instead of shown; the fixture of the
// suites that start from such a window; and the main of each suite's
// program.
#pragma once

#include <memory>
#include <vector>

#include <QApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include "calc/stored_real.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/message_boxes.h"

namespace lumivex::ui::testing {

// Each suite's program is built as "LumiVex.GuiTests" (see CMakeLists.txt),
// so the simple message boxes carry that name and the error reports the
// title made from it.
inline const QString kExeName = QStringLiteral("LumiVex.GuiTests");
inline const QString kTitle = QStringLiteral("Lumivex");

class RecordingBoxes final : public MessageBoxes {
 public:
  struct Shown {
    bool error;
    QString caption;
    QString text;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  std::vector<Shown> shown;
  // The window each box was shown for.
  std::vector<const QWidget*> owners;

  void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override {
    shown.push_back({false, caption, text});
    owners.push_back(owner);
  }
  void ShowError(QWidget* owner, const QString& caption, const QString& text) override {
    shown.push_back({true, caption, text});
    owners.push_back(owner);
  }
};

struct Window {
  RecordingBoxes boxes;
  Application application{boxes};
  TForm1 form{application};
};

// A window shown and active, as after the program's start.
std::unique_ptr<Window> ShowWindow();

// Types the five inputs into the window and presses "Calculate!".
void Calculate(TForm1& form, const QString& focal, const QString& diameter, const QString& unit,
               const QString& eyepiece, const QString& age);

// The texts of Edit4 ... Edit11.
QStringList Outputs(const TForm1& form);

// Whether `large` is `small` enlarged by `factor` as pixel art: each pixel a
// block of factor x factor pixels of its colour.
bool IsEnlargedAsPixelArt(const QImage& large, const QImage& small, int factor);

// Examples A and B of the calculation, as the window shows them.
inline const QStringList kExampleA{"1 :  10.0", "   100x",  "   200x",     "    40x",
                                   "   2.5 mm", "   1.2\"", "  12.5 mag", "   400x"};
inline const QStringList kExampleB{"1 :   9.8", "   102x",  "   203x",     "- -",
                                   "- -",       "   1.1\"", "  12.3 mag", "   211x"};

// A suite whose every test starts from a window freshly shown, as after the
// program's start, and ends with it closed.
class WindowSuite : public QObject {
  Q_OBJECT

 protected:
  TForm1& form() { return window_->form; }
  Application& application() { return window_->application; }
  std::vector<RecordingBoxes::Shown>& shown() { return window_->boxes.shown; }

  std::unique_ptr<Window> window_;

 private slots:
  void init();
  void cleanup();
};

// The program of one suite: the floating point and the toolkit set up as
// the program sets them up, then the suite run by Qt Test.
template <typename Suite>
int RunSuite(int argc, char* argv[]) {
  SetUpFloatingPoint();
  QApplication toolkit(argc, argv);
  Suite suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace lumivex::ui::testing

#define LUMIVEX_GUI_SUITE(Class) \
  int main(int argc, char* argv[]) { return ::lumivex::ui::testing::RunSuite<Class>(argc, argv); }
