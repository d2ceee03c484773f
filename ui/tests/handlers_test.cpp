// SPDX-License-Identifier: GPL-3.0-or-later
// The window's event handlers: explanation buttons, "Calculate!" with its
// messages and failures, and the start-up handler run again.
#include <stdexcept>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "calc/stored_real.h"
#include "topics/topics.h"
#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;
using Shown = RecordingBoxes::Shown;

namespace {

QString TopicText(int topic) {
  QStringList lines;
  for (const auto line : lumivex::TopicTable[static_cast<std::size_t>(topic)])
    lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

class Handlers : public WindowSuite {
  Q_OBJECT

 private slots:
  void explanationButtonsShowTheirTopics() {
    QToolButton* buttons[] = {form().SpeedButton1, form().SpeedButton2, form().SpeedButton3,
                              form().SpeedButton4, form().SpeedButton5, form().SpeedButton6,
                              form().SpeedButton7, form().SpeedButton8, form().SpeedButton9};
    for (int topic = 1; topic <= 9; ++topic) {
      QTest::mouseClick(buttons[topic - 1], Qt::LeftButton);
      QTest::mouseClick(buttons[topic - 1], Qt::LeftButton);  // twice shows it once
      QCOMPARE(form().HilfeMemo->toPlainText(), TopicText(topic));
    }
    QVERIFY(shown().empty());
  }

  void speedButton10ShowsTheWelcomeAndKeepsTheRest() {
    Calculate(form(), "1000", "100", "mm", "25", "30 until 50");
    QTest::mouseClick(form().SpeedButton4, Qt::LeftButton);
    QTest::mouseClick(form().SpeedButton10, Qt::LeftButton);
    QCOMPARE(form().HilfeMemo->toPlainText(), TopicText(0));
    QCOMPARE(Outputs(form()), kExampleA);
    QCOMPARE(form().Edit3->text(), QStringLiteral("25"));
  }

  void examplesThroughTheWindow() {
    Calculate(form(), "1000", "100", "mm", "25", "30 until 50");
    QCOMPARE(Outputs(form()), kExampleA);
    Calculate(form(), "1000", "4", "inch", "", "below 30");
    QCOMPARE(Outputs(form()), kExampleB);
    QVERIFY(shown().empty());
    QCOMPARE(form().HilfeMemo->toPlainText(), TopicText(0));  // the panel is left alone
  }

  void aWarningIsShownAndTheCalculationCompletes() {
    Calculate(form(), "2000", "100", "mm", "9.9", "30 until 50");
    QCOMPARE(shown(), (std::vector<Shown>{{false, kExeName, "That high magnification is not useful"}}));
    QCOMPARE(form().Edit7->text(), QStringLiteral("   202x"));
    QCOMPARE(window_->boxes.owners, std::vector<const QWidget*>{&form()});
  }

  void anEarlyEndChangesNoOutput() {
    Calculate(form(), "1000", "100", "mm", "25", "30 until 50");
    Calculate(form(), "8,5", "100", "mm", "25", "30 until 50");
    Calculate(form(), "1000", "", "mm", "25", "30 until 50");
    QCOMPARE(shown(), (std::vector<Shown>{
                          {false, kExeName, "No focal distance of the objective given."},
                          {false, kExeName, "You need to enter an objective diameter."}}));
    QCOMPARE(Outputs(form()), kExampleA);
  }

  // The first calculation of a run with an unlisted age: the eyepiece
  // warning comes first, then the stop.
  void anUnlistedAgeFirstStopsAfterBothMessages() {
    Calculate(form(), "1000", "100", "mm", "25", "45");
    QCOMPARE(shown(), (std::vector<Shown>{
                          {false, kExeName, "Attention: Eyepiece pupil is larger than the pupil of your eye."},
                          {false, kExeName, "Fehlerin p!"}}));
    QCOMPARE(Outputs(form()), QStringList(8, QString()));
  }

  // An overflow leaves the handler; the report shows it and the window goes
  // on as before.
  void aFloatingPointFailureIsReportedAndChangesNoOutput() {
    Calculate(form(), "1000", "100", "mm", "25", "30 until 50");
    Calculate(form(), "1000", "1e38", "mm", "25", "30 until 50");
    QCOMPARE(shown(), (std::vector<Shown>{{true, kTitle, "Überlauf bei Gleitkomma-Operation."}}));
    QCOMPARE(window_->boxes.owners, std::vector<const QWidget*>{&form()});
    QCOMPARE(Outputs(form()), kExampleA);
    QVERIFY(form().isVisible());
    Calculate(form(), "1000", "4", "inch", "", "below 30");
    QCOMPARE(Outputs(form()), kExampleB);
  }

  // A result longer than its field shows its start, as numbers are read.
  void longResultsShowTheirStart() {
    Calculate(form(), "1000", "12345678901234567890", "mm", "25", "30 until 50");
    QLineEdit* const outputs[] = {form().Edit4, form().Edit5, form().Edit6,  form().Edit7,
                                  form().Edit8, form().Edit9, form().Edit10, form().Edit11};
    int longer = 0;
    for (QLineEdit* edit : outputs) {
      longer += edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width();
      edit->grab();  // lays the text out as it is drawn
      QCOMPARE(edit->cursorPosition(), 0);
      QVERIFY2(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <
                   edit->fontMetrics().averageCharWidth(),
               qPrintable(edit->objectName()));
    }
    QVERIFY(longer >= 3);  // among them Edit5, Edit8 and Edit11
    QVERIFY(form().Edit5->text().startsWith(QStringLiteral("1234567890")));
  }

  void inputsAreCutAt255Characters() {
    // 255 digits are a number; with a 256th character after them the text
    // would be none.
    const QString focal = QString(254, QLatin1Char('0')) + QLatin1Char('5');
    form().Edit1->setText(focal + QLatin1Char('x'));
    form().Edit2->setText(QStringLiteral("1"));
    form().Edit3->clear();
    QTest::mouseClick(form().BitBtn1, Qt::LeftButton);
    QVERIFY(shown().empty());
    QCOMPARE(form().Edit4->text(), QStringLiteral("1 :   5.0"));
  }

  // Every handler runs through the same guard as the start-up handler.
  void anErrorInAHandlerIsReportedWithTheTitle() {
    form().Logic().Handle([] { throw lumivex::EZeroDivide(); });
    form().Logic().Handle([] { throw std::runtime_error("Kann Zeile nicht einfügen"); });
    QCOMPARE(shown(), (std::vector<Shown>{{true, kTitle, "Gleitkommadivision durch Null."},
                                          {true, kTitle, "Kann Zeile nicht einfügen."}}));
  }
};

LUMIVEX_GUI_SUITE(Handlers)
#include "handlers_test.moc"
