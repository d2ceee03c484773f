// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own controls beside the toolkit's: a caption label measures
// and draws as the toolkit's label does, and a group box draws its caption anew when
// its caption or its font changes.
#include <functional>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "ui/controls.h"
#include "ui/stand_in_font.h"
#include "ui/tests/gui_test.h"

using lumivex::ui::FrameBox;
using lumivex::ui::TextLabel;

namespace {

QFont Face(int pixels, bool bold, bool italic) {
  QFont font = lumivex::ui::StandInFont(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QImage Drawn(QWidget& widget) { return widget.grab().toImage(); }

// What a case does to a label beyond its caption and font.
using SetUp = std::function<void(QLabel&)>;

}  // namespace

Q_DECLARE_METATYPE(SetUp)

class Controls : public QObject {
  Q_OBJECT

 private slots:
  void captionLabelMeasuresAndDrawsAsTheToolkitsLabel_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<SetUp>("setUp");
    const SetUp none = [](QLabel&) {};
    QTest::newRow("plain") << "objective diameter" << Face(13, true, false) << none;
    QTest::newRow("trailing blank") << "focal distance of " << Face(13, false, false) << none;
    QTest::newRow("scaled face") << "max. useful magnification" << Face(26, true, false) << none;
    QTest::newRow("bold italic") << "Your eye pupil" << Face(13, true, true) << none;
    QTest::newRow("odd size") << "Your age (years)" << Face(17, false, false) << none;
    QTest::newRow("empty") << "" << Face(13, false, false) << none;
    QTest::newRow("two lines") << "first\nsecond" << Face(13, false, false) << none;
    // Labels the single pass does not cover go on to the toolkit's own.
    QTest::newRow("mnemonic") << "&Hints" << Face(13, false, false) << none;
    QTest::newRow("margin") << "mm" << Face(13, false, false)
                            << SetUp([](QLabel& l) { l.setMargin(3); });
    QTest::newRow("indent") << "mm" << Face(13, false, false)
                            << SetUp([](QLabel& l) { l.setIndent(5); });
    QTest::newRow("frame") << "mm" << Face(13, false, false)
                           << SetUp(
                                  [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); });
    QTest::newRow("word wrap") << "increase in brightness compared with naked eye observations"
                               << Face(13, false, false)
                               << SetUp([](QLabel& l) { l.setWordWrap(true); });
    QTest::newRow("centred") << "eyepiece pupil" << Face(13, false, false)
                             << SetUp(
                                    [](QLabel& l) { l.setAlignment(Qt::AlignCenter); });
    QTest::newRow("rich text") << "<b>angular</b> separation" << Face(13, false, false)
                               << SetUp(
                                      [](QLabel& l) { l.setTextFormat(Qt::RichText); });
  }

  void captionLabelMeasuresAndDrawsAsTheToolkitsLabel() {
    QFETCH(QString, caption);
    QFETCH(QFont, font);
    QFETCH(SetUp, setUp);
    TextLabel label(caption, nullptr);
    QLabel toolkitLabel(caption);
    for (QLabel* each : {static_cast<QLabel*>(&label), &toolkitLabel}) {
      each->setTextFormat(Qt::PlainText);
      each->setFont(font);
      setUp(*each);
    }
    QCOMPARE(label.sizeHint(), toolkitLabel.sizeHint());
    label.adjustSize();
    toolkitLabel.adjustSize();
    QCOMPARE(label.size(), toolkitLabel.size());
    QCOMPARE(Drawn(label), Drawn(toolkitLabel));
    // Drawn again in a box of another size, where the caption is centred
    // upright or cut off.
    for (const QSize size : {QSize(300, 41), QSize(40, 9)}) {
      label.resize(size);
      toolkitLabel.resize(size);
      QCOMPARE(Drawn(label), Drawn(toolkitLabel));
    }
  }

  // The application's font is the given one for the scope's life, and the
  // one before afterwards; fonts of particular kinds of widgets keep the
  // scope from changing anything.
  void applicationFontScopeRestoresTheFonts() {
    const QFont before = QApplication::font();
    const QFont window = Face(13, false, false);
    {
      const lumivex::ui::ApplicationFontScope scope(window);
      QVERIFY(scope.Active());
      QCOMPARE(QApplication::font(), window);
      QCOMPARE(QFont().family(), window.family());
    }
    QCOMPARE(QApplication::font(), before);

    const QFont hints = Face(11, false, true);
    QApplication::setFont(hints, "QTipLabel");
    {
      const lumivex::ui::ApplicationFontScope scope(window);
      QVERIFY(!scope.Active());
      QCOMPARE(QApplication::font(), before);
    }
    QCOMPARE(QApplication::font(), before);
    QCOMPARE(QApplication::font("QTipLabel"), hints);
  }

  // The caption stands where and as the toolkit's text drawing puts a line
  // at the top left of the caption's place: drawn over the box's own
  // drawing in that way, nothing changes.
  void groupBoxDrawsItsCaptionAsTheToolkitDrawsText_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QFont>("font");
    QTest::newRow("bold italic") << "Your telescope objective" << Face(13, true, true);
    QTest::newRow("bold") << "Your telescope data" << Face(13, true, false);
    QTest::newRow("scaled") << "Your eye pupil" << Face(20, true, true);
    QTest::newRow("odd size") << "Your eyepiece" << Face(17, false, false);
  }

  void groupBoxDrawsItsCaptionAsTheToolkitDrawsText() {
    QFETCH(QString, caption);
    QFETCH(QFont, font);
    FrameBox box(caption, nullptr);
    box.setFont(font);
    box.resize(345, 81);
    const QImage drawn = Drawn(box);
    QImage expected = drawn;
    {
      QPainter painter(&expected);
      painter.setFont(QFont(font, &box));
      const QFontMetrics metrics(painter.font());
      const QRect place(8, 0, metrics.horizontalAdvance(caption), metrics.height());
      const QRect covered = metrics.boundingRect(place, Qt::TextSingleLine, caption);
      painter.fillRect(place.united(covered), box.palette().window());
      painter.setPen(box.palette().color(QPalette::WindowText));
      painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    }
    QCOMPARE(drawn, expected);
  }

  // The caption's measures are kept between paints; a box whose caption or
  // font has changed draws as a box made with them.
  void groupBoxRedrawsItsChangedCaption() {
    FrameBox box(QStringLiteral("Your eyepiece"), nullptr);
    box.setFont(Face(13, true, true));
    box.resize(345, 81);
    const QImage first = Drawn(box);

    box.setTitle(QStringLiteral("Your telescope data, a longer caption"));
    FrameBox retitled(QStringLiteral("Your telescope data, a longer caption"), nullptr);
    retitled.setFont(Face(13, true, true));
    retitled.resize(345, 81);
    QCOMPARE(Drawn(box), Drawn(retitled));
    QVERIFY(Drawn(box) != first);

    box.setFont(Face(20, true, false));
    FrameBox refaced(QStringLiteral("Your telescope data, a longer caption"), nullptr);
    refaced.setFont(Face(20, true, false));
    refaced.resize(345, 81);
    QCOMPARE(Drawn(box), Drawn(refaced));
  }
};

LUMIVEX_GUI_SUITE(Controls)
#include "controls_test.moc"
