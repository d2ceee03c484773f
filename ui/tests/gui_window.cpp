// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the tests and benchmarks drive it.
#include "ui/tests/gui_test.h"

#include <utility>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

namespace lumivex::ui::testing {

// Drives the window through Qt's simulated input and reads the results back from its widgets.
// WindowSuite builds a new window through ShowWindow before each test and destroys it afterwards,
// so no field text or recorded message carries over. Calculate and Outputs then work on the form
// that such a window holds.
std::unique_ptr<Window> ShowWindow() {
  auto window = std::make_unique<Window>();
  window->form.show();
  window->form.activateWindow();
  // The wait can time out; callers get null then and must check for it.
  if (!QTest::qWaitForWindowActive(&window->form)) return nullptr;
  return window;
}

void Calculate(TForm1& form, const QString& focal, const QString& diameter, const QString& unit,
               const QString& eyepiece, const QString& age) {
  const std::pair<QLineEdit*, QString> fields[] = {{form.Edit1, focal},
                                                   {form.Edit2, diameter},
                                                   {form.ComboBox2->lineEdit(), unit},
                                                   {form.Edit3, eyepiece},
                                                   {form.ComboBox1->lineEdit(), age}};
  for (const auto& [field, text] : fields) {
    // Without this the typed text would join what an earlier call left there.
    field->clear();
    QTest::keyClicks(field, text);
  }
  QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
}

QStringList Outputs(const TForm1& form) {
  QStringList texts;
  for (const QLineEdit* edit : {form.Edit4, form.Edit5, form.Edit6, form.Edit7, form.Edit8,
                                form.Edit9, form.Edit10, form.Edit11})
    texts << edit->text();
  return texts;
}

bool IsEnlargedAsPixelArt(const QImage& large, const QImage& small, int factor) {
  if (large.width() != small.width() * factor || large.height() != small.height() * factor)
    return false;
  // Integer division maps each block to its source pixel: with factor 3, x = 3, 4 and 5 all give
  // 1.
  for (int y = 0; y < large.height(); ++y)
    for (int x = 0; x < large.width(); ++x)
      if (large.pixel(x, y) != small.pixel(x / factor, y / factor)) return false;
  return true;
}

void WindowSuite::init() {
  window_ = ShowWindow();
  QVERIFY(window_);
}

void WindowSuite::cleanup() {
  QToolTip::hideText();
  window_.reset();
}

}  // namespace lumivex::ui::testing
