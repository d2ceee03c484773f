// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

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

#include "form/layout.h"
#include "topics/topics.h"
#include "ui/accessibility.h"
#include "ui/application.h"
#include "ui/glyphs.h"
#include "ui/screen_fit.h"
#include "ui/stand_in_font.h"

TForm1* Form1 = nullptr;

namespace {

namespace form = lumivex::form;
using form::Face;
using form::Ink;
using form::Kind;
using lumivex::ui::StandInFont;
using lumivex::ui::ToQString;

constexpr int kDesignedPixelsPerInch = form::kPixelsPerInch;
constexpr int kDesignedTextHeight = form::kTextHeight;
constexpr int kFontHeight = form::kCharacterHeight;

// value * numerator / denominator, rounded to the nearest integer, halves
// away from zero.
int MulDiv(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// The face standing in for the designed font: a sans face whose "0" is 16
// pixels high at a character height of 13 pixels, as the designed one.
QString Text(std::string_view text) { return ToQString(text); }

// The group box that an input or output field of the window lies in, if
// any: the field is made its child, so that assistive technology finds the
// labels beside it.
const form::Control* EnclosingGroupBox(const form::Control& control) {
  if (control.parent != form::kWindowName ||
      (control.kind != Kind::Edit && control.kind != Kind::ComboBox))
    return nullptr;
  for (const form::Control& box : form::kControls) {
    if (box.kind != Kind::GroupBox) continue;
    const form::Rect& r = box.inClient;
    const form::Rect& c = control.inClient;
    if (c.left >= r.left && c.top >= r.top && c.right() <= r.right() && c.bottom() <= r.bottom())
      return &box;
  }
  return nullptr;
}

// Creates the controls of the description at their places, scaled to the
// screen: first the window's font follows the screen's pixels per inch, then
// every place and every font a control holds of its own follow the height
// of "0" in that font against the designed 16 pixels.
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

  // The control, made a child of `parent` at `place` in it.  `moved`: the
  // parent is another than the layout's.
  QWidget* Build(const form::Control& control, QWidget* parent, const form::Rect& place,
                 bool moved) {
    QWidget* const widget = New(control, parent);
    widget->setObjectName(Text(control.name));
    widget->setGeometry(Scaled(place.left), Scaled(place.top), Scaled(place.width),
                        Scaled(place.height));
    // A field that lies in a group box of the toolkit but not of the layout
    // keeps the font it would have had there.
    if (control.font || moved)
      OwnFont(widget, form::EffectiveFont(control));
    if (!control.hint.empty()) widget->setToolTip(Text(control.hint));
    if (auto* label = qobject_cast<QLabel*>(widget)) label->adjustSize();  // sizes itself
    return widget;
  }

 private:
  QWidget* New(const form::Control& control, QWidget* parent) {
    switch (control.kind) {
      case Kind::GroupBox: return new lumivex::ui::FrameBox(Text(control.caption), parent);
      case Kind::Label: {
        auto* label = new lumivex::ui::TextLabel(Text(control.caption), parent);
        label->setTextFormat(Qt::PlainText);
        return label;
      }
      case Kind::Edit: {
        auto* edit = new QLineEdit(Text(control.caption), parent);
        edit->setReadOnly(control.readOnly);
        lumivex::ui::SetLengthLimit(*edit, control.maxLength);
        return edit;
      }
      case Kind::ComboBox: {
        auto* combo = new lumivex::ui::DropDownBox(parent, control.maxLength);
        QStringList items;
        for (const std::string_view item : control.items) items << Text(item);
        combo->addItems(items);
        combo->setMaxVisibleItems(control.dropDownCount);
        combo->setCurrentIndex(static_cast<int>(items.indexOf(Text(control.caption))));
        combo->SetFlat(control.flat);
        return combo;
      }
      case Kind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setPlainText(Text(control.caption));
        memo->setReadOnly(control.readOnly);
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        memo->setTabChangesFocus(true);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return memo;
      }
      case Kind::SpeedButton: {
        // A speed button never takes the focus and never stays down.
        auto* button = new QToolButton(parent);
        button->setFocusPolicy(Qt::NoFocus);
        if (control.glyph != form::Glyph::None) {
          button->setIcon(Icon(control.glyph));
          button->setIconSize(QSize(16, 16));
        }
        return button;
      }
      case Kind::BitBtn: {
        auto* button = new lumivex::ui::CommandButton(parent);
        button->setText(Text(control.caption));
        if (control.glyph != form::Glyph::None) {
          button->setIcon(Icon(control.glyph));
          button->setIconSize(QSize(16, 16));
        }
        return button;
      }
    }
    return new QWidget(parent);
  }

  void OwnFont(QWidget* widget, const form::Font& own) const {
    widget->setFont(StandInFont(Scaled(kFontHeight), own.face));
    const QColor colour = own.ink == Ink::Black
                              ? QColor(Qt::black)
                              : QApplication::palette().color(QPalette::WindowText);
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, colour);
    widget->setPalette(palette);
  }

  // One icon for each picture, shared by the buttons that show it; for a
  // glyph other than None.
  const QIcon& Icon(form::Glyph glyph) {
    QIcon& icon = icons_[static_cast<std::size_t>(glyph)];
    if (icon.isNull()) icon = lumivex::ui::GlyphIcon(*form::Picture(glyph));
    return icon;
  }

  QFont windowFont_;
  std::array<QIcon, 4> icons_;
  int textHeight_ = kDesignedTextHeight;
};

// The window's controls by their names in the layout.
class Widgets {
 public:
  void Add(std::string_view name, QWidget* widget) { widgets_[count_++] = {name, widget}; }

  QWidget* operator[](std::string_view name) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (widgets_[i].first == name) return widgets_[i].second;
    return nullptr;
  }

  template <typename Widget>
  Widget* Get(std::string_view name) const {
    return static_cast<Widget*>((*this)[name]);
  }

 private:
  std::array<std::pair<std::string_view, QWidget*>, form::kControls.size()> widgets_{};
  std::size_t count_ = 0;
};

}  // namespace

// The window as the handlers' steps see it.
class TForm1::View final : public form::View {
 public:
  explicit View(TForm1& window) : window_(window) {}

  // The controls by their layout names, as the layout builder made them.
  Widgets widgets;

  // A control's text as the calculation reads it, in UTF-8; the calculation
  // itself reads no more than its first kLongestText bytes.
  std::string ControlText(std::string_view control) const override {
    QWidget* const widget = widgets[control];
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
      return edit->text().toStdString();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
      return combo->currentText().toStdString();
    return {};
  }

  void SetControlText(std::string_view control, std::string_view text) override {
    if (auto* edit = qobject_cast<QLineEdit*>(widgets[control])) {
      edit->setText(Text(text));
      edit->setCursorPosition(0);  // a text longer than the field shows its start
    }
  }

  void ShowMessage(std::string_view caption, std::string_view text) override {
    window_.application_.ShowMessage(Text(caption), Text(text));
  }
  void ReportFailure(std::string_view caption, std::string_view text) override {
    window_.application_.ReportFailure(Text(caption), Text(text));
  }
  void SetHintPause(int milliseconds) override { window_.application_.SetHintPause(milliseconds); }
  void SetHintColour(form::Colour c) override {
    window_.application_.SetHintColor(QColor(c.red, c.green, c.blue));
  }
  void SetApplicationHints(bool on) override { window_.application_.SetShowHint(on); }
  void SetWindowShowHint(bool on) override { window_.SetShowHint(on); }
  bool Hints1Checked() const override { return window_.Hints1->isChecked(); }
  void SetHints1Checked(bool checked) override { window_.Hints1->setChecked(checked); }
  void Close() override { window_.close(); }
  lumivex::TopicPanel& Memo() override { return *window_.memoLines_; }

 private:
  TForm1& window_;
};

TForm1::TForm1(lumivex::ui::Application& application)
    : application_(application),
      view_(std::make_unique<View>(*this)),
      logic_(std::make_unique<form::Form1Logic>(*view_, application.ExeName().toStdString())) {
  Form1 = this;
  application_.WindowCreated(*this);
  lumivex::ui::InstallAccessibleInterfaces();
  CreateLayout();
  ConnectHandlers();
  RunHandler(&TForm1::SpeedButton10Click, this);  // OnCreate
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateLayout() {
  setObjectName(Text(form::kWindow.name));
  setWindowTitle(Text(form::kWindow.caption));
  SetShowHint(form::kWindow.showHintAsLoaded);

  LayoutBuilder layout(screen());
  setFont(layout.WindowFont());
  const lumivex::ui::ApplicationFontScope madeInWindowFont(layout.WindowFont());

  // The minimised program is labelled with the application's title.
  setWindowIconText(application_.Title());

  // The menu bar and its menu in the window's face.
  const auto& menu = form::kMenu;
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(Text(menu[0].name));
  MainMenu1->setFont(layout.WindowFont());
  Teleskop1 = MainMenu1->addMenu(Text(menu[1].caption));
  Teleskop1->setObjectName(Text(menu[1].name));
  Teleskop1->setFont(layout.WindowFont());
  Teleskop1->menuAction()->setObjectName(Text(menu[1].name));
  Hints1 = Teleskop1->addAction(Text(menu[2].caption));
  Hints1->setObjectName(Text(menu[2].name));
  Hints1->setCheckable(menu[2].checkable);
  Hints1->setChecked(menu[2].checked);
  Beenden1 = Teleskop1->addAction(Text(menu[3].caption));
  Beenden1->setObjectName(Text(menu[3].name));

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

  // The controls in the layout's order: each group box with what lies in
  // it, then the window's own controls, above the group boxes they overlap.
  Widgets& widgets = view_->widgets;
  for (const form::Control& control : form::kControls) {
    QWidget* parent = control.parent == form::kWindowName ? client : widgets[control.parent];
    form::Rect place = control.inParent;
    const form::Control* const box = EnclosingGroupBox(control);
    if (box != nullptr) {
      parent = widgets[box->name];
      place.left = control.inClient.left - box->inClient.left;
      place.top = control.inClient.top - box->inClient.top;
    }
    widgets.Add(control.name, layout.Build(control, parent, place, box != nullptr));
  }

  Edit1 = widgets.Get<QLineEdit>("Edit1");
  Edit2 = widgets.Get<QLineEdit>("Edit2");
  Edit3 = widgets.Get<QLineEdit>("Edit3");
  ComboBox1 = widgets.Get<QComboBox>("ComboBox1");
  GroupBox1 = widgets.Get<QGroupBox>("GroupBox1");
  Label1 = widgets.Get<QLabel>("Label1");
  Label2 = widgets.Get<QLabel>("Label2");
  Label3 = widgets.Get<QLabel>("Label3");
  ComboBox2 = widgets.Get<QComboBox>("ComboBox2");
  GroupBox2 = widgets.Get<QGroupBox>("GroupBox2");
  Label4 = widgets.Get<QLabel>("Label4");
  Label5 = widgets.Get<QLabel>("Label5");
  GroupBox3 = widgets.Get<QGroupBox>("GroupBox3");
  Label6 = widgets.Get<QLabel>("Label6");
  SpeedButton1 = widgets.Get<QToolButton>("SpeedButton1");
  Edit4 = widgets.Get<QLineEdit>("Edit4");
  Edit5 = widgets.Get<QLineEdit>("Edit5");
  Edit6 = widgets.Get<QLineEdit>("Edit6");
  Edit7 = widgets.Get<QLineEdit>("Edit7");
  Edit8 = widgets.Get<QLineEdit>("Edit8");
  Edit9 = widgets.Get<QLineEdit>("Edit9");
  Edit10 = widgets.Get<QLineEdit>("Edit10");
  Edit11 = widgets.Get<QLineEdit>("Edit11");
  GroupBox4 = widgets.Get<QGroupBox>("GroupBox4");
  Label8 = widgets.Get<QLabel>("Label8");
  Label9 = widgets.Get<QLabel>("Label9");
  Label10 = widgets.Get<QLabel>("Label10");
  Label11 = widgets.Get<QLabel>("Label11");
  Label12 = widgets.Get<QLabel>("Label12");
  Label13 = widgets.Get<QLabel>("Label13");
  Label14 = widgets.Get<QLabel>("Label14");
  Label15 = widgets.Get<QLabel>("Label15");
  Label16 = widgets.Get<QLabel>("Label16");
  Label17 = widgets.Get<QLabel>("Label17");
  HilfeMemo = widgets.Get<QPlainTextEdit>("HilfeMemo");
  SpeedButton2 = widgets.Get<QToolButton>("SpeedButton2");
  SpeedButton3 = widgets.Get<QToolButton>("SpeedButton3");
  SpeedButton4 = widgets.Get<QToolButton>("SpeedButton4");
  SpeedButton5 = widgets.Get<QToolButton>("SpeedButton5");
  SpeedButton6 = widgets.Get<QToolButton>("SpeedButton6");
  SpeedButton7 = widgets.Get<QToolButton>("SpeedButton7");
  SpeedButton8 = widgets.Get<QToolButton>("SpeedButton8");
  SpeedButton9 = widgets.Get<QToolButton>("SpeedButton9");
  BitBtn1 = widgets.Get<QPushButton>("BitBtn1");
  BitBtn2 = widgets.Get<QPushButton>("BitBtn2");
  SpeedButton10 = widgets.Get<QToolButton>("SpeedButton10");
  Label18 = widgets.Get<QLabel>("Label18");
  Label7 = widgets.Get<QLabel>("Label7");
  memoLines_ = std::make_unique<lumivex::ui::MemoLines>(*HilfeMemo);

  const QRect range = client->childrenRect();
  client->setFixedSize(range.x() + range.width(), range.y() + range.height());
  clientArea_->setWidget(client);

  // Names and labels for assistive technology, from the description.  A
  // label names the first field in the tab order that it labels, as its
  // buddy; the labels beyond the buddy and the group box go to the window's
  // own accessible interfaces.
  for (const form::Control& control : form::kControls) {
    QWidget* const widget = widgets[control.name];
    if (control.kind != Kind::Label && control.kind != Kind::GroupBox)
      widget->setAccessibleName(Text(control.accessibleName));
    if (!control.accessibleDescription.empty())
      widget->setAccessibleDescription(Text(control.accessibleDescription));
    for (const std::string_view label : control.labelledBy)
      if (const QWidget* labelling = widgets[label]) lumivex::ui::AddLabel(*widget, *labelling);
  }
  for (const std::string_view name : form::kTabSequence) {
    for (const std::string_view label : form::Find(name)->labelledBy) {
      auto* text = qobject_cast<QLabel*>(widgets[label]);
      if (text != nullptr && text->buddy() == nullptr) text->setBuddy(widgets[name]);
    }
  }

  for (std::size_t i = 1; i < form::kTabSequence.size(); ++i)
    setTabOrder(widgets[form::kTabSequence[i - 1]], widgets[form::kTabSequence[i]]);
  widgets[form::kTabSequence[0]]->setFocus();

  // F10 opens the menu from the keyboard; Escape closes it again.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this, [this] {
    MainMenu1->setActiveAction(Teleskop1->menuAction());
    Teleskop1->setActiveAction(Hints1);
  });
  Teleskop1->installEventFilter(this);

  const form::Rect& designed = form::kWindow.outer;
  const QScreen* const shownOn = screen();
  const QRect outer =
      FitOnScreen(QRect(designed.left, designed.top, designed.width, designed.height),
                  shownOn != nullptr ? lumivex::ui::AvailableArea(*shownOn) : QRect());
  outer_ = outer;
  move(outer.topLeft());
  resize(outer.size());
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
  const QMargins frame = lumivex::ui::FrameMargins(*window);
  if (frame.isNull()) return;
  outerSizeFitted_ = true;
  // The window itself inside the frame, placed by its own corner: the
  // toolkit would place it from the frame's corner with the frame's width
  // rounded to the program's pixels, up to a device pixel off the screen.
  setGeometry(outer_.marginsRemoved(frame));
}

void TForm1::SpeedButton10Click(QObject*) { logic_->SpeedButton10Click(); }
void TForm1::SpeedButton1Click(QObject*) { logic_->SpeedButton1Click(); }
void TForm1::SpeedButton2Click(QObject*) { logic_->SpeedButton2Click(); }
void TForm1::SpeedButton3Click(QObject*) { logic_->SpeedButton3Click(); }
void TForm1::SpeedButton4Click(QObject*) { logic_->SpeedButton4Click(); }
void TForm1::SpeedButton5Click(QObject*) { logic_->SpeedButton5Click(); }
void TForm1::SpeedButton6Click(QObject*) { logic_->SpeedButton6Click(); }
void TForm1::SpeedButton7Click(QObject*) { logic_->SpeedButton7Click(); }
void TForm1::SpeedButton8Click(QObject*) { logic_->SpeedButton8Click(); }
void TForm1::SpeedButton9Click(QObject*) { logic_->SpeedButton9Click(); }
void TForm1::BitBtn1Click(QObject*) { logic_->BitBtn1Click(); }
void TForm1::BitBtn2Click(QObject*) { logic_->BitBtn2Click(); }
void TForm1::Hints1Click(QObject*) { logic_->Hints1Click(); }
void TForm1::Beenden1Click(QObject*) { logic_->Beenden1Click(); }
