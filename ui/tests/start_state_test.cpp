// SPDX-License-Identifier: GPL-3.0-or-later
// The window right after the program's start: layout, contents, menu,
// hints, focus and the scrolling client area.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <string_view>
#include <QToolButton>
#include <QToolTip>

#include "form/layout.h"
#include "topics/topics.h"
#include "ui/screen_fit.h"
#include "ui/tests/gui_test.h"
#include "ui/text.h"

using namespace lumivex::ui::testing;

namespace {

// Bit 0 stands for bold, so a look masked with Bold is non-zero for Bold (1) and for BoldItalic
// (3, as 3 & 1 = 1) and zero for Regular. Italic is told by equality with BoldItalic, so a new
// look has to keep bit 0 for bold and adapt that comparison.
enum Look { Regular = 0, Bold = 1, BoldItalic = 3 };

// One expected control per row. The rows of kLayout are filled by position, so a change in the
// order of these fields changes the meaning of every row. The name is the object name by which the
// tests look the widget up.
struct Placed {
  const char* name;
  // Also compared as text with "QGroupBox" to leave the boxes out of the overlap check, so a box's
  // row needs exactly that spelling.
  const char* kind;  // the toolkit class it is or derives from
  // A width of 0 means that the width is not compared here: for Label2, {24, 40, 0, 16} asks for
  // left 24, top 40 and height 16 only.
  QRect client;      // in the client area; a label's width follows its caption
  Look look;
  // Holds what IsReadOnly returns, so rows for labels, buttons, boxes and combo boxes have to say
  // false.
  bool readOnly;
};

// Every control at its place in the client area, with its font.
const Placed kLayout[] = {
    {"GroupBox1", "QGroupBox", {16, 8, 345, 105}, BoldItalic, false},
    {"GroupBox2", "QGroupBox", {16, 120, 345, 81}, BoldItalic, false},
    {"GroupBox3", "QGroupBox", {16, 208, 345, 81}, BoldItalic, false},
    {"GroupBox4", "QGroupBox", {16, 296, 729, 225}, Bold, false},
    {"Edit2", "QLineEdit", {176, 32, 81, 24}, Regular, false},
    {"ComboBox2", "QComboBox", {264, 32, 65, 24}, Bold, false},
    {"Edit1", "QLineEdit", {176, 72, 105, 24}, Regular, false},
    {"Edit3", "QLineEdit", {176, 152, 105, 24}, Regular, false},
    {"ComboBox1", "QComboBox", {176, 240, 129, 24}, Regular, false},
    {"Label2", "QLabel", {24, 40, 0, 16}, Bold, false},
    {"Label1", "QLabel", {24, 80, 0, 16}, Bold, false},
    {"Label3", "QLabel", {296, 80, 0, 16}, Bold, false},
    {"Label4", "QLabel", {24, 152, 0, 16}, Regular, false},
    {"Label18", "QLabel", {24, 168, 0, 16}, Bold, false},
    {"Label5", "QLabel", {296, 160, 0, 16}, Regular, false},
    {"Label6", "QLabel", {24, 248, 0, 16}, Regular, false},
    {"Edit4", "QLineEdit", {224, 328, 97, 24}, Regular, true},
    {"Edit5", "QLineEdit", {224, 368, 97, 24}, Regular, true},
    {"Edit6", "QLineEdit", {224, 408, 97, 24}, Regular, true},
    {"Edit7", "QLineEdit", {224, 472, 97, 24}, Regular, true},
    {"Edit8", "QLineEdit", {592, 328, 97, 24}, Regular, true},
    {"Edit9", "QLineEdit", {592, 368, 97, 24}, Regular, true},
    {"Edit10", "QLineEdit", {592, 408, 97, 24}, Regular, true},
    {"Edit11", "QLineEdit", {592, 472, 97, 24}, Regular, true},
    {"Label8", "QLabel", {48, 336, 0, 16}, Bold, false},
    {"Label9", "QLabel", {48, 376, 0, 16}, Bold, false},
    {"Label10", "QLabel", {48, 416, 0, 16}, Bold, false},
    {"Label11", "QLabel", {48, 464, 0, 16}, Bold, false},
    {"Label12", "QLabel", {48, 480, 0, 16}, Bold, false},
    {"Label13", "QLabel", {392, 336, 0, 16}, Bold, false},
    {"Label14", "QLabel", {392, 376, 0, 16}, Bold, false},
    {"Label17", "QLabel", {392, 416, 0, 16}, Bold, false},
    {"Label15", "QLabel", {392, 448, 0, 16}, Bold, false},
    {"Label16", "QLabel", {392, 464, 0, 16}, Bold, false},
    {"Label7", "QLabel", {392, 480, 0, 16}, Bold, false},
    {"SpeedButton1", "QToolButton", {320, 240, 25, 25}, Regular, false},
    {"SpeedButton2", "QToolButton", {336, 328, 25, 25}, Bold, false},
    {"SpeedButton3", "QToolButton", {336, 368, 25, 25}, Bold, false},
    {"SpeedButton4", "QToolButton", {336, 408, 25, 25}, Bold, false},
    {"SpeedButton5", "QToolButton", {336, 472, 25, 25}, Bold, false},
    {"SpeedButton6", "QToolButton", {704, 328, 25, 25}, Bold, false},
    {"SpeedButton7", "QToolButton", {704, 368, 25, 25}, Bold, false},
    {"SpeedButton8", "QToolButton", {704, 408, 25, 25}, Bold, false},
    {"SpeedButton9", "QToolButton", {704, 472, 25, 25}, Bold, false},
    {"HilfeMemo", "QPlainTextEdit", {384, 16, 345, 225}, Regular, true},
    {"BitBtn1", "QPushButton", {384, 256, 105, 33}, Regular, false},
    {"BitBtn2", "QPushButton", {656, 256, 73, 33}, Regular, false},
    {"SpeedButton10", "QToolButton", {744, 120, 25, 25}, Regular, false},
};

// Only line edits and plain text panels can be read-only here. Any other widget gives false, a
// combo box too, even though an editable one has a line edit inside it.
bool IsReadOnly(const QWidget* widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->isReadOnly();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) return memo->isReadOnly();
  return false;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data first supplies the
// rows for the slot it is named after. client() therefore stands outside the slots section, or it
// would be run as a test itself.
class StartState : public WindowSuite {
  Q_OBJECT

  // The widget that holds the client area's controls at their places.
  QWidget* client() { return form().findChild<QWidget*>(QStringLiteral("ClientWidget")); }

 private slots:
  void windowIsPlacedAndCaptioned() {
    // The local reference hides the member function of the same name, so the call needs the class
    // name in front; a plain form() here would refer to the variable being declared.
    const TForm1& form = WindowSuite::form();
    QCOMPARE(Form1, &form);
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Lumivex 1.1e"));
    // The outer size holds the frame, which the offscreen platform draws 2
    // pixels wide on every side.
    QCOMPARE(form.frameGeometry(), QRect(464, 288, 768, 592));
    // The inner rectangle follows from the outer one and the frame of 2 pixels: 464 + 2 = 466, 288
    // + 2 = 290, 768 - 4 = 764 and 592 - 4 = 588.
    QCOMPARE(form.geometry(), QRect(466, 290, 764, 588));
    QVERIFY(form.windowIcon().isNull());
    QCOMPARE(form.windowIconText(), kTitle);  // labels the minimised program
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(form.windowState() == Qt::WindowNoState);
    QVERIFY(form.minimumSize() != form.maximumSize());  // sizeable
  }

  // Looks each row up by object name at any depth below the window, then compares place, font and
  // read-only switch. A failed check returns from the function, so the rows after it are not
  // looked at in that run.
  void everyControlAtItsPlaceWithItsFont() {
    QWidget* const area = client();
    QVERIFY(area);
    for (const Placed& placed : kLayout) {
      const QString name = QString::fromLatin1(placed.name);
      auto* widget = form().findChild<QWidget*>(name);
      QVERIFY2(widget != nullptr, placed.name);
      QVERIFY2(widget->inherits(placed.kind), placed.name);
      // The place is measured from the client area's origin and not from the parent's. A control
      // at 160, 24 inside a box at 16, 8 would thus count as 176, 32, which keeps the table
      // independent of how controls are nested.
      const QRect client(widget->mapTo(area, QPoint(0, 0)), widget->size());
      QCOMPARE(client.topLeft(), placed.client.topLeft());
      if (placed.client.width() > 0) QCOMPARE(client.width(), placed.client.width());
      QCOMPARE(client.height(), placed.client.height());
      const QFont font = widget->font();
      QCOMPARE(font.pixelSize(), 13);
      // QFontInfo tells which font was really found, while the QFont only repeats what was asked
      // for. A substitute used because Inter is not installed fails here.
      QCOMPARE(QFontInfo(font).family(), QStringLiteral("Inter"));
      QCOMPARE(font.bold(), (placed.look & Bold) != 0);
      QCOMPARE(font.italic(), placed.look == BoldItalic);
      QCOMPARE(IsReadOnly(widget), placed.readOnly);
      // Nothing lies above a control but its own parts; the fields lie above
      // the group boxes they stand in.
      if (placed.kind != std::string_view("QGroupBox")) {
        // childAt returns the innermost visible child at the point, so the middle of an editable
        // combo box gives its inner line edit, which passes as a descendant. For Edit2 at {176,
        // 32, 81, 24} the point is 216, 43; a sibling covering it would fail the check.
        QWidget* top = area->childAt(client.center());
        QVERIFY2(top == widget || widget->isAncestorOf(top), placed.name);
      }
    }
  }

  // The window draws the shared description: every control of it at its
  // place in the client area, with its hint, its name for screen readers
  // and its read-only switch; the menu and the caption as described.
  void everyControlAsDescribed() {
    namespace layout = lumivex::form;
    QWidget* const area = client();
    QVERIFY(area);
    // The expectations here come from the description itself, while kLayout repeats the numbers by
    // hand. A coordinate changed in the description and followed by the window passes here, but
    // fails in everyControlAtItsPlaceWithItsFont until the table is changed too.
    for (const layout::Control& control : layout::kControls) {
      const QString name = lumivex::ui::ToQString(control.name);
      auto* widget = form().findChild<QWidget*>(name);
      QVERIFY2(widget != nullptr, qPrintable(name));
      const QRect placed(widget->mapTo(area, QPoint(0, 0)), widget->size());
      const layout::Rect& described = control.inClient;
      QCOMPARE(placed.topLeft(), QPoint(described.left, described.top));
      QCOMPARE(placed.height(), described.height);
      // A label's width depends on its caption and font and is checked in
      // labelsSizeThemselvesToTheirCaptions instead.
      if (control.kind != layout::Kind::Label) QCOMPARE(placed.width(), described.width);
      QCOMPARE(widget->toolTip(), lumivex::ui::ToQString(control.hint));
      QCOMPARE(IsReadOnly(widget), control.readOnly);
      if (control.kind != layout::Kind::Label && control.kind != layout::Kind::GroupBox)
        QCOMPARE(widget->accessibleName(), lumivex::ui::ToQString(control.accessibleName));
      // Only whether the control takes focus at all is compared, not whether it does so by Tab, by
      // click or by both.
      QCOMPARE(widget->focusPolicy() != Qt::NoFocus, control.TakesFocus());
      const layout::Font font = layout::EffectiveFont(control);
      // Every face but Regular counts as bold, and BoldItalic alone as italic. A face that is
      // italic without being bold would need both of these lines changed.
      QCOMPARE(widget->font().bold(), font.face != layout::Face::Regular);
      QCOMPARE(widget->font().italic(), font.face == layout::Face::BoldItalic);
    }
    QCOMPARE(form().windowTitle(), lumivex::ui::ToQString(layout::kWindow.caption));
    // The menu's entries are taken by index: 1 is Teleskop1, 2 is Hints1 and 3 is Beenden1. An
    // entry inserted before them shifts the indices, and these three lines have to follow.
    QCOMPARE(form().Teleskop1->title(), lumivex::ui::ToQString(layout::kMenu[1].caption));
    QCOMPARE(form().Hints1->text(), lumivex::ui::ToQString(layout::kMenu[2].caption));
    QCOMPARE(form().Beenden1->text(), lumivex::ui::ToQString(layout::kMenu[3].caption));
    QCOMPARE(client()->size(), QSize(layout::kWindow.scrollWidth, layout::kWindow.scrollHeight));
  }

  // Takes only the names from kLayout. The lookup asks for a QLabel, so the row of any other
  // control gives null and is passed over.
  void labelsSizeThemselvesToTheirCaptions() {
    for (const Placed& placed : kLayout) {
      auto* label = form().findChild<QLabel*>(QString::fromLatin1(placed.name));
      if (label == nullptr) continue;
      QCOMPARE(label->size(), label->sizeHint());
      // Measured as the toolkit's own label measures the same caption.
      QLabel toolkitLabel(label->text());
      // The size hint depends on the text format and the font as well as the text. Both are copied
      // before measuring, since a label without a parent would otherwise use the application's
      // font for labels.
      toolkitLabel.setTextFormat(label->textFormat());
      toolkitLabel.setFont(label->font());
      QCOMPARE(label->sizeHint(), toolkitLabel.sizeHint());
      QCOMPARE(label->minimumSizeHint(), toolkitLabel.minimumSizeHint());
      // As wide as the toolkit lays out the caption in the label's font.
      QCOMPARE(label->width(),
               label->fontMetrics().boundingRect(QRect(), Qt::TextSingleLine, label->text()).width());
    }
    // The blank at the end is part of the caption; the comparison is exact, and dropping it would
    // also change the label's measured width.
    QCOMPARE(form().Label4->text(), QStringLiteral("focal distance of "));
    QCOMPARE(form().GroupBox1->title(), QStringLiteral("Your telescope objective"));
    QCOMPARE(form().Label10->text(), QStringLiteral("max. useful magnification"));
  }

  void contentsAtStart() {
    const TForm1& form = WindowSuite::form();
    QCOMPARE(form.HilfeMemo->toPlainText(), QStringLiteral("Welcome to Lumivex 1.1e "));
    for (const QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3}) QVERIFY(edit->text().isEmpty());
    // Eight output fields, all empty. A null QString compares equal to an empty one, so it does
    // not matter which of the two a field returns.
    QCOMPARE(Outputs(form), QStringList(8, QString()));
    QCOMPARE(form.ComboBox2->currentText(), QStringLiteral("mm"));
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("30 until 50"));
    const QStringList units{"mm", "inch"};
    const QStringList ages{"below 30", "30 until 50", "above 50"};
    for (const auto& [combo, items] : {std::pair{form.ComboBox2, units}, std::pair{form.ComboBox1, ages}}) {
      QVERIFY(combo->isEditable());
      // Has to come before the loop: a failed comparison leaves the function, so items[i] is never
      // read past the end of the expected list.
      QCOMPARE(combo->count(), items.size());
      for (int i = 0; i < combo->count(); ++i) QCOMPARE(combo->itemText(i), items[i]);
      // The open list shows as many rows as there are items, 2 for the units and 3 for the ages,
      // so it needs no scrolling.
      QCOMPARE(combo->maxVisibleItems(), items.size());
    }
    // There is a focus widget only while a window of the program is active, so this also fails
    // when the window was shown but not activated.
    QCOMPARE(QApplication::focusWidget(), form.Edit2);
    QVERIFY(shown().empty());
  }

  void pictureButtons() {
    const TForm1& form = WindowSuite::form();
    const QToolButton* explanation[] = {form.SpeedButton1, form.SpeedButton2, form.SpeedButton3,
                                        form.SpeedButton4, form.SpeedButton5, form.SpeedButton6,
                                        form.SpeedButton7, form.SpeedButton8, form.SpeedButton9};
    // The array is in topic order: button i carries the title in column 0 of topic i + 1, so
    // SpeedButton1 belongs to topic 1 and SpeedButton9 to topic 9. Topic 0 has no button in this
    // array.
    for (int i = 0; i < 9; ++i) {
      const QToolButton* button = explanation[i];
      QVERIFY(button->text().isEmpty());
      QVERIFY(!button->icon().isNull());
      QVERIFY(!button->isCheckable());
      QCOMPARE(button->focusPolicy(), Qt::NoFocus);
      const auto title = lumivex::TopicTable[static_cast<std::size_t>(i + 1)][0];
      QCOMPARE(button->accessibleName(), lumivex::ui::ToQString(title));
    }
    // With neither picture nor caption, this button is known to a screen reader only by its
    // accessible name, which screenReadersNameEveryControl checks.
    QVERIFY(form.SpeedButton10->icon().isNull());
    QVERIFY(form.SpeedButton10->text().isEmpty());
    QCOMPARE(form.SpeedButton10->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.BitBtn1->text(), QStringLiteral("Calculate!"));
    QCOMPARE(form.BitBtn2->text(), QStringLiteral("Quit"));
    for (const QPushButton* button : {form.BitBtn1, form.BitBtn2}) {
      // In a dialog, either of these properties would let Enter press a button while the focus is
      // in a field.
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
      QCOMPARE(button->iconSize(), QSize(16, 16));
    }
  }

  // Each picture: the left half as it is, the right half for the disabled
  // state, and the olive of the bottom-left pixel transparent.
  void glyphsHaveTwoImagesAndATransparentBackground() {
    for (const QAbstractButton* button :
         std::initializer_list<const QAbstractButton*>{form().SpeedButton1, form().BitBtn1,
                                                       form().BitBtn2}) {
      const QImage normal = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
      const QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
      QCOMPARE(normal.size(), QSize(16, 16));
      QVERIFY(normal != disabled);
      QCOMPARE(qAlpha(normal.pixel(0, 15)), 0);
      QCOMPARE(qAlpha(disabled.pixel(0, 15)), 0);
      // Counts olive pixels still visible in the normal image, each comparison adding 0 or 1.
      // Checking the corner alone would miss olive areas that are cut off from it by the drawing.
      int olive = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          olive += normal.pixelColor(x, y) == QColor(128, 128, 0) && qAlpha(normal.pixel(x, y)) != 0;
      QCOMPARE(olive, 0);
    }
  }

  void menu() {
    const TForm1& form = WindowSuite::form();
    for (const QWidget* menu : std::initializer_list<const QWidget*>{form.MainMenu1, form.Teleskop1}) {
      QCOMPARE(QFontInfo(menu->font()).family(), QStringLiteral("Inter"));
      QCOMPARE(QFontInfo(menu->font()).pixelSize(), 13);
      QVERIFY(!menu->font().bold());
    }
    QCOMPARE(form.MainMenu1->objectName(), QStringLiteral("MainMenu1"));
    const QList<QAction*> bar = form.MainMenu1->actions();
    // Checked before bar[0] is read, which needs at least one entry.
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar[0]->text(), QStringLiteral("Program"));
    QCOMPARE(bar[0]->menu(), form.Teleskop1);
    const QList<QAction*> items = form.Teleskop1->actions();
    // Comparing whole lists fixes the order and rules out further entries, a separator included.
    // The parentheses keep the macro from taking the comma between the braces for one between its
    // arguments.
    QCOMPARE(items, (QList<QAction*>{form.Hints1, form.Beenden1}));
    QCOMPARE(form.Hints1->text(), QStringLiteral("Hints"));
    QCOMPARE(form.Beenden1->text(), QStringLiteral("Quit"));
    QVERIFY(form.Hints1->isChecked());
    QVERIFY(!form.Beenden1->isChecked());
    for (const QAction* action : {bar[0], form.Hints1, form.Beenden1}) {
      QVERIFY(action->shortcut().isEmpty());
      // In a Qt menu text an ampersand marks the next letter as an access key, so its absence
      // means the entry has none.
      QVERIFY(!action->text().contains(QLatin1Char('&')));
    }
  }

  // Enlarged by a whole factor, each pixel of a glyph becomes a block of its
  // colour.
  void glyphsEnlargeAsPixelArt() {
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             form().SpeedButton1, form().BitBtn1, form().BitBtn2}) {
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // The ratio of 1.0 is given explicitly so that the reference stays 16 x 16 pixels whatever
        // the screen's own ratio is.
        const QImage image = button->icon().pixmap(QSize(16, 16), 1.0, mode).toImage();
        for (const int factor : {2, 3}) {
          // The size is given in the program's pixels and the ratio separately: 16 x 16 at ratio 3
          // has to give an image of 48 x 48 that reports a ratio of 3 and so still covers 16 x 16
          // on the screen.
          const QImage enlarged = button->icon().pixmap(QSize(16, 16), factor, mode).toImage();
          QCOMPARE(enlarged.size(), QSize(16, 16) * factor);
          QCOMPARE(enlarged.devicePixelRatio(), qreal(factor));
          QVERIFY(IsEnlargedAsPixelArt(enlarged, image, factor));
        }
      }
    }
  }

  // Screen readers name each field after the labels that explain it, the
  // buttons after what they do or show, the panel after its role (not its
  // German hint); a combo box by its labels too, not by the text it holds.
  // The output fields and the panel are read-only, not editable; no name is
  // read a second time as the control's description.
  void screenReadersNameEveryControl_data() {
    // The column names have to match the variables that QFETCH declares in the test, and the types
    // given here have to match theirs. Roles are passed as int, which is why the test converts the
    // role it finds.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("labelledBy");
    // The output fields and the panel have this role too; the test tells them from the input
    // fields by the readOnly and editable states.
    const int edit = QAccessible::EditableText;
    const int combo = QAccessible::ComboBox;
    const int button = QAccessible::Button;
    QTest::newRow("Edit2") << "Edit2" << edit << "objective diameter" << QStringList{"Label2"};
    QTest::newRow("Edit1") << "Edit1" << edit << "focal distance" << QStringList{"Label1"};
    QTest::newRow("ComboBox2") << "ComboBox2" << combo << "unit of the objective diameter"
                               << QStringList{"Label2", "GroupBox1"};
    QTest::newRow("Edit3") << "Edit3" << edit << "focal distance of the eyepiece"
                           << QStringList{"Label4", "Label18"};
    QTest::newRow("ComboBox1") << "ComboBox1" << combo << "Your age (years)"
                               << QStringList{"Label6", "GroupBox3"};
    QTest::newRow("Edit4") << "Edit4" << edit << "aperture relation" << QStringList{"Label8"};
    QTest::newRow("Edit5") << "Edit5" << edit << "normal magnification" << QStringList{"Label9"};
    QTest::newRow("Edit6") << "Edit6" << edit << "max. useful magnification" << QStringList{"Label10"};
    QTest::newRow("Edit7") << "Edit7" << edit << "magnification with the above given eyepiece"
                           << QStringList{"Label11", "Label12"};
    QTest::newRow("Edit8") << "Edit8" << edit << "eyepiece pupil" << QStringList{"Label13"};
    QTest::newRow("Edit9") << "Edit9" << edit << "angular separation" << QStringList{"Label14"};
    QTest::newRow("Edit10") << "Edit10" << edit << "faintest visible magnitude"
                            << QStringList{"Label17"};
    QTest::newRow("Edit11") << "Edit11" << edit
                            << "increase in brightness compared with naked eye observations"
                            << QStringList{"Label15", "Label16", "Label7"};
    QTest::newRow("HilfeMemo") << "HilfeMemo" << edit << "message panel" << QStringList{};
    // Written out instead of taken from TopicTable, with which pictureButtons compares the same
    // names, so a title changed in the table shows up here. Entry i belongs to SpeedButton i + 1.
    const char* const titles[] = {"Eye pupil", "Aperture relation", "Normal magnification",
                                  "Max. useful magnification",
                                  "Magnification with the eyepiece given above", "Eyepiece pupil",
                                  "Angular separation", "Faintest visible magnitude",
                                  "Brightness compared with naked eye observations"};
    for (int i = 0; i < 9; ++i) {
      const QString name = QStringLiteral("SpeedButton%1").arg(i + 1);
      QTest::newRow(qPrintable(name)) << name << button << titles[i] << QStringList{};
    }
    QTest::newRow("BitBtn1") << "BitBtn1" << button << "Calculate!" << QStringList{};
    QTest::newRow("BitBtn2") << "BitBtn2" << button << "Quit" << QStringList{};
    QTest::newRow("SpeedButton10") << "SpeedButton10" << button << "Welcome to Lumivex 1.1e"
                                   << QStringList{};
  }
  void screenReadersNameEveryControl() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QStringList, labelledBy);
    auto* widget = form().findChild<QWidget*>(control);
    QVERIFY(widget);
    // Qt keeps the interface in its own cache, so the test does not delete it.
    QAccessibleInterface* const seen = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(seen);
    QCOMPARE(int{seen->role()}, role);
    QCOMPARE(seen->text(QAccessible::Name), name);
    QVERIFY(seen->text(QAccessible::Description) != name);
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
      QCOMPARE(seen->state().readOnly, field->isReadOnly());
      QCOMPARE(seen->state().editable, !field->isReadOnly());
    }
    // The panel is no QLineEdit and so was passed over by the check above. Its text interface is
    // verified before use, and the range from 0 to -1 has to give the whole text.
    if (control == QLatin1String("HilfeMemo")) {
      QVERIFY(seen->state().readOnly);
      QVERIFY(!seen->state().editable);
      QVERIFY(seen->textInterface());
      QCOMPARE(seen->textInterface()->text(0, -1), form().HilfeMemo->toPlainText());
    }
    // Each relation is a pair of an interface and the kind of relation; the name of the object
    // behind the interface identifies the label.
    QStringList labels;
    for (const auto& [other, relation] : seen->relations(QAccessible::Label))
      labels << other->object()->objectName();
    // Each expected label has to be there exactly once, so one reported by two routes, such as a
    // buddy and an added relation, fails. Further labels are accepted, and an empty list checks
    // nothing.
    for (const QString& label : labelledBy) {
      QVERIFY2(labels.contains(label), qPrintable(label + " not in " + labels.join(' ')));
      QCOMPARE(labels.count(label), 1);
      // The unit box shares the label of the diameter, whose buddy it is not.
      if (const auto* text = form().findChild<QLabel*>(label); text && control != "ComboBox2")
        QCOMPARE(text->buddy(), widget);
    }
  }

  // A group box's frame begins at its top: the top line runs through the
  // middle of the caption, which stands on it, and the etched frame reaches
  // to the box's edges.
  void groupBoxCaptionsStandOnTheirFrame() {
    for (QGroupBox* box : {form().GroupBox1, form().GroupBox2, form().GroupBox3, form().GroupBox4}) {
      const QImage drawn = box->grab().toImage();
      const QRgb shadow = box->palette().color(QPalette::Dark).rgb();
      const QRgb light = box->palette().color(QPalette::Light).rgb();
      const QFontMetrics metrics = box->fontMetrics();
      // A column where only the frame is drawn: for a box 345 pixels wide it is column 335.
      const int right = drawn.width() - 10;  // right of any caption
      QList<int> lines;
      // Searches the upper half only, so the line along the bottom is not counted. In a box 105
      // pixels high these are rows 0 to 51, and exactly one of them may have the shadow colour.
      for (int y = 0; y < drawn.height() / 2; ++y)
        if (drawn.pixel(right, y) == shadow) lines << y;
      QCOMPARE(lines.size(), 1);
      const int top = lines[0];
      // One pixel of rounding is allowed: with a font 16 pixels high the line may lie on row 7, 8
      // or 9.
      QVERIFY2(qAbs(top - metrics.height() / 2) <= 1, qPrintable(box->objectName()));
      QCOMPARE(drawn.pixel(right, top + 1), light);
      const int middle = drawn.height() / 2;
      // The etched line is a dark pixel followed by a light one, going right or down. On the left
      // the dark one is on the very edge, column 0; at the bottom the light one is, so in a box
      // 105 pixels high dark is on row 103 and light on row 104.
      QCOMPARE(drawn.pixel(0, middle), shadow);
      QCOMPARE(drawn.pixel(1, middle), light);
      QCOMPARE(drawn.pixel(drawn.width() / 2, drawn.height() - 2), shadow);
      QCOMPARE(drawn.pixel(drawn.width() / 2, drawn.height() - 1), light);
      // The caption's ink on the top line, from 8 pixels in; the line does
      // not run through it.
      const int captionEnd = 8 + metrics.horizontalAdvance(box->title());
      // Ink counts dark pixels over the caption's full height and proves that it was drawn. The
      // other count looks at the frame's row alone and may reach nearly a quarter of the width, as
      // pixels of the letters can have the shadow colour: under 25 for a caption 100 pixels wide.
      int ink = 0;
      int lineUnderCaption = 0;
      for (int x = 8; x < captionEnd; ++x) {
        lineUnderCaption += drawn.pixel(x, top) == shadow;
        for (int y = 0; y < metrics.height(); ++y) ink += drawn.pixelColor(x, y).lightness() < 96;
      }
      QVERIFY(ink > 0);
      QVERIFY(lineUnderCaption < (captionEnd - 8) / 4);
    }
  }

  // ComboBox2 has its own 3-D look off: a plain frame of one colour all
  // round.  ComboBox1 keeps the 3-D one.
  void unitBoxIsFlat() {
    const QImage drawn = form().ComboBox2->grab().toImage();
    const QRgb frame = form().ComboBox2->palette().color(QPalette::Text).rgb();
    // Both loops include the corners. For a box of 65 x 24 they cover columns 0 to 64 on rows 0
    // and 23, and rows 0 to 23 on columns 0 and 64, so a single differing pixel fails.
    for (int x = 0; x < drawn.width(); ++x) {
      QCOMPARE(drawn.pixel(x, 0), frame);
      QCOMPARE(drawn.pixel(x, drawn.height() - 1), frame);
    }
    for (int y = 0; y < drawn.height(); ++y) {
      QCOMPARE(drawn.pixel(0, y), frame);
      QCOMPARE(drawn.pixel(drawn.width() - 1, y), frame);
    }
    QVERIFY(!form().ComboBox2->hasFrame());
    QVERIFY(form().ComboBox1->hasFrame());
  }

  // Where the screen's free area holds the designed window it stands as
  // designed; elsewhere it is no larger than that area and lies inside it.
  void windowFitsTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("outer");
    const QRect designed(464, 288, 768, 592);
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << designed;
    // Edges that coincide count as fitting, so the window is neither moved nor made smaller.
    QTest::newRow("exactly") << QRect(464, 288, 768, 592) << designed;
    QTest::newRow("panel at the top") << QRect(0, 32, 1280, 992) << designed;
    // Too far right and too low, but not too large: the window moves back until its edges meet the
    // area's, to 1024 - 768 = 256 and 768 - 592 = 176, and keeps its size.
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QRect(256, 176, 768, 592);
    // The left edge of 464 lies before the area, so it moves to 500, and 500 + 768 = 1268 still
    // ends inside 1280.
    QTest::newRow("panel at the left") << QRect(500, 0, 780, 1024) << QRect(500, 288, 768, 592);
    QTest::newRow("second screen") << QRect(1280, 0, 1920, 1080) << QRect(1280, 288, 768, 592);
    QTest::newRow("1280 x 1024 at factor 2") << QRect(0, 0, 640, 512) << QRect(0, 0, 640, 512);
    // Each direction is fitted separately: the height is cut to 500 and the top moves to 0, while
    // 464 + 768 = 1232 fits into 1920 and leaves left and width alone.
    QTest::newRow("low and wide") << QRect(0, 0, 1920, 500) << QRect(464, 0, 768, 500);
    QTest::newRow("narrow and high") << QRect(0, 100, 700, 1200) << QRect(0, 288, 700, 592);
  }
  void windowFitsTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, outer);
    // The function works on plain rectangles, so screens of any size can be tried without having
    // them.
    QCOMPARE(lumivex::ui::FitOnScreen(QRect(464, 288, 768, 592), available), outer);
  }

  void hintsOnAtStart() {
    QVERIFY(application().ShowHint());
    QVERIFY(form().ShowHint());
    // The style is asked for the delay in milliseconds with a button passed along, because a style
    // may answer differently for each widget.
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr,
                                              form().SpeedButton1),
             2000);
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0x00, 0xFF));
  }

  // At the designed size the client area is narrower than its range of 769,
  // so a horizontal scroll bar shows; scrolling right shows SpeedButton10.
  void clientAreaScrolls() {
    auto* area = form().findChild<QScrollArea*>(QStringLiteral("ClientArea"));
    QVERIFY(area);
    QCOMPARE(area->focusPolicy(), Qt::NoFocus);
    // The range ends where the outermost controls do: SpeedButton10 at 744 + 25 = 769 and
    // GroupBox4 at 296 + 225 = 521. A control placed further out needs a larger range to be
    // reachable.
    QCOMPARE(client()->size(), QSize(769, 521));
    QScrollBar* bar = area->horizontalScrollBar();
    QVERIFY(bar->isVisible());
    // The inner height is 588 and the contents need 521, so the menu bar and the horizontal scroll
    // bar may take 67 pixels together before a vertical bar appears.
    QVERIFY(!area->verticalScrollBar()->isVisible());
    const QRect button(form().SpeedButton10->mapTo(area->viewport(), QPoint(0, 0)),
                       form().SpeedButton10->size());
    QVERIFY(!area->viewport()->rect().contains(button));
    bar->setValue(bar->maximum());
    // Has to be measured again after scrolling, since the first rectangle is a copy of the old
    // place. Being fully inside the viewport now also shows that the button needs no vertical
    // scrolling.
    const QRect scrolled(form().SpeedButton10->mapTo(area->viewport(), QPoint(0, 0)),
                         form().SpeedButton10->size());
    QVERIFY(area->viewport()->rect().contains(scrolled));
  }
};

// The moc file included next defines what Q_OBJECT declares and needs the complete class, so it
// has to stay below it.
LUMIVEX_GUI_SUITE(StartState)
#include "start_state_test.moc"
