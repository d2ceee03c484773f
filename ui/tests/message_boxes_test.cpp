// SPDX-License-Identifier: GPL-3.0-or-later
// The real message boxes, looked at while they are open, and the title the
// error reports carry.
#include <functional>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;

namespace {

struct Seen {
  bool open = false;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  bool defaultAndEscape = false;
  bool centredOnScreen = false;
  bool modal = false;
  bool plainText = false;
};

// Shows a box, notes what it shows and closes it with the key.
Seen ShowAndClose(const std::function<void()>& show, Qt::Key key) {
  Seen seen;
  QTimer::singleShot(0, [&seen, key] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.open = true;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (const QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    seen.defaultAndEscape = box->buttons().size() == 1 &&
                            box->defaultButton() == box->buttons().front() &&
                            box->escapeButton() == box->buttons().front();
    const QPoint offset = box->frameGeometry().center() - box->screen()->availableGeometry().center();
    seen.centredOnScreen = offset.manhattanLength() <= 2;
    seen.modal = box->windowModality() == Qt::ApplicationModal;
    seen.plainText = box->textFormat() == Qt::PlainText;
    QTest::keyClick(box, key);
  });
  // Should the key not close it, the box is closed so the test can fail.
  QTimer::singleShot(5000, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(-1);
  });
  show();
  return seen;
}

}  // namespace

class MessageBoxes : public QObject {
  Q_OBJECT

  lumivex::ui::QtMessageBoxes boxes_;

 private slots:
  void simpleMessageBox() {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      QElapsedTimer timer;
      timer.start();
      const Seen seen = ShowAndClose([this] { boxes_.ShowMessage("lumivex", "Fehlerin v!"); }, key);
      QVERIFY(timer.elapsed() < 4000);
      QVERIFY(seen.open);
      QCOMPARE(seen.caption, QStringLiteral("lumivex"));
      QCOMPARE(seen.text, QStringLiteral("Fehlerin v!"));
      QCOMPARE(seen.icon, QMessageBox::NoIcon);
      QCOMPARE(seen.buttons, QStringList{"&OK"});
      QVERIFY(seen.defaultAndEscape);
      QVERIFY(seen.centredOnScreen);
      QVERIFY(seen.modal);
      QVERIFY(seen.plainText);
    }
  }

  void errorReport() {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      QElapsedTimer timer;
      timer.start();
      const Seen seen = ShowAndClose(
          [this] { boxes_.ShowError("lumivex", "Überlauf bei Gleitkomma-Operation."); }, key);
      QVERIFY(timer.elapsed() < 4000);
      QVERIFY(seen.open);
      QCOMPARE(seen.caption, QStringLiteral("lumivex"));
      QCOMPARE(seen.text, QStringLiteral("Überlauf bei Gleitkomma-Operation."));
      QCOMPARE(seen.icon, QMessageBox::Critical);
      QCOMPARE(seen.buttons.size(), 1);
      QVERIFY(seen.defaultAndEscape);
      QVERIFY(seen.centredOnScreen);
      QVERIFY(seen.modal);
      QVERIFY(seen.plainText);
    }
  }

  void applicationTitleRule_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "lumivex" << "lumivex";
    QTest::newRow("capitals after the first") << "LUMIVEX" << "Lumivex";
    QTest::newRow("first kept as reported") << "lumiVEX" << "lumivex";
    QTest::newRow("from the first dot on") << "LumiVex.GuiTests.bin" << "Lumivex";
    QTest::newRow("non-ASCII") << "ÄRGER.EXE" << "Ärger";
    QTest::newRow("dot first") << ".lumivex" << "";
  }
  void applicationTitleRule() {
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(lumivex::ui::ApplicationTitleFor(fileName), title);
  }

  void applicationNamesOfThisProgram() {
    RecordingBoxes recorder;
    const lumivex::ui::Application application(recorder);
    QCOMPARE(application.ExeName(), kExeName);
    QCOMPARE(application.Title(), kTitle);
  }
};

LUMIVEX_GUI_SUITE(MessageBoxes)
#include "message_boxes_test.moc"
