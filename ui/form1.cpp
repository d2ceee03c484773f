// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWindow>

#include "form/layout.h"
#include "ui/accessibility.h"
#include "ui/application.h"
#include "ui/components.h"
#include "ui/controls.h"
#include "ui/layout_builder.h"
#include "ui/screen_fit.h"
#include "ui/text.h"

TForm1* Form1 = nullptr;

namespace {

namespace form = lumivex::form;
using lumivex::ui::ToQString;

// TForm1's members by their names in the layout, as a generated form class
// fills them: each member from the component of its own name.
template <auto member>
void Assign(TForm1& window, QObject* component) {
  using Pointer = std::remove_reference_t<decltype(window.*member)>;
  window.*member = qobject_cast<Pointer>(component);
}

struct Member {
  std::string_view name;
  void (*assign)(TForm1&, QObject*);
};

#define LUMIVEX_MEMBER(name) Member{#name, &Assign<&TForm1::name>}
constexpr Member kMembers[] = {
    LUMIVEX_MEMBER(MainMenu1),     LUMIVEX_MEMBER(Teleskop1),     LUMIVEX_MEMBER(Beenden1),
    LUMIVEX_MEMBER(Edit1),         LUMIVEX_MEMBER(Edit2),         LUMIVEX_MEMBER(Edit3),
    LUMIVEX_MEMBER(ComboBox1),     LUMIVEX_MEMBER(GroupBox1),     LUMIVEX_MEMBER(Label1),
    LUMIVEX_MEMBER(Label2),        LUMIVEX_MEMBER(Label3),        LUMIVEX_MEMBER(ComboBox2),
    LUMIVEX_MEMBER(GroupBox2),     LUMIVEX_MEMBER(Label4),        LUMIVEX_MEMBER(Label5),
    LUMIVEX_MEMBER(GroupBox3),     LUMIVEX_MEMBER(Label6),        LUMIVEX_MEMBER(SpeedButton1),
    LUMIVEX_MEMBER(Edit4),         LUMIVEX_MEMBER(Edit5),         LUMIVEX_MEMBER(Edit6),
    LUMIVEX_MEMBER(Edit7),         LUMIVEX_MEMBER(Edit8),         LUMIVEX_MEMBER(Edit9),
    LUMIVEX_MEMBER(Edit10),        LUMIVEX_MEMBER(Edit11),        LUMIVEX_MEMBER(GroupBox4),
    LUMIVEX_MEMBER(Label8),        LUMIVEX_MEMBER(Label9),        LUMIVEX_MEMBER(Label10),
    LUMIVEX_MEMBER(Label11),       LUMIVEX_MEMBER(Label12),       LUMIVEX_MEMBER(Label13),
    LUMIVEX_MEMBER(Label14),       LUMIVEX_MEMBER(Label15),       LUMIVEX_MEMBER(Label16),
    LUMIVEX_MEMBER(Label17),       LUMIVEX_MEMBER(HilfeMemo),     LUMIVEX_MEMBER(SpeedButton2),
    LUMIVEX_MEMBER(SpeedButton3),  LUMIVEX_MEMBER(SpeedButton4),  LUMIVEX_MEMBER(SpeedButton5),
    LUMIVEX_MEMBER(SpeedButton6),  LUMIVEX_MEMBER(SpeedButton7),  LUMIVEX_MEMBER(SpeedButton8),
    LUMIVEX_MEMBER(SpeedButton9),  LUMIVEX_MEMBER(BitBtn1),       LUMIVEX_MEMBER(BitBtn2),
    LUMIVEX_MEMBER(SpeedButton10), LUMIVEX_MEMBER(Hints1),        LUMIVEX_MEMBER(Label18),
    LUMIVEX_MEMBER(Label7),
};
#undef LUMIVEX_MEMBER

// One member for each component of the layout, and none beside.
static_assert([] {
  constexpr std::size_t components = form::kControls.size() + form::kMenu.size();
  if (std::size(kMembers) != components) return false;
  for (const Member& member : kMembers) {
    bool found = form::Find(member.name) != nullptr;
    for (const form::MenuItem& item : form::kMenu) found = found || item.name == member.name;
    if (!found) return false;
  }
  return true;
}());

// Whether the menu item holds items of its own: the menu bar or a menu.
constexpr bool HoldsItems(const form::MenuItem& item) {
  for (const form::MenuItem& other : form::kMenu)
    if (other.parent == item.name) return true;
  return false;
}

}  // namespace

// The window as the handlers' steps see it.
class TForm1::View final : public form::View {
 public:
  explicit View(TForm1& window) : window_(window) {}

  // The components by their layout names, as the window made them.
  lumivex::ui::Components components;

  // A control's text as the calculation reads it, in UTF-8; the calculation
  // itself reads no more than its first kLongestText bytes.
  std::string ControlText(std::string_view control) const override {
    QObject* const component = components[control];
    if (const auto* edit = qobject_cast<const QLineEdit*>(component))
      return edit->text().toStdString();
    if (const auto* combo = qobject_cast<const QComboBox*>(component))
      return combo->currentText().toStdString();
    return {};
  }

  void SetControlText(std::string_view control, std::string_view text) override {
    if (auto* edit = qobject_cast<QLineEdit*>(components[control])) {
      edit->setText(ToQString(text));
      edit->setCursorPosition(0);  // a text longer than the field shows its start
    }
  }

  void ShowMessage(std::string_view caption, std::string_view text) override {
    window_.application_.ShowMessage(ToQString(caption), ToQString(text));
  }
  void ReportFailure(std::string_view caption, std::string_view text) override {
    window_.application_.ReportFailure(ToQString(caption), ToQString(text));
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
  logic_->Run(form::kWindow.onCreate);
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateLayout() {
  setObjectName(ToQString(form::kWindow.name));
  setWindowTitle(ToQString(form::kWindow.caption));
  SetShowHint(form::kWindow.showHintAsLoaded);

  lumivex::ui::LayoutBuilder layout(screen());
  setFont(layout.WindowFont());
  const lumivex::ui::ApplicationFontScope madeInWindowFont(layout.WindowFont());

  // The minimised program is labelled with the application's title.
  setWindowIconText(application_.Title());

  BuildMenu(layout.WindowFont());
  BuildClientArea(layout);
  FillMembers();
  memoLines_ = std::make_unique<lumivex::ui::MemoLines>(*HilfeMemo);
  lumivex::ui::NameForScreenReaders(view_->components);
  SetTabOrder();
  PlaceOnScreen();
}

// The menu bar and its menus in the window's face, each item under its
// parent.  F10 opens the first menu from the keyboard at its first item;
// Escape closes it again.
void TForm1::BuildMenu(const QFont& font) {
  lumivex::ui::Components& components = view_->components;
  QMenu* first = nullptr;
  for (const form::MenuItem& item : form::kMenu) {
    const QString name = ToQString(item.name);
    QObject* const parent = components[item.parent];
    if (item.parent.empty()) {
      QMenuBar* const bar = menuBar();
      bar->setObjectName(name);
      bar->setFont(font);
      components.Add(item.name, bar);
    } else if (HoldsItems(item)) {
      auto* const bar = qobject_cast<QMenuBar*>(parent);
      QMenu* const menu = bar != nullptr ? bar->addMenu(ToQString(item.caption))
                                         : qobject_cast<QMenu*>(parent)->addMenu(
                                               ToQString(item.caption));
      menu->setObjectName(name);
      menu->setFont(font);
      menu->menuAction()->setObjectName(name);
      menu->installEventFilter(this);
      if (first == nullptr) first = menu;
      components.Add(item.name, menu);
    } else {
      QAction* const action = qobject_cast<QMenu*>(parent)->addAction(ToQString(item.caption));
      action->setObjectName(name);
      action->setCheckable(item.checkable);
      action->setChecked(item.checked);
      components.Add(item.name, action);
    }
  }
  if (first == nullptr) return;
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this, [this, first] {
    menuBar()->setActiveAction(first->menuAction());
    if (!first->actions().isEmpty()) first->setActiveAction(first->actions().first());
  });
}

// The client area scrolls over the largest right and bottom edges of the
// window's controls.
void TForm1::BuildClientArea(lumivex::ui::LayoutBuilder& layout) {
  clientArea_ = new QScrollArea(this);
  clientArea_->setObjectName(QStringLiteral("ClientArea"));
  clientArea_->setFrameShape(QFrame::NoFrame);
  clientArea_->setFocusPolicy(Qt::NoFocus);
  setCentralWidget(clientArea_);
  // Made inside the client area from the start, so that every control is
  // created in the window's font and measured once, in that font alone.
  auto* client = new QWidget(clientArea_);
  client->setObjectName(QStringLiteral("ClientWidget"));
  layout.BuildControls(*client, view_->components);
  const QRect range = client->childrenRect();
  client->setFixedSize(range.x() + range.width(), range.y() + range.height());
  clientArea_->setWidget(client);
}

void TForm1::FillMembers() {
  for (const Member& member : kMembers) member.assign(*this, view_->components[member.name]);
}

// Tab follows the layout's sequence; the first control of it takes the
// focus.
void TForm1::SetTabOrder() {
  const lumivex::ui::Components& components = view_->components;
  for (std::size_t i = 1; i < form::kTabSequence.size(); ++i)
    setTabOrder(components.Widget(form::kTabSequence[i - 1]),
                components.Widget(form::kTabSequence[i]));
  components.Widget(form::kTabSequence[0])->setFocus();
}

// The designed place and size, or what the screen holds of them.
void TForm1::PlaceOnScreen() {
  const form::Rect& designed = form::kWindow.outer;
  const QScreen* const shownOn = screen();
  outer_ = lumivex::ui::FitOnScreen(
      QRect(designed.left, designed.top, designed.width, designed.height),
      shownOn != nullptr ? lumivex::ui::AvailableArea(*shownOn) : QRect());
  move(outer_.topLeft());
  resize(outer_.size());
}

void TForm1::ConnectHandlers() {
  for (const form::Clickable& clickable : form::kClickables) {
    QObject* const sender = view_->components[clickable.name];
    const form::Action action = clickable.onClick;
    if (auto* button = qobject_cast<QAbstractButton*>(sender)) {
      connect(button, &QAbstractButton::clicked, this, [this, action] { logic_->Run(action); });
    } else if (auto* item = qobject_cast<QAction*>(sender)) {
      connect(item, &QAction::triggered, this, [this, item, action] {
        // The toolkit turns a checkable item's mark over by itself before
        // it reports the click; the mark is put back so that the handler
        // alone decides on it.
        if (item->isCheckable()) {
          const QSignalBlocker blocker(item);
          item->setChecked(!item->isChecked());
        }
        logic_->Run(action);
      });
    }
  }
}

// Escape closes a menu at once, and the focus goes back where it was.  The
// toolkit would leave the menu bar selected, holding the focus.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      menu->hide();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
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
