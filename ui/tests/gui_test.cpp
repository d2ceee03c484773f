#include "ui/tests/gui_test.h"

#include <cstring>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace lumivex::ui::testing {
namespace {

struct Suite {
  const char* name;
  std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Suite>& Suites() {
  static std::vector<Suite> suites;
  return suites;
}

}  // namespace

bool RegisterSuite(const char* name, std::function<std::unique_ptr<QObject>()> make) {
  Suites().push_back({name, std::move(make)});
  return true;
}

std::unique_ptr<Window> ShowWindow() {
  auto window = std::make_unique<Window>();
  window->form.show();
  QApplication::setActiveWindow(&window->form);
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

}  // namespace lumivex::ui::testing

// Runs the suite named by the first argument, or every suite; the other
// arguments go to Qt Test.
int main(int argc, char* argv[]) {
  QApplication toolkit(argc, argv);
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  std::vector<char*> args{argv[0]};
  for (int i = only != nullptr ? 2 : 1; i < argc; ++i) args.push_back(argv[i]);
  int failed = 0;
  bool ran = false;
  for (const auto& suite : lumivex::ui::testing::Suites()) {
    if (only != nullptr && std::strcmp(only, suite.name) != 0) continue;
    ran = true;
    const auto tests = suite.make();
    failed += QTest::qExec(tests.get(), static_cast<int>(args.size()), args.data());
  }
  if (!ran) {
    qCritical("no test suite named %s", only);
    return 2;
  }
  return failed == 0 ? 0 : 1;
}
