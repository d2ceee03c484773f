// SPDX-License-Identifier: GPL-3.0-or-later
// Run under a German locale (see CMakeLists.txt): the window still reads
// and writes "." as the decimal point.
#include <clocale>
#include <cstring>

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;

class GermanLocale : public QObject {
  Q_OBJECT

 private slots:
  void numbersIgnoreTheLocale() {
    // The toolkit has set the C library's locale from the environment.
    QCOMPARE(std::localeconv()->decimal_point, ",");
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    auto window = ShowWindow();
    QVERIFY(window);
    Calculate(window->form, "1000.0", "1e2", "mm", "25.0", "30 until 50");
    QCOMPARE(Outputs(window->form), kExampleA);
    Calculate(window->form, "1000", "100", "mm", "12.5", "30 until 50");
    QCOMPARE(window->form.Edit8->text(), QStringLiteral("   1.3 mm"));
    Calculate(window->form, "1000", "100,5", "mm", "", "30 until 50");
    QCOMPARE(window->boxes.shown.back().text, QStringLiteral("You need to enter an objective diameter."));
  }
};

LUMIVEX_GUI_SUITE(GermanLocale)
#include "german_locale_test.moc"
