// SPDX-License-Identifier: GPL-3.0-or-later
// The real message boxes, looked at while they are open, and the captions
// the application gives them.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ui/tests/gui_test.h"

using namespace lumivex::ui::testing;
using Shown = RecordingBoxes::Shown;

namespace {

struct Seen {
  bool open = false;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QMessageBox::StandardButton standard = QMessageBox::NoButton;
  bool defaultAndEscape = false;
  QPoint offCentre;  // of the box's frame from the centre of the screen
  bool modal = false;
  bool plainText = false;
  const QWidget* parent = nullptr;
  const QWindow* transientParent = nullptr;
  Qt::WindowFlags flags;
  QFont textFont;
  QFont buttonFont;
  int width = 0;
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
    for (QAbstractButton* button : box->buttons()) {
      seen.buttons << button->text();
      seen.standard = box->standardButton(button);
      seen.buttonFont = button->font();
    }
    seen.defaultAndEscape = box->buttons().size() == 1 &&
                            box->defaultButton() == box->buttons().front() &&
                            box->escapeButton() == box->buttons().front();
    seen.offCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
    seen.modal = box->windowModality() == Qt::ApplicationModal;
    seen.plainText = box->textFormat() == Qt::PlainText;
    seen.parent = box->parentWidget();
    seen.transientParent = box->windowHandle()->transientParent();
    seen.flags = box->windowFlags();
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
      seen.textFont = label->font();
    seen.width = box->width();
    QTest::keyClick(box, key);
  });
  // Should the key not close it, the box is closed so the test can fail.
  QTimer::singleShot(5000, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(-1);
  });
  show();
  return seen;
}

// What a usual title bar needs to show a caption whole: the caption in a
// bold face, and room for a menu button and three window buttons of at
// least 24 pixels each, with some space around the caption.
int UsualTitleBarWidth(const QFont& face, const QString& caption) {
  QFont bold = face;
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(caption) + 4 * 24 + 16;
}

}  // namespace

class MessageBoxes : public QObject {
  Q_OBJECT

  lumivex::ui::QtMessageBoxes boxes_;

 private slots:
  // The simple message box and the error report, each closed with Enter and
  // with Escape.
  void boxesOfTheWindow_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::newRow("message, Enter") << false << "lumivex" << "Fehlerin v!" << int{Qt::Key_Return};
    QTest::newRow("message, Escape") << false << "lumivex" << "Fehlerin p!" << int{Qt::Key_Escape};
    QTest::newRow("message, long caption")
        << false << "LumiVex.an-executable-with-a-file-name-of-sixty-three-characters"
        << "Fehlerin v!" << int{Qt::Key_Return};
    QTest::newRow("error, Enter") << true << "Lumivex" << "Überlauf bei Gleitkomma-Operation."
                                  << int{Qt::Key_Return};
    QTest::newRow("error, Escape") << true << "Lumivex" << "Fehler bei Gleitkomma-Operation."
                                   << int{Qt::Key_Escape};
  }
  void boxesOfTheWindow() {
    QFETCH(bool, error);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, key);
    const auto window = ShowWindow();
    QVERIFY(window);
    TForm1* const owner = &window->form;
    QElapsedTimer timer;
    timer.start();
    const Seen seen = ShowAndClose(
        [&] {
          if (error)
            boxes_.ShowError(owner, caption, text);
          else
            boxes_.ShowMessage(owner, caption, text);
        },
        static_cast<Qt::Key>(key));
    QVERIFY(timer.elapsed() < 4000);
    QVERIFY(seen.open);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, text);
    QVERIFY(seen.plainText);
    if (error) {
      QCOMPARE(seen.icon, QMessageBox::Critical);
      QCOMPARE(seen.buttons.size(), 1);
      QCOMPARE(seen.standard, QMessageBox::Ok);
    } else {
      QCOMPARE(seen.icon, QMessageBox::NoIcon);
      QCOMPARE(seen.buttons, QStringList{"&OK"});
    }
    QVERIFY(seen.defaultAndEscape);
    QVERIFY2(seen.offCentre.manhattanLength() <= 2, "centred on the screen");
    QVERIFY(seen.modal);
    // A dialog of the window, which the window manager keeps with it.
    QCOMPARE(seen.parent, owner);
    QCOMPARE(seen.transientParent, owner->windowHandle());
    QCOMPARE(seen.flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!(seen.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The window's face and height.
    for (const QFont& font : {seen.textFont, seen.buttonFont}) {
      QCOMPARE(QFontInfo(font).family(), QStringLiteral("Inter"));
      QCOMPARE(QFontInfo(font).pixelSize(), 13);
    }
    QVERIFY2(seen.width >= UsualTitleBarWidth(owner->font(), caption),
             qPrintable(QStringLiteral("%1 pixels wide").arg(seen.width)));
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

  // An error report's caption is the title cut to 63 characters; a simple
  // message box carries the whole file name.
  void reportCaptionIsTheTitleCutTo63Characters_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("caption");
    const QString a62(62, QLatin1Char('a'));
    QTest::newRow("62") << QString(62, QLatin1Char('A')) + ".EXE" << "A" + a62.left(61);
    QTest::newRow("63") << QString(63, QLatin1Char('A')) + ".EXE" << "A" + a62;
    QTest::newRow("64") << QString(64, QLatin1Char('A')) + ".EXE" << "A" + a62;
    QTest::newRow("200") << QString(200, QLatin1Char('A')) << "A" + a62;
    // Characters beyond 16 bits, two UTF-16 units each, count once.
    const QString wide = QString::fromUtf8("\xF0\x9D\x94\xB8");  // U+1D538, no lower case
    QTest::newRow("64 wide characters") << wide.repeated(64) + ".exe" << wide.repeated(63);
  }
  void reportCaptionIsTheTitleCutTo63Characters() {
    QFETCH(QString, fileName);
    QFETCH(QString, caption);
    RecordingBoxes recorder;
    lumivex::ui::Application application(recorder, fileName);
    TForm1 form(application);
    form.Logic().Handle([] { throw lumivex::EOverflow(); });
    application.ShowMessage(QStringLiteral("Fehlerin v!"));
    QCOMPARE(recorder.shown, (std::vector<Shown>{{true, caption, "Überlauf bei Gleitkomma-Operation."},
                                                 {false, fileName, "Fehlerin v!"}}));
  }
};

LUMIVEX_GUI_SUITE(MessageBoxes)
#include "message_boxes_test.moc"
