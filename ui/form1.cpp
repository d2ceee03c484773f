// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStringList>
#include <QToolButton>
#include <QWindow>

#include "topics/topics.h"
#include "ui/application.h"
#include "ui/glyphs.h"
#include "version.h"

TForm1* Form1 = nullptr;

namespace {

using lumivex::ui::ToQString;

// The layout is drawn for 96 pixels per inch, where the text "0" in the
// window's font is 16 pixels high.
constexpr int kDesignedPixelsPerInch = 96;
constexpr int kDesignedTextHeight = 16;
constexpr int kFontHeight = 13;  // character height, internal leading not counted
constexpr QPoint kPlace{464, 288};
constexpr QSize kOuterSize{768, 592};
constexpr int kComboMaxLength = 20;
constexpr int kHintPause = 2000;
const QColor kHintColour{0xFF, 0x00, 0xFF};

// The items of the two combo boxes, from the calculation's own tables.
QStringList UnitItems() {
  QStringList items;
  for (std::string_view unit : lumivex::kDiameterUnits) items << ToQString(unit);
  return items;
}
QStringList AgeItems() {
  QStringList items;
  for (const lumivex::AgeClass& age : lumivex::kAgeClasses) items << ToQString(age.text);
  return items;
}

struct Box {
  int left, top, width, height;
};

enum class Face { Regular, Bold, BoldItalic };
enum class Ink { WindowText, Black };

// value * numerator / denominator, rounded to the nearest integer, halves
// away from zero.
int MulDiv(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// The face standing in for the designed font: a sans face whose "0" is 16
// pixels high at a character height of 13 pixels, as the designed one.
QFont StandInFont(int pixelHeight) {
  QFont font;
  font.setFamilies({QStringLiteral("Inter")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  return font;
}

// Creates the controls at their places, scaled to the screen: first the
// window's font follows the screen's pixels per inch, then every place and
// every font a control holds of its own follow the height of "0" in that
// font against the designed 16 pixels.
class LayoutBuilder {
 public:
  explicit LayoutBuilder(const QScreen* screen) {
    const int pixelsPerInch = screen != nullptr
                                  ? static_cast<int>(std::lround(screen->logicalDotsPerInchY()))
                                  : kDesignedPixelsPerInch;
    windowFont_ = StandInFont(pixelsPerInch == kDesignedPixelsPerInch
                                  ? kFontHeight
                                  : MulDiv(kFontHeight, pixelsPerInch, kDesignedPixelsPerInch));
    textHeight_ = QFontMetrics(windowFont_).height();
  }

  const QFont& WindowFont() const { return windowFont_; }

  int Scaled(int value) const {
    return textHeight_ == kDesignedTextHeight ? value
                                              : MulDiv(value, textHeight_, kDesignedTextHeight);
  }

  template <typename Widget>
  Widget* Place(Widget* widget, const char* name, Box box) const {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Scaled(box.left), Scaled(box.top), Scaled(box.width), Scaled(box.height));
    return widget;
  }

  void OwnFont(QWidget* widget, Face face, Ink ink) const {
    QFont font = StandInFont(Scaled(kFontHeight));
    font.setBold(face != Face::Regular);
    font.setItalic(face == Face::BoldItalic);
    widget->setFont(font);
    const QColor colour =
        ink == Ink::Black ? QColor(Qt::black) : QApplication::palette().color(QPalette::WindowText);
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, colour);
    widget->setPalette(palette);
  }

  QGroupBox* GroupBox(QWidget* parent, const char* name, Box box, const char* caption,
                      Face face) const {
    auto* group = Place(new lumivex::ui::FrameBox(QString::fromUtf8(caption), parent), name, box);
    OwnFont(group, face, Ink::Black);
    return group;
  }

  // A label sizes itself to its caption, in its own font if it has one and
  // otherwise in its parent's.
  QLabel* Label(QWidget* parent, const char* name, int left, int top, const char* caption) const {
    QLabel* label = NewLabel(parent, name, left, top, caption);
    label->adjustSize();
    return label;
  }

  QLabel* Label(QWidget* parent, const char* name, int left, int top, const char* caption,
                Face face, Ink ink) const {
    QLabel* label = NewLabel(parent, name, left, top, caption);
    OwnFont(label, face, ink);
    label->adjustSize();
    return label;
  }

  QLineEdit* Edit(QWidget* parent, const char* name, Box box) const {
    return Place(new QLineEdit(parent), name, box);
  }

  QLineEdit* Output(QWidget* parent, const char* name, int left, int top) const {
    QLineEdit* edit = Edit(parent, name, {left, top, 97, 24});
    edit->setReadOnly(true);
    return edit;
  }

  lumivex::ui::DropDownBox* ComboBox(QWidget* parent, const char* name, Box box,
                      const QStringList& items, int initialItem) const {
    auto* combo = Place(new lumivex::ui::DropDownBox(parent, kComboMaxLength), name, box);
    combo->addItems(items);
    combo->setMaxVisibleItems(static_cast<int>(items.size()));
    combo->setCurrentIndex(initialItem);
    return combo;
  }

  // A speed button never takes the focus and never stays down.
  QToolButton* SpeedButton(QWidget* parent, const char* name, int left, int top) const {
    auto* button = Place(new QToolButton(parent), name, {left, top, 25, 25});
    button->setFocusPolicy(Qt::NoFocus);
    return button;
  }

  // An explanation button: the question-mark picture, its hint, and for
  // assistive technology the title line of the topic it shows.
  QToolButton* ExplanationButton(QWidget* parent, const char* name, int left, int top,
                                 int topic) const {
    QToolButton* button = SpeedButton(parent, name, left, top);
    button->setIcon(explanationIcon_);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QStringLiteral("Erläuterung"));
    button->setAccessibleName(ToQString(lumivex::TopicTable[static_cast<std::size_t>(topic)][0]));
    return button;
  }

  QPushButton* BitBtn(QWidget* parent, const char* name, Box box, const char* caption,
                      lumivex::ui::Glyph glyph, const char* hint) const {
    auto* button = Place(new lumivex::ui::CommandButton(parent), name, box);
    button->setText(QString::fromUtf8(caption));
    button->setIcon(lumivex::ui::GlyphIcon(glyph));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QString::fromUtf8(hint));
    return button;
  }

 private:
  QLabel* NewLabel(QWidget* parent, const char* name, int left, int top,
                   const char* caption) const {
    auto* label = Place(new lumivex::ui::TextLabel(QString::fromUtf8(caption), parent), name,
                        {left, top, 0, 0});
    label->setTextFormat(Qt::PlainText);
    return label;
  }

  QFont windowFont_;
  // One picture for all nine explanation buttons.
  QIcon explanationIcon_ = lumivex::ui::GlyphIcon(lumivex::ui::Glyph::Explanation);
  int textHeight_ = kDesignedTextHeight;
};

// A control's text as the calculation reads it, in UTF-8; the calculation
// itself reads no more than its first kLongestText characters.
std::string ControlText(const QString& text) { return text.toStdString(); }

// A field's name for assistive technology: the captions of the labels that
// explain it, read as one line.  The labels name the field as its buddies.
void NameByLabels(QWidget* field, std::initializer_list<QLabel*> labels) {
  QStringList captions;
  for (QLabel* label : labels) {
    label->setBuddy(field);
    captions << label->text();
  }
  field->setAccessibleName(captions.join(QLatin1Char(' ')).simplified());
}

}  // namespace

TForm1::TForm1(lumivex::ui::Application& application) : application_(application) {
  Form1 = this;
  application_.WindowCreated(*this);
  CreateLayout();
  ConnectHandlers();
  RunHandler(&TForm1::SpeedButton10Click, this);  // OnCreate
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateLayout() {
  using lumivex::ui::Glyph;
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral(LUMIVEX_PROGRAM));
  SetShowHint(false);

  const LayoutBuilder layout(screen());
  setFont(layout.WindowFont());
  const lumivex::ui::ApplicationFontScope madeInWindowFont(layout.WindowFont());

  // The minimised program is labelled with the application's title.
  setWindowIconText(application_.Title());

  // The menu bar and its menu in the window's face.
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  MainMenu1->setFont(layout.WindowFont());
  Teleskop1 = MainMenu1->addMenu(QStringLiteral("Program"));
  Teleskop1->setObjectName(QStringLiteral("Teleskop1"));
  Teleskop1->setFont(layout.WindowFont());
  Teleskop1->menuAction()->setObjectName(QStringLiteral("Teleskop1"));
  Hints1 = Teleskop1->addAction(QStringLiteral("Hints"));
  Hints1->setObjectName(QStringLiteral("Hints1"));
  Hints1->setCheckable(true);
  Hints1->setChecked(true);
  Beenden1 = Teleskop1->addAction(QStringLiteral("Quit"));
  Beenden1->setObjectName(QStringLiteral("Beenden1"));

  // The client area scrolls over the largest right and bottom edges of the
  // window's controls.
  clientArea_ = new QScrollArea(this);
  clientArea_->setObjectName(QStringLiteral("ClientArea"));
  clientArea_->setFrameShape(QFrame::NoFrame);
  clientArea_->setFocusPolicy(Qt::NoFocus);
  setCentralWidget(clientArea_);
  // Made inside the client area from the start, so that every control is
  // created in the window's font and measured once, in that font alone.
  auto* client = new QWidget(clientArea_);
  client->setObjectName(QStringLiteral("ClientWidget"));

  // Group boxes and what lies in them first: the window's own controls lie
  // above the group boxes they overlap.
  GroupBox1 = layout.GroupBox(client, "GroupBox1", {16, 8, 345, 105}, "Your telescope objective",
                              Face::BoldItalic);
  Label2 = layout.Label(GroupBox1, "Label2", 8, 32, "objective diameter", Face::Bold, Ink::Black);
  Label1 = layout.Label(GroupBox1, "Label1", 8, 72, "focal distance", Face::Bold, Ink::Black);
  Label3 = layout.Label(GroupBox1, "Label3", 280, 72, "mm", Face::Bold, Ink::Black);
  lumivex::ui::DropDownBox* const unitBox =
      layout.ComboBox(GroupBox1, "ComboBox2", {248, 24, 65, 24}, UnitItems(), 0);
  unitBox->SetFlat(true);  // its own Ctl3D off
  ComboBox2 = unitBox;
  layout.OwnFont(ComboBox2, Face::Bold, Ink::Black);

  GroupBox2 = layout.GroupBox(client, "GroupBox2", {16, 120, 345, 81}, "Your eyepiece",
                              Face::BoldItalic);
  Label4 = layout.Label(GroupBox2, "Label4", 8, 32, "focal distance of ", Face::Regular,
                        Ink::WindowText);
  Label18 = layout.Label(GroupBox2, "Label18", 8, 48, "the eyepiece", Face::Bold, Ink::Black);
  Label5 = layout.Label(GroupBox2, "Label5", 280, 40, "mm", Face::Regular, Ink::WindowText);

  GroupBox3 = layout.GroupBox(client, "GroupBox3", {16, 208, 345, 81}, "Your eye pupil",
                              Face::BoldItalic);
  Label6 = layout.Label(GroupBox3, "Label6", 8, 40, "Your age (years)", Face::Regular,
                        Ink::WindowText);
  SpeedButton1 = layout.ExplanationButton(GroupBox3, "SpeedButton1", 304, 32, 1);
  layout.OwnFont(SpeedButton1, Face::Regular, Ink::WindowText);

  GroupBox4 = layout.GroupBox(client, "GroupBox4", {16, 296, 729, 225}, "Your telescope data",
                              Face::Bold);
  Label8 = layout.Label(GroupBox4, "Label8", 32, 40, "aperture relation");
  Label9 = layout.Label(GroupBox4, "Label9", 32, 80, "normal magnification");
  Label10 = layout.Label(GroupBox4, "Label10", 32, 120, "max. useful magnification");
  Label11 = layout.Label(GroupBox4, "Label11", 32, 168, "magnification with the");
  Label12 = layout.Label(GroupBox4, "Label12", 32, 184, "above given eyepiece");
  Label13 = layout.Label(GroupBox4, "Label13", 376, 40, "eyepiece pupil");
  Label14 = layout.Label(GroupBox4, "Label14", 376, 80, "angular separation");
  Label17 = layout.Label(GroupBox4, "Label17", 376, 120, "faintest visible magnitude");
  Label15 = layout.Label(GroupBox4, "Label15", 376, 152, "increase in brightness");
  Label16 = layout.Label(GroupBox4, "Label16", 376, 168, "compared with naked eye");
  Label7 = layout.Label(GroupBox4, "Label7", 376, 184, "observations");
  SpeedButton2 = layout.ExplanationButton(GroupBox4, "SpeedButton2", 320, 32, 2);
  SpeedButton3 = layout.ExplanationButton(GroupBox4, "SpeedButton3", 320, 72, 3);
  SpeedButton4 = layout.ExplanationButton(GroupBox4, "SpeedButton4", 320, 112, 4);
  SpeedButton5 = layout.ExplanationButton(GroupBox4, "SpeedButton5", 320, 176, 5);
  SpeedButton6 = layout.ExplanationButton(GroupBox4, "SpeedButton6", 688, 32, 6);
  SpeedButton7 = layout.ExplanationButton(GroupBox4, "SpeedButton7", 688, 72, 7);
  SpeedButton8 = layout.ExplanationButton(GroupBox4, "SpeedButton8", 688, 112, 8);
  SpeedButton9 = layout.ExplanationButton(GroupBox4, "SpeedButton9", 688, 176, 9);

  // The fields are children of the group boxes they lie in, beside the
  // labels that explain them, so that assistive technology finds the labels;
  // their places are given in the box, in the client area in the comments.
  // The inputs.
  Edit2 = layout.Edit(GroupBox1, "Edit2", {160, 24, 81, 24});   // 176, 32
  Edit1 = layout.Edit(GroupBox1, "Edit1", {160, 64, 105, 24});  // 176, 72
  Edit3 = layout.Edit(GroupBox2, "Edit3", {160, 32, 105, 24});  // 176, 152
  for (QLineEdit* edit : {Edit2, Edit1, Edit3}) layout.OwnFont(edit, Face::Regular, Ink::WindowText);
  ComboBox1 = layout.ComboBox(GroupBox3, "ComboBox1", {160, 32, 129, 24},  // 176, 240
                              AgeItems(), static_cast<int>(lumivex::kDefaultAgeClass));
  layout.OwnFont(ComboBox1, Face::Regular, Ink::WindowText);

  // The outputs.  Edit4 holds a font of its own, Edit5 to Edit11 the
  // window's, both regular where the box's is bold.
  Edit4 = layout.Output(GroupBox4, "Edit4", 208, 32);    // 224, 328
  Edit5 = layout.Output(GroupBox4, "Edit5", 208, 72);    // 224, 368
  Edit6 = layout.Output(GroupBox4, "Edit6", 208, 112);   // 224, 408
  Edit7 = layout.Output(GroupBox4, "Edit7", 208, 176);   // 224, 472
  Edit8 = layout.Output(GroupBox4, "Edit8", 576, 32);    // 592, 328
  Edit9 = layout.Output(GroupBox4, "Edit9", 576, 72);    // 592, 368
  Edit10 = layout.Output(GroupBox4, "Edit10", 576, 112); // 592, 408
  Edit11 = layout.Output(GroupBox4, "Edit11", 576, 176); // 592, 472
  for (QLineEdit* edit : {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11})
    layout.OwnFont(edit, Face::Regular, Ink::WindowText);

  // The message panel, the commands and the spare button.
  HilfeMemo = layout.Place(new QPlainTextEdit(client), "HilfeMemo", {384, 16, 345, 225});
  HilfeMemo->setPlainText(QStringLiteral("HilfeMemo"));
  HilfeMemo->setReadOnly(true);
  HilfeMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  HilfeMemo->setTabChangesFocus(true);
  HilfeMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  HilfeMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  HilfeMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  HilfeMemo->setToolTip(QStringLiteral("Mitteilungsfeld"));
  memoLines_ = std::make_unique<lumivex::ui::MemoLines>(*HilfeMemo);

  BitBtn1 = layout.BitBtn(client, "BitBtn1", {384, 256, 105, 33}, "Calculate!", Glyph::Calculator,
                          "Eigenschaften des Teleskops berechnen");
  BitBtn2 = layout.BitBtn(client, "BitBtn2", {656, 256, 73, 33}, "Quit", Glyph::Quit,
                          "Programm beenden");
  SpeedButton10 = layout.SpeedButton(client, "SpeedButton10", 744, 120);

  const QRect range = client->childrenRect();
  client->setFixedSize(range.x() + range.width(), range.y() + range.height());
  clientArea_->setWidget(client);

  // Names for assistive technology, from the labels of the fields.  The unit
  // box has no label of its own.
  NameByLabels(Edit2, {Label2});
  NameByLabels(Edit1, {Label1});
  Edit1->setAccessibleDescription(Label3->text());
  ComboBox2->setAccessibleName(QStringLiteral("unit of the objective diameter"));
  NameByLabels(Edit3, {Label4, Label18});
  Edit3->setAccessibleDescription(Label5->text());
  NameByLabels(ComboBox1, {Label6});
  NameByLabels(Edit4, {Label8});
  NameByLabels(Edit5, {Label9});
  NameByLabels(Edit6, {Label10});
  NameByLabels(Edit7, {Label11, Label12});
  NameByLabels(Edit8, {Label13});
  NameByLabels(Edit9, {Label14});
  NameByLabels(Edit10, {Label17});
  NameByLabels(Edit11, {Label15, Label16, Label7});
  HilfeMemo->setAccessibleName(HilfeMemo->toolTip());

  QWidget* const tabOrder[] = {Edit2,  Edit1,  ComboBox2, Edit3,  ComboBox1, Edit4,
                               Edit5,  Edit6,  Edit7,     Edit8,  Edit9,     Edit10,
                               Edit11, HilfeMemo, BitBtn1, BitBtn2};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i)
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  Edit2->setFocus();

  // F10 opens the menu from the keyboard; Escape closes it again.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this, [this] {
    MainMenu1->setActiveAction(Teleskop1->menuAction());
    Teleskop1->setActiveAction(Hints1);
  });
  Teleskop1->installEventFilter(this);

  const QScreen* const shownOn = screen();
  const QRect outer = FitOnScreen(QRect(kPlace, kOuterSize),
                                  shownOn != nullptr ? shownOn->availableGeometry() : QRect());
  outerSize_ = outer.size();
  move(outer.topLeft());
  resize(outerSize_);
}

QRect FitOnScreen(const QRect& designed, const QRect& available) {
  if (!available.isValid() || available.contains(designed)) return designed;
  const QSize size = designed.size().boundedTo(available.size());
  const int left = std::clamp(designed.left(), available.left(), available.right() + 1 - size.width());
  const int top = std::clamp(designed.top(), available.top(), available.bottom() + 1 - size.height());
  return {QPoint(left, top), size};
}

// Escape closes the menu at once, and the focus goes back where it was.  The
// toolkit would leave the menu bar selected, holding the focus.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Teleskop1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    Teleskop1->hide();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

template <typename Sender, typename Signal>
void TForm1::Connect(Sender* sender, Signal signal, Handler handler) {
  connect(sender, signal, this, [this, sender, handler] { RunHandler(handler, sender); });
}

void TForm1::ConnectHandlers() {
  Connect(SpeedButton10, &QToolButton::clicked, &TForm1::SpeedButton10Click);
  Connect(SpeedButton1, &QToolButton::clicked, &TForm1::SpeedButton1Click);
  Connect(SpeedButton2, &QToolButton::clicked, &TForm1::SpeedButton2Click);
  Connect(SpeedButton3, &QToolButton::clicked, &TForm1::SpeedButton3Click);
  Connect(SpeedButton4, &QToolButton::clicked, &TForm1::SpeedButton4Click);
  Connect(SpeedButton5, &QToolButton::clicked, &TForm1::SpeedButton5Click);
  Connect(SpeedButton6, &QToolButton::clicked, &TForm1::SpeedButton6Click);
  Connect(SpeedButton7, &QToolButton::clicked, &TForm1::SpeedButton7Click);
  Connect(SpeedButton8, &QToolButton::clicked, &TForm1::SpeedButton8Click);
  Connect(SpeedButton9, &QToolButton::clicked, &TForm1::SpeedButton9Click);
  Connect(BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
  Connect(BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
  Connect(Beenden1, &QAction::triggered, &TForm1::Beenden1Click);
  // The toolkit turns a checkable item's mark over by itself before it
  // reports the click; the mark is put back so that the handler alone
  // decides on it.
  connect(Hints1, &QAction::triggered, this, [this] {
    {
      const QSignalBlocker blocker(Hints1);
      Hints1->setChecked(!Hints1->isChecked());
    }
    RunHandler(&TForm1::Hints1Click, Hints1);
  });
}

void TForm1::RunHandler(Handler handler, QObject* sender) {
  application_.Handle([this, handler, sender] { (this->*handler)(sender); });
}

bool TForm1::ShowHint() const { return property(lumivex::ui::kShowHintProperty).toBool(); }

void TForm1::SetShowHint(bool on) { setProperty(lumivex::ui::kShowHintProperty, on); }

// The designed size is the outer size, frame and title bar included.  The
// frame is known only once the window manager has put one around the window.
bool TForm1::event(QEvent* event) {
  if (!outerSizeFitted_ && (event->type() == QEvent::Move || event->type() == QEvent::Show))
    FitOuterSize();
  return QMainWindow::event(event);
}

void TForm1::FitOuterSize() {
  const QWindow* window = windowHandle();
  if (window == nullptr) return;
  const QMargins frame = window->frameMargins();
  if (frame.isNull()) return;
  outerSizeFitted_ = true;
  resize(outerSize_.width() - frame.left() - frame.right(),
         outerSize_.height() - frame.top() - frame.bottom());
}

void TForm1::SpeedButton10Click(QObject*) {
  application_.SetHintPause(kHintPause);
  application_.SetHintColor(kHintColour);
  application_.SetShowHint(true);
  SetShowHint(true);
  lumivex::ShowTopic(0, *memoLines_);
}

void TForm1::SpeedButton1Click(QObject*) { lumivex::ShowTopic(1, *memoLines_); }
void TForm1::SpeedButton2Click(QObject*) { lumivex::ShowTopic(2, *memoLines_); }
void TForm1::SpeedButton3Click(QObject*) { lumivex::ShowTopic(3, *memoLines_); }
void TForm1::SpeedButton4Click(QObject*) { lumivex::ShowTopic(4, *memoLines_); }
void TForm1::SpeedButton5Click(QObject*) { lumivex::ShowTopic(5, *memoLines_); }
void TForm1::SpeedButton6Click(QObject*) { lumivex::ShowTopic(6, *memoLines_); }
void TForm1::SpeedButton7Click(QObject*) { lumivex::ShowTopic(7, *memoLines_); }
void TForm1::SpeedButton8Click(QObject*) { lumivex::ShowTopic(8, *memoLines_); }
void TForm1::SpeedButton9Click(QObject*) { lumivex::ShowTopic(9, *memoLines_); }

void TForm1::BitBtn1Click(QObject*) {
  const lumivex::CalculationInput input{
      ControlText(Edit1->text()),     ControlText(Edit2->text()),
      ControlText(ComboBox2->currentText()), ControlText(Edit3->text()),
      ControlText(ComboBox1->currentText())};
  const auto output = lumivex::CalculateTelescope(
      calculation_, input,
      [this](const std::string& message) { application_.ShowMessage(ToQString(message)); });
  if (!output) return;
  QLineEdit* const fields[] = {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    fields[i]->setText(ToQString(output->texts[i]));
    fields[i]->setCursorPosition(0);  // a text longer than the field shows its start
  }
}

void TForm1::BitBtn2Click(QObject*) { close(); }

void TForm1::Hints1Click(QObject*) {
  const bool on = !Hints1->isChecked();
  application_.SetShowHint(on);
  SetShowHint(on);
  Hints1->setChecked(on);
}

void TForm1::Beenden1Click(QObject*) { close(); }
